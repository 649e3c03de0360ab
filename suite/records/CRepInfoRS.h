#pragma once
// Table REPORTS of the patient database: the index of a patient's saved reports. A report's file is named
// by its RPT_ID.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/DateTime.h"

namespace suite {

struct ReportRecord {
  long regNo = 0;
  long rptId = 0;
  platform::db::DateTime rptDate;
  std::string rptType;
  std::string desc;

  bool operator==(const ReportRecord&) const = default;
};

// The number the next report takes: one above the highest ever given (RPTSEQ) or held, as an SQL expression.
inline constexpr const char* kNextReportIdSql =
    "(SELECT max(coalesce((SELECT max(\"RPT_ID\") FROM main.\"REPORTS\"), 0), "
    "coalesce((SELECT \"LAST_RPT_ID\" FROM main.\"RPTSEQ\" WHERE \"ID\" = 1), 0)) + 1)";

class CRepInfoRS {
 public:
  explicit CRepInfoRS(platform::db::Database& db) : m_db(db) {}

  // The patient's reports, newest number first. A damaged row is left out and named in `damaged` when given.
  std::vector<ReportRecord> Select(long regNo, std::vector<std::string>* damaged = nullptr) const;
  std::optional<ReportRecord> SelectById(long rptId) const;
  // Adds the report under the highest RPT_ID ever given plus one (1 at first, RPTSEQ keeps the highest), taken
  // inside the writing transaction so that two programs never take the same number and a deleted report's
  // number goes to no other; returns that RPT_ID. `withinTransaction`
  // runs with the number before the commit: when it throws, the row is not added.
  long AddNewWithNextId(ReportRecord record, const std::function<void(long rptId)>& withinTransaction = {});
  void Delete(long rptId);

 private:
  platform::db::Database& m_db;
};

}  // namespace suite
