#pragma once
// The position of a scroll bar whose owner draws its content itself from a first visible line or column.
// The position and the page live here; the window only mirrors the position (through the writer), so a
// position outside the window's range is kept as the owner set it.
#include <functional>

namespace controls {

class ScrollModel {
 public:
  using Writer = std::function<void(int position)>;

  explicit ScrollModel(Writer writer = {}) : writer_(std::move(writer)) {}

  int Pos() const { return pos_; }
  int Page() const { return page_; }
  void SetPage(int page) { page_ = page; }
  int RangeMax() const { return rangeMax_; }
  void SetRangeMax(int rangeMax) { rangeMax_ = rangeMax; }

  void SetPos(int pos);
  void LineUp();
  void LineDown();
  // The horizontal steps repair a negative position first; LineLeft says so in a message box.
  void LineLeft();
  void LineRight();
  void PageUp();
  // Unlike PageUp, a position smaller than the page is left where it is.
  void PageLeft();
  // Also the page-right step.
  void PageDown();

 private:
  void Write() const {
    if (writer_) writer_(pos_);
  }

  Writer writer_;
  int pos_ = 0;
  int page_ = 1;
  int rangeMax_ = 0;
};

}  // namespace controls
