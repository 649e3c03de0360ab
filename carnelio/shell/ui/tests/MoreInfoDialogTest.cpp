// More Information and Media Files inside Carnelio on a fresh sample root: patient 1 has a MOREINFO row with two
// pictures, a sound and a video; patient 2 has none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <optional>

#include "carnelio/shell/CMoreInfoRS.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CMediaFilesDlg.h"
#include "carnelio/shell/ui/CMoreInfoDlg.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/tests/SampleRootFixture.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/MediaPlayer.h"
#include "platform/gui/ModalRunner.h"

namespace carnelio {
namespace {

class MoreInfoTest : public SampleRootFixture {
 protected:
  MoreInfoTest() {
    app_.emplace();
    EXPECT_TRUE(app_->InitInstance());
  }
  ~MoreInfoTest() override { app_->ExitInstance(); }

  void OpenPatient(const char* regNo) {
    app_->Context().m_strPatRegNo = regNo;
    carnelio::SetPatientOpen(app_->Context(), true);
  }
  MoreInfoRecord Row(long regNo) { return CMoreInfoRS(*app_->Db()).SelectByRegNo(regNo).value_or(MoreInfoRecord{}); }
  std::filesystem::path Media(const char* name) { return dir_ / "root" / "Patdata" / "Media" / name; }
  // The next file dialog picks `file`.
  void Pick(const std::filesystem::path& file) {
    modals_.Queue([file](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
      return int(QDialog::Accepted);
    });
  }
  static QString Items(QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items.join(":");
  }

  std::optional<CCarnelioApp> app_;
};

TEST_F(MoreInfoTest, ShowsAndSavesTheRowAndNeedsAPatient) {
  EXPECT_TRUE(ItemAvailable(app_->Workspace().Targets(), nav::kMoreInfo));
  EXPECT_TRUE(CommandAvailable(app_->Workspace().Targets(), cmd::kMoreInfo));
  app_->Context().m_strPatRegNo.clear();
  EXPECT_FALSE(RunMoreInfoDialog(*app_));
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Please Select a Patient to see its Information\n\n\t\tOR\n\n"
                                                       "Enter New Patient Data & Save it before opening this window"});
  prompts_.Clear();

  OpenPatient("1");
  app_->Context().m_strPatFirstName = "Lena";
  app_->Context().m_strPatLastName = "Fairholm";
  app_->Context().m_dtPatFirstVisit = platform::db::DateTime::Date(2024, 3, 11);
  modals_.Queue([](QDialog& dialog) {
    auto& info = dynamic_cast<CMoreInfoDlg&>(dialog);
    auto* save = dialog.findChild<QPushButton*>("saveButton");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("occupation")->text(), "Teacher");
    EXPECT_EQ(dialog.findChild<QComboBox*>("diet")->currentText(), "Vegetarian");
    EXPECT_FALSE(save->isEnabled());
    platform::SaveGalleryShot(dialog, "carnelio_more_info");
    dialog.findChild<QPushButton*>("clearButton")->click();
    EXPECT_FALSE(save->isEnabled()) << "clearing alone changes nothing to save";
    auto* religion = dialog.findChild<QLineEdit*>("religion");
    religion->setText("Friends");
    emit religion->textEdited(religion->text());
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(info.OnSave());
    EXPECT_FALSE(info.IsModified());
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(RunMoreInfoDialog(*app_));
  EXPECT_EQ(app_->Context().m_bPatientUnsaved, 0);
  const MoreInfoRecord row = Row(1);
  EXPECT_EQ(row.religion, "Friends");
  EXPECT_EQ(row.occupation, "") << "cleared before the save";
  EXPECT_EQ(row.diet, "Vegetarian");
  EXPECT_EQ(row.image, "fairholm1.jpg:fairholm2.jpg") << "the media lists stay as stored";
  EXPECT_TRUE(prompts_.Texts().empty());
}

// A typed name is shown as typed in the patient header: markup in it is text, never bold type or a hidden script.
TEST_F(MoreInfoTest, ThePatientHeaderShowsMarkupAsText) {
  OpenPatient("1");
  app_->Context().m_strPatFirstName = "<b>Lena</b>";
  app_->Context().m_strPatLastName = "<script>alert(1)</script>Fairholm";
  modals_.Queue([](QDialog& dialog) {
    dialog.show();
    const auto* name = dialog.findChild<QLabel*>("patientName");
    EXPECT_EQ(name->text(), "<b>Lena</b> <script>alert(1)</script>Fairholm");
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(RunMoreInfoDialog(*app_));
  EXPECT_EQ(modals_.ClassNames().back(), "carnelio::CMoreInfoDlg");
}

TEST_F(MoreInfoTest, AddAndDeleteWriteTheListAtOnce) {
  const std::filesystem::path outside = dir_ / "picked";
  std::filesystem::create_directories(outside);
  std::filesystem::copy_file(Media("fairholm-heart.wav"), outside / "castell.wav");
  std::filesystem::copy_file(Media("fairholm-heart.wav"), outside / "fairholm-heart.wav");
  CMediaFilesDlg dialog(app_->Context(), *app_->Db(), 2, {});
  QComboBox& sounds = dialog.List(CMediaFilesDlg::kSound);
  EXPECT_EQ(sounds.count(), 0);

  Pick(outside / "castell.wav");
  dialog.OnAdd(CMediaFilesDlg::kSound);
  EXPECT_TRUE(std::filesystem::exists(Media("castell.wav")));
  EXPECT_EQ(Row(2).sound, "castell.wav");
  EXPECT_EQ(Row(2).regNo, 2);

  Pick(outside / "fairholm-heart.wav");  // patient 1's file of that name stays hers
  dialog.OnAdd(CMediaFilesDlg::kSound);
  EXPECT_EQ(Items(sounds), "castell.wav");
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_TRUE(prompts_.Texts()[0].starts_with("File \"fairholm-heart.wav\" already exists."));
  prompts_.Clear();

  prompts_.Queue(platform::PromptAnswer::Yes);
  dialog.OnDelete(CMediaFilesDlg::kSound);
  EXPECT_FALSE(std::filesystem::exists(Media("castell.wav")));
  EXPECT_EQ(Row(2).sound, "");
  prompts_.Queue(platform::PromptAnswer::Yes);
  dialog.OnDelete(CMediaFilesDlg::kSound);
  EXPECT_EQ(prompts_.Texts().back(), "No files in list.");

  // Five sounds: a sixth is refused before any file is picked.
  MoreInfoRecord five = Row(2);
  five.sound = "1.wav:2.wav:3.wav:4.wav:5.wav";
  CMoreInfoRS(*app_->Db()).Save(five);
  CMediaFilesDlg full(app_->Context(), *app_->Db(), 2, {});
  const int runs = modals_.Runs();
  full.OnAdd(CMediaFilesDlg::kSound);
  EXPECT_EQ(modals_.Runs(), runs);
  EXPECT_EQ(prompts_.Texts().back(), "Limited to store only 5 files");
}

// A name a list holds is taken while its file is missing: another patient's file of that name is refused, and the
// patient whose list names it gets her file back, the name listed once.
TEST_F(MoreInfoTest, ANameWhoseFileIsMissingStaysWithThePatientWhoListsIt) {
  const std::filesystem::path outside = dir_ / "picked";
  std::filesystem::create_directories(outside);
  const std::string lenas = platform::ReadFileText(Media("fairholm1.jpg"));
  std::filesystem::copy_file(Media("fairholm2.jpg"), outside / "fairholm1.jpg");  // another picture, her name
  std::filesystem::remove(Media("fairholm1.jpg"));

  CMediaFilesDlg tobin(app_->Context(), *app_->Db(), 2, {});
  Pick(outside / "fairholm1.jpg");
  tobin.OnAdd(CMediaFilesDlg::kImage);
  EXPECT_FALSE(std::filesystem::exists(Media("fairholm1.jpg")));
  EXPECT_EQ(Row(2).image, "");
  EXPECT_EQ(Items(tobin.List(CMediaFilesDlg::kImage)), "");
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_TRUE(prompts_.Texts()[0].starts_with("File \"fairholm1.jpg\" is listed for some other patient"))
      << prompts_.Texts()[0];

  platform::AtomicWriteFile(outside / "fairholm1.jpg", lenas);
  CMediaFilesDlg lena(app_->Context(), *app_->Db(), 1, {});
  Pick(outside / "fairholm1.jpg");
  lena.OnAdd(CMediaFilesDlg::kImage);
  EXPECT_EQ(platform::ReadFileText(Media("fairholm1.jpg")), lenas);
  EXPECT_EQ(Row(1).image, "fairholm1.jpg:fairholm2.jpg");
  EXPECT_EQ(Items(lena.List(CMediaFilesDlg::kImage)), "fairholm1.jpg:fairholm2.jpg");
  EXPECT_EQ(prompts_.Texts().size(), 1u);
  lena.OnPlay(CMediaFilesDlg::kImage);
  EXPECT_EQ(prompts_.Texts().size(), 1u) << prompts_.Texts().back();
}

TEST_F(MoreInfoTest, ANameAnotherPatientListsKeepsItsFile) {
  MoreInfoRecord shared;
  shared.regNo = 2;
  shared.image = "fairholm1.jpg:../Patdata.db";
  CMoreInfoRS(*app_->Db()).Save(shared);
  CMediaFilesDlg dialog(app_->Context(), *app_->Db(), 2, {});
  QComboBox& images = dialog.List(CMediaFilesDlg::kImage);
  prompts_.Queue(platform::PromptAnswer::Yes);
  dialog.OnDelete(CMediaFilesDlg::kImage);
  EXPECT_TRUE(std::filesystem::exists(Media("fairholm1.jpg")));
  EXPECT_EQ(Row(2).image, "../Patdata.db");

  // A stored name outside the media folder is never opened nor deleted.
  dialog.OnPlay(CMediaFilesDlg::kImage);
  EXPECT_EQ(prompts_.Texts().back(), "File does not exist.");
  prompts_.Queue(platform::PromptAnswer::Yes);
  dialog.OnDelete(CMediaFilesDlg::kImage);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "root" / "Patdata" / "Patdata.db"));
  EXPECT_EQ(Items(images), "");
}

TEST_F(MoreInfoTest, PlaysTheSoundAndShowsAnImage) {
  CMediaFilesDlg dialog(app_->Context(), *app_->Db(), 1, {});
  EXPECT_EQ(Items(dialog.List(CMediaFilesDlg::kImage)), "fairholm1.jpg:fairholm2.jpg");
  dialog.OnPlay(CMediaFilesDlg::kSound);
  EXPECT_EQ(dialog.Player().Source(), Media("fairholm-heart.wav").string());
  for (int i = 0; i < 20; ++i) QApplication::processEvents();  // the player's work goes on without a sound device
  dialog.Player().Stop();
  // The sample video: its frames are read and shown.
  dialog.OnPlay(CMediaFilesDlg::kVideo);
  auto* player = dialog.Player().findChild<QMediaPlayer*>();
  ASSERT_TRUE(player);
  (void)QTest::qWaitFor([player] { return player->mediaStatus() >= QMediaPlayer::LoadedMedia; }, 10000);
  EXPECT_NE(player->mediaStatus(), QMediaPlayer::InvalidMedia) << player->errorString().toStdString();
  dialog.Player().Stop();

  dialog.List(CMediaFilesDlg::kImage).setCurrentIndex(1);
  dialog.OnPlay(CMediaFilesDlg::kImage);
  const std::string page = platform::ReadFileText(platform::ResolveDataPath(dir_ / "root", "metmad/template.html"));
  EXPECT_NE(page.find("Patdata/Media/fairholm2.jpg\"></TD>"), std::string::npos) << page;
  platform::SaveGalleryShot(dialog, "carnelio_media_files");
  EXPECT_TRUE(prompts_.Texts().empty()) << prompts_.Texts().front();
}

}  // namespace
}  // namespace carnelio
