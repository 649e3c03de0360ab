// More Information and Media Files inside Carnelio on a fresh sample root: patient 1 has a MOREINFO row with two
// pictures, a sound and a video; patient 2 has none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "carnelio/shell/CMoreInfoRS.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CBackupRestoreDlg.h"
#include "carnelio/shell/ui/CMediaFilesDlg.h"
#include "carnelio/shell/ui/CMoreInfoDlg.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/tests/SampleRootFixture.h"
#include "suite/materiamedica/TopicHtmlPage.h"
#include "suite/records/MediaLists.h"
#include "suite/records/PatientBackup.h"
#include "suite/records/RecordDeletion.h"
#include "suite/records/tests/UnwritableFolder.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/db/Schema.h"
#include "platform/gui/TextBox.h"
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

  static void Press(QWidget& dialog, const char* name) {
    if (auto* radio = dialog.findChild<QRadioButton*>(name)) return radio->click();
    dialog.findChild<QPushButton*>(name)->click();
  }
  // Backup & Restore: all patients into `folder`, made the default folder.
  void BackupAll(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    app_->Context().m_strBackupPath = folder.string() + "/";
    CBackupRestoreDlg all(app_->Context(), *app_->Db(), {});
    Press(all, "backupAll");
    Press(all, "okButton");
  }
  // Restore from the default folder, of patient `regNo` (all its patients when empty), answering Yes; what the
  // restore said at its end.
  platform::PromptRequest Restore(const QString& regNo) {
    prompts_.Clear();
    CBackupRestoreDlg restore(app_->Context(), *app_->Db(), {});
    Press(restore, "restoreRadio");
    Press(restore, "restoreSelected");
    QTreeWidget* list = restore.RestoreList();
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(0) == regNo);
    if (regNo.isEmpty()) Press(restore, "restoreAll");
    prompts_.Queue(platform::PromptAnswer::Yes);
    Press(restore, "okButton");
    EXPECT_EQ(prompts_.Texts().size(), 2u);
    return prompts_.Requests().back();
  }
  // The safety copy of the last restore: a backup folder.
  std::string SafetyCopy() {
    auto st = app_->Db()->Prepare("SELECT FOLDER FROM BACKREST WHERE KIND = 'Before Restore' ORDER BY rowid DESC");
    return st.Step() ? st.ColumnText(0) : "";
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

// Every text box of the form takes as much as its column holds and no more: a paste past it is cut before it is
// inserted, and a save writes what the box shows, whole.
TEST_F(MoreInfoTest, EveryTextBoxTakesItsColumnsLengthAndASaveWritesItWhole) {
  std::vector<std::string> textColumns;  // the MOREINFO columns a typed text fills (diet is chosen; media are lists)
  for (const platform::db::TableDef& table : platform::db::SuiteTables())
    if (table.name == "MOREINFO")
      for (const platform::db::ColumnDef& c : table.columns)
        if ((c.kind == platform::db::ColumnKind::Text || c.kind == platform::db::ColumnKind::Memo) &&
            c.name != "DIET" && c.name != "SOUND" && c.name != "VIDEO" && c.name != "IMAGE")
          textColumns.push_back(c.name);
  std::vector<std::string> boxed;
  for (const CMoreInfoDlg::TextColumn& c : CMoreInfoDlg::kTextColumns) boxed.push_back(c.column);
  EXPECT_EQ(boxed, textColumns);

  OpenPatient("1");
  modals_.Queue([](QDialog& dialog) {
    for (const CMoreInfoDlg::TextColumn& c : CMoreInfoDlg::kTextColumns) {
      SCOPED_TRACE(c.box);
      QApplication::clipboard()->setText(QString(c.length + 10, QChar('x')));
      if (auto* line = dialog.findChild<QLineEdit*>(c.box)) {
        EXPECT_EQ(line->maxLength(), c.length);
        line->clear();
        line->paste();
        EXPECT_EQ(line->text().size(), c.length);
        emit line->textEdited(line->text());
      } else {
        auto* box = dialog.findChild<platform::PlainTextBox*>(c.box);
        if (!box) {
          ADD_FAILURE() << "no box";
          continue;
        }
        EXPECT_EQ(box->MaxLength(), c.length);
        box->clear();
        box->paste();
        EXPECT_EQ(box->toPlainText().size(), c.length);
      }
    }
    EXPECT_TRUE(dynamic_cast<CMoreInfoDlg&>(dialog).OnSave());
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(RunMoreInfoDialog(*app_));
  const MoreInfoRecord row = Row(1);
  for (const std::string* saved : {&row.occupation, &row.religion, &row.opdNo, &row.ipdNo, &row.comments})
    EXPECT_EQ(*saved, std::string(saved->size(), 'x'));
  EXPECT_EQ(row.occupation.size(), 40u);
  EXPECT_EQ(row.opdNo.size(), 15u);
  EXPECT_EQ(row.comments.size(), 65535u);
  EXPECT_TRUE(prompts_.Texts().empty());
}

// A date typed into an empty OPD date is taken and saved as typed, whatever its day against today's; an empty IPD
// date opens its calendar at today's month and stays empty.
TEST_F(MoreInfoTest, ADateTypedIntoAnEmptyDateFieldIsTakenAndTheCalendarOpensAtToday) {
  const QDate lastYear = QDate::currentDate().addYears(-1);
  const struct {
    QString typed;
    QDate date;
  } typings[] = {{"15032024", QDate(2024, 3, 15)},
                 {"25032024", QDate(2024, 3, 25)},
                 {"31012020", QDate(2020, 1, 31)},
                 {"01121999", QDate(1999, 12, 1)},
                 {lastYear.toString("ddMMyyyy"), lastYear}};
  for (const auto& t : typings) {
    SCOPED_TRACE(t.typed.toStdString());
    OpenPatient("2");
    app_->Db()->Exec("DELETE FROM MOREINFO WHERE REG_NO = 2");
    modals_.Queue([&t](QDialog& dialog) {
      dialog.show();
      auto* opd = dialog.findChild<QDateEdit*>("opdDate");
      auto* ipd = dialog.findChild<QDateEdit*>("ipdDate");
      opd->setFocus();
      QTest::keyClicks(opd, t.typed);
      dialog.findChild<QLineEdit*>("religion")->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(opd->date(), t.date);
      EXPECT_EQ(opd->text(), t.date.toString("dd-MM-yyyy"));

      QTest::mouseClick(ipd, Qt::LeftButton, {}, QPoint(ipd->width() - 5, ipd->height() / 2));
      EXPECT_TRUE(ipd->calendarWidget()->isVisible());
      EXPECT_EQ(ipd->calendarWidget()->yearShown(), QDate::currentDate().year());
      EXPECT_EQ(ipd->calendarWidget()->monthShown(), QDate::currentDate().month());
      ipd->calendarWidget()->window()->hide();
      EXPECT_EQ(ipd->text().trimmed(), "");
      EXPECT_TRUE(dynamic_cast<CMoreInfoDlg&>(dialog).OnSave());
      return int(QDialog::Rejected);
    });
    EXPECT_TRUE(RunMoreInfoDialog(*app_));
    EXPECT_EQ(Row(2).opdDate, platform::db::DateTime::Date(t.date.year(), t.date.month(), t.date.day()));
    EXPECT_TRUE(Row(2).ipdDate.IsZero());
  }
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

// A media name goes every road as its file is named: the list shows it so, the row holds it in the database's text,
// and Add, Display, backup, Del, restore and the patient's deletion all reach that one file. A name the database's
// text cannot hold is refused by Add.
TEST_F(MoreInfoTest, AMediaNameGoesEveryRoadAsItsFileIsNamed) {
  struct Case {
    std::string file, listed;
  } cases[] = {
      {"x ray \xC3\xB6.jpg", "x ray \xF6.jpg"},
      {"\xE2\x82\xAC and  spaces .jpg", "\x80 and  spaces .jpg"},
      {std::string(120, 'l') + " \xC3\xA9 " + std::string(120, 'e') + ".jpg",  // 250 bytes of a file name
       std::string(120, 'l') + " \xE9 " + std::string(120, 'e') + ".jpg"},
  };
  const std::filesystem::path root = dir_ / "root";
  const std::filesystem::path outside = dir_ / "picked";
  std::filesystem::create_directories(outside);
  std::vector<std::string> listed;
  CMediaFilesDlg tobin(app_->Context(), *app_->Db(), 2, {});
  QComboBox& images = tobin.List(CMediaFilesDlg::kImage);
  for (const Case& c : cases) {
    std::ofstream(outside / c.file) << c.file;  // a temporary beside a name this long would be too long
    Pick(outside / c.file);
    tobin.OnAdd(CMediaFilesDlg::kImage);
    listed.push_back(c.listed);
    EXPECT_EQ(Row(2).image, suite::JoinMediaList(listed));
    EXPECT_EQ(images.currentText().toStdString(), c.file);
    EXPECT_EQ(platform::ReadFileText(Media(c.file.c_str())), c.file);
    tobin.OnPlay(CMediaFilesDlg::kImage);
    const std::string page = platform::ReadFileText(platform::ResolveDataPath(root, "metmad/template.html"));
    EXPECT_NE(page.find("/Media/" + suite::PercentEncode(c.file) + "\""), std::string::npos) << page;
  }
  EXPECT_TRUE(prompts_.Texts().empty()) << prompts_.Texts().front();

  Pick(outside / "x ray \xC5\x91.jpg");  // U+0151
  platform::AtomicWriteFile(outside / "x ray \xC5\x91.jpg", std::string_view("no"));
  tobin.OnAdd(CMediaFilesDlg::kImage);
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_EQ(prompts_.Texts()[0], "The file name \"x ray ?.jpg\" cannot be kept: please rename the file and try again.");
  EXPECT_EQ(Row(2).image, suite::JoinMediaList(listed));
  EXPECT_FALSE(std::filesystem::exists(Media("x ray \xC5\x91.jpg")));

  BackupAll(dir_ / "backup");
  prompts_.Clear();
  for (const Case& c : cases)
    EXPECT_EQ(platform::ReadFileText(dir_ / "backup" / "Patdata" / "Media" / c.file), c.file);
  for (const Case& c : cases) {
    images.setCurrentIndex(0);
    prompts_.Queue(platform::PromptAnswer::Yes);
    tobin.OnDelete(CMediaFilesDlg::kImage);
    EXPECT_FALSE(std::filesystem::exists(Media(c.file.c_str())));
  }
  EXPECT_EQ(Row(2).image, "");
  Restore("2");
  EXPECT_EQ(Row(2).image, suite::JoinMediaList(listed));
  for (const Case& c : cases) EXPECT_EQ(platform::ReadFileText(Media(c.file.c_str())), c.file);
  EXPECT_EQ(suite::DeletePatient(*app_->Db(), root, 2), "");
  for (const Case& c : cases) EXPECT_FALSE(std::filesystem::exists(Media(c.file.c_str())));
}

// Names that differ only in ASCII case are one name, as the file of a name is found: another patient's Add of a name
// a list holds in another case is refused, and where two patients' lists came to hold one name in two cases, one's
// restore, Del or deletion leaves the other's file as it is.
TEST_F(MoreInfoTest, NamesThatDifferOnlyInCaseAreOneName) {
  BackupAll(dir_ / "backup");
  prompts_.Clear();
  std::filesystem::remove(Media("fairholm1.jpg"));  // Lena's name, her file missing
  const std::filesystem::path outside = dir_ / "picked";
  std::filesystem::create_directories(outside);
  platform::AtomicWriteFile(outside / "Fairholm1.jpg", std::string_view("Tobin's picture"));
  {
    CMediaFilesDlg tobin(app_->Context(), *app_->Db(), 2, {});
    Pick(outside / "Fairholm1.jpg");
    tobin.OnAdd(CMediaFilesDlg::kImage);
  }
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_TRUE(prompts_.Texts()[0].starts_with("File \"Fairholm1.jpg\" is listed for some other patient"))
      << prompts_.Texts()[0];
  EXPECT_FALSE(std::filesystem::exists(Media("Fairholm1.jpg")));
  EXPECT_EQ(Row(2).image, "");

  // A row of before: Tobin lists the name in capitals, with his file.
  MoreInfoRecord his = Row(2);
  his.regNo = 2;
  his.image = "FAIRHOLM1.JPG";
  CMoreInfoRS(*app_->Db()).Save(his);
  platform::AtomicWriteFile(Media("FAIRHOLM1.JPG"), std::string_view("Tobin's picture"));
  const platform::PromptRequest done = Restore("1");
  EXPECT_NE(done.details.find("fairholm1.jpg of 1 Lena Fairholm: patient 2 Tobin J Castell lists it too"),
            std::string::npos)
      << done.details;
  EXPECT_EQ(platform::ReadFileText(Media("FAIRHOLM1.JPG")), "Tobin's picture");
  EXPECT_FALSE(std::filesystem::exists(Media("fairholm1.jpg")));

  CMediaFilesDlg lena(app_->Context(), *app_->Db(), 1, {});
  EXPECT_EQ(Items(lena.List(CMediaFilesDlg::kImage)), "fairholm1.jpg:fairholm2.jpg");
  prompts_.Queue(platform::PromptAnswer::Yes);
  lena.OnDelete(CMediaFilesDlg::kImage);
  EXPECT_EQ(Row(1).image, "fairholm2.jpg");
  EXPECT_EQ(platform::ReadFileText(Media("FAIRHOLM1.JPG")), "Tobin's picture");

  MoreInfoRecord hers = Row(1);
  hers.image = "fairholm1.jpg:fairholm2.jpg";
  CMoreInfoRS(*app_->Db()).Save(hers);
  EXPECT_EQ(suite::DeletePatient(*app_->Db(), dir_ / "root", 1), "");
  EXPECT_EQ(platform::ReadFileText(Media("FAIRHOLM1.JPG")), "Tobin's picture");
  EXPECT_FALSE(std::filesystem::exists(Media("fairholm2.jpg")));
  EXPECT_EQ(Row(2).image, "FAIRHOLM1.JPG");
}

// Del while the media folder cannot be written: the file stays, and so do its name on the list and in the row; once
// the folder can be written, Del removes both.
TEST_F(MoreInfoTest, AMediaDelWhoseFileCannotBeRemovedLeavesListAndRow) {
  CMediaFilesDlg lena(app_->Context(), *app_->Db(), 1, {});
  std::optional<suite::UnwritableFolder> readOnly;
  readOnly.emplace(Media(""));
  if (!readOnly->Made()) GTEST_SKIP() << "no folder can be made unwritable here";
  prompts_.Queue(platform::PromptAnswer::Yes);
  lena.OnDelete(CMediaFilesDlg::kImage);
  readOnly.reset();
  EXPECT_EQ(prompts_.Texts().back(), "Enable to delete file \"fairholm1.jpg\" from list");
  EXPECT_TRUE(std::filesystem::exists(Media("fairholm1.jpg")));
  EXPECT_EQ(Row(1).image, "fairholm1.jpg:fairholm2.jpg");
  EXPECT_EQ(Items(lena.List(CMediaFilesDlg::kImage)), "fairholm1.jpg:fairholm2.jpg");
  EXPECT_EQ(lena.List(CMediaFilesDlg::kImage).currentText(), "fairholm1.jpg");

  prompts_.Queue(platform::PromptAnswer::Yes);
  lena.OnDelete(CMediaFilesDlg::kImage);
  EXPECT_FALSE(std::filesystem::exists(Media("fairholm1.jpg")));
  EXPECT_EQ(Row(1).image, "fairholm2.jpg");
  EXPECT_EQ(Items(lena.List(CMediaFilesDlg::kImage)), "fairholm2.jpg");
  EXPECT_TRUE(std::filesystem::is_empty(suite::MediaAddingFolder(dir_ / "root")));
}

// The patient's own other lists count as another patient's: Add refuses a name another of her lists holds (its
// file there or not), and Del keeps a file another of her lists names.
TEST_F(MoreInfoTest, ANameOnAnotherListOfThePatientIsRefusedByAddAndKeptByDel) {
  const std::filesystem::path outside = dir_ / "picked";
  std::filesystem::create_directories(outside);
  std::filesystem::copy_file(Media("fairholm-heart.wav"), outside / "fairholm-heart.wav");
  std::filesystem::remove(Media("fairholm-heart.wav"));
  const MoreInfoRecord before = Row(1);
  CMediaFilesDlg lena(app_->Context(), *app_->Db(), 1, {});
  Pick(outside / "fairholm-heart.wav");
  lena.OnAdd(CMediaFilesDlg::kVideo);
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_TRUE(prompts_.Texts()[0].starts_with("File \"fairholm-heart.wav\" is listed in this patient's sound files."))
      << prompts_.Texts()[0];
  EXPECT_FALSE(std::filesystem::exists(Media("fairholm-heart.wav")));
  EXPECT_EQ(Row(1).video, before.video);
  EXPECT_EQ(Row(1).sound, before.sound);

  // A row of before that lists one file on two of her lists: Del from one keeps it for the other.
  MoreInfoRecord both = Row(1);
  both.video = both.video + ":fairholm1.jpg";
  CMoreInfoRS(*app_->Db()).Save(both);
  CMediaFilesDlg again(app_->Context(), *app_->Db(), 1, {});
  prompts_.Queue(platform::PromptAnswer::Yes);
  again.OnDelete(CMediaFilesDlg::kImage);
  EXPECT_TRUE(std::filesystem::exists(Media("fairholm1.jpg")));
  EXPECT_EQ(Row(1).image, "fairholm2.jpg");
  EXPECT_EQ(Row(1).video, both.video);
  EXPECT_EQ(prompts_.Texts().back(), "Are you sure you want to delete \"fairholm1.jpg\"");
}

// An Add copies under a name no list can hold and gives the file its name with the list; what an Add broken off
// left goes at the next start, and its name is free.
TEST_F(MoreInfoTest, AnAddCopiesUnderATemporaryNameAndAStartRemovesWhatABrokenAddLeft) {
  const std::filesystem::path outside = dir_ / "picked";
  std::filesystem::create_directories(outside);
  platform::AtomicWriteFile(outside / "clip.avi", std::string(100000, 'v'));
  std::vector<std::filesystem::path> copiedTo;
  bool nameSeen = false;
  platform::SetCopyWriteFault([&](const std::filesystem::path& to) {
    copiedTo.push_back(to);
    nameSeen = nameSeen || std::filesystem::exists(Media("clip.avi"));
    return 0;
  });
  {
    CMediaFilesDlg tobin(app_->Context(), *app_->Db(), 2, {});
    Pick(outside / "clip.avi");
    tobin.OnAdd(CMediaFilesDlg::kVideo);
  }
  platform::SetCopyWriteFault({});
  ASSERT_FALSE(copiedTo.empty());
  EXPECT_EQ(copiedTo.front().parent_path(), suite::MediaAddingFolder(dir_ / "root"));
  EXPECT_FALSE(nameSeen);
  EXPECT_EQ(Row(2).video, "clip.avi");
  EXPECT_EQ(platform::ReadFileText(Media("clip.avi")), std::string(100000, 'v'));
  EXPECT_TRUE(std::filesystem::is_empty(suite::MediaAddingFolder(dir_ / "root")));

  // A kill midway leaves its partial copy in the adding folder: the start removes it, but not while another
  // program's Add or Del is under way there.
  platform::AtomicWriteFile(suite::MediaAddingFolder(dir_ / "root") / "0123456789abcdef", std::string(500, 'v'));
  {
    const platform::FolderLock addUnderWay = suite::HoldMediaAddingFolder(dir_ / "root");
    suite::RemoveMediaTemporaries(dir_ / "root");
    EXPECT_FALSE(std::filesystem::is_empty(suite::MediaAddingFolder(dir_ / "root")));
  }
  app_->ExitInstance();
  app_.reset();
  QueueSampleLogin(modals_);
  app_.emplace();
  ASSERT_TRUE(app_->InitInstance());
  EXPECT_TRUE(std::filesystem::is_empty(suite::MediaAddingFolder(dir_ / "root")));
  EXPECT_EQ(platform::ReadFileText(Media("clip.avi")), std::string(100000, 'v'));
}

// A restore of one patient never gives her a name another patient holds by then, whether his file is there or not:
// the name is left off her list, her file is kept aside, and the message names the patient who holds it.
TEST_F(MoreInfoTest, ARestoreLeavesANameAnotherPatientHoldsOffTheRestoredList) {
  BackupAll(dir_ / "backup");
  const std::string lenas = platform::ReadFileText(Media("fairholm2.jpg"));
  const std::string hers = platform::ReadFileText(Media("fairholm-heart.wav"));
  CMediaFilesDlg lena(app_->Context(), *app_->Db(), 1, {});
  lena.List(CMediaFilesDlg::kImage).setCurrentIndex(1);
  prompts_.Queue(platform::PromptAnswer::Yes);
  lena.OnDelete(CMediaFilesDlg::kImage);
  ASSERT_FALSE(std::filesystem::exists(Media("fairholm2.jpg")));
  const std::filesystem::path outside = dir_ / "picked";
  std::filesystem::create_directories(outside);
  platform::AtomicWriteFile(outside / "fairholm2.jpg", std::string_view("Tobin's picture"));
  CMediaFilesDlg tobin(app_->Context(), *app_->Db(), 2, {});
  Pick(outside / "fairholm2.jpg");
  tobin.OnAdd(CMediaFilesDlg::kImage);
  // The mirror: she deletes her sound, and Tobin's list comes to name it, his file missing.
  prompts_.Queue(platform::PromptAnswer::Yes);
  lena.OnDelete(CMediaFilesDlg::kSound);
  ASSERT_FALSE(std::filesystem::exists(Media("fairholm-heart.wav")));
  MoreInfoRecord his = Row(2);
  his.sound = "fairholm-heart.wav";
  CMoreInfoRS(*app_->Db()).Save(his);
  const MoreInfoRecord lenaBefore = Row(1);

  const platform::PromptRequest done = Restore("1");
  EXPECT_NE(done.text.find("Media names another patient holds (left off the restored lists unless shared before): "
                           "2 files"),
            std::string::npos)
      << done.text;
  EXPECT_NE(done.details.find("fairholm2.jpg of 1 Lena Fairholm: patient 2 Tobin J Castell holds the name"),
            std::string::npos)
      << done.details;
  EXPECT_NE(done.details.find("fairholm-heart.wav of 1 Lena Fairholm: patient 2 Tobin J Castell holds the name"),
            std::string::npos)
      << done.details;

  EXPECT_EQ(Row(1).image, "fairholm1.jpg");
  EXPECT_EQ(Row(1).sound, "");
  EXPECT_EQ(Row(1).video, lenaBefore.video);
  EXPECT_EQ(Row(2).image, "fairholm2.jpg");
  EXPECT_EQ(Row(2).sound, "fairholm-heart.wav");
  EXPECT_EQ(platform::ReadFileText(Media("fairholm2.jpg")), "Tobin's picture");
  EXPECT_FALSE(std::filesystem::exists(Media("fairholm-heart.wav")));
  // Her files, kept aside where the message says.
  const std::string keptIn = "; the backup's file is kept in ";
  const std::size_t at = done.details.find(keptIn);
  ASSERT_NE(at, std::string::npos) << done.details;
  const std::filesystem::path kept = done.details.substr(at + keptIn.size(), done.details.find('\n', at) - at - keptIn.size());
  EXPECT_EQ(platform::ReadFileText(kept.parent_path() / "fairholm2.jpg"), lenas);
  EXPECT_EQ(platform::ReadFileText(kept.parent_path() / "fairholm-heart.wav"), hers);
}

// The undo road: a restore takes away a name the backup's lists lack, another patient takes the name, and the undo
// from the safety copy leaves it off her list, her file kept aside, his file and list as they are.
TEST_F(MoreInfoTest, AnUndoneRestoreLeavesANameAnotherPatientTookOffTheList) {
  BackupAll(dir_ / "backup");
  const std::filesystem::path outside = dir_ / "picked";
  std::filesystem::create_directories(outside / "his");
  platform::AtomicWriteFile(outside / "ya.jpg", std::string_view("Lena's ya"));
  platform::AtomicWriteFile(outside / "his" / "ya.jpg", std::string_view("Tobin's ya"));
  {
    CMediaFilesDlg lena(app_->Context(), *app_->Db(), 1, {});
    Pick(outside / "ya.jpg");
    lena.OnAdd(CMediaFilesDlg::kImage);
  }
  ASSERT_EQ(Row(1).image, "fairholm1.jpg:fairholm2.jpg:ya.jpg");
  Restore("1");
  EXPECT_EQ(Row(1).image, "fairholm1.jpg:fairholm2.jpg");
  EXPECT_FALSE(std::filesystem::exists(Media("ya.jpg")));
  {
    CMediaFilesDlg tobin(app_->Context(), *app_->Db(), 2, {});
    Pick(outside / "his" / "ya.jpg");
    tobin.OnAdd(CMediaFilesDlg::kImage);
  }
  ASSERT_EQ(Row(2).image, "ya.jpg");

  app_->Context().m_strBackupPath = SafetyCopy() + "/";
  const platform::PromptRequest done = Restore("");
  EXPECT_NE(done.details.find("ya.jpg of 1 Lena Fairholm: patient 2 Tobin J Castell holds the name"),
            std::string::npos)
      << done.details;
  EXPECT_EQ(Row(1).image, "fairholm1.jpg:fairholm2.jpg");
  EXPECT_EQ(Row(2).image, "ya.jpg");
  EXPECT_EQ(platform::ReadFileText(Media("ya.jpg")), "Tobin's ya");
  const std::string keptIn = "; the backup's file is kept in ";
  const std::size_t at = done.details.find(keptIn);
  ASSERT_NE(at, std::string::npos) << done.details;
  const std::size_t end = done.details.find('\n', at);
  EXPECT_EQ(platform::ReadFileText(done.details.substr(at + keptIn.size(), end - at - keptIn.size())), "Lena's ya");
}

}  // namespace
}  // namespace carnelio
