#pragma once
// The fixed rectangles of the custom-drawn views, on their 640 x 480 design grid. The application makes them
// once; the views read the rectangles and keep their own state in each cell.
#include <array>
#include <vector>

namespace suite {

// A fixed rectangle of a view's design grid, with four values the views keep for it (all 0 at first).
struct LayoutCell {
  int left = 0, top = 0, right = 0, bottom = 0;
  std::array<int, 4> state{};
};
std::vector<LayoutCell> BookLineCells();    // 24: two columns of twelve rubric lines
std::vector<LayoutCell> BookRemedyCells();  // 18: three rows of six remedies

// The design grid on a screen of width x height pixels: x * width / 640 and y * height / 480, the product
// first and the quotient truncated, so that a view keeps its proportions on any screen.
struct DesignScale {
  int width = 640;
  int height = 480;
  int ScaleX(int x) const { return x * width / 640; }
  int ScaleY(int y) const { return y * height / 480; }
  // The four corners (left and right with ScaleX, top and bottom with ScaleY); the state is kept.
  LayoutCell ScaleRect(const LayoutCell& cell) const;
  LayoutCell ScaleRect(int left, int top, int right, int bottom) const { return ScaleRect({left, top, right, bottom}); }
};

}  // namespace suite
