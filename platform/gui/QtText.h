#pragma once
// The one conversion between the engines' Windows-1252 text and the screen's QString.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString ToQString(std::string_view cp1252);
std::string FromQString(const QString& text);

}  // namespace platform
