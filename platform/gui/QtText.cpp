/*
 * Text crosses between Windows-1252 and QString by way of UTF-8, while paths use QFile's file name
 * encoding and become Windows-1252 only for display.
 */
#include "platform/gui/QtText.h"

#include <QFile>

#include "platform/base/Text.h"

namespace platform {

QString ToQString(std::string_view cp1252) {
  std::string utf8 = Cp1252ToUtf8(cp1252);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string FromQString(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  return Utf8ToCp1252(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

std::string PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Letters outside Windows-1252 cannot survive here, so the result may no longer name the file.
std::string PathForDisplay(std::string_view path) {
  return FromQString(QFile::decodeName(QByteArray(path.data(), qsizetype(path.size()))));
}

}  // namespace platform
