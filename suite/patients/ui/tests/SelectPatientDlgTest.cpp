/*
 * Drives the patient selection dialog through its named widgets and checks the rows shown, the
 * sorting, the search fields and what each way of closing leaves in session_. Each test starts
 * from the constructor's data: four patients of physician 1, one of physician 2, and a current
 * patient with regno 9 who has no row. A changed, kept or restored session patient can therefore
 * be told apart by regno alone. A dialog reads the session when it is constructed, so a test
 * prepares the session first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>

#include "suite/patients/ui/CSelectPatientDlg.h"
#include "suite/patients/ui/PatientListModel.h"
#include "suite/patients/ui/tests/PatientDialogFixture.h"

using namespace suite;
using platform::db::DateTime;

class SelectPatientDlgTest : public PatientDialogTest {
 protected:
  // The rows go in as 3, 1, 7, 5, so the ascending list a test expects cannot be mere insertion
  // order. "lena" and "smart" are in lower case to tell a sort that ignores case from one by
  // character code.
  SelectPatientDlgTest() {
    AddPatient(3, 1, "Mrs.", "lena", "", "Smithers", DateTime::Date(2021, 5, 2));
    AddPatient(1, 1, "Mr.", "Tobin", "J", "Castell", DateTime::Date(2019, 1, 22));
    AddPatient(7, 1, "Miss", "Oona", "B", "smart", DateTime::Date(2023, 11, 30));
    AddPatient(5, 1, "Mr.", "Ravi", "", "Osmond", DateTime::Date(2020, 7, 9));
    AddPatient(2, 2, "Mr.", "Other", "", "Smith");  // another physician's patient
    // The physicianId "1" here is what picks the four rows listed; regno "9" matches none of them.
    session_.Patient() = PatientInfo{"Ms.", "Dana", "", "Vell", "9", "1", ""};
  }

  // Reads through the view's model, so the cells come back in the order shown, after any sorting
  // or removal of rows.
  static std::vector<std::string> Column(CSelectPatientDlg& dlg, int column) {
    auto* list = Child<QTreeView>(dlg, "patientList");
    std::vector<std::string> cells;
    for (int i = 0; i < list->model()->rowCount(); ++i)
      cells.push_back(list->model()->index(i, column).data().toString().toStdString());
    return cells;
  }
  static void Select(CSelectPatientDlg& dlg, int row) {
    SelectListRow(*Child<QTreeView>(dlg, "patientList"), row);
  }
  // sendEvent hands the event straight to `w`, whichever widget has the focus, and returns once it
  // is handled, so the event can live on the stack.
  static void Key(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
  }
};

TEST_F(SelectPatientDlgTest, ListsTheActivePhysiciansPatientsAndSortsEachColumnUpThenDown) {
  CSelectPatientDlg dlg(Context(), false);
  EXPECT_EQ(dlg.windowTitle(), "Select Patient");
  EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"1", "3", "5", "7"}));  // table order
  EXPECT_EQ(Column(dlg, 4)[0], "22-01-2019");
  // One row is already selected when the dialog opens, before any click.
  EXPECT_EQ(Child<QTreeView>(dlg, "patientList")->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(dlg.findChild<QPushButton*>("packButton"), nullptr);

  // Each column keeps its own direction: the first click sorts up and the next click on the same
  // column sorts down, even when other columns were sorted in between, as with sortRegNoButton
  // below.
  Click(dlg, "sortFirstNameButton");
  EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>{"lena", "Oona", "Ravi", "Tobin"}));
  Click(dlg, "sortRegNoButton");
  EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"1", "3", "5", "7"}));
  Click(dlg, "sortLastNameButton");  // names sort without regard to case
  // By character code "Smithers" would precede "smart"; with case ignored, "sma" comes before
  // "smi".
  EXPECT_EQ(Column(dlg, 3), (std::vector<std::string>{"Castell", "Osmond", "smart", "Smithers"}));
  Click(dlg, "sortRegNoButton");
  EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"7", "5", "3", "1"}));
  // Dates must sort by time and not as the text shown: 2019, 2020, 2021 and 2023 give 1, 5, 3, 7,
  // while text beginning with the day would put patient 3 (day 02) first.
  dlg.SortBy(4);  // a click on the column head
  EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"1", "5", "3", "7"}));
  Click(dlg, "sortLastNameButton");
  EXPECT_EQ(Column(dlg, 3), (std::vector<std::string>{"Smithers", "smart", "Osmond", "Castell"}));

  Click(dlg, "showAllButton");
  EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"1", "3", "5", "7"}));
  // This button has sorted up and then down, so by turns it would now sort up. Sorting down shows
  // that Show All also reset the direction, counting its own order as the ascending one.
  Click(dlg, "sortRegNoButton");  // after Show All the first click sorts down
  EXPECT_EQ(Column(dlg, 0), (std::vector<std::string>{"7", "5", "3", "1"}));
}

TEST_F(SelectPatientDlgTest, VisitDatesShowWholeAndTheRowsAboveKeepToTheColumns) {
  CSelectPatientDlg dlg(Context(), false);
  // The dialog is shown first so that the layout has settled the column and widget widths measured
  // below.
  dlg.show();
  auto* list = Child<QTreeView>(dlg, "patientList");
  // A cell shows its text between margins of the focus frame and one pixel on each side.
  const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
  // The margins count for both sides: a focus margin of 2 pixels gives 2 * (2 + 1) = 6 pixels on
  // top of the text, and the column must hold that sum for every row.
  for (int row = 0; row < list->model()->rowCount(); ++row)
    EXPECT_LE(list->fontMetrics().horizontalAdvance(list->model()->index(row, 4).data().toString()) + margins,
              list->columnWidth(4));
  EXPECT_GE(list->columnWidth(4), list->header()->sectionSizeHint(4));
  // The buttons and search fields stand above the list as if they were part of it, so their widths
  // must equal those of their columns.
  EXPECT_EQ(Child<QPushButton>(dlg, "sortVisitDateButton")->width(), list->columnWidth(4));
  EXPECT_EQ(Child<QLineEdit>(dlg, "searchFirstNameEdit")->width(), list->columnWidth(1));
}

TEST_F(SelectPatientDlgTest, SearchRemovesRowsThatDoNotBeginWithTheTextInAnyCase) {
  CSelectPatientDlg dlg(Context(), false);
  auto* last = Child(dlg, "searchLastNameEdit");
  // setText emits textChanged just as typing does, so the search runs at once.
  last->setText("sm");
  EXPECT_EQ(Column(dlg, 3), (std::vector<std::string>{"Smithers", "smart"}));  // not "Osmond"
  last->setText("");
  EXPECT_EQ(Column(dlg, 3), (std::vector<std::string>{"Smithers", "smart"}));  // rows are only removed
  // The search works on the two rows still left; of Lena Smithers and Oona smart only the first
  // has a first name beginning with "L".
  Child(dlg, "searchFirstNameEdit")->setText("L");
  EXPECT_EQ(Column(dlg, 1), (std::vector<std::string>{"lena"}));
  Click(dlg, "showAllButton");
  EXPECT_EQ(Column(dlg, 0).size(), 4u);
  EXPECT_EQ(last->text(), "");
}

TEST_F(SelectPatientDlgTest, SelectMakesThePatientCurrentAndCancelRestoresTheOneBefore) {
  {
    CSelectPatientDlg dlg(Context(), false);
    // Rows count from 0 in the order 1, 3, 5, 7, so row 2 is patient 5 and the Up key moves to
    // patient 3.
    Select(dlg, 2);
    // Keys typed in a search field move the list's selection while the field keeps the focus.
    Key(Child(dlg, "searchRegNoEdit"), Qt::Key_Up);
    EXPECT_EQ(Child<QTreeView>(dlg, "patientList")->currentIndex().siblingAtColumn(0).data().toString(), "3");
    Select(dlg, 3);
    Click(dlg, "cancelButton");
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    // Several fields are compared because Cancel must bring back the whole earlier patient, not
    // just the number.
    const PatientInfo& p = session_.Patient();
    EXPECT_EQ(p.regno, "9");
    EXPECT_EQ(p.firstName, "Dana");
    EXPECT_EQ(p.title, "Ms.");
  }
  CSelectPatientDlg dlg(Context(), false);
  Select(dlg, 3);
  // Return in a search field does the work of the Select button for the selected row, here patient
  // 7.
  Key(Child(dlg, "searchLastNameEdit"), Qt::Key_Return);
  ASSERT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(dlg.ModifyRequested());
  const PatientInfo& p = session_.Patient();
  EXPECT_EQ(p.regno, "7");
  EXPECT_EQ(p.title, "Miss");
  EXPECT_EQ(p.middleName, "B");
  EXPECT_TRUE(session_.Case().PatientOpen());
  EXPECT_EQ(session_.Case().CasePath(), Root() / "Patdata" / "7.rsy");
  // Only the accepted choice is noted: the rows passed over and the cancelled dialog above added
  // nothing.
  EXPECT_EQ(previousAdded_, (std::vector<std::string>{"7"}));
}

TEST_F(SelectPatientDlgTest, ModifyAsksTheCallerForThePatientDetails) {
  CSelectPatientDlg dlg(Context(), false);
  Select(dlg, 0);
  // Puts the session in the midst of entering a new patient; choosing an existing one has to end
  // that state, or the details would be taken for a new patient's.
  session_.BeginNewPatient();
  Click(dlg, "modifyButton");
  ASSERT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(dlg.ModifyRequested());
  EXPECT_FALSE(session_.Case().CreatingPatient());
  EXPECT_EQ(session_.Patient().regno, "1");
}

TEST_F(SelectPatientDlgTest, EmptyListOrNoSelectionKeepsTheDialogOpen) {
  {
    CSelectPatientDlg dlg(Context(), false);
    // Drops the row selected at opening, which Select would otherwise accept.
    Child<QTreeView>(dlg, "patientList")->clearSelection();
    Click(dlg, "selectButton");
    EXPECT_NE(dlg.result(), QDialog::Accepted);
  }
  // Has to be set before the dialog is constructed, since the list is filled for the session's
  // physician.
  session_.Patient().physicianId = "4";  // a physician without patients
  CSelectPatientDlg dlg(Context(), false);
  Click(dlg, "selectButton");
  EXPECT_NE(dlg.result(), QDialog::Accepted);
  // The prompter gathers the texts of both dialogs in order: the first had rows but no selection,
  // the second had no rows.
  EXPECT_EQ(prompter_.Texts(), (std::vector<std::string>{"Please Select a Patient", "No Patient's in the List"}));
  EXPECT_EQ(session_.Patient().regno, "9");
}

TEST_F(SelectPatientDlgTest, PackageModeClosesOnEnterWithoutChangingThePatient) {
  CSelectPatientDlg dlg(Context(), true);
  EXPECT_EQ(dlg.windowTitle(), "Select Patient for Bundora");
  EXPECT_EQ(dlg.findChild<QPushButton*>("selectButton"), nullptr);
  EXPECT_TRUE(Child<QPushButton>(dlg, "packButton")->isEnabled());
  Select(dlg, 1);
  // The key goes to the list itself here, where the earlier test sent it to a search field.
  Key(Child<QTreeView>(dlg, "patientList"), Qt::Key_Return);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // The dialog is accepted, yet the session keeps patient 9, no case is opened and no previous
  // patient is noted: in this mode the choice is left to the caller.
  EXPECT_EQ(session_.Patient().regno, "9");
  EXPECT_FALSE(session_.Case().PatientOpen());
  EXPECT_TRUE(previousAdded_.empty());
}
