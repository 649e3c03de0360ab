#pragma once
// Table PBNEW of the patient database: one row per patient. Registration numbers are unique over the whole
// table, since the patient's case files are named by the number alone.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DateTime.h"

namespace suite {

struct PatientRecord {
  long regNo = 0;
  long iddr = 0;                     // the physician the patient belongs to
  platform::db::DateTime fstVsDate;  // first visit
  std::string title;                 // "Mr.", "Master", "Mrs.", "Miss", "Ms." or "Dr."
  std::string fname, mname, lname;
  std::string sex;  // "M" or "F"
  platform::db::DateTime birthDate;
  float age = 0;  // years.months: 35 years 6 months is 35.06
  std::string marStatus;
  std::string add1, city, zipcode, state, country;      // residence
  std::string add2, city2, zipcode2, state2, country2;  // office
  std::string resPhone, offPhone, fax, mobile, email;
  std::string lang;  // the main program writes "English"
  std::string font;  // the main program writes ""

  bool operator==(const PatientRecord&) const = default;
};

// Rows are chosen by registration number, by physician, or both.
struct PatientFilter {
  std::optional<long> regNo;
  std::optional<long> iddr;

  static PatientFilter ByRegNo(long regNo) { return {regNo, std::nullopt}; }
  static PatientFilter ByPhysician(long iddr) { return {std::nullopt, iddr}; }
  static PatientFilter ByPhysicianAndRegNo(long iddr, long regNo) { return {regNo, iddr}; }
};

// The orders the patient lists offer. Names sort without regard to ASCII case.
enum class PatientSortColumn { None, RegNo, FName, MName, LName, FstVsDate };
struct PatientSort {
  PatientSortColumn column = PatientSortColumn::None;
  bool descending = false;
};

class CNewDAOPatientSet {
 public:
  explicit CNewDAOPatientSet(platform::db::Database& db) : db_(db) {}

  // The rows that pass the filter, in the given order (table order with None).
  std::vector<PatientRecord> Select(const PatientFilter& filter = {}, PatientSort sort = {}) const;
  std::optional<PatientRecord> SelectFirst(const PatientFilter& filter, PatientSort sort = {}) const;
  // The number proposed for a new patient: the highest REG_NO plus one, 1 for an empty table.
  long NextRegNo() const;

  // Adds a row; a registration number that is taken is a DbError.
  void AddNew(const PatientRecord& record);
  // Adds a row under the next free registration number, read and taken in one write transaction so that
  // another program adding a patient at the same time cannot get the same number. Returns the number.
  long AddNewWithNextRegNo(PatientRecord record);
  // Writes every column of the row with the record's physician and registration number; false when there is
  // no such row.
  bool Update(const PatientRecord& record);

 private:
  platform::db::Database& db_;
};

}  // namespace suite
