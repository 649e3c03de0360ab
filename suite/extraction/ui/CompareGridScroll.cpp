#include "suite/extraction/ui/CompareGridScroll.h"

#include <QAbstractSlider>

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

}  // namespace suite
