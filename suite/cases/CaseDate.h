#pragma once
// A calendar date as the case file stores it: day 1..31, month 1..12, four-digit year.
#include <string>

namespace suite {

struct CaseDate {
  int day = 0;
  int month = 0;
  int year = 0;

  bool operator==(const CaseDate&) const = default;

  // "dd/mm/yyyy", the form the visit list and the case's visit date show.
  std::string Text() const;

  // The date of a "dd/mm/yyyy" text; all zero when the text is not one.
  static CaseDate FromText(const std::string& text);

  // Today's date on the local clock.
  static CaseDate Today();
};

}  // namespace suite
