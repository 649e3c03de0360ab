#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

#include "controls/ListCtrlEx.h"
#include "controls/TitleTip.h"
#include "platform/gui/ColumnFit.h"
#include "platform/gui/testmain/TextFit.h"

using namespace controls;

namespace {

struct ListFixture : ::testing::Test {
  void SetUp() override {
    list.resize(320, 140);
    list.setColumnCount(2);
    list.setHeaderLabels({"Repertory", "Chapters"});
    list.setColumnWidth(0, 90);
    list.setColumnWidth(1, 60);
    for (const char* name : {"Haverell Complete Repertory of the Mind", "Mervale", "Orlin"})
      new QTreeWidgetItem(&list, QStringList{name, "12"});
  }
  QPoint RowPoint(int row, int x) const {
    const QRect r = list.visualRect(list.model()->index(row, 0));
    return QPoint(x, r.center().y());
  }
  QColor PixelAt(QPoint viewportPoint) { return list.viewport()->grab().toImage().pixelColor(viewportPoint); }
  CListCtrlEx list;
};

}  // namespace

TEST_F(ListFixture, SelectedRowIsFilledToTheRightEdge) {
  list.setCurrentItem(list.topLevelItem(0));
  const int right = list.viewport()->width() - 2;
  ASSERT_LT(list.header()->length(), right);  // the columns end well before the right edge
  // Without the focus and without show-selection-always the selection is not shown.
  EXPECT_EQ(PixelAt(RowPoint(0, right)), CListCtrlEx::DefaultRowColor());
  list.SetShowSelAlways(true);
  EXPECT_EQ(PixelAt(RowPoint(0, right)), list.palette().color(QPalette::Highlight));
  EXPECT_EQ(PixelAt(RowPoint(1, right)), CListCtrlEx::DefaultRowColor());
  list.SetNormalRowColor(Qt::white);
  EXPECT_EQ(PixelAt(RowPoint(2, right)), QColor(Qt::white));
}

TEST_F(ListFixture, HeaderIsDrawnToTheRightEdgeLikeTheRows) {
  QHeaderView& header = *list.header();
  list.show();
  ASSERT_LT(header.length(), header.viewport()->width() - 20);
  const QImage image = header.viewport()->grab().toImage();
  const int y = header.height() / 2;
  // A spot of column 0 without text, and two spots beyond the last column: all drawn as header sections.
  const QColor section = image.pixelColor(header.sectionViewportPosition(0) + header.sectionSize(0) - 6, y);
  EXPECT_EQ(image.pixelColor(header.length() + 10, y), section);
  EXPECT_EQ(image.pixelColor(header.viewport()->width() - 6, y), section);
}

TEST_F(ListFixture, NestedRedrawPairsSwitchDrawingOnce) {
  list.SetRedrawNested(false);
  list.SetRedrawNested(false);
  EXPECT_FALSE(list.updatesEnabled());
  list.SetRedrawNested(true);
  EXPECT_FALSE(list.updatesEnabled());
  list.SetRedrawNested(true);
  EXPECT_TRUE(list.updatesEnabled());
  EXPECT_EQ(list.RedrawDepth(), 0);
}

TEST_F(ListFixture, ClicksAndKeysNotifyAndAltClickEditsTheLabel) {
  list.show();
  QSignalSpy notify(&list, &CListCtrlEx::listNotify);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(1, 20));
  EXPECT_EQ(notify.count(), 1);
  EXPECT_EQ(list.currentItem(), list.topLevelItem(1));
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(notify.count(), 2);
  EXPECT_EQ(list.currentItem(), list.topLevelItem(2));

  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::AltModifier, RowPoint(0, 20));
  EXPECT_EQ(notify.count(), 2);
  EXPECT_EQ(list.currentItem(), list.topLevelItem(2));  // the default click did not run
  QApplication::processEvents();
  auto* editor = list.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "Haverell Complete Repertory of the Mind");
}

TEST_F(ListFixture, TitleTipShowsCutFirstColumnTextAfterTenMoves) {
  list.show();
  list.activateWindow();
  list.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
  auto move = [this](QPoint p) {
    QMouseEvent event(QEvent::MouseMove, p, list.viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &event);
  };
  for (int i = 0; i < 11; ++i) move(RowPoint(1, 20));
  EXPECT_FALSE(list.TitleTip().isVisible());
  move(RowPoint(1, 20));  // "Mervale" fits
  EXPECT_FALSE(list.TitleTip().isVisible());
  move(RowPoint(0, 85));  // within 10 px of the column's right edge
  EXPECT_FALSE(list.TitleTip().isVisible());
  move(RowPoint(0, 20));
  EXPECT_TRUE(list.TitleTip().isVisible());
  EXPECT_EQ(list.TitleTip().Text(), "Haverell Complete Repertory of the Mind");
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_FALSE(list.TitleTip().isVisible());
}

// A column fitted to its texts shows each whole, as the list paints it (with two blanks a side and the row's
// icon); the gallery's text-fit walk measures the cells as they are painted.
TEST(ListCtrlExFit, FittedColumnsShowEveryTextWholeAndTheWalkMeasuresThePaintedCells) {
  QWidget window;
  window.resize(700, 200);
  CListCtrlEx list;
  list.setParent(&window);
  list.setGeometry(0, 0, 700, 200);
  list.setColumnCount(3);
  list.setHeaderLabels({"Remedy", "Topic", "Book"});
  QPixmap icon(16, 16);
  icon.fill(Qt::red);
  for (const QStringList& row : {QStringList{"Gelsemium sempervirens", "Introduction", "Haverell"},
                                 QStringList{"Rhus toxicodendron", "Regional Therapeutics", "Mervale"}}) {
    auto* item = new QTreeWidgetItem(&list, row);
    item->setIcon(0, QIcon(icon));
  }
  window.show();
  platform::FitColumnsToTexts(list, -1);
  EXPECT_EQ(platform::testing::UnfitControls(window), std::vector<std::string>{});

  // Each column's cells paint as they do in a column with room to spare: no text is cut short.
  for (int column = 0; column < 3; ++column) {
    const int left = list.header()->sectionViewportPosition(column), width = list.columnWidth(column);
    const QImage fitted = list.viewport()->grab(QRect(left, 0, width, list.viewport()->height())).toImage();
    list.setColumnWidth(column, width + 200);
    const QImage roomy = list.viewport()->grab(QRect(left, 0, width, list.viewport()->height())).toImage();
    list.setColumnWidth(column, width);
    EXPECT_EQ(fitted, roomy) << column;
  }

  // A column a pixel narrower than its painted text, while the list has room, is reported.
  list.setColumnWidth(1, list.columnWidth(1) - 1);
  const std::vector<std::string> unfit = platform::testing::UnfitControls(window);
  ASSERT_EQ(unfit.size(), 1u);
  EXPECT_NE(unfit.front().find("Regional Therapeutics"), std::string::npos) << unfit.front();
}

// A text's painted width has a fraction that the whole-pixel advance may round down; a column fitted to its
// texts still paints each of them whole, in whatever font its rows take.
TEST(ListCtrlExFit, TextsWhoseWidthRoundsDownArePaintedWhole) {
  const QStringList texts{"Rhus toxicodendron", "Regional Therapeutics", "Aconitum napellus", "Gelsemium sempervirens"};
  QFont font("Times New Roman");
  font.setPixelSize(16);
  const auto roundsDown = [&](const QString& t) {
    return QFontMetricsF(font).horizontalAdvance(t) > QFontMetrics(font).horizontalAdvance(t);
  };
  ASSERT_TRUE(std::any_of(texts.begin(), texts.end(), roundsDown)) << "no text here shows the rounding";

  QWidget window;
  window.resize(700, 200);
  CListCtrlEx list;
  list.setParent(&window);
  list.setGeometry(0, 0, 700, 200);
  list.setFont(font);
  list.setHeaderLabels({"Remedy", "Book"});
  for (const QString& text : texts) new QTreeWidgetItem(&list, QStringList{text, text});
  window.show();
  platform::FitColumnsToTexts(list, -1);
  // The check reads the texts back as the list paints them: none ends in an ellipsis.
  EXPECT_EQ(platform::testing::UnfitControls(window), std::vector<std::string>{});
}
