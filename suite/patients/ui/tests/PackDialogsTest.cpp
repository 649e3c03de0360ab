// Packing patients for the portable viewer from Select Patient in package mode, with the follow-up choice
// and the folder choice, on a data root made by the test; the package is restored with the suite's restorer
// and extracted with its stub.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QDateEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <set>

#include "suite/patients/CasePackage.h"
#include "suite/patients/PackageFiles.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/tests/PackageRootFixture.h"
#include "suite/patients/ui/CPackProgressDlg.h"
#include "suite/patients/ui/CSelectFolderDialog.h"
#include "suite/patients/ui/CSelectFollowupDlg.h"
#include "suite/patients/ui/CSelectPatientDlg.h"
#include "suite/patients/ui/PatientListModel.h"
#include "suite/patients/ui/tests/PatientDialogFixture.h"
#include "controls/TextProgressCtrl.h"
#include "platform/base/BinaryIO.h"
#include "platform/gui/Gallery.h"
#include "tools/unpack/PackageRestorer.h"

using namespace suite;
using platform::PromptAnswer;
using platform::db::DateTime;
namespace fs = std::filesystem;

namespace {

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// The files of a package besides its patients' files.
std::set<std::string> CommonNames() {
  std::set<std::string> names = {"PatDet.txt", "Bundora.exe"};
  for (const std::string& table : PackageTables()) names.insert(table.substr(table.find_last_of('\\') + 1));
  return names;
}

}  // namespace

class PackDialogsTest : public PatientDialogTest {
 protected:
  PackDialogsTest() {
    packagetest::WritePackageSources(Root(), programs_);
    AddPatient(1, 1, "Mr.", "Tobin", "J", "Castell", DateTime::Date(2019, 1, 22));
    AddPatient(2, 1, "Ms.", "Oona", "", "Smart", DateTime::Date(2023, 11, 30));
    Db().Exec(
        "INSERT INTO FOLLOW (REG_NO, VISITDATE, COMP, PRESCN, POTENCY, REPETITION, EVALN) VALUES"
        " (1, '2024-03-01 00:00:00', 'second', 'Sulph', '30', 'OD', 'Better'),"
        " (1, '2024-01-15 00:00:00', 'first', 'Puls', '200', 'TDS', 'Same'),"
        " (1, '2024-05-20 00:00:00', 'third', 'Nux-v', '1M', 'once', 'Cured')");
  }

  PatientDialogContext PackContext() {
    PatientDialogContext context = Context();
    context.programFolder = programs_;
    return context;
  }
  // The gathering folders of the data root.
  std::vector<fs::path> Gathering() const {
    std::vector<fs::path> folders;
    for (const auto& e : fs::directory_iterator(Root()))
      if (e.path().filename().string().starts_with(kPackageTempFolder)) folders.push_back(e.path());
    return folders;
  }
  // The one package being gathered.
  fs::path Temp() const {
    const std::vector<fs::path> folders = Gathering();
    EXPECT_EQ(folders.size(), 1u);
    return folders.empty() ? Root() / kPackageTempFolder : folders.front();
  }
  static void Select(CSelectPatientDlg& dlg, int row) {
    SelectListRow(*Child<QTreeView>(dlg, "patientList"), row);
  }
  // The folder choice, answered with `typed`.
  void QueueFolder(const std::string& typed) {
    runner_.Queue([typed](QDialog& d) {
      auto& dlg = dynamic_cast<CSelectFolderDialog&>(d);
      dlg.TryFolder(QString::fromStdString(typed));
      return dlg.result();
    });
  }
  void Answers(std::initializer_list<PromptAnswer> answers) {
    for (PromptAnswer a : answers) prompter_.Queue(a);
  }
  // The follow-up choice, answered with every follow-up.
  void QueueAllFollowUps() {
    runner_.Queue([](QDialog& d) {
      auto& dlg = dynamic_cast<CSelectFollowupDlg&>(d);
      dlg.OnSelectAll(true);
      dlg.accept();
      return dlg.result();
    });
  }
  // The build, cancelled as it starts.
  void QueueCancelledBuild() {
    runner_.Queue([](QDialog& d) {
      auto& progress = dynamic_cast<CPackProgressDlg&>(d);
      progress.OnCancel();
      progress.show();
      progress.WaitUntilFinished();
      return progress.result();
    });
  }
  // The package of `destination` restored with the suite's restorer and extracted with its stub into `out`.
  void Extract(const fs::path& destination, const fs::path& out) {
    const fs::path restoredIn = out.parent_path() / (out.filename().string() + " restored");
    fs::create_directories(restoredIn);
    const fs::path restored = RestorePackage(destination / "Pack.exe.ppm", restoredIn);
    ASSERT_EQ(std::system(("'" + restored.string() + "' '" + out.string() + "' > /dev/null").c_str()), 0);
  }

  platform::TempDir other_;
  fs::path programs_ = other_ / "programs";
  fs::path destination_ = other_ / "usb" / "case package";
};

TEST_F(PackDialogsTest, TwoPatientsRestoredAndExtractedGiveExactlyThePackageFiles) {
  CSelectPatientDlg dlg(PackContext(), true);
  Select(dlg, 0);
  Answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes});
  QueueFolder(destination_.string() + "/");  // does not exist yet: created after Yes
  runner_.Queue([](QDialog& d) {
    auto& dlg = dynamic_cast<CSelectFollowupDlg&>(d);
    EXPECT_EQ(dlg.List().topLevelItemCount(), 3);
    dlg.OnSelectAll(true);
    dlg.accept();
    return dlg.result();
  });
  dlg.OnMakeBundora();
  EXPECT_EQ(dlg.Destination(), destination_.string() + "/");
  platform::SaveGalleryShot(dlg, "SelectPatientPackMode");

  Select(dlg, 1);
  Answers({PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::No});  // no follow-ups; no more patients
  dlg.OnMakeBundora();
  EXPECT_EQ(runner_.ClassNames(), (std::vector<QString>{"suite::CSelectFolderDialog", "suite::CSelectFollowupDlg",
                                                         "suite::CPackProgressDlg", "suite::CPackProgressDlg"}));
  EXPECT_EQ(dlg.Packed(), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(Gathering().empty());
  const auto texts = prompter_.Texts();
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0], "Do you want to make Bundora for selected patient?");
  EXPECT_EQ(texts[1], destination_.string() + "\n\nThis path does not exist. Do you want to create it?");
  EXPECT_EQ(texts[2], "Do you want to include the 'Followup' of the patient?");
  EXPECT_EQ(texts[3], "Patient Data Packed in " + destination_.string() +
                         "/ Folder. \nThe package holds:\n1 Mr. Tobin J Castell\nDo You want pack More Patient Data?");
  EXPECT_EQ(texts[6], "Patient Data Packed in " + destination_.string() +
                         "/ Folder. \nThe package holds:\n1 Mr. Tobin J Castell\n2 Ms. Oona Smart\n"
                         "Do You want pack More Patient Data?");

  // The destination holds the package and the restorer only; both restore and extract with the suite's programs.
  EXPECT_EQ(Names(destination_), (std::set<std::string>{"Pack.exe.ppm", "UnPack.exe"}));
  const fs::path out = other_ / "viewer folder";
  Extract(destination_, out);
  EXPECT_EQ(Names(out),
            (std::set<std::string>{"1.cas", "1.rsy", "1.flw", "2.rsy", "PatDet.txt", "Animals.dat", "Anmlcode.dat",
                                   "Drug.dat", "Drugl.dat", "Fulldrug.txt", "Lanth.txt", "Minerals.dat", "Minrcode.dat",
                                   "Othergrp.txt", "Period.txt", "Plants.dat", "Plcode.dat", "Bundora.exe"}));
  EXPECT_EQ(platform::ReadFileText(out / "PatDet.txt"),
            "Anselm K. Darrow\r\n1:Mr. Tobin J Castell:00/00:22/01/2019\r\n2:Ms. Oona Smart:00/00:30/11/2023");
  EXPECT_EQ(platform::ReadFileText(out / "1.rsy"), "symptoms of 1");
  EXPECT_EQ(platform::ReadFileText(out / "Bundora.exe"), "the viewer");
  const auto followUps = ParseFollowUpFile(platform::ReadFileText(out / "1.flw"));
  ASSERT_EQ(followUps.size(), 3u);
  EXPECT_EQ(followUps[0], (FollowUpFields{"15/01/2024", "first", "Puls", "200", "TDS", "Same"}));
}

TEST_F(PackDialogsTest, PackingAgainNoAtTheFirstQuestionAndAMissingTable) {
  packagetest::WriteText(Root() / "tempLumetra.k1LL3d" / "left over", "from the package of a killed program");
  CSelectPatientDlg dlg(PackContext(), true);
  Select(dlg, 0);
  Answers({PromptAnswer::No});
  dlg.OnMakeBundora();
  EXPECT_TRUE(Gathering().empty());

  // The same patient twice: asked again; the package carries the second press's answers, one line for him.
  fs::create_directories(destination_);
  Answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes});
  QueueFolder(destination_.string());
  QueueAllFollowUps();
  dlg.OnMakeBundora();
  EXPECT_TRUE(fs::exists(Temp() / "1.flw"));
  const platform::FileIdentity first = platform::IdentityOf(destination_ / "Pack.exe.ppm");
  Answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Yes});
  dlg.OnMakeBundora();
  EXPECT_EQ(prompter_.Texts()[5], "Seleted Patients Data Already Packed.Do you want to Pack Data Again?");
  EXPECT_EQ(ParsePatDet(platform::ReadFileText(Temp() / "PatDet.txt")).lines,
            std::vector<std::string>{"1:Mr. Tobin J Castell:00/00:22/01/2019"});
  EXPECT_FALSE(fs::exists(Temp() / "1.flw"));
  EXPECT_EQ(dlg.Packed(), std::vector<std::string>{"1"});
  EXPECT_NE(platform::IdentityOf(destination_ / "Pack.exe.ppm"), first);
  const std::string second = platform::ReadFileText(destination_ / "Pack.exe.ppm");

  // A missing table stops the press with its name; the destination keeps its package.
  fs::remove(Root() / "Lanth.txt");
  prompter_.Clear();
  Select(dlg, 1);
  Answers({PromptAnswer::Yes});
  dlg.OnMakeBundora();
  ASSERT_EQ(prompter_.Texts().size(), 2u);
  EXPECT_NE(prompter_.Texts()[1].find("Lanth.txt"), std::string::npos) << prompter_.Texts()[1];
  EXPECT_EQ(dlg.Packed().size(), 1u);
  EXPECT_EQ(platform::ReadFileText(destination_ / "Pack.exe.ppm"), second);
  EXPECT_TRUE(Gathering().empty());
}

// "Already Packed" is asked only of a patient of the package being gathered: once a package has ended (the
// answer No to more patients, a cancelled build, a failed press, its gathering folder removed), the patient it held
// starts the next package without the question.
TEST_F(PackDialogsTest, PackingAgainIsAskedOnlyWithinThePackageBeingGathered) {
  enum class End { NoMore, Cancelled, Failed, FolderRemoved };
  for (End end : {End::NoMore, End::Cancelled, End::Failed, End::FolderRemoved}) {
    SCOPED_TRACE(int(end));
    CSelectPatientDlg dlg(PackContext(), true);
    const fs::path destination = other_ / ("package " + std::to_string(int(end)));
    fs::create_directories(destination);
    Select(dlg, 0);
    QueueFolder(destination.string());
    Answers({PromptAnswer::Yes, PromptAnswer::No, end == End::NoMore ? PromptAnswer::No : PromptAnswer::Yes});
    dlg.OnMakeBundora();
    ASSERT_EQ(dlg.PackageOpen(), end != End::NoMore);
    if (end != End::NoMore) {  // patient 2's press ends the package
      Select(dlg, 1);
      if (end == End::Failed) fs::rename(Root() / "Lanth.txt", other_ / "Lanth.txt");
      if (end == End::FolderRemoved) fs::remove_all(Temp());
      Answers({PromptAnswer::Yes, PromptAnswer::No});
      if (end == End::Cancelled) QueueCancelledBuild();
      dlg.OnMakeBundora();
      if (end == End::Failed) fs::rename(other_ / "Lanth.txt", Root() / "Lanth.txt");
      ASSERT_FALSE(dlg.PackageOpen());
    }
    prompter_.Clear();
    Select(dlg, 0);
    QueueFolder(destination.string());
    Answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::No});  // make; replace; ...
    dlg.OnMakeBundora();
    for (const std::string& text : prompter_.Texts()) EXPECT_EQ(text.find("Already Packed"), std::string::npos);
    ASSERT_FALSE(prompter_.Texts().empty());
    EXPECT_EQ(prompter_.Texts().back(), "Patient Data Packed in " + destination.string() +
                                            "/ Folder. \nThe package holds:\n1 Mr. Tobin J Castell\n"
                                            "Do You want pack More Patient Data?");
  }
}

// A patient gathered by an earlier press and deleted since (here by another window) is taken out of the open
// package at the next press, with a word: his line, case files and follow-ups go, from the package built and from
// every later one.
TEST_F(PackDialogsTest, APatientDeletedAfterHeWasGatheredLeavesTheOpenPackage) {
  CSelectPatientDlg dlg(PackContext(), true);
  fs::create_directories(destination_);
  Select(dlg, 1);
  QueueFolder(destination_.string());
  Answers({PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Yes});
  dlg.OnMakeBundora();
  ASSERT_TRUE(fs::exists(Temp() / "2.rsy"));
  Db().Exec("DELETE FROM PBNEW WHERE REG_NO = 2");

  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    prompter_.Clear();
    Select(dlg, 0);
    if (press == 0)
      Answers({PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Ok, PromptAnswer::Yes});
    else  // patient 1 is the package's now: packed again
      Answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Yes});
    dlg.OnMakeBundora();
    const std::string dropped = NoLongerInDatabase("The patient with Reg. No. 2") + kDroppedFromPackage;
    const std::vector<std::string> texts = prompter_.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), dropped), press == 0 ? 1 : 0);
    EXPECT_EQ(texts.back(), "Patient Data Packed in " + destination_.string() +
                                            "/ Folder. \nThe package holds:\n1 Mr. Tobin J Castell\n"
                                            "Do You want pack More Patient Data?");
    for (const char* file : {"2.rsy", "2.cas", "2.flw"}) EXPECT_FALSE(fs::exists(Temp() / file)) << file;
    const fs::path out = other_ / ("viewer " + std::to_string(press));
    Extract(destination_, out);
    EXPECT_FALSE(fs::exists(out / "2.rsy"));
    EXPECT_EQ(platform::ReadFileText(out / "PatDet.txt"), "Anselm K. Darrow\r\n1:Mr. Tobin J Castell:00/00:22/01/2019");
  }
}

// The package is built off the GUI thread behind a progress bar; Cancel stops it with the destination's package
// as it was and ends the package being gathered.
TEST_F(PackDialogsTest, PackRunsBehindAProgressBarAndCancelKeepsTheDestination) {
  CSelectPatientDlg dlg(PackContext(), true);
  Select(dlg, 0);
  Answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Yes});
  QueueFolder(destination_.string());
  std::vector<int> seen;
  runner_.Queue([&](QDialog& d) {
    auto& progress = dynamic_cast<CPackProgressDlg&>(d);
    EXPECT_TRUE(progress.Progress()->m_bShowText);
    progress.show();  // starts the build on its worker
    bool shot = false;
    while (progress.Result() == CPackProgressDlg::Outcome::Running) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (seen.empty() || seen.back() != progress.Progress()->Pos()) seen.push_back(progress.Progress()->Pos());
      if (!shot && progress.Progress()->Pos() >= 20 && progress.Progress()->Pos() < 90) {
        platform::SaveGalleryShot(progress, "PackProgress");
        shot = true;
      }
    }
    return progress.result();
  });
  dlg.OnMakeBundora();
  EXPECT_EQ(dlg.Packed(), std::vector<std::string>{"1"});
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  const std::string first = platform::ReadFileText(destination_ / "Pack.exe.ppm");
  EXPECT_EQ(fs::status(destination_ / "Pack.exe.ppm").permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // The second patient's build is cancelled.
  prompter_.Clear();
  Select(dlg, 1);
  Answers({PromptAnswer::Yes, PromptAnswer::No});
  runner_.Queue([](QDialog& d) {
    auto& progress = dynamic_cast<CPackProgressDlg&>(d);
    progress.findChild<QPushButton*>("cancelButton")->click();
    progress.show();
    while (progress.Result() == CPackProgressDlg::Outcome::Running)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(progress.Result(), CPackProgressDlg::Outcome::Cancelled);
    return progress.result();
  });
  dlg.OnMakeBundora();
  EXPECT_EQ(prompter_.Texts(), (std::vector<std::string>{"Do you want to make Bundora for selected patient?",
                                                         "Do you want to include the 'Followup' of the patient?"}));
  EXPECT_EQ(dlg.Packed(), std::vector<std::string>{"1"});
  EXPECT_EQ(platform::ReadFileText(destination_ / "Pack.exe.ppm"), first);
  EXPECT_TRUE(Gathering().empty());
  EXPECT_EQ(Names(destination_), (std::set<std::string>{"Pack.exe.ppm", "UnPack.exe"}));
}

// A package lives as long as its dialog's packing: Close after the answer Yes, Close after a cancelled build,
// and the program's end with the package open each discard what was gathered, so the next package, made for
// patient 2 alone, holds patient 2 alone and its last question says so.
TEST_F(PackDialogsTest, ClosingCancellingOrEndingDiscardsWhatWasGathered) {
  enum class Leave { YesThenClose, CancelThenClose, ProgramEnds };
  for (Leave leave : {Leave::YesThenClose, Leave::CancelThenClose, Leave::ProgramEnds}) {
    const std::string name = std::to_string(int(leave));
    SCOPED_TRACE(name);
    {
      auto dlg = std::make_unique<CSelectPatientDlg>(PackContext(), true);
      Select(*dlg, 0);
      fs::create_directories(other_ / ("first " + name));
      QueueFolder((other_ / ("first " + name)).string());
      QueueAllFollowUps();
      if (leave == Leave::CancelThenClose) {
        Answers({PromptAnswer::Yes, PromptAnswer::Yes});  // make; with follow-ups
        QueueCancelledBuild();
      } else {
        Answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes});  // make; with follow-ups; more
      }
      dlg->OnMakeBundora();
      if (leave == Leave::YesThenClose) {
        EXPECT_TRUE(fs::exists(Temp() / "1.rsy"));  // open for the next patient
      }
      if (leave != Leave::ProgramEnds) {
        dlg->findChild<QPushButton*>("closeButton")->click();
        EXPECT_TRUE(Gathering().empty());
      }
    }
    EXPECT_TRUE(Gathering().empty());

    prompter_.Clear();
    CSelectPatientDlg dlg(PackContext(), true);
    Select(dlg, 1);
    const fs::path destination = other_ / ("second " + name);
    fs::create_directories(destination);
    QueueFolder(destination.string());
    Answers({PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::No});  // make; no follow-ups; no more
    dlg.OnMakeBundora();
    ASSERT_FALSE(prompter_.Texts().empty());
    EXPECT_EQ(prompter_.Texts().back(), "Patient Data Packed in " + destination.string() +
                                            "/ Folder. \nThe package holds:\n2 Ms. Oona Smart\n"
                                            "Do You want pack More Patient Data?");
    const fs::path out = other_ / ("viewer " + name);
    Extract(destination, out);
    std::set<std::string> expected = CommonNames();
    expected.insert("2.rsy");
    EXPECT_EQ(Names(out), expected);
    EXPECT_EQ(platform::ReadFileText(out / "PatDet.txt"), "Anselm K. Darrow\r\n2:Ms. Oona Smart:00/00:30/11/2023");
  }
}

// Two windows packing at once gather each its own package: the second window's package, begun and closed while
// the first one's is open, leaves the first one's patients alone; a start of another program (which clears what
// killed programs left) clears neither; each package holds its own patients and no other.
TEST_F(PackDialogsTest, TwoWindowsPackingAtOnceKeepEachPackagesOwnPatients) {
  CSelectPatientDlg first(PackContext(), true);
  CSelectPatientDlg second(PackContext(), true);
  const fs::path toFirst = other_ / "to first", toSecond = other_ / "to second";
  fs::create_directories(toFirst);
  fs::create_directories(toSecond);

  Select(first, 0);
  QueueFolder(toFirst.string());
  QueueAllFollowUps();
  Answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes});  // make; with follow-ups; more
  first.OnMakeBundora();
  const fs::path firstFolder = Temp();
  EXPECT_EQ(fs::status(firstFolder).permissions(), fs::perms::owner_all);

  Select(second, 1);
  QueueFolder(toSecond.string());
  Answers({PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Yes});  // make; no follow-ups; more
  second.OnMakeBundora();
  EXPECT_EQ(Gathering().size(), 2u);
  DiscardGatheredPackage(Root());
  EXPECT_EQ(Gathering().size(), 2u);
  second.findChild<QPushButton*>("closeButton")->click();
  EXPECT_EQ(Gathering(), std::vector<fs::path>{firstFolder});

  prompter_.Clear();
  Select(first, 1);
  Answers({PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::No});  // make; no follow-ups; no more
  first.OnMakeBundora();
  EXPECT_EQ(prompter_.Texts().back(), "Patient Data Packed in " + toFirst.string() +
                                          "/ Folder. \nThe package holds:\n1 Mr. Tobin J Castell\n2 Ms. Oona Smart\n"
                                          "Do You want pack More Patient Data?");
  EXPECT_TRUE(Gathering().empty());

  Extract(toFirst, other_ / "first viewer");
  std::set<std::string> expected = CommonNames();
  expected.insert({"1.cas", "1.rsy", "1.flw", "2.rsy"});
  EXPECT_EQ(Names(other_ / "first viewer"), expected);
  EXPECT_EQ(platform::ReadFileText(other_ / "first viewer" / "PatDet.txt"),
            "Anselm K. Darrow\r\n1:Mr. Tobin J Castell:00/00:22/01/2019\r\n2:Ms. Oona Smart:00/00:30/11/2023");
  Extract(toSecond, other_ / "second viewer");
  expected = CommonNames();
  expected.insert("2.rsy");
  EXPECT_EQ(Names(other_ / "second viewer"), expected);
  EXPECT_EQ(platform::ReadFileText(other_ / "second viewer" / "PatDet.txt"),
            "Anselm K. Darrow\r\n2:Ms. Oona Smart:00/00:30/11/2023");
}

// A package found in the chosen folder is one the user made before: it is replaced only after asking.
TEST_F(PackDialogsTest, AnEarlierPackageInTheFolderIsReplacedOnlyWhenTheUserSaysSo) {
  fs::create_directories(destination_);
  packagetest::WriteText(destination_ / "Pack.exe.ppm", "an earlier package");
  CSelectPatientDlg dlg(PackContext(), true);
  Select(dlg, 1);
  Answers({PromptAnswer::Yes, PromptAnswer::No});  // make; do not replace
  QueueFolder(destination_.string());
  dlg.OnMakeBundora();
  EXPECT_EQ(prompter_.Texts().back(), destination_.string() +
                                          "/Pack.exe.ppm already exists.\nDo you want to replace it with the new package?");
  EXPECT_EQ(platform::ReadFileText(destination_ / "Pack.exe.ppm"), "an earlier package");
  EXPECT_TRUE(Gathering().empty());
  EXPECT_TRUE(dlg.Packed().empty());

  Answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Yes});  // replace; more
  QueueFolder(destination_.string());
  dlg.OnMakeBundora();
  EXPECT_NE(platform::ReadFileText(destination_ / "Pack.exe.ppm"), "an earlier package");
  EXPECT_EQ(dlg.Packed(), std::vector<std::string>{"2"});
  // The next patient goes into the package this dialog built there: no question.
  prompter_.Clear();
  Select(dlg, 0);
  Answers({PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::No});
  dlg.OnMakeBundora();
  EXPECT_EQ(prompter_.Texts().size(), 3u);
  EXPECT_EQ(dlg.Packed(), (std::vector<std::string>{"2", "1"}));
}

// A damaged follow-up row hides none of the good ones: they are offered, and the damaged one is named.
TEST_F(PackDialogsTest, ADamagedFollowUpRowIsNamedAndTheGoodOnesOffered) {
  Db().Exec("UPDATE FOLLOW SET VISITDATE = 'no date' WHERE COMP = 'second'");
  CasePackage package(Root(), PackagePrograms::Beside(programs_));
  package.AddPatientFiles("1");
  CSelectFollowupDlg dlg(Db(), "1", package);
  EXPECT_EQ(dlg.List().topLevelItemCount(), 2);
  ASSERT_EQ(prompter_.Texts().size(), 1u);
  EXPECT_NE(prompter_.Texts()[0].find("FOLLOW row"), std::string::npos) << prompter_.Texts()[0];
  dlg.reject();
}

TEST_F(PackDialogsTest, FollowUpChoiceWritesTheChosenRecords) {
  CasePackage package(Root(), PackagePrograms::Beside(programs_));
  package.AddPatientFiles("1");
  const fs::path file = package.TempFolder() / "1.flw";

  // Cancel keeps an older file; Continue with nothing selected refuses.
  packagetest::WriteText(file, "older");
  {
    CSelectFollowupDlg dlg(Db(), "1", package);
    dlg.accept();
    EXPECT_EQ(dlg.result(), 0);
    dlg.reject();
  }
  EXPECT_EQ(platform::ReadFileText(file), "older");
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"Please select the Followups from the list that \nyou "
                                                        "would like to include in the \"Bundora\"."});

  // A range whose first and last day are one visit's date; a range with none writes nothing.
  CSelectFollowupDlg dlg(Db(), "1", package);
  dlg.OnBetweenDates(true);
  EXPECT_FALSE(dlg.List().isEnabled());
  EXPECT_TRUE(dlg.FirstDate().isEnabled());
  dlg.FirstDate().setDate(QDate(2024, 3, 1));
  dlg.LastDate().setDate(QDate(2024, 3, 1));
  platform::SaveGalleryShot(dlg, "SelectFollowupDlg", 900, 360);
  dlg.accept();
  const auto records = ParseFollowUpFile(platform::ReadFileText(file));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][1], "second");
  fs::remove(file);
  CSelectFollowupDlg empty(Db(), "1", package);
  empty.OnBetweenDates(true);
  empty.FirstDate().setDate(QDate(2025, 1, 1));
  empty.LastDate().setDate(QDate(2025, 2, 1));
  empty.accept();
  EXPECT_FALSE(fs::exists(file));

  // A patient without follow-ups: said so, nothing opened.
  prompter_.Clear();
  EXPECT_TRUE(RunSelectFollowups(Db(), "2", package));
  EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"There are no Followup's for the selected patient."});
  EXPECT_EQ(runner_.Runs(), 0);
}

TEST_F(PackDialogsTest, FolderChoiceChecksCreatesAndEndsWithOneSeparator) {
  const std::string nested = (other_ / "a" / "b" / "c").string();
  const std::string accented = (other_ / "M\xC3\xBCller").string();  // "Müller" as the file system spells it
  fs::create_directory(accented);
  struct Case {
    std::string typed;
    std::vector<PromptAnswer> answers;
    bool taken;
    std::string chosen;
  } cases[] = {
      {nested, {PromptAnswer::Yes}, true, nested + "/"},  // created with its parents
      {nested + "/", {}, true, nested + "/"},             // exists now; the same with a separator
      {"//server/share", {}, false, ""},                  // "Invalid Folder"
      {(other_ / "later").string(), {PromptAnswer::No}, true, (other_ / "later").string() + "/"},
      {accented, {}, true, accented + "/"},  // found as it is: no question, no second folder
  };
  for (const Case& c : cases) {
    prompter_.Clear();
    for (PromptAnswer a : c.answers) prompter_.Queue(a);
    CSelectFolderDialog dlg;
    EXPECT_EQ(dlg.TryFolder(QString::fromStdString(c.typed)), c.taken) << c.typed;
    EXPECT_EQ(dlg.ChosenFolder(), c.chosen) << c.typed;
    if (!c.taken) {
      EXPECT_EQ(prompter_.Texts(), std::vector<std::string>{"Invalid Folder"});
    }
    if (c.answers.empty()) {
      EXPECT_LE(prompter_.Texts().size(), c.taken ? 0u : 1u) << c.typed;
    }
  }
  const std::set<std::string> names = Names(other_.Path());
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.starts_with('M'); }), 1);
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_FALSE(fs::exists(other_ / "later"));
  CSelectFolderDialog shown;
  shown.setDirectory(QString::fromStdString(other_.Path().string()));
  platform::SaveGalleryShot(shown, "SelectFolderDialog", 640, 420);
}

// Two windows packing into one folder: a press of the first window, its package still open, finds the second
// window's package there and asks before replacing it, as a first press does.
TEST_F(PackDialogsTest, APackageAnotherWindowWroteIsReplacedOnlyAfterAsking) {
  CSelectPatientDlg first(PackContext(), true);
  CSelectPatientDlg second(PackContext(), true);
  fs::create_directories(destination_);

  Select(first, 0);
  QueueFolder(destination_.string());
  Answers({PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Yes});  // make; no follow-ups; more
  first.OnMakeBundora();
  Select(second, 1);
  QueueFolder(destination_.string());
  Answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Yes});  // make; replace; ...
  second.OnMakeBundora();
  const std::string seconds = platform::ReadFileText(destination_ / kPackPackageName);

  prompter_.Clear();
  Select(first, 1);
  Answers({PromptAnswer::Yes, PromptAnswer::No});  // make; do not replace
  first.OnMakeBundora();
  ASSERT_EQ(prompter_.Texts().size(), 2u);
  EXPECT_EQ(prompter_.Texts().back(), destination_.string() +
                                          "/Pack.exe.ppm already exists.\nDo you want to replace it with the new package?");
  EXPECT_EQ(platform::ReadFileText(destination_ / kPackPackageName), seconds);
  Extract(destination_, other_ / "viewer");
  EXPECT_EQ(platform::ReadFileText(other_ / "viewer" / "PatDet.txt"),
            "Anselm K. Darrow\r\n2:Ms. Oona Smart:00/00:30/11/2023");
}

// A patient deleted while the list was open: the press says so and builds nothing, not even a package without
// its patient list; a destination that is a link is refused with its reason before anything is gathered.
TEST_F(PackDialogsTest, ADeletedPatientOrALinkedDestinationBuildsNothing) {
  CSelectPatientDlg dlg(PackContext(), true);
  Select(dlg, 1);
  Db().Exec("DELETE FROM PBNEW WHERE REG_NO = 2");
  Answers({PromptAnswer::Yes});
  dlg.OnMakeBundora();
  EXPECT_EQ(prompter_.Texts().back(), NoLongerInDatabase("The patient with Reg. No. 2"));
  EXPECT_EQ(runner_.Runs(), 0);
  EXPECT_TRUE(Gathering().empty());
  EXPECT_TRUE(dlg.Packed().empty());

  const fs::path linked = other_ / "linked";
  fs::create_directories(destination_);
  fs::create_directory_symlink(destination_, linked);
  Select(dlg, 0);
  QueueFolder(linked.string());
  Answers({PromptAnswer::Yes});
  dlg.OnMakeBundora();
  EXPECT_EQ(prompter_.Texts().back(), std::string(kForeignPackageFolder) + "it is a link:\n" + linked.string() + "/");
  EXPECT_TRUE(fs::is_empty(destination_));
  EXPECT_TRUE(Gathering().empty());
}
