#pragma once
// Table CASEANL of the patient database: the diagnosis and remedy of a patient's visits.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "suite/patients/PatientHold.h"
#include "platform/db/DateTime.h"

namespace suite {

struct DiagnosisRecord {
  long regNo = 0;
  long iddr = 0;
  platform::db::DateTime vstDate;  // visit date
  std::string diag1;               // diagnosis
  std::string remedy;
  long long rowId = 0;  // the row's id in the table; 0 for a row not stored yet

  bool operator==(const DiagnosisRecord&) const = default;
};

enum class DiagnosisSort { TableOrder, VisitDate, VisitDateDesc, Diagnosis, DiagnosisDesc };

class CDiagSet {
 public:
  explicit CDiagSet(platform::db::Database& db) : m_db(db) {}

  // The patient's rows (of one physician when `iddr` is given). A damaged row is left out, and named in
  // `damaged` when given (DamagedRows.h).
  std::vector<DiagnosisRecord> Select(long regNo, std::optional<long> iddr = std::nullopt,
                                      DiagnosisSort sort = DiagnosisSort::TableOrder,
                                      std::vector<std::string>* damaged = nullptr) const;
  // Adds a row under the held physician (his number goes into the row), inside a write transaction in which his
  // row was found. Throws PhysicianGone (PatientHold.h), adding nothing, when the held row is no longer there.
  void AddNew(DiagnosisRecord record, const PhysicianHold& physician);
  // The diagnosis and remedy of a stored row; the delete of one row.
  void Update(long long rowId, const std::string& diag1, const std::string& remedy);
  void Delete(long long rowId);
  platform::db::Database& Db() const { return m_db; }

 private:
  platform::db::Database& m_db;
};

}  // namespace suite
