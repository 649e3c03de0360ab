#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTextCursor>

#include "controls/FormatRichEdit.h"
#include "controls/Magnifier.h"
#include "controls/MultiColumnCombo.h"
#include "controls/PropMagn.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/RightClick.h"

using namespace controls;

namespace {

void Select(QTextEdit& edit, int from, int to) {
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
}

QTextCharFormat FormatAt(QTextEdit& edit, int pos) {
  QTextCursor cursor(edit.document());
  cursor.setPosition(pos + 1);
  return cursor.charFormat();
}

class KeyRecorder : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

// A view with four coloured quarters, for the magnifier to look at.
class Quarters : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int w = width() / 2, h = height() / 2;
    p.fillRect(0, 0, w, h, Qt::red);
    p.fillRect(w, 0, w, h, Qt::green);
    p.fillRect(0, h, w, h, Qt::blue);
    p.fillRect(w, h, w, h, Qt::yellow);
  }
};

}  // namespace

TEST(FormatRichEdit, TogglesInvertAgreedEffectsAndSetMixedOnes) {
  CFormatRichEdit edit;
  edit.setPlainText("Bryonia alba");
  Select(edit, 0, 3);
  edit.ToggleBold();
  EXPECT_TRUE(FormatAt(edit, 0).fontWeight() >= QFont::Bold);
  Select(edit, 0, 7);  // partly bold: all of it becomes bold
  edit.ToggleBold();
  for (int i = 0; i < 7; ++i) EXPECT_GE(FormatAt(edit, i).fontWeight(), QFont::Bold) << i;
  edit.ToggleBold();  // all bold: bold goes
  for (int i = 0; i < 7; ++i) EXPECT_LT(FormatAt(edit, i).fontWeight(), QFont::Bold) << i;
  EXPECT_LT(FormatAt(edit, 9).fontWeight(), QFont::Bold);

  edit.ToggleItalic();
  edit.ToggleUnderline();
  EXPECT_TRUE(FormatAt(edit, 2).fontItalic());
  EXPECT_TRUE(FormatAt(edit, 2).fontUnderline());
  EXPECT_FALSE(FormatAt(edit, 9).fontItalic());

  // A whole line with its line end: the next line's text does not take part in the decision.
  edit.setPlainText("Bryonia\nalba");
  Select(edit, 0, 8);
  edit.ToggleBold();
  edit.ToggleBold();
  EXPECT_LT(FormatAt(edit, 0).fontWeight(), QFont::Bold);
  EXPECT_LT(FormatAt(edit, 8).fontWeight(), QFont::Bold);
}

TEST(FormatRichEdit, SizeColourAndFace) {
  CFormatRichEdit edit;
  edit.setPlainText("Bryonia alba");
  Select(edit, 8, 12);
  edit.SetSelPointSize(12);
  edit.SetSelColor(QColor(128, 0, 0));
  edit.SetSelFaceName(QString(40, 'F'));
  const QTextCharFormat f = FormatAt(edit, 9);
  EXPECT_EQ(f.fontPointSize() * 20, 240);
  EXPECT_EQ(f.foreground().color(), QColor(128, 0, 0));
  EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QString(31, 'F')});
  EXPECT_FALSE(FormatAt(edit, 2).foreground().style() != Qt::NoBrush);  // the rest keeps the automatic colour
}

TEST(FormatRichEdit, KeyForwardingGivesEveryKeyToTheParent) {
  KeyRecorder view;
  CKeyForwardRichEdit edit(&view);
  edit.setPlainText("line one\nline two");
  QTest::keyClick(&edit, Qt::Key_Down);
  QTest::keyClick(&edit, Qt::Key_PageDown);
  QTest::keyClick(&edit, Qt::Key_A);
  EXPECT_EQ(edit.textCursor().position(), 0);
  EXPECT_EQ(edit.toPlainText(), "line one\nline two");
  EXPECT_EQ(view.keys, (std::vector<int>{Qt::Key_Down, Qt::Key_PageDown, Qt::Key_A}));
}

TEST(MultiColumnCombo, EditPartShowsOneColumnAndGivesBackTheOther) {
  CMultiColumnCombo combo;
  combo.setEditable(true);
  combo.resize(120, 24);
  combo.Init(2, 1, 0);
  EXPECT_EQ(combo.ColumnWidth(0), 116);
  EXPECT_EQ(combo.DroppedWidth(), 6 + 2 * 117);
  combo.SetColumnWidths({300, 0});
  EXPECT_EQ(combo.DroppedWidth(), 307);
  combo.AddRow({"Yarlow", "yarl"});
  combo.AddRow({"Ostley Lectures", "ostl"});

  combo.SetEditText("ostl");
  EXPECT_EQ(combo.lineEdit()->text(), "Ostley Lectures");
  EXPECT_EQ(combo.EditText(), "ostl");
  combo.lineEdit()->setText("YARLOW");  // compared ignoring case
  EXPECT_EQ(combo.EditText(), "yarl");
  combo.SetEditText("Ostl");  // column A is compared exactly
  EXPECT_EQ(combo.lineEdit()->text(), "");
  combo.lineEdit()->setText("Quillan");
  EXPECT_FALSE(combo.EditTextMatches());
  EXPECT_EQ(combo.EditText(), "Quillan");

  // A key column beyond the column count matches nothing rather than reading past the columns.
  combo.Init(2, 5, 0);
  combo.AddRow({"Yarlow", "yarl"});
  combo.SetEditText("yarl");
  EXPECT_EQ(combo.lineEdit()->text(), "");
  EXPECT_EQ(combo.EditText(), "");
}

TEST(Magnifier, RoundLensEnlargesAndKeepsTheCornersUnenlarged) {
  Quarters view;
  view.resize(400, 400);
  CMagnifierWnd glass(&view, 300);
  EXPECT_EQ(glass.LensSize(), 300);
  glass.SetLens(CMagnifierWnd::kRound, 100, 20);
  glass.show();
  view.show();
  QTest::mousePress(&glass, Qt::LeftButton, Qt::NoModifier, QPoint(190, 190));
  ASSERT_TRUE(glass.Dragging());
  EXPECT_EQ(glass.LensPos(), QPoint(140, 140));
  EXPECT_EQ(glass.Lens().geometry(), QRect(140, 140, 100, 100));
  const QImage image = glass.Lens().grab().toImage();
  // The lens's pixel at a point in its own units (a scaled screen has several pixels per unit).
  auto lens = [&image](int x, int y) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(x * ratio), int(y * ratio));
  };
  // Source square of side 50 centred on (190, 190): red and green above, blue and yellow below, each
  // enlarged twice: the view's border at x = 200 lies at lens x = 50 + 2 * 10 = 70.
  EXPECT_EQ(lens(60, 30), QColor(Qt::red));
  EXPECT_EQ(lens(80, 30), QColor(Qt::green));
  EXPECT_EQ(lens(60, 75), QColor(Qt::blue));
  // The corner is the view itself at the lens's place: (143, 143) is red, (238, 238) yellow.
  EXPECT_EQ(lens(3, 3), QColor(Qt::red));
  EXPECT_EQ(lens(98, 98), QColor(Qt::yellow));
  QTest::mouseRelease(&glass, Qt::LeftButton, Qt::NoModifier, QPoint(190, 190));
  EXPECT_FALSE(glass.Dragging());
  EXPECT_FALSE(glass.Lens().isVisible());
}

TEST(Magnifier, LensStaysWholeInsideTheViewAndEnlargesWhatIsUnderThePointer) {
  const struct {
    QPoint pointer;
    QPoint lens;
  } cases[] = {{{200, 200}, {150, 150}},
               {{150, 10}, {100, 0}},
               {{5, 5}, {0, 0}},
               {{395, 398}, {300, 300}},
               {{10, 200}, {0, 150}}};
  for (const auto& c : cases) EXPECT_EQ(LensWindowPos(c.pointer, 100, QSize(400, 400)), c.lens) << c.pointer.x();
  EXPECT_EQ(LensWindowPos({30, 30}, 100, QSize(60, 60)), QPoint(0, 0));  // a view smaller than the lens

  // A white view with a black spot near its top edge, under the pointer.
  QWidget view;
  view.setAutoFillBackground(true);
  QPalette white = view.palette();
  white.setColor(QPalette::Window, Qt::white);
  view.setPalette(white);
  auto* spot = new QWidget(&view);
  spot->setGeometry(146, 6, 8, 8);
  spot->setAutoFillBackground(true);
  QPalette black = spot->palette();
  black.setColor(QPalette::Window, Qt::black);
  spot->setPalette(black);
  view.resize(400, 400);
  CMagnifierWnd glass(&view);
  glass.SetLens(CMagnifierWnd::kRectangular, 100, 20);
  glass.show();
  view.show();
  QTest::mousePress(&glass, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
  EXPECT_EQ(glass.Lens().geometry(), QRect(100, 0, 100, 100));
  EXPECT_EQ(glass.SourcePos(), QPoint(100, -40));
  const QImage image = glass.Lens().grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  auto lens = [&](int x, int y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
  EXPECT_EQ(lens(50, 0), QColor(Qt::black));   // the outline along the top shows
  EXPECT_EQ(lens(50, 50), QColor(Qt::black));  // the spot, enlarged, in the middle of the lens
  EXPECT_EQ(lens(50, 80), QColor(Qt::white));
  QTest::mouseRelease(&glass, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
}

// The right button on the glass is the glass's own: the view below shows no menu after the properties.
TEST(Magnifier, TheRightButtonOpensThePropertiesAndNoMenuOfTheViewBelow) {
  QWidget view;
  view.resize(200, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  CMagnifierWnd glass(&view);
  glass.show();
  platform::ScriptedModalRunner runner;
  runner.Queue([](QDialog& d) {
    d.reject();
    return d.result();
  });
  EXPECT_EQ(platform::testing::RightClickMenusBehind(&glass, QPoint(10, 10)), 0);
  EXPECT_EQ(runner.Runs(), 1);
}

TEST(Magnifier, PropertiesChangeTheLensOnlyWhenConfirmed) {
  QWidget view;
  view.resize(200, 200);
  CMagnifierWnd glass(&view);
  platform::ScriptedModalRunner runner;
  runner.Queue([](QDialog& d) {
    auto& sheet = static_cast<CPropMagn&>(d);
    EXPECT_EQ(d.windowTitle(), "Magnifying Glass Properties");
    EXPECT_EQ(sheet.SizePage().Value(), 0);  // 500 is not offered: the first size is chosen
    EXPECT_EQ(sheet.ZoomPage().Value(), 1);
    sheet.SizePage().SetValue(3);
    sheet.ZoomPage().SetValue(3);
    sheet.ShapePage().SetValue(1);
    d.accept();
    return d.result();
  });
  QTest::mousePress(&glass, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  QTest::mousePress(&glass, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));  // cancelled
  EXPECT_EQ(runner.Runs(), 2);
  EXPECT_EQ(glass.LensSize(), 180);
  EXPECT_EQ(glass.ZoomCode(), 30);
  EXPECT_EQ(glass.LensShape(), CMagnifierWnd::kRound);
}
