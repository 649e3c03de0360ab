#pragma once
// Table MOREINFO of the patient database: at most one row of further particulars per patient.
#include <optional>
#include <string>
#include <vector>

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

// A row as the More Information form reads it: a date that cannot be read is shown as none and named in
// `damaged` ("MOREINFO row <n>: <why>"), so that one bad value hides none of the good ones.
struct MoreInfoReading {
  MoreInfoRecord row;
  std::vector<std::string> damaged;

  bool operator==(const MoreInfoReading&) const = default;
};

class CMoreInfoRS {
 public:
  explicit CMoreInfoRS(platform::db::Database& db) : m_db(db) {}

  // A damaged row is a DbError that names it (DamagedRows.h).
  std::optional<MoreInfoRecord> SelectByRegNo(long regNo) const;
  // The row's media lists only (and its number), so that a damaged date hides none of them.
  std::optional<MoreInfoRecord> SelectMediaByRegNo(long regNo) const;
  // The row without its media lists, each date read on its own (see MoreInfoReading).
  std::optional<MoreInfoReading> ReadDetails(long regNo) const;
  // Adds the patient's row, or rewrites it when there is one.
  void Save(const MoreInfoRecord& record);
  // Writes the particulars the form edits (all but the media lists), adding the row when there is none.
  void SaveDetails(const MoreInfoRecord& record);
  // Writes one media list ("SOUND", "VIDEO" or "IMAGE"), adding the row when there is none.
  void SaveMediaList(long regNo, const char* column, const std::string& list);

 private:
  platform::db::Database& m_db;
};

}  // namespace carnelio
