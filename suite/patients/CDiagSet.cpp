/*
 * Reads and writes the CASEANL rows through statements prepared on a database that the caller owns
 * and must keep alive. Select hands out each row with its rowid, and that id is the key Update and
 * Delete expect back. AddNew differs from the other writes in running inside its own transaction,
 * because it depends on the physician's row still being there.
 */
#include "suite/patients/CDiagSet.h"

#include "suite/patients/DamagedRows.h"
#include "suite/patients/RecordColumns.h"
#include "platform/db/Transaction.h"

namespace suite {

using platform::db::Statement;

std::vector<DiagnosisRecord> CDiagSet::Select(long regNo, std::optional<long> iddr, DiagnosisSort sort,
                                              std::vector<std::string>* damaged) const {
  // The rowid comes after the five listed columns and so is read at position 5 below. Parameter ?2
  // exists only when iddr is given, so its bind must stay under the same condition.
  std::string sql = "SELECT " + suite::ColumnList("CASEANL") + ", rowid FROM \"CASEANL\" WHERE \"REG_NO\" = ?1";
  if (iddr) sql += " AND \"IDDR\" = ?2";
  // The rowid ends every ordering, so rows with equal dates or diagnoses keep a fixed order, also
  // in the descending sorts.
  switch (sort) {
    case DiagnosisSort::TableOrder: sql += " ORDER BY rowid"; break;
    case DiagnosisSort::VisitDate: sql += " ORDER BY \"VSTDATE\", rowid"; break;
    case DiagnosisSort::VisitDateDesc: sql += " ORDER BY \"VSTDATE\" DESC, rowid"; break;
    case DiagnosisSort::Diagnosis: sql += " ORDER BY \"DIAG1\", rowid"; break;
    case DiagnosisSort::DiagnosisDesc: sql += " ORDER BY \"DIAG1\" DESC, rowid"; break;
  }
  Statement st = m_db.Prepare(sql);
  st.BindInt(1, regNo);
  if (iddr) st.BindInt(2, *iddr);
  const auto read = [](const Statement& row) {
    return DiagnosisRecord{long(row.ColumnInt(0)), long(row.ColumnInt(1)), row.ColumnRequiredDateTime(2), row.ColumnText(3),
                           row.ColumnText(4), row.ColumnInt(5)};
  };
  return ReadListedRows(st, read, "CASEANL", 5, damaged);
}

void CDiagSet::AddNew(DiagnosisRecord r, const PhysicianHold& physician) {
  // The transaction must open before the physician is checked, so that check and insert form one
  // unit. The iddr in the record passed in is overwritten with the held one.
  platform::db::Transaction transaction(m_db);
  HoldPhysician(m_db, physician);
  r.iddr = physician.iddr;
  Statement st = m_db.Prepare("INSERT INTO \"CASEANL\" (" + suite::ColumnList("CASEANL") + ") VALUES (" +
                              suite::Placeholders("CASEANL") + ")");
  st.BindInt(1, r.regNo).BindInt(2, r.iddr).BindDateTime(3, r.vstDate).BindText(4, r.diag1).BindText(5, r.remedy);
  st.Run();
  transaction.Commit();
}

void CDiagSet::Update(long long rowId, const std::string& diag1, const std::string& remedy) {
  // Only these two columns change; the visit date and the physician stay. A rowid that matches no
  // row changes nothing and is not reported.
  Statement st = m_db.Prepare("UPDATE \"CASEANL\" SET \"DIAG1\" = ?1, \"REMEDY\" = ?2 WHERE rowid = ?3");
  st.BindText(1, diag1).BindText(2, remedy).BindInt(3, rowId);
  st.Run();
}

void CDiagSet::Delete(long long rowId) {
  Statement st = m_db.Prepare("DELETE FROM \"CASEANL\" WHERE rowid = ?1");
  st.BindInt(1, rowId);
  st.Run();
}

}  // namespace suite
