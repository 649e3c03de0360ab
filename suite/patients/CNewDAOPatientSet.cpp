#include "suite/patients/CNewDAOPatientSet.h"

#include <charconv>

#include "suite/patients/RecordColumns.h"
#include "platform/db/Transaction.h"

namespace suite {
namespace {

using platform::db::Statement;

// AGE is a single-precision value; it is stored as the double nearest its shortest decimal form, so that
// 5.03f is kept as 5.03 and not as 5.0300002098...
double SingleToStored(float value) {
  char text[32];
  double stored = value;
  auto written = std::to_chars(text, text + sizeof text, value);
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, stored);  // both independent of the locale
  return stored;
}

// Binds the record's columns, in table order, to the parameters first .. first + 27.
void BindPatient(Statement& st, const PatientRecord& r, int first) {
  st.BindInt(first, r.regNo);
  st.BindInt(first + 1, r.iddr);
  st.BindDateTime(first + 2, r.fstVsDate);
  int i = first + 3;
  for (const std::string* text : {&r.title, &r.fname, &r.mname, &r.lname, &r.sex}) st.BindText(i++, *text);
  st.BindDateTime(i++, r.birthDate);
  st.BindReal(i++, SingleToStored(r.age));
  for (const std::string* text :
       {&r.marStatus, &r.add1, &r.city, &r.zipcode, &r.state, &r.country, &r.add2, &r.city2, &r.zipcode2, &r.state2,
        &r.country2, &r.resPhone, &r.offPhone, &r.fax, &r.mobile, &r.email, &r.lang, &r.font})
    st.BindText(i++, *text);
}

PatientRecord ReadPatient(const Statement& st) {
  PatientRecord r;
  int i = 0;
  r.regNo = long(st.ColumnInt(i++));
  r.iddr = long(st.ColumnInt(i++));
  r.fstVsDate = st.ColumnDateTime(i++);
  for (std::string* text : {&r.title, &r.fname, &r.mname, &r.lname, &r.sex}) *text = st.ColumnText(i++);
  r.birthDate = st.ColumnDateTime(i++);
  r.age = float(st.ColumnReal(i++));
  for (std::string* text :
       {&r.marStatus, &r.add1, &r.city, &r.zipcode, &r.state, &r.country, &r.add2, &r.city2, &r.zipcode2, &r.state2,
        &r.country2, &r.resPhone, &r.offPhone, &r.fax, &r.mobile, &r.email, &r.lang, &r.font})
    *text = st.ColumnText(i++);
  return r;
}

// ORDER BY text from the fixed list of sort columns; rowid keeps equal keys in table order.
std::string OrderBy(PatientSort sort) {
  const char* column = nullptr;
  switch (sort.column) {
    case PatientSortColumn::None: return " ORDER BY rowid";
    case PatientSortColumn::RegNo: column = "\"REG_NO\""; break;
    case PatientSortColumn::FName: column = "\"FNAME\" COLLATE NOCASE"; break;
    case PatientSortColumn::MName: column = "\"MNAME\" COLLATE NOCASE"; break;
    case PatientSortColumn::LName: column = "\"LNAME\" COLLATE NOCASE"; break;
    case PatientSortColumn::FstVsDate: column = "\"FSTVSDATE\""; break;
  }
  return std::string(" ORDER BY ") + column + (sort.descending ? " DESC" : "") + ", rowid";
}

// A NULL parameter switches its condition off, so one statement serves every filter.
const char* kWhere = " WHERE (?1 IS NULL OR \"REG_NO\" = ?1) AND (?2 IS NULL OR \"IDDR\" = ?2)";

void BindFilter(Statement& st, const PatientFilter& filter) {
  if (filter.regNo)
    st.BindInt(1, *filter.regNo);
  else
    st.BindNull(1);
  if (filter.iddr)
    st.BindInt(2, *filter.iddr);
  else
    st.BindNull(2);
}

}  // namespace

std::vector<PatientRecord> CNewDAOPatientSet::Select(const PatientFilter& filter, PatientSort sort) const {
  Statement st = db_.Prepare("SELECT " + ColumnList("PBNEW") + " FROM \"PBNEW\"" + kWhere + OrderBy(sort));
  BindFilter(st, filter);
  std::vector<PatientRecord> rows;
  while (st.Step()) rows.push_back(ReadPatient(st));
  return rows;
}

std::optional<PatientRecord> CNewDAOPatientSet::SelectFirst(const PatientFilter& filter, PatientSort sort) const {
  Statement st = db_.Prepare("SELECT " + ColumnList("PBNEW") + " FROM \"PBNEW\"" + kWhere + OrderBy(sort) + " LIMIT 1");
  BindFilter(st, filter);
  if (!st.Step()) return std::nullopt;
  return ReadPatient(st);
}

long CNewDAOPatientSet::NextRegNo() const {
  Statement st = db_.Prepare("SELECT max(\"REG_NO\") FROM \"PBNEW\"");
  if (!st.Step() || st.ColumnIsNull(0)) return 1;
  return long(st.ColumnInt(0)) + 1;
}

void CNewDAOPatientSet::AddNew(const PatientRecord& record) {
  Statement st =
      db_.Prepare("INSERT INTO \"PBNEW\" (" + ColumnList("PBNEW") + ") VALUES (" + Placeholders("PBNEW") + ")");
  BindPatient(st, record, 1);
  st.Run();
}

long CNewDAOPatientSet::AddNewWithNextRegNo(PatientRecord record) {
  platform::db::Transaction transaction(db_);
  record.regNo = NextRegNo();
  AddNew(record);
  transaction.Commit();
  return record.regNo;
}

bool CNewDAOPatientSet::Update(const PatientRecord& record) {
  Statement st =
      db_.Prepare("UPDATE \"PBNEW\" SET " + Assignments("PBNEW", 3) + " WHERE \"IDDR\" = ?1 AND \"REG_NO\" = ?2");
  st.BindInt(1, record.iddr).BindInt(2, record.regNo);
  BindPatient(st, record, 3);
  st.Run();
  return db_.Changes() > 0;
}

}  // namespace suite
