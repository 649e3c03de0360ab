// Select Patient and the patient list print in the running program: narrowing, sorting, the three ways out,
// deleting a patient, and the range the list print hands to its preview.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QTreeView>
#include <QLineEdit>
#include <QMenu>

#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CChoosePatientDlg.h"
#include "carnelio/shell/ui/CPatientListPrintDlg.h"
#include "carnelio/shell/ui/CPreviewDlg.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "controls/ListCtrlEx.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "suite/records/RecordDeletion.h"
#include "platform/gui/ModalRunner.h"

using namespace carnelio;
using platform::PromptAnswer;

// With patient 12 from the main window fixture these make four patients of physician 1. The
// numbers 5, 7, 10 and 12 order differently as text and as numbers, and "Smith" and "smart" share
// a beginning only if letter case is ignored.
class ChoosePatient : public CarnelioMainWindow {
 protected:
  ChoosePatient() {
    AddPatient(5, 1, "Mrs.", "Lena", "", "Smith");
    AddPatient(10, 1, "Miss", "Oona", "B", "smart");
    AddPatient(7, 1, "Dr.", "Pia", "", "Lindqvist");
  }
  // Reads the cells in the order the rows are shown, so one comparison covers both narrowing and
  // sorting.
  static std::vector<std::string> Column(const suite::PatientListPanel& panel, int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < panel.RowCount(); ++row)
      cells.push_back(panel.Text(row, column).toStdString());
    return cells;
  }
};

TEST_F(ChoosePatient, NarrowingNeverWidensAndEachColumnSortsBothWays) {
  auto app = Start();
  CChoosePatientDlg dialog(*app);
  suite::PatientListPanel& panel = dialog.Panel();
  using V = std::vector<std::string>;
  // The list opens in numeric order. As text, 10 and 12 would come before 5.
  EXPECT_EQ(Column(panel, 0), (V{"5", "7", "10", "12"}));
  // The last sorted column starts as First Name: its first sort is descending.
  panel.SortBy(1);
  EXPECT_EQ(Column(panel, 1), (V{"Tobin", "Pia", "Oona", "Lena"}));
  panel.SortBy(1);
  EXPECT_EQ(Column(panel, 1), (V{"Lena", "Oona", "Pia", "Tobin"}));
  // A column other than the last one sorted starts ascending, and sorting it again turns it round.
  panel.SortBy(0);
  EXPECT_EQ(Column(panel, 0), (V{"5", "7", "10", "12"}));
  panel.SortBy(0);
  EXPECT_EQ(Column(panel, 0), (V{"12", "10", "7", "5"}));
  // S, then M: two steps of narrowing in any letter case; emptying the field brings nothing back.
  QLineEdit* last = panel.SearchEdit(3);
  last->setText("S");
  EXPECT_EQ(Column(panel, 3), (V{"smart", "Smith"}));
  last->setText("SM");
  EXPECT_EQ(Column(panel, 3), (V{"smart", "Smith"}));
  last->setText("SMI");
  EXPECT_EQ(Column(panel, 3), V{"Smith"});
  last->clear();
  EXPECT_EQ(panel.RowCount(), 1);
  // Only ShowAll() brings back the rows that narrowing took away.
  panel.ShowAll();
  EXPECT_EQ(panel.RowCount(), 4);
  app->ExitInstance();
}

TEST_F(ChoosePatient, OpenFollowupAndDiagnosisMakeThePatientCurrentAndSayWhereToGo) {
  auto app = Start();
  struct Case {
    void (CChoosePatientDlg::*press)();
    const char* code;
    // Only Open adds an entry to the Previous Patients list. It stands last because the program is
    // shared by the cases, and its entry would still be there for a later one.
    int popupEntries;
  } cases[] = {{&CChoosePatientDlg::OnFollowup, "FOLLOW", 0},
               {&CChoosePatientDlg::OnDiagnosis, "DIAG", 0},
               {&CChoosePatientDlg::OnOpen, "OPEN", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CChoosePatientDlg dialog(*app);
    dialog.Panel().SearchEdit(0)->setText("1");  // 10 and 12; 10 selected
    (dialog.*c.press)();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ResultCode(), c.code);
    EXPECT_EQ(app->Context().m_strPatRegNo, "10");
    EXPECT_EQ(app->Context().m_strPatTitle, "Miss");
    EXPECT_EQ(app->Context().m_strPatAge, "43/03");
    EXPECT_EQ(app->MainFrame()->PreviousPatientsPopup()->actions().size(), c.popupEntries);
  }
  // Through the tree: "OPEN" shows the patient on the form.
  platform::ScriptedModalRunner modal;
  // The answer runs inside the setCurrentItem() call below, which returns only when the dialog is
  // over and the tree has moved on. "pia" in small letters finds Pia, number 7.
  modal.Queue([](QDialog& dialog) {
    auto& choose = static_cast<CChoosePatientDlg&>(dialog);
    choose.Panel().SearchEdit(1)->setText("pia");
    choose.OnOpen();
    return dialog.result();
  });
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(Item(*app, nav::kSelectPatient));
  EXPECT_EQ(modal.ClassNames(), std::vector<QString>{"carnelio::CChoosePatientDlg"});
  EXPECT_EQ(Selected(*app), nav::kPatientDetails);
  EXPECT_EQ(app->Context().m_strPatRegNo, "7");
  app->ExitInstance();
}

TEST_F(ChoosePatient, APhysicianWithoutPatientsGetsTheListsMessages) {
  Settings().WriteString("Physician Info", "IDDR", "3");
  // The physician is set to 3 and his patients are deleted before the start, so the list is empty
  // and no button has a row to act on.
  Db().Exec("DELETE FROM PBNEW WHERE IDDR = 3");
  auto app = Start();
  CChoosePatientDlg dialog(*app);
  struct Case {
    void (CChoosePatientDlg::*press)();
    const char* message;
  } cases[] = {{&CChoosePatientDlg::OnOpen, kMakeSelection},
               {&CChoosePatientDlg::OnFollowup, kMakeSelection},
               {&CChoosePatientDlg::OnDiagnosis, kMakeSelection},
               {&CChoosePatientDlg::OnDelete, kSelectToDelete},
               {&CChoosePatientDlg::OnPrintPreview, kNoPatientsListed}};
  // One dialog takes all five presses, because none of them closes it. Each message is checked on
  // its own after the earlier ones are cleared.
  for (const Case& c : cases) {
    prompts_.Clear();
    (dialog.*c.press)();
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{c.message});
  }
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  app->ExitInstance();
}

TEST_F(ChoosePatient, DeletingTheCurrentPatientLeavesTheFormForANewOne) {
  auto app = Start();
  app->Context().m_strPatRegNo = "12";
  carnelio::SetPatientOpen(app->Context(), true);
  CChoosePatientDlg dialog(*app);
  suite::PatientListPanel& panel = dialog.Panel();
  // The rows are 5, 7, 10 and 12, so index 3 is the patient who is open in the program.
  panel.SelectRow(3);  // 12, the last row
  prompts_.Queue(PromptAnswer::No);
  dialog.OnDelete();
  EXPECT_EQ(panel.RowCount(), 4);
  prompts_.Queue(PromptAnswer::Yes);
  dialog.OnDelete();
  EXPECT_EQ(prompts_.Texts().back(),
            "Do you want to delete Patient Info. With Reg No '12'?\n\nPlease note that once deleted the data connot be "
            "recovered");
  EXPECT_EQ(Column(panel, 0), (std::vector<std::string>{"5", "7", "10"}));
  EXPECT_EQ(panel.SelectedRegNo(), "10") << "the new last row";
  dialog.reject();
  // The flags are read after the dialog is left by reject(), so the deletion must count even
  // though no patient was chosen.
  EXPECT_EQ(app->Context().m_bPatientOpen, 0);
  EXPECT_EQ(app->Context().m_bPatientUnsaved, 1);
  // The row must be gone from the database too, not just from the list.
  EXPECT_FALSE(suite::CNewDAOPatientSet(Db()).SelectFirst(suite::PatientFilter::ByRegNo(12)));
  app->ExitInstance();
}

TEST_F(ChoosePatient, TheListPrintOffersNumbersAsTextAndHandsOverItsRange) {
  // With the four patients already there, the numbers now run from 1 to 12 without a gap.
  for (long regNo : {1, 2, 3, 4, 6, 8, 9, 11}) AddPatient(regNo, 1, "Mr.", "P", "", "Q");
  auto app = Start();
  std::vector<std::pair<std::string, std::string>> previews;
  // The preview target is taken over to note the range, and no page is opened. The function writes
  // into a local variable, so it is unregistered with the same owner before the test ends.
  app->Workspace().Targets().Register(target::kPatientListPreview, this, [&](int) {
    previews.emplace_back(app->Context().m_strListFrom, app->Context().m_strListTo);
  });
  CPatientListPrintDlg print(*app);
  auto* from = print.findChild<QComboBox*>("fromCombo");
  QStringList shown;
  for (int i = 0; i < from->count(); ++i) shown << from->itemText(i);
  // Text order puts 10, 11 and 12 before 2, so the last entry is 9 and not the highest number.
  EXPECT_EQ(shown, QStringList({"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(from->currentText(), "1");
  // A range from 5 to 3 is handed on as chosen: the ends are not swapped.
  from->setCurrentText("5");
  print.findChild<QComboBox*>("toCombo")->setCurrentText("3");
  print.OnGetPreview();
  // Print All has to give the lowest and highest numbers, 1 and 12. The first and last entries of
  // the box would give 1 and 9 and leave patients out.
  print.findChild<QCheckBox*>("printAllCheck")->setChecked(true);
  print.OnPrintAll();
  print.OnGetPreview();
  // Cleared again, the chosen range holds, not the one Print All set.
  print.findChild<QCheckBox*>("printAllCheck")->setChecked(false);
  print.OnPrintAll();
  print.OnGetPreview();
  EXPECT_EQ(previews, (std::vector<std::pair<std::string, std::string>>{{"5", "3"}, {"1", "12"}, {"5", "3"}}));
  app->Workspace().Targets().Unregister(target::kPatientListPreview, this);
  app->ExitInstance();
}

TEST_F(ChoosePatient, TheListPreviewShowsTheRangeChosen) {
  std::filesystem::create_directories(Root() / "metmad");  // where the preview writes its page
  auto app = Start();
  CPatientListPrintDlg print(*app);
  print.findChild<QComboBox*>("fromCombo")->setCurrentText("5");
  print.findChild<QComboBox*>("toCombo")->setCurrentText("7");
  platform::ScriptedModalRunner modal;
  std::string page;
  modal.Queue([&page](QDialog& preview) {
    // The text is read while the preview is open and copied into a variable of the test, for the
    // checks after it has closed.
    page = static_cast<CPreviewDlg&>(preview).PageText();
    return int(QDialog::Rejected);
  });
  print.OnGetPreview();
  EXPECT_EQ(modal.ClassNames(), std::vector<QString>{"carnelio::CPreviewDlg"});
  EXPECT_NE(page.find("Lindqvist"), std::string::npos);
  EXPECT_NE(page.find("Smith"), std::string::npos);
  EXPECT_EQ(page.find("smart"), std::string::npos) << "10 is outside 5 to 7";
  app->ExitInstance();
}

// Deleted in Select Patient and cancelled, the current patient is gone from the whole window: his number, the
// commands that need a patient, and the form shows a new patient.
TEST_F(ChoosePatient, TheCurrentPatientDeletedAndCancelledIsNoLongerCurrent) {
  auto app = Start();
  CarnelioContext& c = app->Context();
  c.m_strPatRegNo = "12";
  c.m_strPatFirstName = "Tobin";
  carnelio::SetPatientOpen(c, true);
  // The form is selected first, so the later choice of Select Patient is a change of item and
  // opens the dialog.
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(Item(*app, nav::kPatientDetails));
  platform::ScriptedModalRunner modal;
  modal.Queue([this](QDialog& dialog) {
    auto& choose = static_cast<CChoosePatientDlg&>(dialog);
    choose.Panel().SearchEdit(0)->setText("12");
    // Queued inside the answer, just before the deletion that asks for it. "12" narrows the list
    // to that one patient.
    prompts_.Queue(PromptAnswer::Yes);
    choose.OnDelete();
    choose.reject();
    return dialog.result();
  });
  app->MainFrame()->LeftPane().Tree()->setCurrentItem(Item(*app, nav::kSelectPatient));
  EXPECT_EQ(modal.Runs(), 1);
  EXPECT_TRUE(c.m_strPatRegNo.empty());
  EXPECT_TRUE(c.m_strPatFirstName.empty());
  EXPECT_EQ(Selected(*app), nav::kPatientDetails);
  for (int id : {cmd::kFollowup, cmd::kDiagnosis, cmd::kFirstSection, cmd::kQuickRep})
    EXPECT_FALSE(Command(*app, id)->isEnabled()) << id;
}

// Opened on a 1024 x 768 screen: the Visit Date column is whole, a name longer than its column can be read whole,
// the numbers stand on the right.
TEST_F(ChoosePatient, TheListShowsWholeValuesOnASmallScreen) {
  AddPatient(20, 1, "Mrs.", "Maximiliana-Evangelina", "Bartholomea-Philippa", "Featherstonehaugh-Wolfeschlegel");
  auto app = Start();
  CChoosePatientDlg dialog(*app);
  // The dialog is shown so that its layout is done. Before that, the widths of the columns and of
  // the visible area would not be the final ones.
  dialog.show();
  EXPECT_LE(dialog.frameGeometry().width(), 1024);
  EXPECT_LE(dialog.frameGeometry().height(), 768);
  QTreeView* list = dialog.Panel().List();
  QHeaderView* header = list->header();
  // The left edge of column 4 plus its width is its right edge, which must lie within the visible
  // area or the list would need scrolling sideways.
  EXPECT_LE(header->sectionViewportPosition(4) + header->sectionSize(4), list->viewport()->width());
  const QAbstractItemModel& rows = *list->model();
  const int last = dialog.Panel().RowOfKey(20);
  ASSERT_GE(last, 0);
  // The tooltip repeats the displayed text of each name column, so a name cut off by its column
  // can still be read in full.
  for (int column = 1; column <= 3; ++column)
    EXPECT_EQ(rows.index(last, column).data(Qt::ToolTipRole), rows.index(last, column).data(Qt::DisplayRole));
  // The value may combine a horizontal and a vertical flag, so only the right-hand bit is tested.
  EXPECT_EQ(rows.index(last, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(rows.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
  app->ExitInstance();
}

// A patient row whose first visit is not a date hides none of the others: they are listed and open as usual,
// and the damaged one is listed by its number and names, with what is wrong with it where its date would be.
TEST_F(ChoosePatient, ADamagedPatientRowHidesNoGoodOne) {
  Db().Exec("UPDATE PBNEW SET FSTVSDATE = 'no date' WHERE REG_NO = 7");
  auto app = Start();
  CChoosePatientDlg dialog(*app);
  suite::PatientListPanel& panel = dialog.Panel();
  using V = std::vector<std::string>;
  EXPECT_EQ(Column(panel, 0), (V{"5", "7", "10", "12"}));
  const std::vector<std::string> names = Column(panel, 1);
  EXPECT_EQ(names[0], "Lena");
  // Index 1 is patient 7, who keeps his place by number. His name column must show a name and not
  // the error text, which would name the table PBNEW.
  EXPECT_FALSE(names[1].empty());
  EXPECT_EQ(names[1].find("PBNEW"), std::string::npos) << names[1];
  // The remaining cells of the damaged row are joined, so the test finds the error text without
  // fixing its column. The bar keeps the end of one cell from running into the next.
  std::string rest;
  for (int column = 2; column < 5; ++column)
    if (const std::vector<std::string> cells = Column(panel, column); cells.size() > 1) rest += cells[1] + "|";
  EXPECT_NE(rest.find("PBNEW row 7: "), std::string::npos) << rest;
  EXPECT_EQ(names[2], "Oona");
  EXPECT_EQ(names[3], "Tobin");
  app->ExitInstance();
}

// A patient deleted by another window after the list was read: Open says so, opens nobody and lists him no more.
TEST_F(ChoosePatient, OpenOfAPatientDeletedSinceTheListWasReadSaysSoAndOpensNobody) {
  auto app = Start();
  CChoosePatientDlg dialog(*app);
  dialog.Panel().SelectRow(dialog.Panel().RowOfKey(7));
  // Deleted directly in the database, so the dialog is not told and still lists the patient. An
  // empty result means that the deletion succeeded.
  ASSERT_EQ(suite::DeletePatient(*app->Db(), app->Context().m_szDataRoot, 7), "");
  prompts_.Clear();
  dialog.OnOpen();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kListedPatientGone});
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  // The check for the patient has to come before the context is filled, or a patient who no longer
  // exists would be left current.
  EXPECT_TRUE(app->Context().m_strPatRegNo.empty());
  // -1 means that no row has this number: the stale row is taken out, so it cannot be chosen
  // again.
  EXPECT_EQ(dialog.Panel().RowOfKey(7), -1);
  app->ExitInstance();
}
