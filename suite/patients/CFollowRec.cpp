/*
 * Stores and fetches the visits of the FOLLOW table on a database owned by the caller. The reads
 * of whole visits share one column list and one row reader, and both writes share one binder, so a
 * new column has to be added to all of these together. Update and Delete find their row by FLWID
 * and tell from the change count whether it existed.
 */
#include "suite/patients/CFollowRec.h"

#include "suite/patients/DamagedRows.h"

namespace suite {
namespace {

using platform::db::Statement;

// VisitOf reads these columns by position, 0 to 7, so the order here and there must agree. The
// trailing space lets a WHERE clause be appended directly.
constexpr const char* kSelect =
    "SELECT \"FLWID\", \"REG_NO\", \"VISITDATE\", \"COMP\", \"PRESCN\", \"EVALN\", \"POTENCY\", \"REPETITION\" "
    "FROM \"FOLLOW\" ";

FollowUpVisit VisitOf(const Statement& st) {
  return {long(st.ColumnInt(0)), long(st.ColumnInt(1)), st.ColumnRequiredDateTime(2), st.ColumnText(3),
          st.ColumnText(4),      st.ColumnText(5),      st.ColumnText(6),     st.ColumnText(7)};
}

// Binds the columns after FLWID from ?first on.
void BindVisit(Statement& st, const FollowUpVisit& v, int first) {
  // The insert passes 1 and fills ?1 to ?7; the update passes 2 and fills ?2 to ?8, because its ?1
  // is the FLWID.
  st.BindInt(first, v.regNo).BindDateTime(first + 1, v.visitDate).BindText(first + 2, v.comp);
  st.BindText(first + 3, v.prescn).BindText(first + 4, v.evaln).BindText(first + 5, v.potency);
  st.BindText(first + 6, v.repetition);
}

}  // namespace

std::vector<FollowUpVisit> CFollowRec::Select(long regNo, std::vector<std::string>* damaged) const {
  Statement st = db_.Prepare(std::string(kSelect) + "WHERE \"REG_NO\" = ?1 ORDER BY \"VISITDATE\", \"FLWID\"");
  st.BindInt(1, regNo);
  return ReadListedRows(st, VisitOf, "FOLLOW", 0, damaged);
}

std::optional<FollowUpVisit> CFollowRec::SelectById(long flwid) const {
  Statement st = db_.Prepare(std::string(kSelect) + "WHERE \"FLWID\" = ?1");
  st.BindInt(1, flwid);
  // The row is read directly, without a damage list, so an error raised while reading it goes to
  // the caller.
  if (!st.Step()) return std::nullopt;
  return VisitOf(st);
}

std::optional<long> CFollowRec::FirstVisitId(long regNo) const {
  Statement st = db_.Prepare("SELECT min(\"FLWID\") FROM \"FOLLOW\" WHERE \"REG_NO\" = ?1");
  st.BindInt(1, regNo);
  // An aggregate without GROUP BY returns one row even when nothing matches, with NULL in it, so
  // it is the null test that detects a patient without visits.
  if (!st.Step() || st.ColumnIsNull(0)) return std::nullopt;
  return long(st.ColumnInt(0));
}

long CFollowRec::AddNew(const FollowUpVisit& visit) {
  Statement st = db_.Prepare(
      "INSERT INTO \"FOLLOW\" (\"REG_NO\", \"VISITDATE\", \"COMP\", \"PRESCN\", \"EVALN\", \"POTENCY\", "
      "\"REPETITION\") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  BindVisit(st, visit, 1);
  st.Run();
  // Must be read straight after the insert, before another insert on this connection replaces the
  // id.
  return long(db_.LastInsertRowId());
}

bool CFollowRec::Update(const FollowUpVisit& visit) {
  Statement st = db_.Prepare(
      "UPDATE \"FOLLOW\" SET \"REG_NO\" = ?2, \"VISITDATE\" = ?3, \"COMP\" = ?4, \"PRESCN\" = ?5, \"EVALN\" = ?6, "
      "\"POTENCY\" = ?7, \"REPETITION\" = ?8 WHERE \"FLWID\" = ?1");
  st.BindInt(1, visit.flwid);
  BindVisit(st, visit, 2);
  st.Run();
  // The count covers rows matched, so saving a visit with unchanged values still returns true.
  return db_.Changes() > 0;
}

bool CFollowRec::Delete(long flwid) {
  Statement st = db_.Prepare("DELETE FROM \"FOLLOW\" WHERE \"FLWID\" = ?1");
  st.BindInt(1, flwid);
  st.Run();
  return db_.Changes() > 0;
}

}  // namespace suite
