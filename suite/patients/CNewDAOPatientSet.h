#pragma once
// Table PBNEW of the patient database: one row per patient. Registration numbers are unique over the whole
// table, since the patient's case files are named by the number alone.
#include <optional>
#include <string>
#include <vector>

#include "suite/patients/PatientHold.h"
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

// The orders the patient lists offer. Names sort without regard to ASCII case; each order has an index.
enum class PatientSortColumn { None, RegNo, FName, MName, LName, FstVsDate };
struct PatientSort {
  PatientSortColumn column = PatientSortColumn::None;
  bool descending = false;
};

// A narrowing of the patient lists: the rows whose column, as the lists show it (the number in decimal, the
// first visit as dd-mm-yyyy), begins with the text, ASCII letters in any case.
struct PatientSearch {
  PatientSortColumn column = PatientSortColumn::None;
  std::string prefix;
};

// The SELECT of the filter's rows in the sort's order (placeholders only), naming only the conditions the filter
// holds, so that SQLite looks a number up by its key and a physician's patients up by IX_PBNEW_IDDR.
std::string PatientSelectSql(const std::string& columns, const PatientFilter& filter, PatientSort sort,
                             const std::vector<PatientSearch>& searches = {});

class CNewDAOPatientSet {
 public:
  explicit CNewDAOPatientSet(platform::db::Database& db) : db_(db) {}

  // The rows that pass the filter, in the given order (table order with None). A damaged row is left out and
  // named in `damaged` when given (DamagedRows.h).
  std::vector<PatientRecord> Select(const PatientFilter& filter = {}, PatientSort sort = {},
                                    std::vector<std::string>* damaged = nullptr) const;
  // The same rows with their number, physician, title and names only, for a list of names: a damaged date of
  // a row hides nothing.
  std::vector<PatientRecord> SelectNames(const PatientFilter& filter = {}, PatientSort sort = {}) const;
  // With `damaged`, a value of the row that cannot be read (a first-visit date that is not a date, text in AGE) is
  // given as none and named there (DamagedRows.h), so that the patient can be opened and a save mends it; without,
  // it is a DbError.
  std::optional<PatientRecord> SelectFirst(const PatientFilter& filter, PatientSort sort = {},
                                           std::vector<std::string>* damaged = nullptr) const;
  // The registration numbers of the filter's rows that pass every search, in the given order: what a patient
  // list needs to know at once; it reads the rows it shows as they come into view.
  std::vector<long> SelectRegNos(const PatientFilter& filter, PatientSort sort,
                                 const std::vector<PatientSearch>& searches = {}) const;
  // The rows of these numbers, in the same order; nothing for a number that has no row. A damaged row gives
  // nothing either and is named, by the same place, in `damaged` when given (DamagedRows.h).
  std::vector<std::optional<PatientRecord>> SelectEach(const std::vector<long>& regNos,
                                                       std::vector<std::string>* damaged = nullptr) const;
  // The number proposed for a new patient: one above the highest number ever given (REGSEQ), so that a deleted
  // patient's number, and whatever still names it, never reaches another patient; 1 for a new database.
  long NextRegNo() const;

  // Adds a row; a registration number that is taken is a DbError.
  void AddNew(const PatientRecord& record);
  // Adds a row under the next free registration number, read and taken in one write transaction so that
  // another program adding a patient at the same time cannot get the same number, under the held physician (his
  // number goes into the record). Returns the number. Throws PhysicianGone (PatientHold.h), adding nothing, when
  // the held physician's row is no longer in the database.
  long AddNewWithNextRegNo(PatientRecord record, const PhysicianHold& physician);
  // Writes every column of the row with the record's physician and registration number; false when there is
  // no such row.
  bool Update(const PatientRecord& record);

 private:
  platform::db::Database& db_;
};

}  // namespace suite
