/*
 * Pins the text form in which a DateTime is stored, what Parse accepts back from it, and the
 * patterns FormatDate writes.
 */
#include <gtest/gtest.h>

#include "platform/db/DateFormat.h"
#include "platform/db/DateTime.h"

using platform::db::DateTime;

TEST(DateTime, StoredFormRoundTripsAndSortsAsText) {
  const DateTime values[] = {DateTime{}, DateTime::Date(1980, 1, 1), DateTime{2000, 2, 29, 23, 59, 59},
                             DateTime{9999, 12, 31, 0, 0, 0}};
  EXPECT_EQ(DateTime{}.ToText(), "1899-12-30 00:00:00");
  for (std::size_t i = 0; i < std::size(values); ++i) {
    EXPECT_EQ(DateTime::Parse(values[i].ToText()), values[i]);
    // Text order has to equal time order, since stored values compare as strings; the list must
    // therefore stay ascending.
    if (i > 0) {
      EXPECT_LT(values[i - 1].ToText(), values[i].ToText());
    }
  }
}

TEST(DateTime, ParseAcceptsDateAloneAndRejectsImpossibleValues) {
  EXPECT_EQ(DateTime::Parse("2024-03-05"), DateTime::Date(2024, 3, 5));
  EXPECT_EQ(DateTime::Parse("2024-03-05T08:30:00"), (DateTime{2024, 3, 5, 8, 30, 0}));
  // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 above has one.
  for (const char* bad : {"", "2024-3-5", "1900-02-29", "2023-02-29", "2024-13-01", "2024-04-31", "2024-01-01 24:00:00",
                          "2024-01-01 10:00", "05/03/2024", "2024-01-01 10:00:00x"})
    EXPECT_EQ(DateTime::Parse(bad), std::nullopt) << bad;
}

TEST(FormatDate, WritesThePatternsThePagesAndFormsUse) {
  const DateTime date = DateTime::Date(2004, 3, 5);
  EXPECT_EQ(platform::db::FormatDate(date, "%d-%m-%Y"), "05-03-2004");
  EXPECT_EQ(platform::db::FormatDate(date, "%d %b %Y"), "05 Mar 2004");
  EXPECT_EQ(platform::db::FormatDate(DateTime::Date(1999, 12, 31), "%d %b, %Y"), "31 Dec, 1999");
  // A doubled percent sign comes out still doubled, unlike in strftime.
  EXPECT_EQ(platform::db::FormatDate(date, "%d/%m/%Y %%"), "05/03/2004 %%");
}
