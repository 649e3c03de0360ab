/*
 * Turns scroll bar actions, keys and clicks into moves of a CompareGrid, then brings the bars and
 * the view into line with it. The free functions change the grid and report what happened; the
 * class owns the wiring and acts on the report. The grid holds the true position: the bars are set
 * from its firstRow and firstSlot after a move, and GridChanged must run after the grid is rebuilt
 * so that their ranges fit.
 */
#include "suite/extraction/ui/CompareGridScroll.h"

#include <QAbstractSlider>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "controls/Magnifier.h"
#include "controls/MyScroll.h"
#include "suite/extraction/ui/ComparePainter.h"

namespace suite {

std::optional<bool> ScrollGridRows(CompareGrid& grid, int action, int thumb) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return grid.LineUp();
    case QAbstractSlider::SliderSingleStepAdd: return grid.LineDown();
    case QAbstractSlider::SliderPageStepSub: return grid.PageUp();
    case QAbstractSlider::SliderPageStepAdd: return grid.PageDown();
    case QAbstractSlider::SliderMove: grid.ScrollTo(thumb); return std::nullopt;
    // The release of the thumb arrives here as action -1. The grid was already scrolled during the
    // drag, so answering true makes the caller place the bar and redraw.
    default: return true;
  }
}

void ScrollGridSlots(CompareGrid& grid, int action, int thumb) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: grid.SlotsBy(-1); break;
    case QAbstractSlider::SliderSingleStepAdd: grid.SlotsBy(1); break;
    case QAbstractSlider::SliderPageStepSub: grid.SlotsBy(-CompareGrid::kPageSlots); break;
    case QAbstractSlider::SliderPageStepAdd: grid.SlotsBy(CompareGrid::kPageSlots); break;
    case QAbstractSlider::SliderMove: grid.SlotsTo(thumb); break;
    default: break;
  }
}

GridKeyResult GridKeyPress(CompareGrid& grid, const QKeyEvent& event, bool& ctrlSeen) {
  switch (event.key()) {
    case Qt::Key_Control: ctrlSeen = true; return {true, std::nullopt};
    case Qt::Key_Up: return {true, grid.LineUp()};
    case Qt::Key_Down: return {true, grid.LineDown()};
    case Qt::Key_PageUp: return {true, grid.PageUp()};
    case Qt::Key_PageDown: return {true, grid.PageDown()};
    case Qt::Key_Home:
    case Qt::Key_End:
      // Holding Ctrl shows in the modifiers, so repeated Home or End keeps working after the flag
      // is cleared. The flag covers a Ctrl press that came earlier, and it serves for one jump.
      if (!ctrlSeen && !(event.modifiers() & Qt::ControlModifier)) return {true, std::nullopt};
      ctrlSeen = false;
      return {true, event.key() == Qt::Key_Home ? grid.Top() : grid.Bottom()};
    default: return {};
  }
}

}  // namespace suite

namespace suite {

// The view, grid and scale are kept by reference and must outlive this object. The bars and the
// lens are children of the view, which deletes them.
CompareGridScroll::CompareGridScroll(QWidget& view, CompareGrid& grid, const DesignScale& scale,
                                     std::function<void()> selectionMoved, int lensSize)
    : QObject(&view), m_view(view), m_grid(grid), m_scale(scale), m_selectionMoved(std::move(selectionMoved)) {
  m_hScroll = new controls::CMyScroll(Qt::Horizontal, &view);
  m_hScroll->SetPage(CompareGrid::kPageSlots);
  m_vScroll = new controls::CMyScroll(Qt::Vertical, &view);
  m_vScroll->SetPage(CompareGrid::kPageRows);
  connect(m_vScroll, &controls::CMyScroll::scrollRequested, this, &CompareGridScroll::OnVerticalScroll);
  // Tracking the vertical thumb moves the rows without a redraw, so the release has to trigger it.
  // The horizontal bar needs no such connection because each of its actions repaints at once.
  connect(m_vScroll, &QAbstractSlider::sliderReleased, this, [this] { OnVerticalScroll(-1, 0); });
  connect(m_hScroll, &controls::CMyScroll::scrollRequested, this, &CompareGridScroll::OnHorizontalScroll);
  m_hScroll->hide();
  m_vScroll->hide();
  m_magnifier = new controls::CMagnifierWnd(&view, lensSize);
  m_magnifier->hide();
}

void CompareGridScroll::GridChanged() {
  m_hScroll->SetScrollRange(0, m_grid.LastFirstSlot());
  m_hScroll->setVisible(m_grid.HasHorizontalBar());
  // With no visible rows the page keeps its previous size, at first kPageRows, instead of becoming
  // 0.
  if (m_grid.visibleRows > 0) m_vScroll->SetPage(m_grid.visibleRows);
  m_vScroll->SetScrollRange(0, m_grid.LastFirstRow());
  m_vScroll->setVisible(m_grid.HasVerticalBar());
}

void CompareGridScroll::Layout() {
  m_hScroll->setGeometry(DesignRect(m_scale, 380, 305, 601, 315));
  m_vScroll->setGeometry(DesignRect(m_scale, 603, 63, 613, 305));
  m_magnifier->setGeometry(m_view.rect());
}

bool CompareGridScroll::KeyPress(const QKeyEvent& event) {
  const GridKeyResult result = GridKeyPress(m_grid, event, m_bCtrl);
  // This tests whether a value is present, not whether it is true: a selection that moved without
  // scrolling gives false and must still reach Moved.
  if (result.rowsMoved) Moved(*result.rowsMoved);
  return result.taken;
}

bool CompareGridScroll::SelectAt(QPoint at) {
  // A click picks among the lines on view and scrolls nothing, so it skips Moved and leaves the
  // bars alone.
  if (!m_grid.SelectLine(CompareLineAt(m_scale, at.x(), at.y(), m_grid.visibleRows))) return false;
  m_selectionMoved();
  return true;
}

bool CompareGridScroll::MousePress(const QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  m_view.setFocus();
  SelectAt(event.position().toPoint());
  // The click counts as handled even when no line lay under the point.
  return true;
}

void CompareGridScroll::ToggleMagnifier() {
  m_magnifier->setVisible(!m_magnifier->isVisible());
  // The bars are siblings of the lens, so it is raised to lie above them.
  m_magnifier->raise();
}

void CompareGridScroll::Moved(bool rowsMoved) {
  if (rowsMoved) m_vScroll->SetPos(m_grid.firstRow);
  m_hScroll->SetPos(m_grid.firstSlot);
  m_selectionMoved();
}

void CompareGridScroll::OnVerticalScroll(int action, int thumb) {
  if (std::optional<bool> moved = ScrollGridRows(m_grid, action, thumb)) Moved(*moved);
}

void CompareGridScroll::OnHorizontalScroll(int action, int thumb) {
  ScrollGridSlots(m_grid, action, thumb);
  // The place is read back from the grid rather than taken from the thumb, so the bar shows the
  // slot the grid really settled on. The selected line is unchanged, so a repaint is enough.
  m_hScroll->SetPos(m_grid.firstSlot);
  m_view.update();
}

}  // namespace suite
