#include "suite/extraction/ui/CompareGridScroll.h"

#include <QAbstractSlider>
#include <QKeyEvent>

namespace suite {

std::optional<bool> ScrollGridRows(CompareGrid& grid, int action, int thumb) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return grid.LineUp();
    case QAbstractSlider::SliderSingleStepAdd: return grid.LineDown();
    case QAbstractSlider::SliderPageStepSub: return grid.PageUp();
    case QAbstractSlider::SliderPageStepAdd: return grid.PageDown();
    case QAbstractSlider::SliderMove: grid.ScrollTo(thumb); return std::nullopt;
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
      if (!ctrlSeen && !(event.modifiers() & Qt::ControlModifier)) return {true, std::nullopt};
      ctrlSeen = false;
      return {true, event.key() == Qt::Key_Home ? grid.Top() : grid.Bottom()};
    default: return {};
  }
}

}  // namespace suite
