/*
 * Moves physicians between PhysicianRecord and the rows of PHYSIDAT. Both directions walk the
 * columns with a running index: the id, title and names, the birth date, then the list
 * TextMembersAfterBirthDate gives. That order has to agree with ColumnList, Placeholders and
 * Assignments.
 */
#include "suite/patients/CPhySetDao.h"

#include "suite/patients/RecordColumns.h"

namespace suite {
namespace {

using platform::db::Statement;

// Gives pointers into `r` itself, in column order, so that one list serves both reading and
// binding. They are valid only while `r` lives, and moving an entry moves its column in both
// directions.
std::vector<std::string*> TextMembersAfterBirthDate(PhysicianRecord& r) {
  return {&r.qualifct, &r.add1,     &r.city,   &r.zipcode, &r.state, &r.country, &r.add2,  &r.city2, &r.zipcode2,
          &r.state2,   &r.country2, &r.telRes, &r.telOff,  &r.fax,   &r.mobile,  &r.email, &r.pager};
}

PhysicianRecord RowOf(const Statement& st) {
  PhysicianRecord r;
  int i = 0;
  r.iddr = long(st.ColumnInt(i++));
  for (std::string* text : {&r.title, &r.fname, &r.mname, &r.lname}) *text = st.ColumnText(i++);
  r.birthDate = st.ColumnDateTime(i++);
  for (std::string* text : TextMembersAfterBirthDate(r)) *text = st.ColumnText(i++);
  return r;
}

// Binds every column of the row in table order, from parameter `first` on.
void BindPhysician(Statement& st, const PhysicianRecord& record, int first) {
  // The copy is needed because TextMembersAfterBirthDate takes a record it may change; its
  // pointers lead into `r`.
  PhysicianRecord r = record;
  int i = first;
  st.BindInt(i++, r.iddr);
  for (const std::string* text : {&r.title, &r.fname, &r.mname, &r.lname}) st.BindText(i++, *text);
  st.BindDateTime(i++, r.birthDate);
  for (const std::string* text : TextMembersAfterBirthDate(r)) st.BindText(i++, *text);
}

}  // namespace

std::vector<PhysicianRecord> CPhySetDao::Select() const {
  Statement st = db_.Prepare("SELECT " + ColumnList("PHYSIDAT") + " FROM \"PHYSIDAT\" ORDER BY rowid");
  std::vector<PhysicianRecord> rows;
  while (st.Step()) rows.push_back(RowOf(st));
  return rows;
}

std::optional<PhysicianRecord> CPhySetDao::SelectById(long iddr) const {
  Statement st =
      db_.Prepare("SELECT " + ColumnList("PHYSIDAT") + " FROM \"PHYSIDAT\" WHERE IDDR = ?1 ORDER BY rowid LIMIT 1");
  st.BindInt(1, iddr);
  if (!st.Step()) return std::nullopt;
  return RowOf(st);
}

int CPhySetDao::Count(int stopAt) const {
  // The inner LIMIT ends the scan early: with 5 rows and a `stopAt` of 2 the answer is 2.
  Statement st = db_.Prepare("SELECT count(*) FROM (SELECT 1 FROM \"PHYSIDAT\" LIMIT ?1)");
  st.BindInt(1, stopAt);
  return st.Step() ? int(st.ColumnInt(0)) : 0;
}

void CPhySetDao::AddNew(const PhysicianRecord& record) {
  Statement st = db_.Prepare("INSERT INTO \"PHYSIDAT\" (" + ColumnList("PHYSIDAT") + ") VALUES (" +
                             Placeholders("PHYSIDAT") + ")");
  BindPhysician(st, record, 1);
  st.Run();
}

bool CPhySetDao::Update(long iddr, const PhysicianRecord& record) {
  // ?1 is the id the row has now and ?2 the record's own id, so one statement can find the row and
  // renumber it.
  Statement st = db_.Prepare("UPDATE \"PHYSIDAT\" SET " + Assignments("PHYSIDAT", 2) + " WHERE \"IDDR\" = ?1");
  st.BindInt(1, iddr);
  BindPhysician(st, record, 2);
  st.Run();
  return db_.Changes() > 0;
}

}  // namespace suite
