#pragma once
// Dates typed or stored day first ("25/12/2004").
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/DateTime.h"

namespace carnelio {

// Cuts `text` at the first and second `separator` into day, month and year. An empty text gives 1 January
// 1980; a text that is no real date gives nullopt.
std::optional<platform::db::DateTime> ParseDayMonthYear(std::string_view text, char separator);

// A date in a strftime-like pattern with %d (two-digit day), %m (two-digit month), %b (English month
// abbreviation) and %Y (year); every other character is copied: "%d-%m-%Y" gives "05-03-2004".
std::string FormatDate(const platform::db::DateTime& date, std::string_view pattern);

}  // namespace carnelio
