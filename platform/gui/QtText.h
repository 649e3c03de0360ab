#pragma once
// The one conversion between the engines' Windows-1252 text and the screen's QString.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text);

// A path the user chose on the screen (a file dialog, an edit), spelt as the file system spells it: paths are
// never turned into Windows-1252, so a folder with other letters is found as it is.
std::string PathFromQString(const QString& path);
// A path of the file system as Windows-1252 text for a message.
std::string PathForDisplay(std::string_view path);

}  // namespace platform
