/*
 * Arranges the child windows of an MDI area and offers them for choice in a menu or dialog.
 * Cascading and tiling first collect the windows that take part, then compute rectangles in
 * functions that touch no window, and last apply them by index, so the rectangles must keep the
 * order of the windows. The menu list is rebuilt on each call from the area's current windows, and
 * both it and the dialog hold guarded pointers, since a window may close before it is chosen.
 */
#include "platform/gui/MdiWindows.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/gui/ColumnFit.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/ViewScroller.h"

namespace platform {

namespace {

// Marks the entries FillWindowList adds, so that its next call can tell them from the menu's own
// and delete them.
constexpr const char* kWindowListProperty = "mdiWindowList";
constexpr int kListedWindows = 9;  // "&1" .. "&9"

// The windows that take part in an arrangement: every one not minimised, in the order they were opened.
QList<QMdiSubWindow*> ArrangedWindows(QMdiArea& area) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* w : area.subWindowList(QMdiArea::CreationOrder))
    if (!w->isMinimized() && !w->isHidden()) windows.push_back(w);
  return windows;
}

// Gives the windows their places; a maximised window is restored first, or it would keep filling the area.
void Place(const QList<QMdiSubWindow*>& windows, const std::vector<QRect>& rects) {
  // Stops at the shorter list: with no rectangles, as TileRects gives for an empty viewport, the
  // windows stay as they are.
  for (qsizetype i = 0; i < windows.size() && std::size_t(i) < rects.size(); ++i) {
    QMdiSubWindow* w = windows[i];
    if (w->isMaximized()) w->showNormal();
    w->setGeometry(rects[std::size_t(i)]);
  }
}

// The least size of a window that shows its whole view without scrolling.
QSize NeededSize(const QMdiSubWindow& window) {
  const QWidget* view = window.widget();
  // The scroller may be smaller than what it shows, so the view inside it is measured.
  if (auto* scroller = qobject_cast<const ViewScroller*>(view)) view = scroller->View();
  if (!view) return window.minimumSizeHint();
  const QMargins frame = window.contentsMargins();
  const QSize extent = ViewExtent(*view);
  return window.minimumSizeHint().expandedTo(
      QSize(extent.width() + frame.left() + frame.right(), extent.height() + frame.top() + frame.bottom()));
}

void BringForward(QMdiArea& area, QMdiSubWindow* window) {
  // The pointer is null when the window closed after it was listed or no row was selected.
  if (!window) return;
  if (window->isMinimized()) window->showNormal();
  area.setActiveSubWindow(window);
}

}  // namespace

// For an area of 900x600, a step of 30 and 10 windows, maxOffsets is 600 / 3 / 30 = 6, so each
// window is 720x420. Windows 0 to 6 move from 0 to 180, and window 7 starts again at the top-left.
// A single window gets the whole area.
std::vector<QRect> CascadeRects(const QRect& area, int count, int step) {
  std::vector<QRect> rects;
  if (count <= 0) return rects;
  // A step of zero would divide by zero below.
  step = std::max(step, 1);
  const int maxOffsets = std::min(area.width(), area.height()) / 3 / step;
  const int offsets = std::min(count - 1, maxOffsets);
  const QSize size(area.width() - offsets * step, area.height() - offsets * step);
  for (int i = 0; i < count; ++i) {
    const int offset = (i % (maxOffsets + 1)) * step;
    rects.emplace_back(area.topLeft() + QPoint(offset, offset), size);
  }
  return rects;
}

// For 5 windows in 900x600 with a minimum of 200x150, up to 4 columns and 4 rows fit. The square
// root rounds up to 3 columns, which gives 2 rows: three cells 300 wide above two cells 450 wide.
std::vector<QRect> TileRects(const QRect& area, int count, QSize minimum) {
  std::vector<QRect> rects;
  if (count <= 0 || area.isEmpty()) return rects;
  const int maxColumns = area.width() / std::max(minimum.width(), 1);
  const int maxRows = area.height() / std::max(minimum.height(), 1);
  if (maxColumns * maxRows < count) return rects;
  // As square a grid as the count asks for, within what the minimum allows.
  int columns = std::min(int(std::ceil(std::sqrt(double(count)))), maxColumns);
  // Too many rows for the height means more columns instead. With 4 windows, room for 4 columns
  // but only 1 row, the 2 columns become 4. The check above ensures that this never exceeds
  // maxColumns and that maxRows is not zero here.
  if ((count + columns - 1) / columns > maxRows) columns = (count + maxRows - 1) / maxRows;
  const int rows = (count + columns - 1) / columns;
  for (int i = 0; i < count; ++i) {
    const int row = i / columns;
    // The last row may hold fewer windows: they share its width.
    const int inRow = row == rows - 1 ? count - row * columns : columns;
    const int column = i % columns;
    // Multiplying before dividing lets neighbours share an edge and leaves no gap: a width of 100
    // in 3 columns has its edges at 0, 33, 66 and 100.
    const int left = area.left() + area.width() * column / inRow;
    const int right = area.left() + area.width() * (column + 1) / inRow;
    const int top = area.top() + area.height() * row / rows;
    const int bottom = area.top() + area.height() * (row + 1) / rows;
    // QRect takes its bottom-right corner as inside the rectangle, hence the minus one; otherwise
    // neighbours would overlap by a pixel.
    rects.emplace_back(QPoint(left, top), QPoint(right - 1, bottom - 1));
  }
  return rects;
}

void ArrangeMinimisedWindows(QMdiArea& area) {
  const QSize room = area.viewport()->size();
  int x = 0, bottom = room.height();
  for (QMdiSubWindow* window : area.subWindowList()) {
    if (!window->isMinimized()) continue;
    const QSize size = window->size();
    // Without the x > 0 test, a window wider than the viewport would leave an empty row beneath
    // it.
    if (x > 0 && x + size.width() > room.width()) {
      x = 0;
      bottom -= size.height();
    }
    window->move(x, bottom - size.height());
    x += size.width();
  }
}

void CascadeWindows(QMdiArea& area) {
  const QList<QMdiSubWindow*> windows = ArrangedWindows(area);
  // The calls to front() and back() below need at least one window.
  if (windows.isEmpty()) return;
  // Each next window moves by the height of a title bar, so that every title stays readable.
  const int step = windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()) +
                   windows.front()->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, windows.front());
  Place(windows, CascadeRects(area.viewport()->rect(), int(windows.size()), step));
  area.setActiveSubWindow(windows.back());
}

void TileWindows(QMdiArea& area) {
  const QList<QMdiSubWindow*> windows = ArrangedWindows(area);
  if (windows.isEmpty()) return;
  QSize minimum;
  // Width and height grow separately, so needs of 300x100 and 200x250 make a minimum cell of
  // 300x250.
  for (QMdiSubWindow* w : windows) minimum = minimum.expandedTo(NeededSize(*w));
  const QRect room = area.viewport()->rect();
  std::vector<QRect> rects = TileRects(room, int(windows.size()), minimum);
  // Where the views cannot all have the room they need, they still tile, and scroll in their windows.
  if (rects.empty()) rects = TileRects(room, int(windows.size()), QSize(1, 1));
  Place(windows, rects);
}

QString WindowListText(int index, const QString& title) {
  // A single "&" would mark a shortcut letter, so those in the title are doubled: index 0 and
  // "A&B" give "&1 A&&B". The title goes in last, so a "%1" inside it stays plain text.
  return QString("&%1 %2").arg(index + 1).arg(QString(title).replace("&", "&&"));
}

void FillWindowList(QMenu& menu, int fixedEntries, QMdiArea& area) {
  // actions() returns a list of its own, so removing entries from the menu does not shift the
  // loop's index.
  const QList<QAction*> entries = menu.actions();
  for (qsizetype i = fixedEntries; i < entries.size(); ++i) {
    // Unmarked entries after the fixed ones stay in place.
    if (!entries[i]->property(kWindowListProperty).toBool()) continue;
    menu.removeAction(entries[i]);
    delete entries[i];
  }
  const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  QAction* separator = menu.addSeparator();
  separator->setProperty(kWindowListProperty, true);
  for (qsizetype i = 0; i < windows.size() && i < kListedWindows; ++i) {
    QPointer<QMdiSubWindow> window = windows[i];
    QAction* entry = menu.addAction(WindowListText(int(i), window->windowTitle()));
    entry->setProperty(kWindowListProperty, true);
    entry->setCheckable(true);
    entry->setChecked(window == area.activeSubWindow());
    // With the area as context, the connection ends when the area is destroyed, so the captured
    // reference does not outlive it.
    QObject::connect(entry, &QAction::triggered, &area, [&area, window] { BringForward(area, window); });
  }
  if (windows.size() <= kListedWindows) return;
  // The windows beyond the ninth are reached through the list of them all.
  QAction* more = menu.addAction(kMoreWindowsText);
  more->setProperty(kWindowListProperty, true);
  QObject::connect(more, &QAction::triggered, &area, [&area] {
    SelectWindowDialog dialog(area, area.window());
    if (RunModal(dialog) == QDialog::Accepted) BringForward(area, dialog.Chosen());
  });
}

SelectWindowDialog::SelectWindowDialog(QMdiArea& area, QWidget* parent) : QDialog(parent) {
  setWindowTitle("Select Window");
  m_list = new QListWidget(this);
  m_list->setObjectName("windowList");
  for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
    // Rows and m_windows are filled in step, because Chosen uses the row number as index into
    // m_windows.
    m_windows.emplace_back(window);
    m_list->addItem(window->windowTitle());
    if (window == area.activeSubWindow()) m_list->setCurrentRow(m_list->count() - 1);
  }
  // Long titles ("Compare Materia Medica for  HAVERELL->Mind") show whole, within the screen.
  WidenToItems(*m_list);
  // Caps the width at nine tenths of the screen: 1728 on one 1920 wide.
  if (const QScreen* screen = area.screen())
    m_list->setMinimumWidth(std::min(m_list->minimumWidth(), screen->availableGeometry().width() * 9 / 10));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QMdiSubWindow* SelectWindowDialog::Chosen() const {
  const int row = m_list->currentRow();
  // currentRow() is -1 without a selection.
  return row >= 0 && std::size_t(row) < m_windows.size() ? m_windows[std::size_t(row)].data() : nullptr;
}

}  // namespace platform
