#pragma once
// What the finder and the chapter picker share: their controls placed once on the 800 x 600 design scaled to
// the screen, and the magnifier the View/Magnify command shows and hides.
#include <QSize>
#include <QWidget>
#include <functional>

#include "suite/repertory/LayoutCell.h"

namespace controls {
class CMagnifierWnd;
}

namespace suite {

inline constexpr int kMagnifyCommand = 32836;  // View/Magnify

// Where a control sits on the 800 x 600 design, relative to the form's top-left corner.
struct FormPlace {
  int id;
  LayoutCell cell;
};

// The given size, or the primary screen's when it is not valid.
QSize FormScreenSize(QSize given);
// Moves each control (found by `control`) to its place scaled to `screen`.
void PlaceControls(const std::vector<FormPlace>& places, QSize screen, const std::function<QWidget*(int)>& control);
// Shows the magnifier over the whole view, or hides it.
void ToggleMagnifier(controls::CMagnifierWnd& magnifier, const QWidget& view);

}  // namespace suite
