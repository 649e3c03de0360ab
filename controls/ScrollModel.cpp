/*
 * Steps a stored position by lines or pages and passes it to the writer. LineLeft, LineRight and
 * PageLeft write only after an actual step; the other moves write even when the position stays the
 * same.
 */
#include "controls/ScrollModel.h"

#include "platform/base/Prompt.h"

namespace controls {

void ScrollModel::SetPos(int pos) {
  pos_ = pos;
  Write();
}

void ScrollModel::LineUp() {
  if (pos_ > 0) --pos_;
  Write();
}

void ScrollModel::LineDown() {
  if (pos_ < rangeMax_) ++pos_;
  Write();
}

void ScrollModel::LineLeft() {
  if (pos_ < 0) {
    pos_ = 0;
    platform::Prompt("In LineMagnitude SBLineLeft");
  }
  if (pos_ > 0) {
    --pos_;
    Write();
  }
}

void ScrollModel::LineRight() {
  if (pos_ < 0) pos_ = 0;
  if (pos_ < rangeMax_) {
    ++pos_;
    Write();
  }
}

void ScrollModel::PageUp() {
  pos_ = pos_ < page_ ? 0 : pos_ - page_;
  Write();
}

void ScrollModel::PageLeft() {
  if (pos_ < page_) return;
  pos_ -= page_;
  Write();
}

void ScrollModel::PageDown() {
  // With range 10 and page 5, position 4 goes to 9 and position 5 goes to 10.
  pos_ = pos_ < rangeMax_ - page_ ? pos_ + page_ : rangeMax_;
  Write();
}

}  // namespace controls
