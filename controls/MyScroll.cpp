#include "controls/MyScroll.h"

namespace controls {

CMyScroll::CMyScroll(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent), model_([this](int pos) { setValue(pos); }) {
  connect(this, &QAbstractSlider::actionTriggered, this, &CMyScroll::OnAction);
}

void CMyScroll::SetScrollRange(int minimum, int maximum) {
  setRange(minimum, maximum);
  model_.SetRangeMax(maximum);
}

void CMyScroll::OnAction(int action) {
  // Qt has already moved the thumb; put it back so that only the owner's answer moves it.
  const int thumb = sliderPosition();
  setSliderPosition(value());
  emit scrollRequested(action, thumb);
}

}  // namespace controls
