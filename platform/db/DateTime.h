#pragma once
// The date-time value of every DateTime column of the suite's database.
//
// Stored form: TEXT "YYYY-MM-DD HH:MM:SS" (24-hour clock, local time, four-digit year, seconds always
// written). It sorts in time order as plain text, so ORDER BY on a date column is correct, and SQLite's own
// date functions read it. A NULL column reads as the zero value below.
//
// The zero value is 30 December 1899, 00:00:00, the zero point that the suite's older data counts from; a
// record whose date was never set holds it.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace platform::db {

struct DateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;

  static DateTime Date(int year, int month, int day) { return DateTime{year, month, day, 0, 0, 0}; }
  // Today's local date at midnight.
  static DateTime Today();

  bool IsZero() const { return *this == DateTime{}; }
  // Years 100 to 9999, a real calendar day, and a time of day.
  bool IsValid() const;

  // The stored form "YYYY-MM-DD HH:MM:SS".
  std::string ToText() const;
  // Reads the stored form; "YYYY-MM-DD" alone and a 'T' between date and time are accepted too.
  // Anything else, or an impossible date, gives nullopt.
  static std::optional<DateTime> Parse(std::string_view text);

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace platform::db
