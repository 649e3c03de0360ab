// Deletes a patient as Carnelio's Delete does (every row and file, in one transaction), for the tests of the other
// programs that meet a patient deleted in Carnelio while they run.
//
// Usage: carnelio-delete-patient <data root> <registration number>
#include <iostream>
#include <optional>
#include <string>

#include "suite/records/RecordDeletion.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/db/PatientDatabase.h"

int main(int argc, char** argv) {
  const std::optional<long> regNo = argc == 3 ? platform::ParseInteger<long>(argv[2]) : std::nullopt;
  if (!regNo) {
    std::cerr << "usage: carnelio-delete-patient <data root> <registration number>\n";
    return 2;
  }
  try {
    platform::db::Database db = platform::db::OpenPatientDatabase(argv[1], platform::db::OpenMode::ExistingOnly);
    const std::string failure = suite::DeletePatient(db, argv[1], *regNo);
    if (failure.empty()) return 0;
    std::cerr << failure << "\n";
  } catch (const platform::db::DbError& e) {
    std::cerr << e.what() << "\n";
  }
  return 1;
}
