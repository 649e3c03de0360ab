#pragma once
// The current patient as the main program holds it.
#include <string>

namespace suite {

struct PatientInfo {
  std::string title;      // Mr, Mrs, Dr ...
  std::string firstName;  // "Speed Case" while a speed case is open
  std::string middleName;
  std::string lastName;
  std::string regno;        // registration number, decimal text
  std::string physicianId;  // IDDR of the active physician, decimal text
  std::string firstVisit;   // first-visit date, day/month/year without leading zeros
};

}  // namespace suite
