#pragma once
// Table FOLLOW of the patient database: a patient's visits with their prescriptions. FLWID is numbered by the
// database when a visit is added and never reused, so two visits of one patient on one date stay apart.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DateTime.h"

namespace suite {

struct FollowUpVisit {
  long flwid = 0;  // set by the database
  long regNo = 0;
  platform::db::DateTime visitDate;
  std::string comp;    // complaints
  std::string prescn;  // prescription
  std::string evaln;   // evaluation code
  std::string potency, repetition;

  bool operator==(const FollowUpVisit&) const = default;
};

class CFollowRec {
 public:
  explicit CFollowRec(platform::db::Database& db) : db_(db) {}

  // The patient's visits in order of visit date (visits of one date in the order they were added). A damaged row
  // is left out, and named in `damaged` when given (DamagedRows.h).
  std::vector<FollowUpVisit> Select(long regNo, std::vector<std::string>* damaged = nullptr) const;
  std::optional<FollowUpVisit> SelectById(long flwid) const;
  // The FLWID of the patient's first visit (the lowest), read alone so that a damaged value of its row hides
  // nothing; none without visits.
  std::optional<long> FirstVisitId(long regNo) const;
  // Adds the visit (its flwid is ignored); returns the FLWID the database gave it.
  long AddNew(const FollowUpVisit& visit);
  // Rewrites the visit with the visit's FLWID; false when there is none.
  bool Update(const FollowUpVisit& visit);
  // Deletes the visit with this FLWID; false when there is none.
  bool Delete(long flwid);

 private:
  platform::db::Database& db_;
};

}  // namespace suite
