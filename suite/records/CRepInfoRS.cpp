/*
 * Reads, adds and deletes rows of REPORTS through prepared statements on a database the object
 * only refers to. Both reads build their records with one shared function, and an insert picks its
 * number, writes the row and runs the caller's own step inside a single transaction.
 */
#include "suite/records/CRepInfoRS.h"

#include "suite/patients/DamagedRows.h"
#include "suite/patients/RecordColumns.h"
#include "platform/db/Transaction.h"

namespace suite {
namespace {

using platform::db::Statement;

// Reads by position, counted from 0, so the order here must match the column list of REPORTS and
// the binds of the insert, which count from 1. The statement must stand on a row.
ReportRecord ReportOf(const Statement& st) {
  return {long(st.ColumnInt(0)), long(st.ColumnInt(1)), st.ColumnRequiredDateTime(2), st.ColumnText(3), st.ColumnText(4)};
}

}  // namespace

std::vector<ReportRecord> CRepInfoRS::Select(long regNo, std::vector<std::string>* damaged) const {
  Statement st = m_db.Prepare("SELECT " + suite::ColumnList("REPORTS") +
                              " FROM \"REPORTS\" WHERE \"REG_NO\" = ?1 ORDER BY \"RPT_ID\" DESC");
  st.BindInt(1, regNo);
  return suite::ReadListedRows(st, ReportOf, "REPORTS", 1, damaged);
}

std::optional<ReportRecord> CRepInfoRS::SelectById(long rptId) const {
  Statement st = m_db.Prepare("SELECT " + suite::ColumnList("REPORTS") + " FROM \"REPORTS\" WHERE \"RPT_ID\" = ?1");
  st.BindInt(1, rptId);
  if (!st.Step()) return std::nullopt;
  return ReportOf(st);
}

long CRepInfoRS::AddNewWithNextId(ReportRecord r, const std::function<void(long rptId)>& withinTransaction) {
  platform::db::Transaction transaction(m_db);
  Statement next = m_db.Prepare(std::string("SELECT ") + kNextReportIdSql);
  next.Step();
  // Overwrites whatever rptId the caller set. With 7 the highest RPT_ID held and 9 in RPTSEQ, the
  // number is 10.
  r.rptId = long(next.ColumnInt(0));
  Statement st = m_db.Prepare("INSERT INTO \"REPORTS\" (" + suite::ColumnList("REPORTS") + ") VALUES (" +
                              suite::Placeholders("REPORTS") + ")");
  st.BindInt(1, r.regNo).BindInt(2, r.rptId).BindDateTime(3, r.rptDate).BindText(4, r.rptType).BindText(5, r.desc);
  st.Run();
  if (withinTransaction) withinTransaction(r.rptId);
  transaction.Commit();
  return r.rptId;
}

void CRepInfoRS::Delete(long rptId) {
  Statement st = m_db.Prepare("DELETE FROM \"REPORTS\" WHERE \"RPT_ID\" = ?1");
  st.BindInt(1, rptId);
  st.Run();
}

}  // namespace suite
