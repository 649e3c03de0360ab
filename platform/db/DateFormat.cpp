/*
 * Expands a date pattern in one left-to-right pass, without checking that the date is valid.
 */
#include "platform/db/DateFormat.h"

namespace platform::db {

std::string FormatDate(const DateTime& date, std::string_view pattern) {
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  auto twoDigits = [](int value) { return std::string(value < 10 ? "0" : "") + std::to_string(value); };
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A '%' that ends the pattern has no letter after it and is copied as it stands.
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      text += pattern[i];
      continue;
    }
    switch (pattern[++i]) {
      case 'd': text += twoDigits(date.day); break;
      case 'm': text += twoDigits(date.month); break;
      case 'Y': text += std::to_string(date.year); break;
      case 'b': text += date.month >= 1 && date.month <= 12 ? kMonths[date.month - 1] : ""; break;
      // Here i is already past the '%', so i - 1 copies both characters: "%H" stays "%H".
      default: text += pattern.substr(i - 1, 2);
    }
  }
  return text;
}

}  // namespace platform::db
