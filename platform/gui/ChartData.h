#pragma once
// The content of the chart control: a grid of rows x columns of values with a label per row and per column,
// filled cell by cell through a current row and column, and how it is drawn. The chart draws each column as a
// series (named by its column label, e.g. "Totality") and each row as a category (named by its row label, e.g.
// a remedy).
//
// The grid starts empty. Rows and columns are numbered from 1; addressing a row or column beyond the grid
// (SetRow, SetColumn) enlarges it, so a caller may fill rows without setting the count first. Setting a count
// smaller drops the rows or columns beyond it with their values and labels; enlarging again gives empty ones.
// A number below 1 for a row or column, or below 0 for a count, is refused with ChartError.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ChartError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The chart types offered by the chart's Type choice, in the order the list shows them.
enum class ChartType { Bars, StackedBars, HorizontalBars, Lines };
inline constexpr ChartType kChartTypes[] = {ChartType::Bars, ChartType::StackedBars, ChartType::HorizontalBars,
                                            ChartType::Lines};
const char* ChartTypeName(ChartType type);

// Where the values are written on the chart.
enum class ValueLabels { None = 0, InsideEnd = 1, AboveBars = 2 };

class ChartData {
 public:
  int RowCount() const { return int(rowLabels_.size()); }
  int ColumnCount() const { return int(columnLabels_.size()); }
  void SetRowCount(int count);
  void SetColumnCount(int count);

  int Row() const { return row_; }
  int Column() const { return column_; }
  void SetRow(int row);
  void SetColumn(int column);

  // Labels and values of the current cell's row or column. A value text that is not a whole decimal number
  // (blanks around it allowed) counts as 0.
  void SetRowLabel(std::string_view label);
  void SetColumnLabel(std::string_view label);
  void SetData(std::string_view text);

  const std::string& RowLabel(int row) const { return rowLabels_.at(row - 1); }
  const std::string& ColumnLabel(int column) const { return columnLabels_.at(column - 1); }
  double Value(int row, int column) const { return values_.at(row - 1).at(column - 1); }

  bool LegendShown() const { return legendShown_; }
  void SetLegendShown(bool shown) { legendShown_ = shown; }
  ValueLabels Labels() const { return labels_; }
  // 0 none, 1 inside the bar ends, 2 above the bars; other numbers are refused with ChartError.
  void SetLabelStyle(long style);
  ChartType Type() const { return type_; }
  void SetType(ChartType type) { type_ = type; }

 private:
  void Resize(int rows, int columns);

  std::vector<std::string> rowLabels_;
  std::vector<std::string> columnLabels_;
  std::vector<std::vector<double>> values_;  // [row][column]
  int row_ = 1;
  int column_ = 1;
  bool legendShown_ = false;
  ValueLabels labels_ = ValueLabels::None;
  ChartType type_ = ChartType::Bars;
};

// The number a data text stands for: a decimal number ("12", "-3", "4.5", " 7 ") or 0 for anything else,
// including infinities and "nan".
double ChartValue(std::string_view text);

}  // namespace platform
