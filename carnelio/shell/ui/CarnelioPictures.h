#pragma once
// Carnelio's own pictures, drawn at run time: the logo of the About box roll and the splash window's tile.
#include <QImage>
#include <string>

namespace carnelio {

// The About roll's picture of that name; a null image for any other name.
QImage CarnelioPicture(const std::string& name);
// The pattern the splash window tiles over its area.
QImage SplashTile();

}  // namespace carnelio
