#include "controls/MyScroll.h"

namespace controls {

CMyScroll::CMyScroll(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), model_([this](int pos) { setValue(pos); }) {
  connect(this, &QAbstractSlider::actionTriggered, this, &CMyScroll::OnAction);
  // The steps stop at the window's own maximum, however the owner set the range.
  connect(this, &QAbstractSlider::rangeChanged, this, [this](int, int maximum) { model_.SetRangeMax(maximum); });
  setRange(0, 0);  // empty until the owner sets it, as for any scroll-bar control
}

void CMyScroll::SetScrollRange(int minimum, int maximum) { setRange(minimum, maximum); }

void CMyScroll::OnAction(int action) {
  // Qt has already moved the thumb; put it back so that only the owner's answer moves it.
  const int thumb = sliderPosition();
  setSliderPosition(value());
  emit scrollRequested(action, thumb);
}

}  // namespace controls
