#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>

#include "platform/gui/MdiChildFrame.h"

#include "platform/gui/MdiWindows.h"

using namespace platform;

TEST(MdiWindows, CascadeKeepsEveryWindowLargeAndEveryTitleBarInSight) {
  const QRect area(0, 0, 1200, 900);
  // One window fills the area; a few are as large as the offsets allow.
  EXPECT_EQ(CascadeRects(area, 1, 30), (std::vector<QRect>{area}));
  const std::vector<QRect> three = CascadeRects(area, 3, 30);
  EXPECT_EQ(three, (std::vector<QRect>{QRect(0, 0, 1140, 840), QRect(30, 30, 1140, 840), QRect(60, 60, 1140, 840)}));
  // Many: never below two thirds of the area, and the cascade starts again at the top-left.
  const std::vector<QRect> many = CascadeRects(area, 25, 30);
  ASSERT_EQ(many.size(), 25u);
  for (const QRect& r : many) {
    EXPECT_GE(r.height(), area.height() * 2 / 3);
    EXPECT_GE(r.width(), area.width() * 2 / 3);
    EXPECT_TRUE(area.contains(r)) << r.x() << "," << r.y();
  }
  EXPECT_EQ(many[11].topLeft(), QPoint(0, 0));  // 900 / 3 / 30 = 10 offsets, then again
  EXPECT_TRUE(CascadeRects(area, 0, 30).empty());
}

TEST(MdiWindows, TileFillsTheAreaWithCellsNoSmallerThanTheMinimum) {
  const QRect area(0, 0, 1200, 900);
  struct Case {
    int count;
    QSize minimum;
    std::vector<QRect> cells;
  };
  const Case cases[] = {
      {1, {400, 300}, {area}},
      {2, {400, 300}, {QRect(0, 0, 600, 900), QRect(600, 0, 600, 900)}},
      // Three: two above, the third alone across the bottom.
      {3, {400, 300}, {QRect(0, 0, 600, 450), QRect(600, 0, 600, 450), QRect(0, 450, 1200, 450)}},
      // Views that need 700 px across: one column, rows as high as they may be.
      {2, {700, 300}, {QRect(0, 0, 1200, 450), QRect(0, 450, 1200, 450)}},
      // Views that need 200 x 500: one row of four rather than two rows too low.
      {4,
       {200, 500},
       {QRect(0, 0, 300, 900), QRect(300, 0, 300, 900), QRect(600, 0, 300, 900), QRect(900, 0, 300, 900)}},
      // Views that need 500 x 500: no room for three such cells.
      {3, {500, 500}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TileRects(area, c.count, c.minimum), c.cells) << c.count;
}

TEST(MdiWindows, TileTilesAndTheViewsThatDoNotFitScrollToTheirControls) {
  // Views placed by hand need the box of their controls: two fit side by side in 1200 px, three do not, and
  // still tile.
  QMdiArea area;
  area.resize(1200, 700);
  area.show();
  std::vector<MdiChildFrame*> windows;
  for (int i = 0; i < 3; ++i) {
    auto* view = new QWidget;
    (new QWidget(view))->setGeometry(500, 560, 80, 30);  // a button at the bottom right of the form
    windows.push_back(new MdiChildFrame(std::make_unique<MdiDocument>()));
    windows.back()->SetView(view);
    area.addSubWindow(windows.back());
    windows.back()->show();
  }
  const QRect viewport(QPoint(0, 0), area.viewport()->size());
  const auto tiled = [&] {
    QRect all;
    for (std::size_t i = 0; i < windows.size(); ++i) {
      all = all.united(windows[i]->geometry());
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(windows[i]->geometry().intersects(windows[j]->geometry()));
    }
    return all == viewport;
  };
  const auto reachable = [](MdiChildFrame& w) {
    auto* scroller = qobject_cast<QAbstractScrollArea*>(w.widget());
    const QWidget& view = *w.View();
    // The view holds its control, and the scroll bars reach the parts of the view the window does not show.
    return view.rect().contains(view.childrenRect()) &&
           scroller->horizontalScrollBar()->maximum() == view.width() - scroller->viewport()->width() &&
           scroller->verticalScrollBar()->maximum() == view.height() - scroller->viewport()->height();
  };
  TileWindows(area);
  QApplication::processEvents();
  EXPECT_TRUE(tiled());
  for (MdiChildFrame* w : windows) {
    EXPECT_TRUE(reachable(*w)) << w->geometry().width() << "x" << w->geometry().height();
    auto* scroller = static_cast<QAbstractScrollArea*>(w->widget());
    EXPECT_GT(scroller->horizontalScrollBar()->maximum() + scroller->verticalScrollBar()->maximum(), 0);
  }
  delete windows[2];
  windows.pop_back();
  TileWindows(area);
  QApplication::processEvents();
  EXPECT_TRUE(tiled());
  for (MdiChildFrame* w : windows) {
    EXPECT_TRUE(reachable(*w));
    EXPECT_EQ(w->View()->size(), static_cast<QAbstractScrollArea*>(w->widget())->viewport()->size());  // no scrolling
  }
}

TEST(MdiWindows, WindowListNamesTheOpenWindowsAndChecksTheActiveOne) {
  QMdiArea area;
  area.resize(800, 600);
  std::vector<QMdiSubWindow*> windows;
  for (const char* title : {"MIND.new", "Mervale & Grisen"}) {
    auto* w = area.addSubWindow(new QWidget);
    w->setWindowTitle(title);
    w->show();
    windows.push_back(w);
  }
  area.setActiveSubWindow(windows[0]);
  QMenu menu;
  menu.addAction("Ca&scade");
  menu.addAction("&Tile");
  auto texts = [&menu] {
    std::vector<std::pair<QString, bool>> out;
    for (QAction* a : menu.actions()) out.emplace_back(a->isSeparator() ? "-" : a->text(), a->isChecked());
    return out;
  };
  FillWindowList(menu, 2, area);
  FillWindowList(menu, 2, area);  // made afresh, not added again
  using Entries = std::vector<std::pair<QString, bool>>;
  EXPECT_EQ(texts(), (Entries{{"Ca&scade", false},
                              {"&Tile", false},
                              {"-", false},
                              {"&1 MIND.new", true},
                              {"&2 Mervale && Grisen", false}}));

  // Choosing an entry activates its window.
  menu.actions()[4]->trigger();
  EXPECT_EQ(area.activeSubWindow(), windows[1]);
  FillWindowList(menu, 2, area);
  EXPECT_FALSE(menu.actions()[3]->isChecked());
  EXPECT_TRUE(menu.actions()[4]->isChecked());

  // No window, no list.
  for (QMdiSubWindow* w : windows) delete w;
  FillWindowList(menu, 2, area);
  EXPECT_EQ(menu.actions().size(), 2);
}
