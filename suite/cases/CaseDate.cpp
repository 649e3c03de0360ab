/*
 * Converts calendar dates to and from day-first text and reads today's date from the local clock.
 */
#include "suite/cases/CaseDate.h"

#include <cstdio>
#include <ctime>

namespace suite {

std::string CaseDate::Text() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%4d", day, month, year);
  return buf;
}

CaseDate CaseDate::FromText(const std::string& text) {
  CaseDate date;
  char end = 0;
  // The extra character catches trailing text: 05/03/2004 fills three fields and is accepted,
  // 05/03/2004x fills four and gives the zero date.
  if (std::sscanf(text.c_str(), "%d/%d/%d%c", &date.day, &date.month, &date.year, &end) != 3) return {};
  return date;
}

CaseDate CaseDate::Today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts months from 0 and years from 1900.
  return CaseDate{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

}  // namespace suite
