/*
 * Checks that dates typed as day, month and year are read in that order with the given separator,
 * and that other text yields no value.
 */
#include <gtest/gtest.h>

#include "carnelio/shell/DayMonthYear.h"

using platform::db::DateTime;

// Empty text is not refused: it stands for 1 January 1980. A day the month lacks is refused, not
// carried over into the next month.
TEST(ParseDayMonthYear, ReadsDayFirstAndRefusesWhatIsNoDate) {
  struct Case {
    const char* text;
    char separator;
    std::optional<DateTime> expected;
  } cases[] = {
      {"25/12/2004", '/', DateTime::Date(2004, 12, 25)},
      {"", '/', DateTime::Date(1980, 1, 1)},
      {"01-02-2003", '-', DateTime::Date(2003, 2, 1)},  // day first, never month first
      {"25-12-2004", '/', std::nullopt},                // the other separator
      {"31/02/2004", '/', std::nullopt},                // no such day
      {"25/12", '/', std::nullopt},
      {"aa/12/2004", '/', std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(carnelio::ParseDayMonthYear(c.text, c.separator), c.expected) << c.text;
}
