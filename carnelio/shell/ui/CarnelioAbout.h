#pragma once
// What Carnelio's About box shows: its credits, its logo (drawn at run time) and its links.
#include <QImage>
#include <string>

#include "controls/AboutDlg.h"

namespace carnelio {

// The About roll's picture of that name; a null image for any other name.
QImage CarnelioPicture(const std::string& name);
controls::AboutContent CarnelioAboutContent();

}  // namespace carnelio
