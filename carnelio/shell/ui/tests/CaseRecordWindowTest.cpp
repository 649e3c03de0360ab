// The case record in Carnelio's main window, through the real tree and registrations: the section items, the
// save question on leaving, and the Full Case Record preview.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include "suite/caserecord/CaseRecordFile.h"
#include "carnelio/clinical/CaseRecordSections.h"
#include "carnelio/clinical/ui/CListCtrlView.h"
#include "carnelio/physicians/ui/tests/CarnelioFixture.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/NavigationController.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CLeftPaneView.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CPatientListPrintDlg.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "platform/base/BinaryIO.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;
using namespace suite;

class CaseRecordWindow : public CarnelioTest {
 protected:
  // The physician, the patient, the settings and the case file are all written before
  // InitInstance(), so the program finds them when it starts.
  CaseRecordWindow() {
    AddPhysician(1, "Anselm", "Darrow");
    suite::PatientRecord r;
    r.regNo = 12;
    r.iddr = 1;
    r.title = "Mr.";
    r.fname = "Tobin";
    r.lname = "Castell";
    suite::CNewDAOPatientSet(Db()).AddNew(r);
    Settings().WriteString("Physician Info", "IDDR", "1");
    Settings().WriteString("Physician Info", "Name", "Dr. Anselm Darrow");
    Settings().WriteString("Physician Info", "PROMPTPWD", "0");
    CaseRecord record = DefaultCaseRecord();
    record[0] = "Chief from the file";
    WriteCaseRecordFile(CasFile(), record);

    app_ = std::make_unique<CCarnelioApp>();
    // The launcher only reports success, so no test starts another program.
    app_->SetProgramLauncher([](const std::string&) { return true; });
    EXPECT_TRUE(app_->InitInstance());
    TakeCurrentPatient(app_->Context(), r);
  }
  ~CaseRecordWindow() override { app_->ExitInstance(); }

  std::filesystem::path CasFile() const { return Root() / "Patdata" / "12.cas"; }
  // Changing the current item drives the window as a user's choice in the tree would. Qt signals
  // only a change, so selecting the item that is already current does nothing.
  void Select(int item) {
    CLeftPaneView& tree = app_->MainFrame()->LeftPane();
    tree.Tree()->setCurrentItem(tree.Item(item));
  }
  // The cast gives null if the view is not of this type. The first test checks for that before the
  // others rely on it.
  CListCtrlView* View() const {
    return dynamic_cast<CListCtrlView*>(app_->MainFrame()->RightPane().View(view::kCaseRecord));
  }
  QPlainTextEdit* BoxA() const { return View()->findChild<QPlainTextEdit*>("A"); }

  std::unique_ptr<CCarnelioApp> app_;
};

TEST_F(CaseRecordWindow, EverySectionItemOpensItsSection) {
  ASSERT_NE(View(), nullptr);
  for (int item = nav::kFirstSection; item <= nav::kLastSection; ++item) {
    Select(item);
    // The tree items of the sections are numbered without gaps, in the order of CaseSections(), so
    // the first item maps to index 0. A section added to one must be added to the other at the
    // same place.
    const CaseSection& section = CaseSections()[std::size_t(item - nav::kFirstSection)];
    EXPECT_EQ(app_->MainFrame()->RightPane().ShownView(), view::kCaseRecord) << section.name;
    EXPECT_EQ(View()->findChild<QLabel*>("title")->text().toStdString(), section.caption);
    // Filling the boxes must not count as typing, or every visit to a section would bring up the
    // save question.
    EXPECT_FALSE(View()->IsModified()) << section.name;
  }
  Select(nav::kFirstSection);
  EXPECT_EQ(BoxA()->toPlainText(), "Chief from the file");
  EXPECT_TRUE(prompts_.Requests().empty());
}

TEST_F(CaseRecordWindow, LeavingAsksNoForgetsAndYesSaves) {
  Select(nav::kFirstSection);
  // The keys go in at the cursor, which is moved so that the new text follows the text from the
  // file.
  BoxA()->moveCursor(QTextCursor::End);
  QTest::keyClicks(BoxA(), " typed");
  EXPECT_TRUE(View()->IsModified());
  Select(nav::kFirstSection + 1);  // another section keeps the text without asking
  EXPECT_TRUE(View()->IsModified());
  EXPECT_TRUE(prompts_.Requests().empty());
  // No drops what was typed. Back on the section, the box shows the text of the file again.
  prompts_.Queue(platform::PromptAnswer::No);
  Select(nav::kCaseRecord);  // an item that is no section (the other views are not built yet)
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kCaseRecordModified});
  Select(nav::kFirstSection);
  EXPECT_EQ(BoxA()->toPlainText(), "Chief from the file");

  // The cursor is not moved this time: the box was filled anew and its cursor is at the start, so
  // "Kept " comes before the text.
  QTest::keyClicks(BoxA(), "Kept ");
  prompts_.Queue(platform::PromptAnswer::Yes);
  Select(nav::kCaseRecord);
  // Read back from the disk, so the test covers the file and not just the box.
  EXPECT_EQ(ReadCaseRecordFile(CasFile()).record[0], "Kept Chief from the file");
  EXPECT_EQ(app_->MainFrame()->MessageText(), "Case Record Saved Successfully.");
}

TEST_F(CaseRecordWindow, FullCaseRecordRunsThePreview) {
  std::filesystem::create_directories(Root() / "metmad");  // where its page is written
  platform::ScriptedModalRunner modal;
  std::string shown;
  modal.Queue([&](QDialog& dialog) {
    shown = dialog.windowTitle().toStdString();
    return int(QDialog::Rejected);
  });
  Select(nav::kFullCaseRecord);
  EXPECT_EQ(modal.Runs(), 1);
  EXPECT_EQ(shown, "Preview - Full Case Record");
  // The preview is no place to stay. When it closes, the tree moves on to Patient Details and does
  // not rest on the item that opened it.
  EXPECT_EQ(app_->MainFrame()->LeftPane().Tree()->currentItem(),
            app_->MainFrame()->LeftPane().Item(nav::kPatientDetails));
}

// A preview's page holds patient data: owner-only from its first byte while the dialog shows it, gone as soon as
// the dialog closes, by each road that opens a preview.
TEST_F(CaseRecordWindow, APreviewPageIsOwnerOnlyAndGoesWithItsDialog) {
  std::filesystem::create_directories(Root() / "metmad");
  const std::filesystem::path page = Root() / "metmad" / "template.html";
  CPatientListPrintDlg print(*app_);
  // The print range is set once before the loop, so the third road has only to open the preview.
  print.findChild<QCheckBox*>("printAllCheck")->setChecked(true);
  print.OnPrintAll();
  const std::pair<const char*, std::function<void()>> roads[] = {
      {"Full Case Record", [&] { Select(nav::kFullCaseRecord); }},
      {"Patient Details > Preview", [&] { app_->Workspace().Targets().Execute(target::kPatientPreview, 0); }},
      {"Print Preview > Print All", [&] { print.OnGetPreview(); }},
  };
  for (const auto& [road, open] : roads) {
    SCOPED_TRACE(road);
    // A new runner for each road, so its count starts at zero and the check for one run holds for
    // that road alone.
    platform::ScriptedModalRunner modal;
    modal.Queue([&page](QDialog& preview) {
      struct stat st {};
      EXPECT_EQ(::stat(page.c_str(), &st), 0);
      // The mask leaves the permission bits only: 0600 lets the owner read and write, and gives
      // nothing to group or others.
      EXPECT_EQ(st.st_mode & 0777, 0600u);
      EXPECT_NE(platform::ReadFileText(page).find("Castell"), std::string::npos);
      preview.show();
      preview.reject();  // Close
      // Checked inside the answer, just after reject(), so the page must go with the closing
      // itself and not later, when the modal run returns.
      EXPECT_FALSE(std::filesystem::exists(page)) << "the page went when its dialog closed";
      return int(QDialog::Rejected);
    });
    open();
    EXPECT_EQ(modal.Runs(), 1);
    EXPECT_FALSE(std::filesystem::exists(page));
  }
}

// The record is saved under the patient it holds when another patient is reopened from Previous Patients.
TEST_F(CaseRecordWindow, ReopeningAnotherPatientSavesTheRecordUnderItsOwnPatient) {
  suite::PatientRecord other;
  other.regNo = 13;
  other.iddr = 1;
  other.title = "Miss";
  other.fname = "Oona";
  other.lname = "Kettering";
  suite::CNewDAOPatientSet(Db()).AddNew(other);
  CaseRecord theirs = DefaultCaseRecord();
  theirs[0] = "Oona's own";
  const std::filesystem::path otherFile = Root() / "Patdata" / "13.cas";
  WriteCaseRecordFile(otherFile, theirs);
  CarnelioContext& c = app_->Context();
  // RecordPreviousPatient() takes the number that is current at that moment. It is set to 13 just
  // for this call and then back to 12, so 13 stands in the list while 12 stays open.
  c.m_strPatRegNo = "13";
  app_->MainFrame()->RecordPreviousPatient();
  c.m_strPatRegNo = "12";

  Select(nav::kFirstSection);
  BoxA()->moveCursor(QTextCursor::Start);
  QTest::keyClicks(BoxA(), "Tobin's ");
  prompts_.Queue(platform::PromptAnswer::Yes);
  // The question must come, and the save must finish, before the current number changes to 13.
  // Otherwise the text about patient 12 would go into 13.cas.
  app_->MainFrame()->PreviousPatientsPopup()->actions()[0]->trigger();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kCaseRecordModified});
  EXPECT_EQ(ReadCaseRecordFile(CasFile()).record[0], "Tobin's Chief from the file");
  EXPECT_EQ(ReadCaseRecordFile(otherFile).record[0], "Oona's own");
  EXPECT_EQ(c.m_strPatRegNo, "13");
}

// A record that cannot be written keeps its section on screen with the typed text.
TEST_F(CaseRecordWindow, AFailedSaveStaysOnTheSectionWithTheText) {
  Select(nav::kFirstSection);
  BoxA()->moveCursor(QTextCursor::Start);
  QTest::keyClicks(BoxA(), "Typed ");
  std::filesystem::remove(CasFile());
  // A folder of the same name takes the place of the file, so the write fails. This is done only
  // after the record was read and typed in.
  std::filesystem::create_directory(CasFile());  // the file cannot be replaced
  prompts_.Queue(platform::PromptAnswer::Yes);
  Select(nav::kCaseRecord);
  // First comes the save question, then the error about the write.
  ASSERT_EQ(prompts_.Texts().size(), 2u);
  EXPECT_EQ(prompts_.Texts()[0], kCaseRecordModified);
  EXPECT_EQ(prompts_.Requests()[1].icon, platform::PromptIcon::Error);
  CLeftPaneView& tree = app_->MainFrame()->LeftPane();
  // The tree had already moved to the other item, so it has to be set back to match the section
  // that is still shown.
  EXPECT_EQ(tree.Tree()->currentItem(), tree.Item(nav::kFirstSection));
  EXPECT_EQ(app_->MainFrame()->RightPane().ShownView(), view::kCaseRecord);
  EXPECT_EQ(BoxA()->toPlainText(), "Typed Chief from the file");
  // The record still counts as modified, so the next attempt to leave asks again and the text is
  // not lost silently.
  EXPECT_TRUE(View()->IsModified());
}
