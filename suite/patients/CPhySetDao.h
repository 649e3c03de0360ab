#pragma once
// Table PHYSIDAT of the patient database: one row per physician, keyed by IDDR.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DateTime.h"

namespace suite {

struct PhysicianRecord {
  long iddr = 0;  // shown as "Dr. Id."
  std::string title, fname, mname, lname;
  platform::db::DateTime birthDate;
  std::string qualifct;                                 // qualification
  std::string add1, city, zipcode, state, country;      // residence
  std::string add2, city2, zipcode2, state2, country2;  // clinic
  std::string telRes, telOff, fax, mobile, email, pager;

  bool operator==(const PhysicianRecord&) const = default;
};

class CPhySetDao {
 public:
  explicit CPhySetDao(platform::db::Database& db) : db_(db) {}

  // Every physician in table order.
  std::vector<PhysicianRecord> Select() const;
  // The physician with this id, if any.
  std::optional<PhysicianRecord> SelectById(long iddr) const;
  // The number of rows, counting no further than `stopAt` (start-up only needs to know 0, 1 or "several").
  int Count(int stopAt) const;
  // Adds a row; an id that is taken is a DbError.
  void AddNew(const PhysicianRecord& record);
  // Replaces the row of physician `iddr` with `record` (which may carry a new id; a taken one is a DbError).
  // False when there is no such row.
  bool Update(long iddr, const PhysicianRecord& record);

 private:
  platform::db::Database& db_;
};

}  // namespace suite
