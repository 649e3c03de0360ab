#pragma once
// Dates typed or stored day first ("25/12/2004").
#include <optional>
#include <string_view>

#include "platform/db/DateTime.h"

namespace carnelio {

// Cuts `text` at the first and second `separator` into day, month and year. An empty text gives 1 January
// 1980; a text that is no real date gives nullopt.
std::optional<platform::db::DateTime> ParseDayMonthYear(std::string_view text, char separator);

}  // namespace carnelio
