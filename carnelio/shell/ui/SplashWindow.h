#pragma once
// The window shown while Carnelio starts: its tile repeated over the whole area, row by row from the top left.
#include <QWidget>
#include <memory>

namespace carnelio {

std::unique_ptr<QWidget> MakeSplashWindow();

}  // namespace carnelio
