// The packed patient dialog and the follow-up page on a package folder made byte by byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QFileDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <map>
#include <optional>

#include "bundora/shell/ui/CCrFollow.h"
#include "bundora/shell/ui/CPackedDrugListDlg.h"
#include "bundora/shell/ui/CPackedPatientDlg.h"
#include "bundora/shell/ui/CPackedSymptomsDlg.h"
#include "bundora/shell/ProgramName.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "controls/CustomListBox.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/OwnFiles.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/HtmlFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WebBrowser.h"

namespace bundora {
namespace {

void U16(std::string& out, unsigned v) { out += char(v & 0xFF), out += char(v >> 8); }

// A case file of visits on the given days, each with one mind symptom that names its day.
std::string CaseFile(std::initializer_list<int> days) {
  std::string file = "        ";
  for (int day : days) {
    std::string record;
    const std::string text = "[MERVALE ] [Mind] FEAR day " + std::to_string(day);
    U16(record, unsigned(14 + 3 + text.size()));
    U16(record, 'M'), U16(record, 1), U16(record, 1);
    record += "3\x21\x12";
    U16(record, 2);
    record += text;
    U16(record, 0), U16(record, 0xFFFF);
    U16(file, unsigned(record.size())), U16(file, 0);
    U16(file, unsigned(day)), U16(file, 3), U16(file, 2025);
    file += record;
  }
  return file;
}

class PackageDialogs : public ::testing::Test {
 protected:
  PackageDialogs() {
    package.Hold(folder.Path());
    Write("PatDet.txt",
          "Dr. Anselm K. Darrow\r\n1:Mrs. Lena Fairholm:43/03:14/02/2023\r\n"
          "2:Mr. Tobin J Castell:67/11:01/06/2023\r\n3:Master Ravi Menon:08/01:09/01/2024");
    Write("1.rsy", CaseFile({10, 24}));
    Write("2.rsy", CaseFile({5}));
    Write("1.flw", std::string("5/11/2003\x8D"
                               "Cough : <fever>\x8D"
                               "Bell\x8D\x8D"
                               "TDS\x8D"
                               "1\x8D\x8E"));
  }
  void Write(const char* name, const std::string& bytes) { platform::AtomicWriteFile(folder / name, bytes); }
  // Opens the dialog, selects the row (-1 none) and presses OK.
  CPackedPatientDlg::Next Choose(int row, bool* closed = nullptr) {
    CPackedPatientDlg dialog(package);
    EXPECT_TRUE(dialog.LoadPatients());
    if (row >= 0) dialog.List()->setCurrentItem(dialog.List()->topLevelItem(row));
    dialog.OnOK();
    if (closed) *closed = dialog.result() == QDialog::Accepted;
    return dialog.NextStep();
  }

  platform::TempDir folder;
  platform::ScriptedPrompter prompts;
  BundoraPackage package;
  platform::OwnFileRuleRegistration ownFiles{kProgramName, PackageFiles(package)};  // as the viewer installs it
};

TEST_F(PackageDialogs, ListsEveryPatientWithThePhysician) {
  CPackedPatientDlg dialog(package);
  ASSERT_TRUE(dialog.LoadPatients());
  ASSERT_EQ(dialog.List()->topLevelItemCount(), 3);
  EXPECT_EQ(dialog.List()->topLevelItem(1)->text(1), "Mr. Tobin J Castell");
  EXPECT_EQ(dialog.findChild<QLabel*>("physician")->text(), "Dr. Anselm K. Darrow");
  // Every column fits: the list needs no horizontal scroll bar.
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(dialog.List()->horizontalScrollBar()->maximum(), 0);
  EXPECT_FALSE(dialog.List()->horizontalScrollBar()->isVisible());
}

TEST_F(PackageDialogs, OneVisitLoadsItAndSeveralLeaveTheChoice) {
  EXPECT_EQ(Choose(1), CPackedPatientDlg::Next::ShowCase);
  EXPECT_EQ(package.patient.regNo, "2");
  EXPECT_EQ(package.visitDate, "05/03/2025");
  EXPECT_EQ(package.session.Case().RecordedCount(), 1u);

  EXPECT_EQ(Choose(0), CPackedPatientDlg::Next::ChooseVisit);
  EXPECT_EQ(package.visits.size(), 2u);
  EXPECT_EQ(package.session.Case().RecordedCount(), 0u);  // another patient frees the loaded visit
  EXPECT_TRUE(prompts.Requests().empty());
}

TEST_F(PackageDialogs, FailuresAreToldAndNothingStaleIsKept) {
  bool closed = true;
  Choose(-1, &closed);
  EXPECT_FALSE(closed);
  Choose(2, &closed);  // no case file
  EXPECT_FALSE(closed);
  EXPECT_EQ(prompts.Texts(), (std::vector<std::string>{"Select Patient", "Cannot read recorded symptom File"}));
  EXPECT_FALSE(package.HasPatient());

  {  // selected, then cancelled
    CPackedPatientDlg dialog(package);
    ASSERT_TRUE(dialog.LoadPatients());
    dialog.List()->setCurrentItem(dialog.List()->topLevelItem(0));
    dialog.reject();
  }
  EXPECT_FALSE(package.HasPatient());

  prompts.Clear();
  std::filesystem::remove(folder / "PatDet.txt");
  CPackedPatientDlg dialog(package);
  EXPECT_FALSE(dialog.LoadPatients());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Could load Patient Information"});
}

// A FIFO (fed by no one, another account's or the user's) at a file of the package is refused at once where the
// viewer reads it: the list at start, the case file when the patient is chosen, the follow-ups and the case record.
TEST_F(PackageDialogs, AFifoAtAPackageFileIsToldAndNothingWaits) {
  ::alarm(60);  // a read that waits for good ends the test program here
  for (const char* name : {"1.rsy", "1.flw", "1.cas"}) {
    std::filesystem::remove(folder / name);
    ASSERT_EQ(::mkfifo((folder / name).c_str(), 0600), 0);
  }
  bool closed = true;
  Choose(0, &closed);
  EXPECT_FALSE(closed);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Cannot read recorded symptom File"});
  Choose(1);
  prompts.Clear();
  package.patient.regNo = "1";  // the pages of a patient whose files became FIFOs since he was chosen
  EXPECT_FALSE(CCrFollow(package, CasePage::Followups).ShowPage());
  EXPECT_FALSE(CCrFollow(package, CasePage::FullCaseRecord).ShowPage());
  EXPECT_EQ(prompts.Texts().size(), 2u);

  prompts.Clear();
  std::filesystem::remove(folder / "PatDet.txt");
  ASSERT_EQ(::mkfifo((folder / "PatDet.txt").c_str(), 0600), 0);
  CPackedPatientDlg dialog(package);
  EXPECT_FALSE(dialog.LoadPatients());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Could load Patient Information"});
  EXPECT_EQ(PackageFileNamed(package, folder / "patdet.txt"), "PatDet.txt");  // the Save rule reads it too
  ::alarm(0);
}

// Enter on a patient without visits, and a double click on him, each say so once; the dialog stays for another
// choice.
TEST_F(PackageDialogs, APatientWithoutVisitsIsToldOnceByEnterOrDoubleClick) {
  Write("3.rsy", std::string(8, ' '));  // the header alone
  CPackedPatientDlg dialog(package);
  ASSERT_TRUE(dialog.LoadPatients());
  dialog.show();
  QCoreApplication::processEvents();
  QTreeWidget& list = *dialog.List();
  list.setFocus();
  list.setCurrentItem(list.topLevelItem(2));
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Symptoms not available"});

  prompts.Clear();
  const QRect row = list.visualItemRect(list.topLevelItem(2));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());  // a double click's first press
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Symptoms not available"});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(package.HasPatient());

  // Enter on a patient with a visit chooses him.
  prompts.Clear();
  list.setCurrentItem(list.topLevelItem(1));
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(package.patient.regNo, "2");
  EXPECT_TRUE(prompts.Requests().empty());
}

TEST_F(PackageDialogs, TheFollowupPageShowsThePackedFollowups) {
  Choose(0);
  CCrFollow view(package, CasePage::Followups);
  ASSERT_TRUE(view.ShowPage());
  EXPECT_EQ(view.windowTitle(), "Patient Followup -- Mrs. Lena Fairholm");
  const QString shown = view.Browser().Frames().front()->toPlainText();
  EXPECT_TRUE(shown.contains("05 Nov, 2003")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("<fever>"));
  EXPECT_FALSE(std::filesystem::exists(folder / "template.html"));  // never written into the package

  Choose(1);
  CCrFollow none(package, CasePage::Followups);
  EXPECT_FALSE(none.ShowPage());
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Followup data does not exist for this Patient."});
}

TEST_F(PackageDialogs, TheFullCaseRecordPageShowsThePackedCaseRecord) {
  suite::CaseRecord record = suite::DefaultCaseRecord();
  record[0] = "Headache <worse> at night";
  Choose(0);
  struct Case {
    std::optional<std::string> file;  // 1.CAS: names are matched without regard to case
    bool shown;
    std::vector<std::string> prompts;
  };
  for (const Case& c :
       {Case{suite::FormatCaseRecord(record), true, {}}, Case{"", false, {}},
        Case{std::nullopt, false, {"To view Full Case Record you must first enter Case Record Data."}}}) {
    std::filesystem::remove(folder / "1.CAS");
    if (c.file) Write("1.CAS", *c.file);
    prompts.Clear();
    CCrFollow view(package, CasePage::FullCaseRecord);
    EXPECT_EQ(view.ShowPage(), c.shown);
    EXPECT_EQ(view.windowTitle(), "Full Case Record -- Mrs. Lena Fairholm");
    EXPECT_EQ(prompts.Texts(), c.prompts);
    if (!c.shown) continue;
    const QString shown = view.Browser().Frames().front()->toPlainText();
    EXPECT_TRUE(shown.trimmed().startsWith("Full Case Record")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Headache <worse> at night"));
    EXPECT_FALSE(shown.contains("PHYSICIAN"));  // the view's labels name physician and patient
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "template.html"));
}

// Names from a package are shown as they are written: markup in them is text, never bold type or a picture.
TEST_F(PackageDialogs, NamesWithMarkupShowAsPlainText) {
  const std::string physician = "Dr. <b>Evil</b><img src=\"file:///etc/hosts\">";
  const std::string patient = "Mrs. <i>Lena</i><script>alert(1)</script> Fairholm";
  Write("PatDet.txt", physician + "\r\n1:" + patient + ":43/03:14/02/2023");
  Write("1.CAS", suite::FormatCaseRecord(suite::DefaultCaseRecord()));
  const auto expectPlain = [](QWidget& window, const char* label, const std::string& text) {
    window.show();  // as the dialog and the view are shown
    const auto* shown = window.findChild<QLabel*>(label);
    ASSERT_NE(shown, nullptr) << label;
    EXPECT_EQ(shown->text().toStdString(), text) << label;
    EXPECT_EQ(shown->textFormat(), Qt::PlainText) << label;
  };
  {
    CPackedPatientDlg select(package);  // Select Patient
    ASSERT_TRUE(select.LoadPatients());
    expectPlain(select, "physician", physician);
  }
  Choose(0);
  CCrFollow view(package, CasePage::FullCaseRecord);
  ASSERT_TRUE(view.ShowPage());
  expectPlain(view, "physician", physician);
  expectPlain(view, "patient", patient);
}

TEST_F(PackageDialogs, RecordedSymptomsSwitchVisitsAndSaveThemAsText) {
  Choose(0);
  CPackedSymptomsDlg dialog(CPackedSymptomsDlg::kVisits, package, nullptr);
  ASSERT_TRUE(dialog.Prepare());
  ASSERT_EQ(dialog.VisitDates()->count(), 2);
  EXPECT_EQ(dialog.Symptoms()->item(0)->text(), "[MERVALE ] [Mind] FEAR day 10");
  EXPECT_EQ(dialog.Remedies()->item(0)->text(), " (3)");  // no remedy table: the grade alone
  EXPECT_EQ(dialog.findChild<QLabel*>("drugCount")->text(), "Drug List (1)");
  EXPECT_TRUE(dialog.findChild<QPushButton*>("delete")->isHidden());

  dialog.OnSelchangeVisitDate(1);
  EXPECT_EQ(dialog.Symptoms()->item(0)->text(), "[MERVALE ] [Mind] FEAR day 24");
  EXPECT_EQ(package.visitDate, "24/03/2025");

  platform::ScriptedModalRunner modal;
  const std::filesystem::path saved = folder / "Visit.TXT";
  modal.Queue([&](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(saved.string()));
    return int(QDialog::Accepted);
  });
  dialog.OnSaveAs();
  const std::string text = platform::ReadFileText(saved);  // the name as chosen, letter case kept
  EXPECT_NE(text.find("Patient Name :Mrs. Lena Fairholm  Date: 24/03/2025\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n\r\n[MERVALE ] [Mind] FEAR day 24\r\n"), std::string::npos) << text;
  // The viewer's heading line ends with a blank; the report holds a patient's symptoms: the owner's only.
  EXPECT_TRUE(text.starts_with("       KESTROM LUMETRA 8.0 \r\n       ------------------- \r\n")) << text;
  EXPECT_EQ(std::filesystem::status(saved).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A visit whose case file went, or was damaged, after the patient was chosen is told, shows no symptoms, and
// Save As writes nothing from it and says what the visit's load found.
TEST_F(PackageDialogs, AVisitWhoseFileIsGoneOrDamagedIsToldAndNothingIsSavedOfIt) {
  const std::string whole = platform::ReadFileText(folder / "1.rsy");
  const struct {
    const char* name;
    std::function<void()> spoil;
    std::string told;  // empty: any message
  } cases[] = {
      {"gone", [&] { std::filesystem::remove(folder / "1.rsy"); },
       "The visit's file 1.rsy is missing from the package; its symptoms cannot be shown."},
      {"damaged", [&] { Write("1.rsy", whole.substr(0, whole.size() - 7)); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("1.rsy", whole);
    Choose(0);
    CPackedSymptomsDlg dialog(CPackedSymptomsDlg::kVisits, package, nullptr);
    ASSERT_TRUE(dialog.Prepare());
    c.spoil();
    prompts.Clear();
    dialog.OnSelchangeVisitDate(1);
    ASSERT_EQ(prompts.Texts().size(), 1u);
    const std::string told = prompts.Texts().back();
    if (!c.told.empty()) {
      EXPECT_EQ(told, c.told);
    }
    EXPECT_EQ(dialog.Symptoms()->count(), 0);
    platform::ScriptedModalRunner modal;
    dialog.OnSaveAs();
    EXPECT_EQ(modal.Runs(), 0);
    EXPECT_EQ(prompts.Texts().back(), told + (told.ends_with('.') ? " " : ". ") + "Nothing was saved.");
  }
}

// Save As never replaces a file the viewer reads, whatever the letter case or a link on the way.
TEST_F(PackageDialogs, SaveAsKeepsOutOfThePackagesOwnFiles) {
  Write("Period.txt", "the package's table");
  platform::TempDir elsewhere;
  std::filesystem::create_symlink(folder / "PatDet.txt", elsewhere / "link.txt");
  Choose(1);
  CPackedSymptomsDlg dialog(CPackedSymptomsDlg::kVisits, package, nullptr);
  ASSERT_TRUE(dialog.Prepare());
  const std::string patDet = platform::ReadFileText(folder / "PatDet.txt");
  for (const auto& [path, named] : std::vector<std::pair<std::filesystem::path, std::string>>{
           {folder / "PatDet.txt", "PatDet.txt"},
           {folder / "period.TXT", "Period.txt"},
           {folder / "2.rsy", "2.rsy"},
           {elsewhere / "link.txt", "PatDet.txt"}}) {
    SCOPED_TRACE(path.string());
    platform::ScriptedModalRunner modal;
    modal.Queue([&](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(path.string()));
      return int(QDialog::Accepted);
    });
    dialog.OnSaveAs();
    EXPECT_EQ(prompts.Texts().back(), named + " is a file of the case package, which Bundora reads; nothing was "
                                              "saved. Save it under another name or in another folder.");
  }
  EXPECT_EQ(platform::ReadFileText(folder / "PatDet.txt"), patDet);
  EXPECT_EQ(platform::ReadFileText(folder / "Period.txt"), "the package's table");
  EXPECT_FALSE(std::filesystem::exists(folder / "period.TXT"));
}

TEST_F(PackageDialogs, DeletingTheOnlySymptomAndBringingItBack) {
  Choose(1);
  CPackedSymptomsDlg dialog(CPackedSymptomsDlg::kSymptomList, package, nullptr);
  ASSERT_TRUE(dialog.Prepare());
  auto* remove = dialog.findChild<QPushButton*>("delete");
  ASSERT_TRUE(remove->isEnabled());
  dialog.OnDelete();
  EXPECT_EQ(dialog.Symptoms()->count(), 0);
  EXPECT_FALSE(remove->isEnabled());
  EXPECT_EQ(package.session.Case().mind.size(), 0u);
  // The repertorisation's copy, which Symptom Covered and the comparison read, loses it too.
  EXPECT_TRUE(package.session.Case().repSymptoms.empty());

  platform::ScriptedModalRunner modal;
  modal.Queue([](QDialog& d) {
    d.findChild<QPushButton*>("undeleteAllButton")->click();
    return int(QDialog::Accepted);
  });
  dialog.OnUnDelete();
  EXPECT_EQ(dialog.Symptoms()->count(), 1);
  EXPECT_TRUE(remove->isEnabled());
  EXPECT_EQ(package.session.Case().mind.size(), 1u);
  EXPECT_EQ(package.session.Case().repSymptoms.size(), 1u);
}

TEST(PackedDrugList, TypingSelectsARemedyAndTellsTheView) {
  const std::map<std::string, int> numbers = {{"Ars", 3}, {"Bell", 7}, {"Calc", 9}};
  std::vector<int> told;
  CPackedDrugListDlg dialog(
      {"Bell:40:3:", "Ars:55:4:", "Calc:12:1:"}, [&](const std::string& name) { return numbers.at(name); },
      [&](int index) { told.push_back(index); });
  ASSERT_EQ(dialog.List()->count(), 3);
  const int bell = dialog.List()->findItems("Bell", Qt::MatchExactly).front()
                       ? dialog.List()->row(dialog.List()->findItems("Bell", Qt::MatchExactly).front())
                       : -1;
  EXPECT_EQ(dialog.Entries()[std::size_t(bell)].count, 3);
  EXPECT_EQ(dialog.Entries()[std::size_t(bell)].score, 40);
  // Opening, with the list taking the focus, leaves the view where the user had it.
  QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
  QCoreApplication::sendEvent(dialog.List(), &focus);
  EXPECT_TRUE(told.empty());
  // A remedy the user selects is brought into sight.
  dialog.List()->setCurrentRow(bell);
  EXPECT_EQ(told, std::vector<int>{0});

  told.clear();
  dialog.OnChangeFind("be");
  EXPECT_EQ(dialog.List()->currentRow(), bell);
  EXPECT_EQ(told, std::vector<int>{0});  // the view's own order, where Bell stands first
  dialog.OnChangeFind("zq");  // no remedy begins so: the first is selected and the view told none
  EXPECT_EQ(dialog.List()->currentRow(), 0);
  EXPECT_EQ(told.back(), -1);
  // Each row is as tall as the bold text drawn into it, one pixel below the row's top.
  QFont drawn("Arial");
  drawn.setPixelSize(16);
  drawn.setBold(true);
  dialog.show();
  QCoreApplication::processEvents();
  EXPECT_GE(dialog.List()->visualItemRect(dialog.List()->item(0)).height(), 1 + QFontMetrics(drawn).height());
}

}  // namespace
}  // namespace bundora
