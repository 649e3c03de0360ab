/*
 * Drives the case record view against a case file in a temporary folder, and the complaints dialog
 * on its own. The tests play the part of the section tree: they put a section name in the shared
 * context and have the view show it. Typed text moves from the boxes into the view's record and
 * from there to the file, which the tests read back with the ordinary reader. Showing, activating,
 * storing and hiding are separate calls, and several tests depend on their order.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "carnelio/shell/CurrentPatient.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "carnelio/clinical/CaseRecordSections.h"
#include "carnelio/clinical/ui/CComplaintsDlg.h"
#include "carnelio/clinical/ui/CListCtrlView.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

namespace carnelio {
using namespace suite;
namespace {

namespace fs = std::filesystem;

// One open patient, number 27, with a folder for the case file but no file yet, so a test that
// writes none starts from the default record. The view is declared last and so destroyed first,
// while the context and the status string its callback writes to still exist.
class CaseRecordEditor : public ::testing::Test {
 protected:
  CaseRecordEditor() {
    fs::create_directories(root.Path() / "Patdata");
    context.m_szDataRoot = root.Path().string();
    context.m_strPatRegNo = "27";
    context.m_strPatFirstName = "Ida";
    context.m_strPatLastName = "Morrow";
    carnelio::SetPatientOpen(context, true);
    context.m_strActivePhysicianName = "Dr. Anselm K. Darrow";
    context.m_strActivePhysicianId = "1";
    view = std::make_unique<CListCtrlView>(
        context, [this](const std::string& text) { status = text; }, nullptr);
    view->resize(800, 600);
    view->show();
  }

  fs::path CasFile() const { return root.Path() / "Patdata" / "27.cas"; }
  CaseRecord FileRecord() const { return ReadCaseRecordFile(CasFile()).record; }

  // The tree's selection of a section item: store the section left, name the new one, show it.
  void Select(const char* section) {
    // Stored first because ShowSection refills the boxes, and text still in them would be lost.
    view->StoreSection();
    context.m_strSection = section;
    view->ShowSection();
  }
  void Open(const char* section) {
    context.m_strSection = section;
    // Unlike Select, this stores nothing beforehand; it stands for the view being switched in,
    // where OnShown comes before OnActivated.
    view->OnShown();
    view->OnActivated();
  }
  template <class W>
  W* Find(const char* name) const {
    W* widget = view->findChild<W*>(name);
    // A missing widget is reported under its object name, which a bare null would not tell.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QPushButton* Save() const { return Find<QPushButton>("save"); }

  platform::TempDir root;
  platform::ScriptedPrompter prompts;
  CarnelioContext context;
  std::string status;
  std::unique_ptr<CListCtrlView> view;
};

TEST_F(CaseRecordEditor, OneSaveWritesEverySectionTyped) {
  Open("COMPLAINTS");
  QTest::keyClicks(Find<QPlainTextEdit>("A"), "chief");
  EXPECT_TRUE(view->IsModified());
  EXPECT_TRUE(Save()->isEnabled());
  // The section changes before anything is saved, so the first text has to survive in the view's
  // record until the single save.
  Select("GENERAL");
  QTest::keyClicks(Find<QLineEdit>("G1"), "poor");
  Save()->click();

  const CaseRecord saved = FileRecord();
  EXPECT_EQ(saved[0], "chief");
  EXPECT_EQ(saved[9], "poor");
  // Entry 85 is a tick box of the THERMAL section, which is not opened here; its FALSE shows that
  // a save writes the whole record and not just the sections visited.
  EXPECT_EQ(saved[85], "FALSE");
  // The two typed texts add 5 bytes for "chief" and 4 for "poor" to the 327 of the rest, 336
  // together.
  EXPECT_EQ(platform::ReadFileText(CasFile()).size(), 327u + 5 + 4);
  EXPECT_FALSE(view->IsModified());
  EXPECT_FALSE(Save()->isEnabled());
  EXPECT_EQ(status, "Case Record Saved Successfully.");
}

// Goes through every flag entry, so a tick written to a neighbouring entry, or an unticked box
// written as empty text instead of FALSE, fails with its index.
TEST_F(CaseRecordEditor, TickingOnlyChWritesEntry89True) {
  Open("THERMAL");
  Find<QCheckBox>("CH")->click();
  EXPECT_TRUE(view->IsModified());
  Save()->click();
  const CaseRecord saved = FileRecord();
  for (std::size_t i = kFirstCaseFlag; i < kCaseRecordEntries; ++i)
    EXPECT_EQ(saved[i], i == 89 ? "TRUE" : "FALSE") << i;
}

TEST_F(CaseRecordEditor, ShowingSectionsNeverMarksTheRecordModified) {
  CaseRecord record = DefaultCaseRecord();
  // Two-line text with "\r\n" is the hard case: a multi-line box gives it back with a bare "\n",
  // so a plain comparison on leaving a section would take an untouched box for an edit.
  for (std::size_t i = 0; i < kFirstCaseFlag; ++i) record[i] = "entry " + std::to_string(i) + "\r\nline two";
  record[85] = "TRUE";
  WriteCaseRecordFile(CasFile(), record);
  Open("COMPLAINTS");
  for (const CaseSection& section : CaseSections()) {
    // Each step also stores the section before it, so text altered by its trip through the boxes
    // would show up as a modification here.
    Select(section.name);
    EXPECT_EQ(Find<QLabel>("title")->text().toStdString(), section.caption);
    EXPECT_FALSE(view->IsModified()) << section.name;
    EXPECT_FALSE(Save()->isEnabled()) << section.name;
  }
  Select("MIND");
  EXPECT_EQ(Find<QPlainTextEdit>("C")->toPlainText(), "entry 38\nline two");
  Select("THERMAL");
  EXPECT_TRUE(Find<QCheckBox>("C5H0")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CH")->isChecked());
  Select("APPEARANCE");
  EXPECT_EQ(Find<QPlainTextEdit>("G7Multi")->toPlainText(), "entry 8\nline two");
  Select("NOSUCH");  // an unknown name empties the boxes and stores nothing
  Select("APPEARANCE");
  // A single-line edit keeps the "\r\n" as it is, while the multi-line boxes above show "\n".
  EXPECT_EQ(Find<QLineEdit>("G1")->text(), "entry 2\r\nline two");
  // After every section has been shown and stored, the record still equals the one written to the
  // file, line ends included.
  EXPECT_EQ(view->Record(), record);
}

TEST_F(CaseRecordEditor, ALegacyFileShowsThermalEmptyAndUnticked) {
  std::string legacy;
  // The file holds entries 0 to 75, each closed by the same three characters, and entry 39 is the
  // one with text. The tick entries, such as 85 and 89, lie beyond its end and must still come up
  // clear.
  for (int i = 0; i < 76; ++i) legacy += (i == 39 ? "cold\x1F\r\n" : "\x1F\r\n");
  platform::AtomicWriteFile(CasFile(), legacy);
  Open("THERMAL");
  EXPECT_EQ(Find<QLineEdit>("G1")->text(), "cold");
  for (int box = 7; box <= 15; ++box)
    EXPECT_TRUE(Find<QLineEdit>(("G" + std::to_string(box)).c_str())->text().isEmpty()) << box;
  for (const ScaleBox& s : CaseScaleBoxes()) EXPECT_FALSE(Find<QCheckBox>(s.caption)->isChecked()) << s.caption;
}

TEST_F(CaseRecordEditor, LeavingWithNoDiscardsButActivationKeepsTheText) {
  Open("COMPLAINTS");
  QTest::keyClicks(Find<QPlainTextEdit>("B"), "typed");
  // Activation without OnShown must not read the record again, or the typed text would be
  // replaced.
  view->OnActivated();  // the user clicked the tree and came back
  EXPECT_TRUE(view->IsModified());
  EXPECT_EQ(Find<QPlainTextEdit>("B")->toPlainText(), "typed");

  // The tree's question answered No, then another view is switched in and the record opened again.
  view->StoreSection();
  // The typed text has already gone into the view's record, so clearing the flag alone does not
  // remove it; the box is empty afterwards because reopening starts from the file, and there is
  // none.
  view->ClearModified();
  view->OnHidden();
  Open("COMPLAINTS");
  EXPECT_TRUE(Find<QPlainTextEdit>("B")->toPlainText().isEmpty());
  EXPECT_FALSE(fs::exists(CasFile()));
}

TEST_F(CaseRecordEditor, AFailedSaveIsReportedAndKeepsTheEdits) {
  Open("FEVER");
  QTest::keyClicks(Find<QLineEdit>("G1"), "rigor");
  // With its folder gone the file has nowhere to be written, which makes the save fail.
  fs::remove_all(root.Path() / "Patdata");
  EXPECT_FALSE(view->SaveCaseRecord());
  // An ASSERT, since the lines below index the first request and must not run on an empty list.
  ASSERT_EQ(prompts.Requests().size(), 1u);
  EXPECT_EQ(prompts.Requests()[0].text.rfind("The Case Record could not be saved.", 0), 0u);
  EXPECT_EQ(prompts.Requests()[0].icon, platform::PromptIcon::Error);
  EXPECT_TRUE(view->IsModified());
  EXPECT_TRUE(Save()->isEnabled());
  EXPECT_TRUE(status.empty());
  fs::create_directories(root.Path() / "Patdata");
  // The same call succeeds once the folder is back, with nothing typed again, so the failed save
  // kept the text.
  EXPECT_TRUE(view->SaveCaseRecord());
  EXPECT_EQ(FileRecord()[52], "rigor");
}

TEST_F(CaseRecordEditor, HeaderNamesPhysicianAndPatient) {
  // Set before Open, so the header is filled with it. Day and month differ, 5 March, so swapping
  // them would show.
  context.m_dtPatFirstVisit = platform::db::DateTime::Date(2004, 3, 5);
  Open("COMPLAINTS");
  EXPECT_EQ(Find<QLabel>("physicianName")->text(), "Dr. Anselm K. Darrow");
  EXPECT_EQ(Find<QLabel>("regNo")->text(), "27");
  EXPECT_EQ(Find<QLabel>("visitDate")->text(), "05-03-2004");
}

// Closing a read-only dialog leaves m_strText exactly as given, "\r\n" included, although its box
// holds the text with "\n".
TEST(ComplaintsDialog, ReadOnlyClosesAndEditableSavesTheText) {
  CComplaintsDlg readOnly("first\r\nsecond", "Followup Complaints", true, nullptr);
  EXPECT_EQ(readOnly.windowTitle(), "Followup Complaints");
  EXPECT_FALSE(readOnly.findChild<QPushButton*>("okButton")->isEnabled());
  EXPECT_EQ(readOnly.findChild<QPushButton*>("cancelButton")->text(), "&Close");
  EXPECT_TRUE(readOnly.findChild<QPlainTextEdit*>("text")->isReadOnly());
  readOnly.findChild<QPushButton*>("cancelButton")->click();
  EXPECT_EQ(readOnly.result(), QDialog::Rejected);
  EXPECT_EQ(readOnly.m_strText, "first\r\nsecond");

  CComplaintsDlg editable("first", "First Prescription Complaints", false, nullptr);
  EXPECT_EQ(editable.findChild<QPushButton*>("okButton")->text(), "&Save");
  // Loading the text must not count as an edit.
  EXPECT_FALSE(editable.m_bModified);
  auto* text = editable.findChild<QPlainTextEdit*>("text");
  // The caret starts at the beginning; without this move the new line would go in front of
  // "first".
  text->moveCursor(QTextCursor::End);
  QTest::keyClick(text, Qt::Key_Return);
  QTest::keyClicks(text, "more");
  editable.findChild<QPushButton*>("okButton")->click();
  EXPECT_EQ(editable.result(), QDialog::Accepted);
  EXPECT_TRUE(editable.m_bModified);
  // The box holds "first\nmore"; the saved text has the line end turned back into "\r\n".
  EXPECT_EQ(editable.m_strText, "first\r\nmore");
}

}  // namespace
}  // namespace carnelio
