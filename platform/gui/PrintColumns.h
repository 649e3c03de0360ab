#pragma once
// Printed text placed by column: x = column * one column width. The width is the body font's average character,
// narrowed where a text drawn at its column would end past the printable width. (A font's maxWidth() is its
// widest glyph, several average characters wide: columns of it send a heading's right-hand parts off the paper.)
#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QString>
#include <algorithm>
#include <vector>

namespace platform {

struct ColumnText {
  int column = 0;
  QString text;  // empty for a rule that ends at this column
  QFont font;
};

// The column width in device pixels at which every item ends inside the device's printable width.
inline int FitColumnWidth(QPaintDevice& device, const QFont& body, const std::vector<ColumnText>& items) {
  int width = std::max(1, QFontMetrics(body, &device).averageCharWidth());
  for (const ColumnText& item : items) {
    if (item.column <= 0) continue;
    const int room = device.width() - QFontMetrics(item.font, &device).horizontalAdvance(item.text);
    width = std::min(width, std::max(1, room / item.column));
  }
  return width;
}

}  // namespace platform
