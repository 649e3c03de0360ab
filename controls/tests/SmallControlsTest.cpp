/*
 * Drives small widgets with synthetic input and checks what can be observed from outside: dialog
 * answers, focus, row order, button cells, painted pixels, edited text and scroll positions.
 * Dialogs are answered by handlers that must be queued on the scripted modal runner before the
 * dialog opens. List drags go straight to the viewport as mouse events. In the scroll bar case a
 * user action is just a request until a connected owner moves the bar.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "controls/CustomListBox.h"
#include "controls/FileExistsDlg.h"
#include "controls/MaskEdit.h"
#include "controls/MyScroll.h"
#include "controls/ReorderListBox.h"
#include "controls/TabCycleEdit.h"
#include "controls/WrapToolBar.h"
#include "platform/gui/ModalRunner.h"

using namespace controls;

namespace {

// The returned handler keeps the pointer, not a copy of the text, so the name must outlive the
// queued handler; the callers pass string literals.
platform::ModalHandler Press(const char* button) {
  return [button](QDialog& d) {
    d.findChild<QPushButton*>(button)->click();
    return d.result();
  };
}

// Left is the changed button in each event, while held is the state after it, hence NoButton for a
// release. sendEvent delivers before it returns, so the result can be checked at once.
void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

}  // namespace

TEST(FileExistsDlg, AnswersReplaceAppendAndCancel) {
  platform::ScriptedModalRunner runner;
  runner.Queue([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Message");
    return Press("replace")(d);
  });
  runner.Queue(Press("append"));
  runner.Queue(Press("cancel"));
  runner.Queue([](QDialog& d) {
    d.close();  // the close box
    return d.result();
  });
  // The four calls use up the queued handlers in order; the last shows that closing the window
  // counts as Cancel.
  EXPECT_EQ(CFileExistsDlg::Ask(nullptr), CFileExistsDlg::kReplace);
  EXPECT_EQ(CFileExistsDlg::Ask(nullptr), CFileExistsDlg::kAppend);
  EXPECT_EQ(CFileExistsDlg::Ask(nullptr), CFileExistsDlg::kCancel);
  EXPECT_EQ(CFileExistsDlg::Ask(nullptr), CFileExistsDlg::kCancel);
  EXPECT_EQ(CFileExistsDlg::kAppend, 1007);
}

TEST(TabCycleEdit, TabMovesRoundTheThreeSearchFields) {
  QWidget owner;
  CTabCycleEdit second(&owner), third(&owner), fourth(&owner);
  // Follows fourth in Qt's default tab order, so ordinary Tab handling would focus it instead of
  // going round to second.
  QLineEdit other(&owner);
  SetControlId(&second, 9906);
  SetControlId(&third, 9907);
  SetControlId(&fourth, 9908);
  owner.show();
  owner.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
  fourth.setFocus();
  QTest::keyClick(&fourth, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &second);
  // Shift does not reverse the direction: 9906 goes on to 9907, not back to 9908.
  QTest::keyClick(&second, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), &third);
  QTest::keyClicks(&third, "cold");
  EXPECT_EQ(third.text(), "cold");
}

TEST(ReorderListBox, DraggingSetsTheMovedFlagEvenWithoutAMove) {
  CReorderListBox list;
  list.addItems({"Anxiety", "Fear", "Grief"});
  list.resize(200, 150);
  list.show();
  QWidget* vp = list.viewport();
  // Looked up afresh at each call, so after a move centre(0) is the place of whichever item is
  // then in row 0.
  auto centre = [&list](int row) { return list.visualItemRect(list.item(row)).center(); };

  // Fear dropped on its own place: nothing moves, but the flag is set.
  SendMouse(vp, QEvent::MouseButtonPress, centre(1), Qt::LeftButton);
  SendMouse(vp, QEvent::MouseMove, centre(1) + QPoint(30, 0), Qt::LeftButton);
  SendMouse(vp, QEvent::MouseButtonRelease, centre(1) + QPoint(30, 0), Qt::NoButton);
  EXPECT_TRUE(list.Moved());
  EXPECT_EQ(list.item(1)->text(), "Fear");

  list.ResetMoved();
  const QPoint below(20, list.visualItemRect(list.item(2)).bottom() + 10);
  SendMouse(vp, QEvent::MouseButtonPress, centre(0), Qt::LeftButton);
  SendMouse(vp, QEvent::MouseMove, below, Qt::LeftButton);
  SendMouse(vp, QEvent::MouseButtonRelease, below, Qt::NoButton);
  EXPECT_TRUE(list.Moved());
  EXPECT_EQ(list.item(0)->text(), "Fear");
  EXPECT_EQ(list.item(2)->text(), "Anxiety");
  EXPECT_EQ(list.currentRow(), 2);

  // Let go outside the list: the drag is abandoned and nothing moves.
  const QPoint outside(list.viewport()->width() + 40, centre(0).y());
  SendMouse(vp, QEvent::MouseButtonPress, centre(0), Qt::LeftButton);
  SendMouse(vp, QEvent::MouseMove, outside, Qt::LeftButton);
  SendMouse(vp, QEvent::MouseButtonRelease, outside, Qt::NoButton);
  EXPECT_EQ(list.item(0)->text(), "Fear");
  EXPECT_EQ(list.item(2)->text(), "Anxiety");
}

TEST(WrapToolBar, EighteenOfTwentyButtonsInTheFirstRow) {
  CWrapToolBar bar("Methods");
  for (int i = 0; i < 20; ++i) bar.AddButton(new QAction(QString::number(i), &bar));
  EXPECT_EQ(bar.WrapCount(), 2);
  // A cell is (index modulo wrap count, index divided by it): with 2 to a row index 2 is (0, 1),
  // with 18 index 19 is (1, 1).
  EXPECT_EQ(bar.Cell(2), QPoint(0, 1));
  bar.SetWrapCount(18);
  EXPECT_EQ(bar.Cell(17), QPoint(17, 0));
  EXPECT_EQ(bar.Cell(18), QPoint(0, 1));
  EXPECT_EQ(bar.Cell(19), QPoint(1, 1));

  // Wrapped to a width: as many 32-pixel slots as fit between the 5-pixel borders, all where they fit.
  bar.SetButtonSize(QSize(32, 31), QSize(25, 24));
  // The count is (width - 10) / 32 rounded down, kept between 1 and the 20 buttons: 650 gives 640
  // / 32 = 20, 649 gives 19, 400 gives 12, 1024 gives 31 cut to 20, and 20 gives 0 raised to 1.
  for (auto [width, perRow] : {std::pair{1024, 20}, {650, 20}, {649, 19}, {400, 12}, {20, 1}}) {
    bar.WrapToWidth(width);
    EXPECT_EQ(bar.WrapCount(), perRow) << width;
    EXPECT_EQ(bar.Cell(perRow - 1), QPoint(perRow - 1, 0)) << width;
    if (perRow < 20) {
      EXPECT_EQ(bar.Cell(perRow), QPoint(0, 1)) << width;
    }
  }
}

TEST(CustomListBox, SelectedItemIsInvertedAndTheOwnerDrawsTheText) {
  CCustomListBox list;
  list.resize(160, 100);
  EXPECT_EQ(list.AddItem("covered", 2), 0);
  // Returns 0 again although this item lands in row 1, so the result is no row index.
  EXPECT_EQ(list.AddItem("not covered"), 0);
  EXPECT_EQ(list.item(0)->data(CCustomListBox::kStyleRole).toInt(), 2);
  std::vector<int> drawn;
  QObject::connect(&list, &CCustomListBox::ownerDrawItem,
                   [&drawn](QPainter*, const QRect&, int row) { drawn.push_back(row); });
  // Grabbing the viewport paints it, which also emits ownerDrawItem; the connected handler draws
  // no text, so the point sampled near the right edge shows background alone.
  auto pixel = [&list](int row) {
    const QRect r = list.visualItemRect(list.item(row));
    return list.viewport()->grab().toImage().pixelColor(r.right() - 3, r.center().y());
  };
  list.setCurrentRow(1);
  const QColor base = list.palette().color(QPalette::Base);
  const QColor inverted(255 - base.red(), 255 - base.green(), 255 - base.blue());
  EXPECT_EQ(pixel(1), inverted);
  EXPECT_EQ(pixel(0), base);
  list.setCurrentRow(0);  // the inversion moves with the selection
  EXPECT_EQ(pixel(0), inverted);
  EXPECT_EQ(pixel(1), base);
  EXPECT_FALSE(drawn.empty());
}

TEST(MaskEdit, TypedKeysFollowTheMask) {
  CMaskEdit edit;
  edit.setMaxLength(5);
  edit.SetMask("00/00", "__/__", "0123456789");
  edit.setText("00/00");
  edit.setCursorPosition(0);
  QTest::keyClicks(&edit, "12");
  // Not among the allowed digits, so it is refused and the 3 typed next still lands right after
  // the slash.
  QTest::keyClick(&edit, Qt::Key_X);
  QTest::keyClicks(&edit, "34");
  EXPECT_EQ(edit.text(), "12/34");
  EXPECT_EQ(edit.cursorPosition(), 5);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_Home);
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClick(&edit, Qt::Key_5);
  // Backspace left the 4 standing and Delete closed no gap; the 5 overtyped the first character.
  EXPECT_EQ(edit.text(), "52/34");
  EXPECT_EQ(edit.Beeps(), 1);

  CMaskEdit plain;
  plain.SetMask("");
  QTest::keyClicks(&plain, "ab");
  QTest::keyClick(&plain, Qt::Key_Backspace);
  EXPECT_EQ(plain.text(), "a");
}

TEST(MyScroll, TheWindowMirrorsThePositionAndMovesOnlyOnTheOwnersAnswer) {
  CMyScroll bar(Qt::Vertical);
  bar.SetScrollRange(0, 50);
  bar.SetPage(10);
  bar.SetPos(45);
  EXPECT_EQ(bar.value(), 45);
  // 45 + 10 would be 55, so the step stops at the range end.
  bar.PageDown();
  EXPECT_EQ(bar.Pos(), 50);
  EXPECT_EQ(bar.value(), 50);
  bar.SetPos(70);  // kept, though the window shows its end
  EXPECT_EQ(bar.Pos(), 70);
  EXPECT_EQ(bar.value(), 50);

  bar.SetPos(20);
  QSignalSpy requests(&bar, &CMyScroll::scrollRequested);
  bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
  ASSERT_EQ(requests.count(), 1);
  EXPECT_EQ(requests[0][0].toInt(), int(QAbstractSlider::SliderSingleStepAdd));
  EXPECT_EQ(bar.value(), 20);  // nobody answered
  QObject::connect(&bar, &CMyScroll::scrollRequested, &bar, [&bar](int action) {
    if (action == QAbstractSlider::SliderPageStepAdd) bar.PageDown();
  });
  // Now the request is answered: 20 + 10 = 30.
  bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(bar.Pos(), 30);
  EXPECT_EQ(bar.value(), 30);

  bar.setMaximum(35);  // a range set through the bar itself also bounds the steps
  bar.PageDown();
  // 30 + 10 would be 40, beyond the new maximum.
  EXPECT_EQ(bar.Pos(), 35);
}
