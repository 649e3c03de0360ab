/*
 * Checks the rules for a patient's details as plain functions: text and dates go in, and a text, a
 * date or an outcome comes back, with no database and no state shared between tests. Most tests
 * walk a table of cases and add the input to a failure, so a broken row can be found from the
 * output. The age appears in three forms that must agree: the stored number, the years/months
 * text, and the birth date it is counted from or turned back into. Today's date is an argument,
 * which keeps the results independent of the clock.
 */
#include <gtest/gtest.h>

#include "suite/patients/PatientDetailsRules.h"

using namespace suite;

TEST(PatientDetailsRulesTest, AgeIsShownAsYearsSlashMonthsAndReadBack) {
  // The months are the two decimals of the stored number, so 100.5 reads as 100/50 and not 100/05.
  // The years are padded to two digits and may grow to three.
  const struct {
    float stored;
    const char* shown;
  } cases[] = {{35.06f, "35/06"}, {5.03f, "05/03"}, {0.0f, "00/00"}, {9.11f, "09/11"}, {100.5f, "100/50"}};
  for (const auto& c : cases) {
    EXPECT_EQ(AgeDisplay(c.stored), c.shown) << c.stored;
    // The float comparison allows a few units in the last place, because the number is rebuilt
    // from text.
    EXPECT_FLOAT_EQ(AgeFromDisplay(c.shown), c.stored) << c.shown;
  }
}

TEST(PatientDetailsRulesTest, BirthDateToAgeCountsByTheCalendar) {
  const struct {
    // Dates are written day, month, year.
    CaseDate birth, today;
    const char* age;
  } cases[] = {
      {{14, 12, 2026}, {14, 12, 2026}, "00/00"},  // born today
      {{10, 1, 2017}, {14, 12, 2026}, "09/11"},
      {{29, 2, 2000}, {28, 2, 2026}, "25/11"},  // the leap day, a day before its anniversary
      {{29, 2, 2000}, {1, 3, 2026}, "26/00"},
      {{1, 1, 2026}, {1, 2, 2026}, "00/01"},  // month boundary
      {{31, 1, 2026}, {1, 2, 2026}, "00/00"},
      {{15, 12, 2024}, {1, 1, 2026}, "01/00"},  // year boundary
      {{15, 5, 2004}, {15, 6, 2005}, "01/01"},
      {{1, 1, 2025}, {31, 12, 2025}, "00/11"},  // not yet a year
      {{1, 12, 2025}, {1, 1, 2026}, "00/01"},   // a month across the new year
      {{31, 12, 2025}, {1, 1, 2026}, "00/00"},
      {{29, 2, 2024}, {28, 2, 2025}, "00/11"},
      {{2, 1, 2026}, {1, 1, 2026}, "00/00"},  // after today
  };
  // A month counts once its day is reached. From 15/12/2024 to 1/1/2026 the months differ by 13,
  // but day 1 is before day 15, so 12 are left and the age is 01/00. A birth date after today
  // gives 00/00 instead of a negative age.
  for (const auto& c : cases) EXPECT_EQ(AgeFromBirthDate(c.birth, c.today), c.age) << c.birth.Text();
}

TEST(PatientDetailsRulesTest, AgeToBirthDateGoesBackByTheCalendarKeepingTodaysDay) {
  using Outcome = BirthDateFromAge::Outcome;
  const struct {
    const char* age;
    CaseDate today;
    // Each way an age can fail to give a date has its outcome: None for a day missing from the
    // calendar or a text without the slash, BadMonths for 13, HalfMonths for a single month digit.
    // Two blanks after the slash count as no months.
    Outcome outcome;
    CaseDate date;
  } cases[] = {
      {"35/06", {14, 12, 2026}, Outcome::Date, {14, 6, 1991}},
      {"00/00", {14, 12, 2026}, Outcome::Date, {14, 12, 2026}},
      // months at or above the current month reach into the year before
      {"10/05", {14, 3, 2026}, Outcome::Date, {14, 10, 2015}},
      {"10/03", {14, 3, 2026}, Outcome::Date, {14, 12, 2015}},
      {"00/01", {31, 3, 2026}, Outcome::None, {}},  // 31 February does not exist
      {"01/00", {29, 2, 2024}, Outcome::None, {}},  // nor 29 February 2023
      {"05/13", {14, 12, 2026}, Outcome::BadMonths, {}},
      {"0513", {14, 12, 2026}, Outcome::None, {}},
      // 200 typed: the third digit is the first of the months, and the age is refused rather than made 20/00
      {"20/0_", {14, 12, 2026}, Outcome::HalfMonths, {}},
      {"20/__", {14, 12, 2026}, Outcome::Date, {14, 12, 2006}},
  };
  for (const auto& c : cases) {
    // Years and months are taken off today's and the day is kept. For 10/05 on 14/3/2026, 3 - 5 is
    // -2, which is month 10 of the year before, so the year is 2026 - 10 - 1 = 2015.
    const BirthDateFromAge got = BirthDateForAge(c.age, c.today);
    EXPECT_EQ(got.outcome, c.outcome) << c.age << " " << c.today.Text();
    if (c.outcome == Outcome::Date) {
      EXPECT_EQ(got.date, c.date) << c.age << " " << c.today.Text();
    }
  }
}

TEST(PatientDetailsRulesTest, GenderFollowsTheTitle) {
  using Outcome = GenderDecision::Outcome;
  const struct {
    const char* title;
    const char* typed;
    Outcome outcome;
    const char* stored;
  } cases[] = {
      {"Miss", "X", Outcome::Accepted, "F"},  {"Mr.", "X", Outcome::Accepted, "M"},
      {"Dr.", "X", Outcome::NeedsGender, ""}, {"", "X", Outcome::Accepted, "X"},
      {"Mrs.", "M", Outcome::Mismatch, ""},   {"Master", "F", Outcome::Mismatch, ""},
      {"", "M", Outcome::Mismatch, ""},       {"Mr.", "m", Outcome::Accepted, "M"},
      {"Dr.", "f", Outcome::Accepted, "F"},   {"Ms.", "F", Outcome::Accepted, "F"},
  };
  for (const auto& c : cases) {
    // A typed X gives way to the gender the title implies, and stays X when there is no title. Dr.
    // implies none, so a typed letter decides and X is sent back with NeedsGender. Small letters
    // are accepted and stored as capitals.
    const GenderDecision got = DecideGender(c.title, c.typed);
    EXPECT_EQ(got.outcome, c.outcome) << c.title << " " << c.typed;
    if (c.outcome == Outcome::Accepted) {
      EXPECT_EQ(got.gender, c.stored) << c.title << " " << c.typed;
    }
  }
  EXPECT_EQ(GenderForTitle("Master"), "M");
  EXPECT_EQ(GenderForTitle("Ms."), "F");
  EXPECT_EQ(GenderForTitle("Dr."), "");
}

TEST(PatientDetailsRulesTest, CaseFileRegnoStopsAtABlankAndTenCharacters) {
  EXPECT_EQ(CaseFileRegno("12"), "12");
  EXPECT_EQ(CaseFileRegno("12 34"), "12");
  // Eleven digits are cut to the first ten.
  EXPECT_EQ(CaseFileRegno("12345678901"), "1234567890");
}

TEST(PatientDetailsRulesTest, RequiredFieldsAndEmailAreCheckedInTheFormsOrder) {
  const struct {
    const char *first, *last, *gender;
    // The hint lengthens the gender message only; with all fields filled it adds nothing.
    bool hint;
    PatientField field;
    const char* message;
  } cases[] = {
      {"", "", "", false, PatientField::FirstName, "Please enter 'First Name' of the Patient."},
      {"A", "", "", false, PatientField::LastName, "Please enter 'Last Name' of the Patient."},
      {"A", "B", "", false, PatientField::Gender, "Please enter 'Gender' of the Patient."},
      {"A", "B", "", true, PatientField::Gender,
       "Please enter 'Gender' of the Patient.\n\n'M' for Male\n'F' for Female"},
      {"A", "B", "M", true, PatientField::None, ""},
  };
  for (const auto& c : cases) {
    // Only the first gap is reported: with all three empty the answer is the first name, and the
    // gender is reached once both names are there.
    const MissingField got = FirstMissingField(c.first, c.last, c.gender, c.hint);
    EXPECT_EQ(got.field, c.field) << c.first << "," << c.last << "," << c.gender;
    EXPECT_EQ(got.message, c.message);
  }
  // The address may be left empty. Otherwise it needs text on both sides of the @, but no dot
  // after it.
  for (const char* good : {"", "ada@example.org", "a@b"}) EXPECT_TRUE(EmailAccepted(good)) << good;
  for (const char* bad : {"ada.example.org", "@example.org", "ada@", "@"}) EXPECT_FALSE(EmailAccepted(bad)) << bad;
}
