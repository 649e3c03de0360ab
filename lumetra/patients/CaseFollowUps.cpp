/*
 * Reads one patient's FOLLOW rows through a bound query and returns them in the order the query
 * gives.
 */
#include "lumetra/patients/CaseFollowUps.h"

namespace lumetra {

std::vector<FollowUpVisit> SelectFollowUps(platform::db::Database& db, long regNo) {
  platform::db::Statement st = db.Prepare(
      "SELECT \"VISITDATE\", \"COMP\", \"PRESCN\", \"POTENCY\", \"REPETITION\", \"EVALN\" FROM \"FOLLOW\" "
      "WHERE \"REG_NO\" = ?1 ORDER BY \"VISITDATE\", \"FLWID\"");
  st.BindInt(1, regNo);
  std::vector<FollowUpVisit> visits;
  // Columns are read by position, so the SELECT list and the fields of FollowUpVisit must keep the
  // same order.
  while (st.Step())
    visits.push_back({st.ColumnDateTime(0), st.ColumnText(1), st.ColumnText(2), st.ColumnText(3), st.ColumnText(4),
                      st.ColumnText(5)});
  return visits;
}

}  // namespace lumetra
