/*
 * Works out ages, birth dates, genders and field checks from plain values, keeping no state
 * between calls. An age moves between a decimal number whose fraction holds the months, a
 * "years/months" text and a birth date. Titles are judged against two shared lists, one for each
 * gender. Problems come back as outcomes or messages, so the caller decides what to show and where
 * the focus goes.
 */
#include "suite/patients/PatientDetailsRules.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/base/Text.h"
#include "platform/db/DateTime.h"

namespace suite {
namespace {

constexpr std::size_t kCaseFileRegnoLength = 10;

// The leading digits of a text as a number, as the form reads its fields ("3_" gives 3, "" gives 0).
int LeadingNumber(const std::string& text) {
  // Stays 0 when there are no leading digits or the number does not fit an int, since from_chars
  // then leaves it alone. A leading "-" is read, which is why BirthDateForAge tests for negative
  // months.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() == 1 ? "0" + text : text;
}

bool IsOneOf(const std::string& title, std::initializer_list<const char*> titles) {
  for (const char* t : titles)
    if (title == t) return true;
  return false;
}

const std::initializer_list<const char*> kMaleTitles = {"Mr.", "Master"};
const std::initializer_list<const char*> kFemaleTitles = {"Mrs.", "Miss", "Ms."};

}  // namespace

std::string AgeDisplay(float age) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", double(age));
  std::string shown = text;
  // "%.2f" puts at least one digit before the point, so a single zero is enough: "5.03" becomes
  // "05.03".
  if (shown.find('.') < 2) shown.insert(0, "0");
  if (std::size_t point = shown.find('.'); point != std::string::npos) shown[point] = '/';
  return shown;
}

float AgeFromDisplay(const std::string& text) {
  std::string number = text;
  if (std::size_t slash = number.find('/'); slash != std::string::npos) number[slash] = '.';
  float value = 0;
  // Reading stops at the first character that does not fit, and a text that starts with no number
  // leaves 0.
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

std::string AgeFromBirthDate(const CaseDate& birth, const CaseDate& today) {
  int years = today.year - birth.year;
  int months = today.month - birth.month;
  // Born 20 June 1990, today 5 March 2000: 10 years and -3 months, then -4 because the 20th is not
  // reached, and the borrowed year makes it "09/08".
  if (today.day < birth.day) --months;
  if (months < 0) {
    --years;
    months += 12;
  }
  if (years < 0) years = months = 0;
  return TwoDigits(years) + "/" + TwoDigits(months);
}

BirthDateFromAge BirthDateForAge(const std::string& ageText, const CaseDate& today) {
  const std::size_t slash = ageText.find('/');
  if (slash == std::string::npos) return {};
  const std::string monthText = ageText.substr(slash + 1);
  // Exactly one digit is refused. No digit at all passes and counts as 0 months, so "35/" means 35
  // years.
  if (std::count_if(monthText.begin(), monthText.end(), [](char c) { return c >= '0' && c <= '9'; }) == 1)
    return {BirthDateFromAge::Outcome::HalfMonths, {}};
  const int years = LeadingNumber(ageText.substr(0, slash));
  const int months = LeadingNumber(monthText);
  if (months < 0 || months > 12) return {BirthDateFromAge::Outcome::BadMonths, {}};
  // Counts months from year 0 so that borrowing needs no special case. For 15 March 2004 and
  // "35/06": 24050 - 426 = 23624, which is year 1968 with remainder 8, giving 15 September 1968.
  const int monthIndex = today.year * 12 + (today.month - 1) - (years * 12 + months);
  const CaseDate date{today.day, monthIndex % 12 + 1, monthIndex / 12};
  // Today's day may be missing in the month reached, such as 31 June; the outcome is then None.
  if (monthIndex < 0 || !platform::db::DateTime::Date(date.year, date.month, date.day).IsValid()) return {};
  return {BirthDateFromAge::Outcome::Date, date};
}

GenderDecision DecideGender(const std::string& title, const std::string& gender) {
  using Outcome = GenderDecision::Outcome;
  const std::string letter = platform::AsciiUpperCopy(gender);
  if (letter == "M" || letter == "F") {
    // "Dr." goes with either letter. An empty title is in neither list, so it does not fit M or F.
    const bool fits = title == "Dr." || IsOneOf(title, letter == "M" ? kMaleTitles : kFemaleTitles);
    return {fits ? Outcome::Accepted : Outcome::Mismatch, letter};
  }
  // With no usable letter the title decides, replacing whatever else was typed.
  if (IsOneOf(title, kMaleTitles)) return {Outcome::Accepted, "M"};
  if (IsOneOf(title, kFemaleTitles)) return {Outcome::Accepted, "F"};
  if (title == "Dr.") return {Outcome::NeedsGender, ""};
  return {Outcome::Accepted, letter};
}

MissingField FirstMissingField(const std::string& first, const std::string& last, const std::string& gender,
                               bool genderHint) {
  if (first.empty()) return {PatientField::FirstName, "Please enter 'First Name' of the Patient."};
  if (last.empty()) return {PatientField::LastName, "Please enter 'Last Name' of the Patient."};
  if (gender.empty())
    return {PatientField::Gender, std::string("Please enter 'Gender' of the Patient.") +
                                      (genderHint ? "\n\n'M' for Male\n'F' for Female" : "")};
  return {};
}

bool EmailAccepted(const std::string& email) {
  if (email.empty()) return true;
  const std::size_t at = email.find('@');
  // front() and back() need a character, which the early return for an empty address ensures.
  return at != std::string::npos && email.front() != '@' && email.back() != '@';
}

std::string GenderForTitle(const std::string& title) {
  if (IsOneOf(title, kMaleTitles)) return "M";
  if (title == "Dr.") return "";
  return "F";
}

std::string CaseFileRegno(const std::string& regno) {
  // The blank is cut first, then the length: "123 A" gives "123", and a number without a blank is
  // taken whole up to the limit.
  return regno.substr(0, regno.find(' ')).substr(0, kCaseFileRegnoLength);
}

}  // namespace suite
