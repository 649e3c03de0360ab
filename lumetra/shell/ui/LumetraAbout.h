#pragma once
// What the program's About box shows: its credits, its picture and the project's links.
#include <QImage>
#include <string>

#include "controls/AboutDlg.h"

namespace lumetra {

inline constexpr const char* kProjectWebPage = "https://lumetra.example.org";
inline constexpr const char* kProjectMail = "mailto:support@lumetra.example.org";

// The pictures the roll can show by name; a null image for any other name.
QImage CreditPicture(const std::string& name);

controls::AboutContent LumetraAboutContent();

}  // namespace lumetra
