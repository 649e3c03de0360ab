/*
 * Checks how the symptom options dialog orders the case: by radio button, by dragging, and when
 * opened from the recorded symptoms dialog. The tests compare the list shown with the case itself,
 * because a radio button changes only the list until Save, while a drag followed by a new current
 * row writes to the case at once.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>

#include "controls/ReorderListBox.h"
#include "suite/patients/ui/CRecSymptomOptionsDlg.h"
#include "suite/patients/ui/CRecordedSymptomsDlg.h"
#include "suite/patients/ui/tests/SymptomDialogFixture.h"

using namespace suite;
using namespace symptomtest;

namespace {

// `held` is the set of buttons down after the event, so a release passes NoButton while a drag
// move still passes LeftButton.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

controls::CReorderListBox& List(QDialog& d) { return *d.findChild<controls::CReorderListBox*>("symptomList"); }

}  // namespace

class SymptomOptionsDlgTest : public SymptomDialogTest {
 protected:
  void SetUp() override {
    Record({Symptom("S1", 'M', 3, 2), Symptom("S2", 'G', 0, kNoMiasm), Symptom("S3", 'F', 26, 0),
            Symptom("S4", 'F', 0, 2)});
  }
};

TEST_F(SymptomOptionsDlgTest, EvaluationOrderSavedBecomesTheCaseOrder) {
  CRecSymptomOptionsDlg dlg(context);
  EXPECT_EQ(Lines(List(dlg)), (QStringList{"1. S1", "2. S2", "3. S3", "4. S4"}));
  // Miasms 0, 2, 2 and none give S3, S1, S4, S2. The number before each text stays the symptom's
  // place in the case, not its row.
  dlg.findChild<QRadioButton*>("miasmOrder")->click();
  EXPECT_EQ(Lines(List(dlg)), (QStringList{"3. S3", "1. S1", "4. S4", "2. S2"}));
  dlg.findChild<QRadioButton*>("evaluationOrder")->click();
  // Types 0, 0, 3 and 26 give S2, S4, S1, S3. S2 precedes S4 although the miasm order had them the
  // other way round, so the order last shown does not settle the tie.
  EXPECT_EQ(Lines(List(dlg)), (QStringList{"2. S2", "4. S4", "1. S1", "3. S3"}));
  EXPECT_EQ(CaseTexts(Case()), (std::vector<std::string>{"S1", "S2", "S3", "S4"}));  // shown, not written

  Click(dlg, "saveButton");
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(CaseTexts(Case()), (std::vector<std::string>{"S2", "S4", "S1", "S3"}));
  // The case keeps the texts in a second list, which has to be reordered together with the
  // symptoms.
  EXPECT_EQ(Case().symptomTexts, (std::vector<std::string>{"S2", "S4", "S1", "S3"}));
}

TEST_F(SymptomOptionsDlgTest, ADragThenAClickWritesAtOnceAndCancelKeepsIt) {
  CRecSymptomOptionsDlg dlg(context);
  dlg.resize(900, 600);
  dlg.show();
  // Lets the layout finish, since the mouse positions below come from the rows' rectangles.
  QApplication::processEvents();
  controls::CReorderListBox& list = List(dlg);
  QWidget* vp = list.viewport();
  auto centre = [&list](int row) { return list.visualItemRect(list.item(row)).center(); };
  // Ten pixels under the last row, so that the drop puts the row at the end.
  const QPoint below(20, list.visualItemRect(list.item(3)).bottom() + 10);
  SendMouse(vp, QEvent::MouseButtonPress, centre(0), Qt::LeftButton);
  SendMouse(vp, QEvent::MouseMove, below, Qt::LeftButton);
  SendMouse(vp, QEvent::MouseButtonRelease, below, Qt::NoButton);
  ASSERT_EQ(list.item(3)->text(), "1. S1");
  // The change of current row is what writes the dragged order to the case.
  list.setCurrentRow(1);
  EXPECT_EQ(CaseTexts(Case()), (std::vector<std::string>{"S2", "S3", "S4", "S1"}));
  EXPECT_EQ(Case().remedyCounts.size(), 4u);

  Click(dlg, "cancelButton");
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  // Cancel has nothing to take back, as the order was written before it was clicked.
  EXPECT_EQ(CaseTexts(Case()), (std::vector<std::string>{"S2", "S3", "S4", "S1"}));
}

TEST_F(SymptomOptionsDlgTest, AnOddTypeAndMiasmSurviveEveryOrder) {
  // Type 40 and miasm 9 lie outside the values the other symptoms use. An order built by gathering
  // known values alone would leave this symptom out, and Save would then lose it from the case.
  Record({Symptom("odd", 'F', 40, 9)});
  CRecSymptomOptionsDlg dlg(context);
  for (const char* order : {"evaluationOrder", "miasmOrder", "normalOrder"}) {
    dlg.findChild<QRadioButton*>(order)->click();
    EXPECT_EQ(List(dlg).count(), 5) << order;
    EXPECT_TRUE(Lines(List(dlg)).contains("5. odd")) << order;
  }
  dlg.findChild<QRadioButton*>("miasmOrder")->click();
  Click(dlg, "saveButton");
  EXPECT_EQ(CaseTexts(Case()), (std::vector<std::string>{"S3", "S1", "S4", "S2", "odd"}));
}

TEST_F(SymptomOptionsDlgTest, TheListRefillsAfterMoreOptions) {
  // Queued before the click, because the click runs the options dialog modally and this function
  // plays its user.
  runner.Queue([](QDialog& d) {
    d.findChild<QRadioButton*>("evaluationOrder")->click();
    d.findChild<QPushButton*>("saveButton")->click();
    return d.result();
  });
  CRecordedSymptomsDlg list(context, 3);
  Click(list, "moreOptionsButton");
  // This list numbers its rows afresh from 1 after the refill.
  EXPECT_EQ(Lines(*list.findChild<QListWidget*>("symptomList")),
            (QStringList{"1. [MV] S2", "2. [MV] S4", "3. [MV] S1", "4. [MV] S3"}));
  EXPECT_EQ(list.findChild<QListWidget*>("symptomList")->currentRow(), 0);
}
