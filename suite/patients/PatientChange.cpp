/*
 * Lists in plain lines how a patient row differs from the one a form read earlier. The text fields
 * run through one table of labels and member pointers, so a single loop compares and prints them.
 * Age, birth date, first visit and physician follow with tests of their own. The text is empty
 * when none of the compared fields differ.
 */
#include "suite/patients/PatientChange.h"

#include "platform/base/EditBase.h"
#include "suite/patients/PatientDetailsRules.h"

namespace suite {

std::string DescribePatientChange(const std::optional<PatientRecord>& read, const std::optional<PatientRecord>& now) {
  // Must come first, as the code below dereferences `now` without asking again.
  if (!now) return platform::kGoneMeanwhile;
  using Field = std::string PatientRecord::*;
  // The order here is the order of the lines shown. A text field of the record is compared only if
  // it has an entry in this table.
  static const std::pair<const char*, Field> kFields[] = {{"Title", &PatientRecord::title},
                                                          {"First Name", &PatientRecord::fname},
                                                          {"Middle Name", &PatientRecord::mname},
                                                          {"Last Name", &PatientRecord::lname},
                                                          {"Sex", &PatientRecord::sex},
                                                          {"Marital Status", &PatientRecord::marStatus},
                                                          {"Address", &PatientRecord::add1},
                                                          {"City", &PatientRecord::city},
                                                          {"Zip Code", &PatientRecord::zipcode},
                                                          {"State", &PatientRecord::state},
                                                          {"Country", &PatientRecord::country},
                                                          {"Office Address", &PatientRecord::add2},
                                                          {"Office City", &PatientRecord::city2},
                                                          {"Office Zip Code", &PatientRecord::zipcode2},
                                                          {"Office State", &PatientRecord::state2},
                                                          {"Office Country", &PatientRecord::country2},
                                                          {"Residence Phone", &PatientRecord::resPhone},
                                                          {"Office Phone", &PatientRecord::offPhone},
                                                          {"Fax", &PatientRecord::fax},
                                                          {"Mobile", &PatientRecord::mobile},
                                                          {"E-mail", &PatientRecord::email}};
  std::string text;
  // Only the new value is shown: a city changed from "Pune" to "Delhi" gives "City: Delhi".
  // Testing `!read` first keeps an empty `read` from being dereferenced.
  for (const auto& [label, field] : kFields)
    if (!read || (*read).*field != (*now).*field) text += std::string(label) + ": " + (*now).*field + "\n";
  // The stored numbers are compared, but the text goes through AgeDisplay, so 35.06 reads "Age:
  // 35/06".
  if (!read || read->age != now->age) text += "Age: " + AgeDisplay(now->age) + "\n";
  // From here on a line only says that the value changed, not what it is now.
  if (!read || !(read->birthDate == now->birthDate)) text += "(and the date of birth)\n";
  if (!read || !(read->fstVsDate == now->fstVsDate)) text += "(and the first visit)\n";
  if (!read || read->iddr != now->iddr) text += "(and the physician)\n";
  return text;
}

}  // namespace suite
