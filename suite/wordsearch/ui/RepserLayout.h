#pragma once
// The search results form as designed for an 800 x 600 screen (ScaleDesignRect of WordToolsLayout.h rescales it).
#include <QRect>
#include <vector>

namespace suite {

struct RepserCell {
  int id;
  QRect rect;  // in the 800 x 600 design
};

const std::vector<RepserCell>& RepserDesign();

}  // namespace suite
