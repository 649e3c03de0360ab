#pragma once
// Table MOREINFO of the patient database: at most one row of further particulars per patient.
#include <optional>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/DateTime.h"

namespace carnelio {

struct MoreInfoRecord {
  long regNo = 0;
  std::string occupation, religion, diet;
  platform::db::DateTime opdDate;  // out-patient registration
  std::string opdNo;
  platform::db::DateTime ipdDate;  // in-patient admission
  std::string ipdNo;
  std::string comments;
  std::string sound, video, image;  // the patient's media files, each list separated by ":"

  bool operator==(const MoreInfoRecord&) const = default;
};

class CMoreInfoRS {
 public:
  explicit CMoreInfoRS(platform::db::Database& db) : m_db(db) {}

  // A damaged row is a DbError that names it (DamagedRows.h).
  std::optional<MoreInfoRecord> SelectByRegNo(long regNo) const;
  // The row's media lists only (and its number), so that a damaged date hides none of them.
  std::optional<MoreInfoRecord> SelectMediaByRegNo(long regNo) const;
  // Adds the patient's row, or rewrites it when there is one.
  void Save(const MoreInfoRecord& record);

 private:
  platform::db::Database& m_db;
};

}  // namespace carnelio
