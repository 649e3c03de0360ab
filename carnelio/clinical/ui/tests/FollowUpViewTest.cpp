// The follow-up view inside Carnelio on a fresh sample root: visits saved, deleted and copied as the
// practitioner does it, and the drug data's start-up messages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QLineEdit>
#include <functional>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "carnelio/shell/CurrentPatient.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "carnelio/clinical/ui/CDrugInfoDlg.h"
#include "carnelio/clinical/ui/CFirstPrescriptionDlg.h"
#include "carnelio/clinical/ui/CFollowUp.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/CarnelioViews.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "carnelio/shell/ui/tests/SampleRootFixture.h"
#include "suite/patients/CDiagSet.h"
#include "suite/patients/CFollowRec.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "platform/gui/ModalRunner.h"

namespace carnelio {
using namespace suite;
namespace {

// Runs the whole application on a sample data root and drives the follow-up view the way a
// practitioner would, with prompts and modal dialogs answered from scripts. A test starts the
// application, shows a patient's visits, edits widgets found by object name and calls the view's
// handlers. It then compares the grid, the stored FOLLOW rows and the prompt texts. Answers and
// dialog handlers must be queued before the action that asks for them. Prompt texts pile up over a
// test until they are cleared, so comparing the whole list also shows that nothing else was asked.
class FollowUpView : public SampleRootFixture {
 protected:
  // Has to run before anything reaches through app_, which is empty until emplace. A test that
  // needs altered data files changes them first. The ASSERT returns from this helper alone; the
  // calling test goes on after the recorded failure.
  void Start() {
    app_.emplace();
    ASSERT_TRUE(app_->InitInstance());
  }

  // Shows view 4 for patient `regNo`.
  CFollowUp& Show(const char* regNo) {
    // The patient number goes into the shared context before the switch, since the view finds its
    // patient there and not through an argument.
    app_->Context().m_strPatRegNo = regNo;
    carnelio::SetPatientOpen(app_->Context(), true);
    app_->MainFrame()->RightPane().SwitchView(view::kFollowUp);
    // Delivers events still pending after the switch, so the caller looks at a settled view. A
    // prompt or dialog raised on showing a patient has to be scripted before Show is called.
    QApplication::processEvents();
    return *dynamic_cast<CFollowUp*>(app_->MainFrame()->RightPane().View(view::kFollowUp));
  }

  static QTableWidget& List(CFollowUp& view) { return *view.findChild<QTableWidget*>("followUpList"); }
  // A cell without an item reads as an empty string, so a test cannot tell a missing item from an
  // empty text.
  static std::string Cell(CFollowUp& view, int row, int column) {
    QTableWidgetItem* item = List(view).item(row, column);
    return item ? item->text().toStdString() : std::string();
  }
  static void Type(CFollowUp& view, const char* box, const QString& text) {
    view.findChild<QPlainTextEdit*>(box)->setPlainText(text);
  }
  // Picks `abbreviation` in the drug list and adds it.
  static void AddDrug(CFollowUp& view, const QString& abbreviation) {
    // Abbreviations can be the beginning of longer ones, hence the exact match. A missing
    // abbreviation ends the helper before front() is taken from an empty result.
    auto* drugs = view.findChild<QListWidget*>("drugList");
    auto found = drugs->findItems(abbreviation, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << abbreviation.toStdString();
    drugs->setCurrentItem(found.front());
    view.OnAddRemedy();
  }

  // Being a member of the derived class, it is destroyed before the inherited dir_, prompts_ and
  // modals_, so the application is gone before the folder and the scripts it works with.
  std::optional<CCarnelioApp> app_;  // after the settings folder is set
};

// Follows one visit from typing to the database and back. Line breaks in the complaints are stored
// as " : ", so "Sleeps through\nAppetite good" becomes one line in COMP and two lines again when
// the visit is selected later.
TEST_F(FollowUpView, SavedVisitIsFoundByItsFlwidAndANewRowFollows) {
  Start();
  app_->Context().m_strPatFirstName = "Tobin";
  app_->Context().m_strPatLastName = "Castell";
  CFollowUp& view = Show("2");
  ASSERT_EQ(List(view).rowCount(), 3);
  // Rows count from 0: the two stored visits take rows 0 and 1, and today's unsaved visit is row
  // 2, the last of three.
  EXPECT_EQ(view.NewRow(), 2);
  EXPECT_EQ(Cell(view, 0, CFollowUp::kPrescription), "Nux-v");

  Type(view, "complaints", "Sleeps through\nAppetite good");
  Type(view, "potency", "1M");
  // Takes whichever drug comes first in the list, so the test does not hang on a certain
  // abbreviation being in the sample.
  QString first = view.findChild<QListWidget*>("drugList")->item(0)->text();
  AddDrug(view, first);
  AddDrug(view, first);  // already prescribed
  // The second add was refused, so the remedy stands here once. The box ends each added remedy
  // with a line break, which the stored PRESCN no longer has.
  EXPECT_EQ(view.findChild<QPlainTextEdit*>("prescription")->toPlainText(), first + "\n");
  ASSERT_TRUE(view.findChild<QPushButton*>("save")->isEnabled());
  platform::SaveGalleryShot(view, "carnelio_followup_view", 1000, 700);
  ASSERT_TRUE(view.OnSave());

  // Row 2 was today's row until the save; now it is a stored visit and carries its number. The
  // empty check comes before std::stol, which throws on an empty string.
  const std::string flwid = Cell(view, 2, CFollowUp::kFlwid);
  ASSERT_FALSE(flwid.empty());
  auto saved = suite::CFollowRec(*app_->Db()).SelectById(std::stol(flwid));
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->regNo, 2);
  EXPECT_EQ(saved->comp, "Sleeps through : Appetite good");
  EXPECT_EQ(saved->prescn, first.toStdString());
  EXPECT_EQ(saved->potency, "1M");
  EXPECT_EQ(view.NewRow(), 3);
  EXPECT_EQ(List(view).rowCount(), 4);
  // The save moved the view on to a fresh row 3 with nothing typed in it, so there is nothing to
  // save.
  EXPECT_FALSE(view.findChild<QPushButton*>("save")->isEnabled());
  // The full list is compared: start-up, the first add and the save asked nothing, and the second
  // add told of the duplicate.
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"'" + first.toStdString() + "' is already prescribed."});

  // Shown again, the saved visit is an earlier row and its complaints come back as two lines.
  view.SelectRow(2);
  EXPECT_EQ(view.findChild<QPlainTextEdit*>("complaints")->toPlainText(), "Sleeps through\nAppetite good");
  EXPECT_TRUE(view.findChild<QPlainTextEdit*>("complaints")->isReadOnly());
  app_->ExitInstance();
}

// Patient 1 has three visits, which with today's row makes four. After No the grid still has four
// rows; after Yes it has three, today's row moves up from 3 to 2 and two visits are left in the
// table.
TEST_F(FollowUpView, DeleteRemovesTheSelectedVisitOnlyAfterYes) {
  Start();
  CFollowUp& view = Show("1");
  ASSERT_EQ(List(view).rowCount(), 4);
  // Read before the delete, because the grid row and its number are gone afterwards and the
  // database is then searched for just this number.
  const long flwid = std::stol(Cell(view, 1, CFollowUp::kFlwid));
  view.SelectRow(1);
  prompts_.Queue(platform::PromptAnswer::No);
  view.OnDelete();
  EXPECT_EQ(List(view).rowCount(), 4);
  prompts_.Queue(platform::PromptAnswer::Yes);
  view.OnDelete();
  EXPECT_EQ(List(view).rowCount(), 3);
  EXPECT_EQ(view.NewRow(), 2);
  EXPECT_FALSE(suite::CFollowRec(*app_->Db()).SelectById(flwid));
  EXPECT_EQ(suite::CFollowRec(*app_->Db()).Select(1).size(), 2u);
  // Two calls of OnDelete gave two questions: the first No is not remembered for the second try.
  ASSERT_EQ(prompts_.Texts().size(), 2u);
  EXPECT_EQ(prompts_.Texts()[0], "Are you sure you want to delete the Followup of Date '02/05/2023'");
  app_->ExitInstance();
}

// Copying fills prescription, potency and repetition from an earlier visit and marks the view as
// modified. The second half uses a visit that has complaints but no prescription, where the copy
// leaves the box empty and tells the reason.
TEST_F(FollowUpView, CopyPreviousPrescriptionWithAndWithoutOne) {
  Start();
  CFollowUp& view = Show("2");
  view.OnCopyPrescription();
  EXPECT_EQ(view.findChild<QPlainTextEdit*>("prescription")->toPlainText(), "Nux-v");
  EXPECT_EQ(view.findChild<QPlainTextEdit*>("potency")->toPlainText(), "200");
  // Repetition is checked in the grid, which shows that today's row follows the copied values and
  // not just the boxes.
  EXPECT_EQ(Cell(view, view.NewRow(), CFollowUp::kRepetition), "Single dose");
  EXPECT_TRUE(view.IsModified());
  EXPECT_TRUE(prompts_.Texts().empty());

  suite::FollowUpVisit bare;
  bare.regNo = 3;
  bare.visitDate = platform::db::DateTime::Date(2024, 1, 9);
  bare.comp = "Cough";
  suite::CFollowRec(*app_->Db()).AddNew(bare);
  // The copy left patient 2's view with unsaved changes. They are dropped before patient 3 is
  // shown, so the prompt list below holds the message of the second copy alone.
  view.DropChanges();
  CFollowUp& again = Show("3");
  again.OnCopyPrescription();
  EXPECT_EQ(again.findChild<QPlainTextEdit*>("prescription")->toPlainText(), "");
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"You havn't prescribed in previous follow-up."});
  app_->ExitInstance();
}

// COMP is a memo: long complaints are saved whole. The three text columns keep their limit, and a refused
// visit keeps what was typed.
TEST_F(FollowUpView, OverLongTextColumnsAreRefusedAndKeptWhileLongComplaintsAreSaved) {
  Start();
  QString lines;
  // 60 times the 5 characters of "ache\n" makes 300, which is over the 255 checked at the end of
  // this test.
  for (int i = 0; i < 60; ++i) lines += "ache\n";
  // The refusal text also decides the expected outcome: a null pointer means that OnSave returns
  // true, a text means false together with exactly that prompt.
  struct Case {
    const char* box;
    const char* refusal;  // nullptr: saved
  } cases[] = {{"complaints", nullptr},
               {"potency", "'Potency' is too long to be saved. Please shorten it."},
               {"repetition", "'Repetition' is too long to be saved. Please shorten it."}};
  // The rounds share one running application and one patient. Prompts are therefore cleared and
  // the row counts taken anew in each round, since the complaints round leaves an extra visit
  // behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    prompts_.Clear();
    CFollowUp& view = Show("2");
    const std::size_t stored = suite::CFollowRec(*app_->Db()).Select(2).size();
    const int rows = List(view).rowCount();
    // The other rounds get short complaints, so the long column is the one reason left for a
    // refusal. In the complaints round this line would be overwritten by the next one anyway.
    if (std::string(c.box) != "complaints") Type(view, "complaints", "Short");
    Type(view, c.box, lines);
    AddDrug(view, view.findChild<QListWidget*>("drugList")->item(0)->text());
    EXPECT_EQ(view.OnSave(), c.refusal == nullptr);
    if (c.refusal) {
      // The box must still hold the 300 characters with their line breaks, not the shortened or
      // joined form; neither the grid nor the table has gained a row.
      EXPECT_EQ(view.findChild<QPlainTextEdit*>(c.box)->toPlainText(), lines);
      EXPECT_EQ(List(view).rowCount(), rows);
      EXPECT_EQ(suite::CFollowRec(*app_->Db()).Select(2).size(), stored);
      EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{c.refusal});
      // Throws the refused text away, as the next round shows the same patient again and must not
      // inherit it.
      view.DropChanges();
    } else {
      const std::vector<suite::FollowUpVisit> visits = suite::CFollowRec(*app_->Db()).Select(2);
      ASSERT_EQ(visits.size(), stored + 1);
      // Looks through the whole result instead of relying on where the new visit stands in it.
      // More than 255 characters proves that the memo was not cut at that length.
      EXPECT_TRUE(std::any_of(visits.begin(), visits.end(), [](const auto& v) { return v.comp.size() > 255; }));
    }
  }
  app_->ExitInstance();
}

// The question comes while the view is being shown, so No is queued before Show. Declining leaves
// today's row as the single row in the grid and brings the patient details to the front.
TEST_F(FollowUpView, PatientWithoutVisitsIsOfferedTheFirstPrescription) {
  Start();
  prompts_.Queue(platform::PromptAnswer::No);
  CFollowUp& view = Show("4");
  QApplication::processEvents();
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_TRUE(prompts_.Texts()[0].starts_with("Followup for the selected Patient does not exist."));
  EXPECT_EQ(List(view).rowCount(), 1);
  // The local variable called view does not get in the way here: a name before :: is looked up
  // among namespaces and types, so this still means the namespace.
  EXPECT_EQ(app_->MainFrame()->RightPane().ShownView(), view::kPatientDetails);
  app_->ExitInstance();
}

// Searches the sample for a remedy with a usable inimical entry, prescribes the remedy it names
// and then tries to add the first one. No leaves the prescription as it was and Yes appends the
// remedy.
TEST_F(FollowUpView, InimicalRemedyIsAddedOnlyWhenConfirmed) {
  Start();
  CFollowUp& view = Show("2");
  // A sample remedy whose inimical list ends with a full stop, and the remedy it names.
  QString remedy, inimical;
  auto* drugs = view.findChild<QListWidget*>("drugList");
  // Selecting a row makes the application load that drug's relation record, which is read right
  // afterwards. The loop stops at the first remedy that yields a name.
  for (int i = 0; i < drugs->count() && inimical.isEmpty(); ++i) {
    drugs->setCurrentRow(i);
    const auto& record = app_->Drugs().RelationRecord();
    const std::size_t at = record ? record->find("\r\nIN ") : std::string::npos;
    // Skips drugs without an "IN " line. The remedy name is compared too, so that a record
    // belonging to another drug is not taken for the one of this row.
    if (at == std::string::npos || app_->Drugs().RelationRemedy() != drugs->item(i)->text().toStdString()) continue;
    // The 5 skips "\r\n" and "IN ". For "\r\nIN Abc.\r\n" this gives "Abc.", from which the full
    // stop is cut below. Without a closing "\r\n" find returns npos, the length becomes huge and
    // substr stops at the end of the record.
    const std::string list = record->substr(at + 5, record->find("\r\n", at + 5) - at - 5);
    if (!list.ends_with(".")) continue;
    remedy = drugs->item(i)->text();
    inimical = QString::fromStdString(list.substr(0, list.size() - 1));
  }
  ASSERT_FALSE(inimical.isEmpty());
  // The named remedy goes in first, with nothing before it to clash with, and so raises no
  // question; the full prompt list at the end confirms that.
  AddDrug(view, inimical);
  prompts_.Queue(platform::PromptAnswer::No);
  AddDrug(view, remedy);
  EXPECT_EQ(view.findChild<QPlainTextEdit*>("prescription")->toPlainText(), inimical + "\n");
  prompts_.Queue(platform::PromptAnswer::Yes);
  AddDrug(view, remedy);
  EXPECT_EQ(view.findChild<QPlainTextEdit*>("prescription")->toPlainText(), inimical + "\n" + remedy + "\n");
  const std::string question = "'" + remedy.toStdString() +
                               "' is INIMICAL to one of previously prescribed remedies.\nDo you still want to "
                               "prescrib it?";
  // The same question twice, once for each try: a No is not kept as a decision about the remedy.
  EXPECT_EQ(prompts_.Texts(), (std::vector<std::string>{question, question}));
  app_->ExitInstance();
}

// Selecting an evaluation writes it into today's row and enables the second prescription; going
// back to "_None" empties the cell and disables the button again. The page opened must belong to
// the chosen text, although sorting may have moved that text away from its original position.
TEST_F(FollowUpView, EvaluationsAreSortedAndOpenTheFileOfTheirOwnLine) {
  Start();
  CFollowUp& view = Show("2");
  auto* evaluation = view.findChild<QComboBox*>("evaluation");
  QStringList names;
  for (int i = 0; i < evaluation->count(); ++i) names << evaluation->itemText(i);
  // By plain character code "_None" would come last, since "_" is 95 and "W" is 87; the list has
  // it first. "Worse" is thus index 4 and "_None" index 0 in the selections below.
  EXPECT_EQ(names, (QStringList{"_None", "Cured", "Improved", "Same", "Worse"}));
  evaluation->setCurrentIndex(4);
  EXPECT_EQ(Cell(view, view.NewRow(), CFollowUp::kEvaluation), "Worse");
  EXPECT_TRUE(view.findChild<QPushButton*>("secondPrescription")->isEnabled());
  // Set from inside the handler, so the test also fails when no dialog opens at all; expectations
  // in a handler that did not run would go unnoticed.
  bool shown = false;
  modals_.Queue([&](QDialog& dialog) {
    shown = dialog.windowTitle() == "Second Prescription";
    platform::SaveGalleryShot(dialog, "carnelio_second_prescription");
    return int(QDialog::Accepted);
  });
  view.OnSecondPrescription();
  EXPECT_TRUE(shown);
  // Read after the dialog has closed: the page is left in the template file, where the text for
  // "Worse" must be found.
  const std::string page = platform::ReadFileText(platform::ResolveDataPath(dir_ / "root", "metmad/template.html"));
  EXPECT_NE(page.find("Worse after the first prescription"), std::string::npos);
  evaluation->setCurrentIndex(0);
  EXPECT_EQ(Cell(view, view.NewRow(), CFollowUp::kEvaluation), "");
  EXPECT_FALSE(view.findChild<QPushButton*>("secondPrescription")->isEnabled());
  EXPECT_TRUE(prompts_.Texts().empty());
  app_->ExitInstance();
}

// Goes through the three starting points of the dialog: a patient with chief complaints and no
// visit, the same patient once the visit exists, and a patient with an empty case record.
TEST_F(FollowUpView, FirstPrescriptionTakesTheChiefComplaintsOfTheCaseRecord) {
  Start();
  CaseRecord record = DefaultCaseRecord();
  // Chief complaints are entry 0 of the record. The "\r\n" of the file arrives in the dialog as
  // "\n" and is stored in COMP as " : ".
  record[0] = "Cough at night\r\nworse lying down";
  WriteCaseRecordFile(CaseRecordPath(dir_ / "root", "4"), record);
  WriteCaseRecordFile(CaseRecordPath(dir_ / "root", "5"), DefaultCaseRecord());

  // Patient 4 has no visit yet: the follow-up view offers the dialog, which starts from the chief complaints.
  QString complaints;
  modals_.Queue([&](QDialog& dialog) {
    complaints = dialog.findChild<QPlainTextEdit*>("complaints")->toPlainText();
    auto* drugs = dialog.findChild<QListWidget*>("drugList");
    drugs->setCurrentRow(1);
    dialog.findChild<QPushButton*>("addRemedy")->click();
    dialog.findChild<QPlainTextEdit*>("potency")->setPlainText("30");
    platform::SaveGalleryShot(dialog, "carnelio_first_prescription");
    dialog.findChild<QPushButton*>("save")->click();
    // Returns what the click on save made of the dialog, so a refused save would not be reported
    // as accepted.
    return dialog.result();
  });
  prompts_.Queue(platform::PromptAnswer::Yes);
  CFollowUp& view = Show("4");
  EXPECT_EQ(complaints, "Cough at night\nworse lying down");
  std::vector<suite::FollowUpVisit> visits = suite::CFollowRec(*app_->Db()).Select(4);
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].comp, "Cough at night : worse lying down");
  EXPECT_EQ(visits[0].potency, "30");
  EXPECT_FALSE(visits[0].prescn.empty());
  // One stored visit plus today's row: the grid was filled after the dialog had saved, not before.
  EXPECT_EQ(List(view).rowCount(), 2) << "the saved visit and today's row";
  EXPECT_EQ(app_->MainFrame()->RightPane().ShownView(), view::kFollowUp);

  // Again from the tree: the first visit is shown read-only and cannot be saved twice.
  modals_.Queue([&](QDialog& dialog) {
    EXPECT_TRUE(dialog.findChild<QPlainTextEdit*>("complaints")->isReadOnly());
    EXPECT_FALSE(dialog.findChild<QListWidget*>("drugList")->isEnabled());
    // Called directly to test the handler itself. The refusal "Record Already Exists." comes from
    // this call; opening the dialog on an existing visit asks nothing.
    EXPECT_FALSE(dynamic_cast<CFirstPrescriptionDlg&>(dialog).OnSave());
    return int(QDialog::Rejected);
  });
  // The handler rejected the dialog, so the result is false although a first visit exists.
  EXPECT_FALSE(RunFirstPrescription(*app_, nullptr));

  // Patient 5's case record has no chief complaints: nothing to start from.
  app_->Context().m_strPatRegNo = "5";
  EXPECT_FALSE(RunFirstPrescription(*app_, nullptr));
  EXPECT_TRUE(suite::CFollowRec(*app_->Db()).Select(5).empty());
  const std::vector<std::string> texts = prompts_.Texts();
  // In order: the offer made on showing patient 4, the refused second save, and the missing chief
  // complaints of patient 5.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "Record Already Exists.\nPlease use \"FollowUp\" for further recordings");
  EXPECT_EQ(texts[2],
            "Please enter 'Chief Complaints' of Patient in 'Case Record'\nand then enter the 'First Prescription'");
  app_->ExitInstance();
}

// A visit saved later with an earlier date does not become the first prescription.
TEST_F(FollowUpView, FirstPrescriptionIsTheFirstVisitStoredWhateverTheDatesOfLaterOnes) {
  Start();
  platform::db::Database& db = *app_->Db();
  // The rows are inserted directly, so that storing order and date order disagree: 2020 is stored
  // first and 1990 second. Choosing by the earliest date would bring up "Dated before".
  db.Exec("INSERT INTO FOLLOW (REG_NO, VISITDATE, COMP) VALUES (4, '2020-05-01 00:00:00', 'First stored')");
  db.Exec("INSERT INTO FOLLOW (REG_NO, VISITDATE, COMP) VALUES (4, '1990-01-01 00:00:00', 'Dated before')");
  app_->Context().m_strPatRegNo = "4";
  QString complaints;
  modals_.Queue([&](QDialog& dialog) {
    complaints = dialog.findChild<QPlainTextEdit*>("complaints")->toPlainText();
    return int(QDialog::Rejected);
  });
  EXPECT_FALSE(RunFirstPrescription(*app_, nullptr));
  EXPECT_EQ(complaints, "First stored");
  app_->ExitInstance();
}

// A damaged later visit is named once, by the Followup; a damaged first visit is said as such by First
// Prescription, which offers no later visit in its place.
TEST_F(FollowUpView, FirstPrescriptionSaysItsFirstVisitIsDamagedAndOffersNoLaterOne) {
  Start();
  platform::db::Database& db = *app_->Db();
  app_->Context().m_strPatRegNo = "4";
  db.Exec("INSERT INTO FOLLOW (REG_NO, VISITDATE, COMP) VALUES (4, '2020-05-01 00:00:00', 'First stored')");
  // "no date" cannot be read as a date, which damages this row alone; the visit stored before it
  // stays readable.
  db.Exec("INSERT INTO FOLLOW (REG_NO, VISITDATE, COMP) VALUES (4, 'no date', 'Second, damaged')");
  QString complaints;
  modals_.Queue([&](QDialog& dialog) {
    complaints = dialog.findChild<QPlainTextEdit*>("complaints")->toPlainText();
    return int(QDialog::Rejected);
  });
  prompts_.Clear();
  EXPECT_FALSE(RunFirstPrescription(*app_, nullptr));
  EXPECT_EQ(complaints, "First stored");
  // The first visit was readable, so the dialog opens on it and keeps quiet about the damaged
  // later one.
  EXPECT_TRUE(prompts_.Texts().empty()) << prompts_.Texts().front();

  // Now the damage changes places: the first stored visit becomes unreadable and the second one
  // good. The rows are picked by COMP, because their numbers were not kept.
  db.Exec("UPDATE FOLLOW SET VISITDATE = 'no date' WHERE COMP = 'First stored'");
  db.Exec("UPDATE FOLLOW SET VISITDATE = '2020-06-01 00:00:00' WHERE COMP = 'Second, damaged'");
  // The counter includes dialogs run earlier, the login among them, so it is compared with its own
  // value before the call.
  const int runs = modals_.Runs();
  EXPECT_FALSE(RunFirstPrescription(*app_, nullptr));
  EXPECT_EQ(modals_.Runs(), runs) << "no dialog offers the later visit";
  ASSERT_EQ(prompts_.Texts().size(), 1u);
  EXPECT_TRUE(prompts_.Texts()[0].starts_with(CFirstPrescriptionDlg::kFirstVisitDamaged)) << prompts_.Texts()[0];
  EXPECT_NE(prompts_.Texts()[0].find("FOLLOW row "), std::string::npos) << prompts_.Texts()[0];
  app_->ExitInstance();
}

// Changes complaints and evaluation of one visit in the dialog and leaves the rest alone. The
// visit is read back under the same number, which shows that it was rewritten in place, and its
// "Placebo" prescription must have survived.
TEST_F(FollowUpView, ModifyRewritesTheSelectedVisit) {
  Start();
  CFollowUp& view = Show("1");
  const long flwid = std::stol(Cell(view, 1, CFollowUp::kFlwid));
  view.SelectRow(1);
  modals_.Queue([&](QDialog& dialog) {
    EXPECT_FALSE(dialog.findChild<QPlainTextEdit*>("complaints")->isReadOnly()) << "not the first row";
    EXPECT_EQ(dialog.findChild<QComboBox*>("evaluation")->currentText(), "Improved");
    dialog.findChild<QPlainTextEdit*>("complaints")->setPlainText("Grief eased\nsleeps well");
    // Index 0 is "_None", which is stored as an empty EVALN and not as that word.
    dialog.findChild<QComboBox*>("evaluation")->setCurrentIndex(0);
    dialog.findChild<QPushButton*>("save")->click();
    return dialog.result();
  });
  view.OnModify();
  auto stored = suite::CFollowRec(*app_->Db()).SelectById(flwid);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->comp, "Grief eased : sleeps well");
  EXPECT_EQ(stored->evaln, "");
  EXPECT_EQ(stored->prescn, "Placebo");
  EXPECT_EQ(Cell(view, 1, CFollowUp::kComplaints), "Grief eased : sleeps well");
  EXPECT_TRUE(prompts_.Texts().empty());
  app_->ExitInstance();
}

// The page the drug information dialog shows.
std::string ShownPage(const std::filesystem::path& root) {
  // Successive pages are written to the same file, so a page has to be read before the next button
  // replaces it.
  return platform::ReadFileText(platform::ResolveDataPath(root, "metmad/template.html"));
}

// Opens the drug information by two ways, from the follow-up view and from within the modify
// dialog, and checks title and page text after each step.
TEST_F(FollowUpView, DrugButtonsOpenTheDrugInformationOfTheSelectedRemedy) {
  Start();
  CFollowUp& view = Show("1");
  auto* drugs = view.findChild<QListWidget*>("drugList");
  drugs->setCurrentItem(drugs->findItems("Ars", Qt::MatchExactly).front());
  const std::filesystem::path root = dir_ / "root";
  modals_.Queue([&](QDialog& d) {
    // The cast to a reference throws std::bad_cast for a dialog of another class, so it checks the
    // type as well.
    auto& dialog = dynamic_cast<CDrugInfoDlg&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Drug Info. - Keynotes");
    // The button of the page already on show is disabled, while the other two lead on from here.
    EXPECT_FALSE(dialog.findChild<QPushButton*>("keynotesButton")->isEnabled());
    EXPECT_NE(ShownPage(root).find("<title>Keynotes</title>"), std::string::npos);
    platform::SaveGalleryShot(dialog, "carnelio_drug_info_keynotes");

    dialog.findChild<QPushButton*>("propertiesButton")->click();
    EXPECT_EQ(dialog.windowTitle(), "Drug Info. - Drug Properties");
    const std::string properties = ShownPage(root);
    EXPECT_NE(properties.find("Ars : Arsenicum album"), std::string::npos);
    EXPECT_NE(properties.find("<img src=minRem.dat>"), std::string::npos);
    EXPECT_NE(properties.find(">Mineral</font>"), std::string::npos);
    EXPECT_NE(properties.find(">Hydrogen(H,1)"), std::string::npos) << properties;
    EXPECT_NE(properties.find(")Cerium(Ce,58)</font>"), std::string::npos) << "period.txt's elements first";
    platform::SaveGalleryShot(dialog, "carnelio_drug_info_properties");

    dialog.findChild<QPushButton*>("relationButton")->click();
    EXPECT_EQ(dialog.windowTitle(), "Drug Info. - Drug Relation");
    EXPECT_NE(ShownPage(root).find("Arsenicum album</font>"), std::string::npos);
    platform::SaveGalleryShot(dialog, "carnelio_drug_info_relation");
    dialog.findChild<QPushButton*>("closeButton")->click();
    return dialog.result();
  });
  view.findChild<QPushButton*>("keynotes")->click();
  ASSERT_EQ(modals_.ClassNames().back(), "carnelio::CDrugInfoDlg");

  // From the visit's change: a plant's properties, its family and types.
  view.SelectRow(1);
  modals_.Queue([&](QDialog& dialog) {
    auto* list = dialog.findChild<QListWidget*>("drugList");
    list->setCurrentItem(list->findItems("Acon", Qt::MatchExactly).front());
    // Queued from inside the outer handler, just before the click that opens the inner dialog
    // while the outer one is still running. Both end as Rejected, so the visit itself is not
    // changed.
    modals_.Queue([&](QDialog& info) {
      EXPECT_EQ(info.windowTitle(), "Drug Info. - Drug Properties");
      const std::string page = ShownPage(root);
      EXPECT_NE(page.find(">Plant</font>"), std::string::npos);
      EXPECT_NE(page.find("<img src=plrem.dat>"), std::string::npos);
      EXPECT_NE(page.find("Class Type"), std::string::npos);
      return int(QDialog::Rejected);
    });
    dialog.findChild<QPushButton*>("drugProperties")->click();
    return int(QDialog::Rejected);
  });
  view.OnModify();
  // The inner dialog opened last and is therefore the last name, even though the modify dialog
  // closed after it.
  EXPECT_EQ(modals_.ClassNames().back(), "carnelio::CDrugInfoDlg");
  EXPECT_EQ(modals_.Runs(), 4) << "login, follow-up's drug info, modify, its drug info";
  EXPECT_TRUE(prompts_.Texts().empty()) << prompts_.Texts().front();
  app_->ExitInstance();
}

TEST_F(FollowUpView, MissingRelationsAreReportedAndStartUpGoesOn) {
  // Removed before Start, because the drug data is read during start-up. One message is expected,
  // and the remedies must still be loaded.
  std::filesystem::remove(dir_ / "root" / "datfile" / "drgrel.sym");
  Start();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Error opening file"});
  EXPECT_GT(app_->Drugs().RemedyCount(), 0);
  app_->ExitInstance();
}

// Another window deleted the visit being modified: the dialog says so and offers to save the changes as a new
// visit; No keeps the dialog and what was typed, Yes saves them under a number of their own.
TEST_F(FollowUpView, ModifyOfAVisitDeletedElsewhereOffersToSaveItAsANewVisit) {
  Start();
  CFollowUp& view = Show("1");
  const long flwid = std::stol(Cell(view, 1, CFollowUp::kFlwid));
  // Counted before the deletion. The number must be the same at the end, since one visit is
  // deleted and one is added.
  const std::size_t visits = suite::CFollowRec(*app_->Db()).Select(1).size();
  view.SelectRow(1);
  modals_.Queue([&](QDialog& dialog) {
    auto* complaints = dialog.findChild<QPlainTextEdit*>("complaints");
    complaints->setPlainText("Grief eased");
    // Deletes the row while the dialog is open on it, so the save finds nothing to update.
    EXPECT_TRUE(suite::CFollowRec(*app_->Db()).Delete(flwid));  // the other window
    prompts_.Queue(platform::PromptAnswer::No);
    dialog.findChild<QPushButton*>("save")->click();
    // After No the dialog must not count as accepted, and the typed text has to be there for the
    // second try.
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(complaints->toPlainText(), "Grief eased");
    prompts_.Queue(platform::PromptAnswer::Yes);
    dialog.findChild<QPushButton*>("save")->click();
    return dialog.result();
  });
  view.OnModify();
  const std::vector<std::string> texts = prompts_.Texts();
  ASSERT_EQ(texts.size(), 2u);
  for (const std::string& text : texts)
    EXPECT_TRUE(text.starts_with("This visit was deleted by another window or program.")) << text;
  const std::vector<suite::FollowUpVisit> now = suite::CFollowRec(*app_->Db()).Select(1);
  EXPECT_EQ(now.size(), visits);
  // The replacement visit appears in the same grid row 1, but under another number, so the number
  // is read from the grid again.
  const long saved = std::stol(Cell(view, 1, CFollowUp::kFlwid));
  EXPECT_NE(saved, flwid);
  auto stored = suite::CFollowRec(*app_->Db()).SelectById(saved);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->comp, "Grief eased");
  EXPECT_EQ(Cell(view, 1, CFollowUp::kComplaints), "Grief eased");
  app_->ExitInstance();
}

// One damaged row of a table a view lists hides none of the good ones: they stay listed and usable, and the
// damaged one is named.
TEST_F(FollowUpView, ADamagedRowHidesNoGoodOne) {
  Start();
  platform::db::Database& db = *app_->Db();
  const std::size_t visits = suite::CFollowRec(db).Select(1).size();
  const std::size_t diagnoses = suite::CDiagSet(db).Select(1).size();
  ASSERT_GT(visits, 0u);
  // Each entry holds a table, an insert with an unreadable date, a way to count what the view
  // lists, and the number of good rows. That number was taken before the insert, so an unchanged
  // count means the damaged row was left out.
  struct Damaged {
    const char* table;
    const char* insert;
    std::function<int()> listed;  // the rows the view lists
    std::size_t good;
  } tables[] = {
      {"FOLLOW", "INSERT INTO FOLLOW (REG_NO, VISITDATE, COMP, PRESCN) VALUES (1, 'no date', 'Cough', 'Puls')",
       [this] { return List(Show("1")).rowCount() - 1; /* without today's new row */ }, visits},
      {"CASEANL", "INSERT INTO CASEANL (REG_NO, IDDR, VSTDATE, DIAG1, REMEDY) VALUES (1, 1, '31-02-x', 'Coryza', '')",
       [this] {
         app_->MainFrame()->RightPane().SwitchView(view::kDiagnosisHistory);
         return app_->MainFrame()->RightPane().View(view::kDiagnosisHistory)
             ->findChild<QTreeWidget*>("historyList")->topLevelItemCount();
       },
       diagnoses},
  };
  for (const Damaged& t : tables) {
    SCOPED_TRACE(t.table);
    db.Exec(t.insert);
    // Taken straight after the insert, before another one can change it. The message must name
    // this row, for instance "FOLLOW row 12: " for number 12.
    const long id = long(db.LastInsertRowId());
    prompts_.Clear();
    EXPECT_EQ(t.listed(), int(t.good));
    const std::vector<std::string> texts = prompts_.Texts();
    // One damaged row gives one message, however many good rows are listed beside it.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(std::string(t.table) + " row " + std::to_string(id) + ": "), std::string::npos) << texts[0];
  }
  // The follow-up takes a new visit, and the diagnosis of today opens and is saved.
  CFollowUp& view = Show("1");
  Type(view, "complaints", "Better");
  Type(view, "prescription", "Puls");
  EXPECT_TRUE(view.OnSave());
  // The table has grown by two rows, the damaged one and this new one, but Select returns one more
  // than at the start because it leaves the damaged row out.
  EXPECT_EQ(suite::CFollowRec(db).Select(1).size(), visits + 1);
  const int runs = modals_.Runs();
  modals_.Queue([&](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("diagnosis1")->setText("Coryza");
    dynamic_cast<CDiagnosisDlg&>(dialog).OnSave();
    return dialog.result();
  });
  RunItemDialog(app_->Workspace().Targets(), nav::kDiagnosis);
  // Proves that the diagnosis dialog really opened; without it the handler and its save would not
  // have run.
  EXPECT_EQ(modals_.Runs(), runs + 1);
  EXPECT_EQ(suite::CDiagSet(db).Select(1).size(), diagnoses + 1);
  app_->ExitInstance();
}

}  // namespace
}  // namespace carnelio
