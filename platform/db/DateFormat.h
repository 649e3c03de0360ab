#pragma once
// Dates written for people: the patterns the forms, lists and generated pages use.
#include <string>
#include <string_view>

#include "platform/db/DateTime.h"

namespace platform::db {

// A date in a strftime-like pattern with %d (two-digit day), %m (two-digit month), %b (English month
// abbreviation) and %Y (year); every other character is copied: "%d-%m-%Y" gives "05-03-2004", "%d %b, %Y"
// "05 Mar, 2004".
std::string FormatDate(const DateTime& date, std::string_view pattern);

}  // namespace platform::db
