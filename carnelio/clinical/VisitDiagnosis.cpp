/*
 * Finds a patient's diagnosis row by calendar day, ignoring the time, and lets that lookup decide
 * whether a save updates the row or adds one.
 */
#include "carnelio/clinical/VisitDiagnosis.h"

namespace carnelio {
using namespace suite;

bool IsSameDay(const platform::db::DateTime& a, const platform::db::DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

std::optional<DiagnosisRecord> FindVisitRow(const CDiagSet& rows, long regNo, const platform::db::DateTime& visit) {
  for (DiagnosisRecord& row : rows.Select(regNo, std::nullopt, DiagnosisSort::VisitDateDesc))
    if (IsSameDay(row.vstDate, visit)) return std::move(row);
  return std::nullopt;
}

void SaveVisitDiagnosis(CDiagSet& rows, long regNo, const PhysicianHold& physician,
                        const platform::db::DateTime& visit, const std::string& diag1) {
  HoldPhysician(rows.Db(), physician, kPhysicianDeletedNothingSaved);
  // An update passes no date, so the row keeps its first visit time; 9:30 stays 9:30 after a save
  // at 17:00.
  if (std::optional<DiagnosisRecord> row = FindVisitRow(rows, regNo, visit)) return rows.Update(row->rowId, diag1, "");
  rows.AddNew({regNo, physician.iddr, visit, diag1, "", 0}, physician);
}

}  // namespace carnelio
