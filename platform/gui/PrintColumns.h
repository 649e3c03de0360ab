#pragma once
// Printed text placed by column: x = column * one column width, or just past the text before it on its line where
// that reaches further. The width starts at the body font's widest character and narrows until every text ends
// inside the printable width. (Columns of the widest character alone send a heading's right-hand parts off the
// paper.)
#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QString>
#include <algorithm>
#include <map>
#include <vector>

namespace platform {

struct ColumnText {
  int row = 0;  // texts of one row (a line of one page) never overlap
  int column = 0;
  QString text;  // empty for a rule that ends at this column
  QFont font;
};

struct ColumnPlacing {
  int width = 1;       // of one column, in device pixels
  std::vector<int> x;  // of each text, in the order given
};

inline ColumnPlacing PlaceAt(QPaintDevice& device, const QFont& body, const std::vector<ColumnText>& items,
                             int width) {
  ColumnPlacing placing{width, std::vector<int>(items.size(), 0)};
  const int gap = QFontMetrics(body, &device).horizontalAdvance(' ');
  std::vector<std::size_t> order(items.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return items[a].row != items[b].row ? items[a].row < items[b].row : items[a].column < items[b].column;
  });
  std::map<int, int> reached;  // the right end of the last text of each row
  for (std::size_t i : order) {
    const ColumnText& item = items[i];
    const auto before = reached.find(item.row);
    int x = item.column * width;
    if (before != reached.end() && !item.text.isEmpty()) x = std::max(x, before->second + gap);
    placing.x[i] = x;
    reached[item.row] = x + QFontMetrics(item.font, &device).horizontalAdvance(item.text);
  }
  return placing;
}

// Where each text goes so that all of them end inside the device's printable width (as far as narrower columns
// can make them). A text that runs past it even in the narrowest columns (one wider than the page) is left to run
// past: it does not narrow the columns of the others.
inline ColumnPlacing PlaceColumns(QPaintDevice& device, const QFont& body, const std::vector<ColumnText>& items) {
  const auto ends = [&](const ColumnPlacing& placing, std::size_t i) {
    return placing.x[i] + QFontMetrics(items[i].font, &device).horizontalAdvance(items[i].text);
  };
  const ColumnPlacing narrowest = PlaceAt(device, body, items, 1);
  int width = std::max(1, QFontMetrics(body, &device).maxWidth());
  for (;;) {
    ColumnPlacing placing = PlaceAt(device, body, items, width);
    bool fits = true;
    for (std::size_t i = 0; i < items.size() && fits; ++i)
      fits = ends(narrowest, i) > device.width() || ends(placing, i) <= device.width();
    if (fits || width == 1) return placing;
    width -= std::max(1, width / 64);
  }
}

}  // namespace platform
