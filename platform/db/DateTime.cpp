/*
 * Converts date-times to fixed-width text and back, and supplies today's date. Parse picks digits
 * out by position and leaves the range checks to IsValid, so what it returns is a real date and
 * time. ToText makes no such check.
 */
#include "platform/db/DateTime.h"

#include <cstdio>
#include <ctime>

namespace platform::db {
namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m indexes the table, so it must be 1 to 12; IsValid tests the month first.
int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t pos, std::size_t width, int& out) {
  if (pos + width > text.size()) return false;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  out = value;
  return true;
}

}  // namespace

DateTime DateTime::Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0: 104 and 2 mean March 2004.
  return Date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool DateTime::IsValid() const {
  if (year < 100 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::string DateTime::ToText() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  DateTime v;
  // The size test must precede the reads of text[4] and text[7]; ReadDigits checks its own bounds.
  if (!ReadDigits(text, 0, 4, v.year) || text.size() < 10 || text[4] != '-' || !ReadDigits(text, 5, 2, v.month) ||
      text[7] != '-' || !ReadDigits(text, 8, 2, v.day))
    return std::nullopt;
  // Ten characters are a date alone and leave the time at 00:00:00; "2004-03-05 10:20", with 16,
  // is refused.
  if (text.size() != 10) {
    if (text.size() != 19 || (text[10] != ' ' && text[10] != 'T') || !ReadDigits(text, 11, 2, v.hour) ||
        text[13] != ':' || !ReadDigits(text, 14, 2, v.minute) || text[16] != ':' || !ReadDigits(text, 17, 2, v.second))
      return std::nullopt;
  }
  if (!v.IsValid()) return std::nullopt;
  return v;
}

}  // namespace platform::db
