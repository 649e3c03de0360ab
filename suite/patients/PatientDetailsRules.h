#pragma once
// The rules of the patient details form that need no screen: the age as the form shows it, age and date of
// birth computed from each other, and the gender a title allows.
#include <optional>
#include <string>

#include "suite/cases/CaseDate.h"

namespace suite {

// The stored age (years.months, 35.06) as the form shows it: "35/06", "05/03", "00/00".
std::string AgeDisplay(float age);
// The form's text back to the stored value: "/" read as the decimal point ("35/06" gives 35.06, "00/00" 0).
float AgeFromDisplay(const std::string& text);

// The age of someone born on `birth` by the calendar, a month borrowed when today's day is before the birth
// day and a year when today's month is: "09/11". A birth date after today gives "00/00".
std::string AgeFromBirthDate(const CaseDate& birth, const CaseDate& today);

// What typing an age does to the date of birth.
struct BirthDateFromAge {
  enum class Outcome {
    None,       // no "/" in the text, or the computed day does not exist: the date stays as it is
    BadMonths,  // months below 0 or above 12: the age field takes the focus back
    HalfMonths,  // one digit of the months, as a third digit of years leaves it ("200" gives "20/0_"): refused
    Date,        // the date of birth becomes `date`
  };
  Outcome outcome = Outcome::None;
  CaseDate date;
};
// Why an age with one digit of months is refused.
inline constexpr const char* kHalfMonths =
    "The age is typed as years/months, two digits each (for example 35/06), and cannot be 100 years or more.\n"
    "Please type both digits of the months.";
// Years and months are split at the first "/". The date goes back that many years and months from today by
// the calendar and keeps today's day of the month.
BirthDateFromAge BirthDateForAge(const std::string& ageText, const CaseDate& today);

// The gender stored with a title, checked when the patient is saved.
struct GenderDecision {
  enum class Outcome {
    Accepted,     // store `gender`
    Mismatch,     // the title does not go with the gender
    NeedsGender,  // a title for either gender with a letter other than M and F
  };
  Outcome outcome = Outcome::Accepted;
  std::string gender;
};
// `gender` is the typed letter (already trimmed); `title` one of the form's titles or empty.
GenderDecision DecideGender(const std::string& title, const std::string& gender);

// The first required field of the patient form that is empty, and what the user is told.
enum class PatientField { None, FirstName, LastName, Gender };
struct MissingField {
  PatientField field = PatientField::None;
  std::string message;
};
// `first`, `last` and `gender` are trimmed; `genderHint` adds the "'M' for Male" lines to the gender message.
MissingField FirstMissingField(const std::string& first, const std::string& last, const std::string& gender,
                               bool genderHint);

// An e-mail address the form accepts: empty, or with an "@" that is neither its first nor its last character.
bool EmailAccepted(const std::string& email);
inline constexpr const char* kInvalidEmail = "Invalid Email ID.";

// The gender a title puts into the form: "M", "F", or empty for "Dr.".
std::string GenderForTitle(const std::string& title);

// The registration number as a case file is named by it: up to its first blank, at most 10 characters.
std::string CaseFileRegno(const std::string& regno);

}  // namespace suite
