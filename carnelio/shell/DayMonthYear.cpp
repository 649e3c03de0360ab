/*
 * Reads a day-first date by cutting the text at two separators, turning each part into a whole
 * number and letting DateTime judge whether the three make a real date.
 */
#include "carnelio/shell/DayMonthYear.h"

#include <charconv>

namespace carnelio {
namespace {

std::optional<int> NumberOf(std::string_view part) {
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // from_chars stops quietly at the first character that does not fit, so the end must be reached:
  // " 7 " gives 7, but "7a" and a year part such as "2004/5" are refused.
  if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<platform::db::DateTime> ParseDayMonthYear(std::string_view text, char separator) {
  if (text.empty()) return platform::db::DateTime::Date(1980, 1, 1);
  std::size_t first = text.find(separator);
  if (first == std::string_view::npos) return std::nullopt;
  std::size_t second = text.find(separator, first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  auto day = NumberOf(text.substr(0, first));
  auto month = NumberOf(text.substr(first + 1, second - first - 1));
  auto year = NumberOf(text.substr(second + 1));
  if (!day || !month || !year) return std::nullopt;
  auto date = platform::db::DateTime::Date(*year, *month, *day);
  // Three good numbers are not yet a date: 31/2/2004 gets this far.
  if (!date.IsValid()) return std::nullopt;
  return date;
}

}  // namespace carnelio
