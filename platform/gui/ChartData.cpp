/*
 * Keeps the chart's grid as two label lists and a table of values that change size together. Input
 * is checked before anything is stored, so a refused number leaves the grid and the current cell
 * as they were. Writes go through the current row and column, which start at 1, so a first SetData
 * on an empty grid makes it 1 x 1.
 */
#include "platform/gui/ChartData.h"

#include <charconv>
#include <cmath>

#include "platform/base/Text.h"

namespace platform {
namespace {

int Checked(int number, int lowest, const char* what) {
  if (number < lowest) throw ChartError(std::string("Invalid ") + what + ": " + std::to_string(number));
  return number;
}

}  // namespace

const char* ChartTypeName(ChartType type) {
  switch (type) {
    case ChartType::Bars: return "Bars";
    case ChartType::StackedBars: return "Stacked bars";
    case ChartType::HorizontalBars: return "Horizontal bars";
    case ChartType::Lines: return "Lines";
  }
  return "";
}

// The parse must use up the whole trimmed text: "12x" stops at the x and gives 0, as does "4,5",
// since from_chars ignores the locale. It accepts "inf" and "nan", hence the isfinite test.
double ChartValue(std::string_view text) {
  std::string_view number = TrimView(text, " \t");
  double value = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (number.empty() || ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return 0;
  return value;
}

void ChartData::SetRowCount(int count) { Resize(Checked(count, 0, "row count"), ColumnCount()); }
void ChartData::SetColumnCount(int count) { Resize(RowCount(), Checked(count, 0, "column count")); }

void ChartData::SetRow(int row) {
  row_ = Checked(row, 1, "row");
  if (row_ > RowCount()) Resize(row_, ColumnCount());
}

void ChartData::SetColumn(int column) {
  column_ = Checked(column, 1, "column");
  if (column_ > ColumnCount()) Resize(RowCount(), column_);
}

// The current row or column may lie beyond the grid after a count was made smaller: writing to it enlarges
// the grid again, as addressing it would.
void ChartData::SetRowLabel(std::string_view label) {
  SetRow(row_);
  rowLabels_[row_ - 1] = label;
}

void ChartData::SetColumnLabel(std::string_view label) {
  SetColumn(column_);
  columnLabels_[column_ - 1] = label;
}

void ChartData::SetData(std::string_view text) {
  SetRow(row_);
  SetColumn(column_);
  values_[row_ - 1][column_ - 1] = ChartValue(text);
}

void ChartData::SetLabelStyle(long style) {
  if (style < 0 || style > 2) throw ChartError("Invalid label style: " + std::to_string(style));
  labels_ = static_cast<ValueLabels>(style);
}

// Rows added by values_.resize start with no cells, so the loop must visit every row: going from 2
// x 3 to 4 x 3 gives rows 3 and 4 their three zeros.
void ChartData::Resize(int rows, int columns) {
  rowLabels_.resize(rows);
  columnLabels_.resize(columns);
  values_.resize(rows);
  for (std::vector<double>& row : values_) row.resize(columns, 0.0);
}

}  // namespace platform
