/*
 * Turns patient records into PBNEW rows and back, and builds the filtered, sorted and searched
 * queries over them. PatientSelectSql numbers the parameters and BindFilter fills them in the same
 * order, so the two must change together. BindPatient and ReadPatientNaming likewise both walk the
 * 28 columns in table order. Bulk reads go through ReadListedRows with the strict reader, while
 * SelectFirst can keep a row whose dates or age are unreadable. New patients are numbered and
 * inserted within one transaction.
 */
#include "suite/patients/CNewDAOPatientSet.h"

#include <charconv>

#include "suite/patients/DamagedRows.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/RecordColumns.h"
#include "platform/db/Transaction.h"

namespace suite {
namespace {

using platform::db::Statement;

// AGE is a single-precision value; it is stored as the double nearest its shortest decimal form, so that
// 5.03f is kept as 5.03 and not as 5.0300002098...
double SingleToStored(float value) {
  char text[32];
  // The plain widened value stays in place if the conversion to text fails.
  double stored = value;
  auto written = std::to_chars(text, text + sizeof text, value);
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, stored);  // both independent of the locale
  return stored;
}

// Binds the record's columns, in table order, to the parameters first .. first + 27.
void BindPatient(Statement& st, const PatientRecord& r, int first) {
  // The offsets are 0 to 2 for the numbers and first visit, 3 to 7 for five texts, 8 for the birth
  // date, 9 for the age and 10 to 27 for eighteen texts. ReadPatientNaming holds the same lists,
  // and a field moved in one must move in the other.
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

// With `damaged`, a date or an age that cannot be read is given as none (zero) and named there; without, it is a
// DbError.
PatientRecord ReadPatientNaming(const Statement& st, std::vector<std::string>* damaged) {
  PatientRecord r;
  int i = 0;
  // Wraps the reads of dates and age, the values that may fail to convert. The lambdas passed in
  // use i without advancing it.
  auto value = [&](auto read) {
    try {
      read();
    } catch (const platform::db::DbError& e) {
      // Only an unreadable value is tolerated, and only when there is a list to name it in; other
      // database errors pass through.
      if (!damaged || e.Kind() != platform::db::DbErrorKind::BadValue) throw;
      damaged->push_back(DamagedRowName("PBNEW", st.ColumnText(0), e.what()));
    }
    // Runs after a caught error too, so that the columns that follow are still read from their own
    // positions.
    ++i;
  };
  r.regNo = long(st.ColumnInt(i++));
  r.iddr = long(st.ColumnInt(i++));
  value([&] { r.fstVsDate = st.ColumnDateTime(i); });
  for (std::string* text : {&r.title, &r.fname, &r.mname, &r.lname, &r.sex}) *text = st.ColumnText(i++);
  value([&] { r.birthDate = st.ColumnDateTime(i); });
  value([&] { r.age = float(st.ColumnReal(i)); });
  for (std::string* text :
       {&r.marStatus, &r.add1, &r.city, &r.zipcode, &r.state, &r.country, &r.add2, &r.city2, &r.zipcode2, &r.state2,
        &r.country2, &r.resPhone, &r.offPhone, &r.fax, &r.mobile, &r.email, &r.lang, &r.font})
    *text = st.ColumnText(i++);
  return r;
}

// The strict form for ReadListedRows: one bad date or age raises an error for the row as a whole
// instead of being blanked.
PatientRecord ReadPatient(const Statement& st) { return ReadPatientNaming(st, nullptr); }

// The column as the lists show and search it.
const char* ShownColumn(PatientSortColumn column) {
  // A search therefore works on the displayed text: the number prefix 12 finds 12, 120 and 1234,
  // and the date prefix "05-" finds the fifth day of any month.
  switch (column) {
    case PatientSortColumn::None:
    case PatientSortColumn::RegNo: return "CAST(\"REG_NO\" AS TEXT)";
    case PatientSortColumn::FName: return "\"FNAME\"";
    case PatientSortColumn::MName: return "\"MNAME\"";
    case PatientSortColumn::LName: return "\"LNAME\"";
    case PatientSortColumn::FstVsDate: return "strftime('%d-%m-%Y', \"FSTVSDATE\")";
  }
  return "\"REG_NO\"";
}

// ORDER BY text from the fixed list of sort columns, in the collation of the column's index; equal keys keep
// table order (REG_NO, the rowid that every index ends with).
std::string OrderBy(PatientSort sort) {
  // Stays null for RegNo, which needs no second key to settle ties.
  const char* column = nullptr;
  switch (sort.column) {
    // The descending flag has no effect without a sort column.
    case PatientSortColumn::None: return " ORDER BY \"REG_NO\"";
    case PatientSortColumn::RegNo: break;
    case PatientSortColumn::FName: column = "\"FNAME\" COLLATE NOCASE"; break;
    case PatientSortColumn::MName: column = "\"MNAME\" COLLATE NOCASE"; break;
    case PatientSortColumn::LName: column = "\"LNAME\" COLLATE NOCASE"; break;
    case PatientSortColumn::FstVsDate: column = "\"FSTVSDATE\""; break;
  }
  const char* direction = sort.descending ? " DESC" : "";
  if (!column) return std::string(" ORDER BY \"REG_NO\"") + direction;
  // The direction applies to the sort column alone; equal keys follow in ascending REG_NO even
  // when the sort descends.
  return std::string(" ORDER BY ") + column + direction + ", \"REG_NO\"";
}

// Parameters in order: the registration number, the physician, then one per search.
void BindFilter(Statement& st, const PatientFilter& filter, const std::vector<PatientSearch>& searches = {}) {
  // Absent filters take no number, just as in PatientSelectSql: with only a physician and one
  // search, the physician is ?1 and the prefix ?2.
  int next = 1;
  if (filter.regNo) st.BindInt(next++, *filter.regNo);
  if (filter.iddr) st.BindInt(next++, *filter.iddr);
  for (const PatientSearch& search : searches) st.BindText(next++, search.prefix);
}

}  // namespace

// The result holds numbered parameters only, never the filter values or search texts themselves,
// so the caller must bind them in the order of BindFilter. Conditions are joined with AND.
std::string PatientSelectSql(const std::string& columns, const PatientFilter& filter, PatientSort sort,
                             const std::vector<PatientSearch>& searches) {
  std::string where;
  int next = 1;
  auto add = [&where](const std::string& condition) { where += (where.empty() ? " WHERE " : " AND ") + condition; };
  if (filter.regNo) add("\"REG_NO\" = ?" + std::to_string(next++));
  if (filter.iddr) add("\"IDDR\" = ?" + std::to_string(next++));
  // NOCASE folds ASCII letters only, as the lists' own comparison does.
  for (const PatientSearch& search : searches) {
    // The number appears twice in the condition but is bound once. Comparing a cut of the prefix's
    // own length keeps % and _ literal, which LIKE would not: "jo" is compared with the first two
    // characters "Jo" of "John" and matches. An empty prefix matches every value that is not NULL.
    const std::string p = "?" + std::to_string(next++);
    add("substr(" + std::string(ShownColumn(search.column)) + ", 1, length(" + p + ")) = " + p + " COLLATE NOCASE");
  }
  return "SELECT " + columns + " FROM \"PBNEW\"" + where + OrderBy(sort);
}

std::vector<PatientRecord> CNewDAOPatientSet::Select(const PatientFilter& filter, PatientSort sort,
                                                     std::vector<std::string>* damaged) const {
  Statement st = db_.Prepare(PatientSelectSql(ColumnList("PBNEW"), filter, sort));
  BindFilter(st, filter);
  return ReadListedRows(st, ReadPatient, "PBNEW", 0, damaged);
}

std::vector<PatientRecord> CNewDAOPatientSet::SelectNames(const PatientFilter& filter, PatientSort sort) const {
  // Reads six columns and leaves the other fields at their defaults, so an unreadable date or age
  // cannot disturb this list. Such partial records must not be passed to Update, which writes all
  // the columns.
  Statement st = db_.Prepare(
      PatientSelectSql("\"REG_NO\", \"IDDR\", \"TITLE\", \"FNAME\", \"MNAME\", \"LNAME\"", filter, sort));
  BindFilter(st, filter);
  std::vector<PatientRecord> rows;
  while (st.Step()) {
    PatientRecord& r = rows.emplace_back();
    r.regNo = long(st.ColumnInt(0));
    r.iddr = long(st.ColumnInt(1));
    r.title = st.ColumnText(2);
    r.fname = st.ColumnText(3);
    r.mname = st.ColumnText(4);
    r.lname = st.ColumnText(5);
  }
  return rows;
}

std::optional<PatientRecord> CNewDAOPatientSet::SelectFirst(const PatientFilter& filter, PatientSort sort,
                                                           std::vector<std::string>* damaged) const {
  Statement st = db_.Prepare(PatientSelectSql(ColumnList("PBNEW"), filter, sort) + " LIMIT 1");
  BindFilter(st, filter);
  if (!st.Step()) return std::nullopt;
  // Unlike Select, this keeps a damaged row when a list is given, with the unreadable values
  // blank. Without a list the error reaches the caller.
  return ReadPatientNaming(st, damaged);
}

std::vector<long> CNewDAOPatientSet::SelectRegNos(const PatientFilter& filter, PatientSort sort,
                                                 const std::vector<PatientSearch>& searches) const {
  Statement st = db_.Prepare(PatientSelectSql("\"REG_NO\"", filter, sort, searches));
  BindFilter(st, filter, searches);
  std::vector<long> regNos;
  while (st.Step()) regNos.push_back(long(st.ColumnInt(0)));
  return regNos;
}

std::vector<std::optional<PatientRecord>> CNewDAOPatientSet::SelectEach(const std::vector<long>& regNos,
                                                                    std::vector<std::string>* damaged) const {
  // The 0 only makes the query contain the REG_NO condition; each number is bound to ?1 in the
  // loop, so one prepared statement serves them all.
  Statement st = db_.Prepare(PatientSelectSql(ColumnList("PBNEW"), PatientFilter::ByRegNo(0), {}));
  std::vector<std::optional<PatientRecord>> rows;
  // Here the list runs parallel to regNos, with an empty string where nothing was wrong, and its
  // earlier contents are replaced.
  if (damaged) damaged->assign(regNos.size(), {});
  for (std::size_t i = 0; i < regNos.size(); ++i) {
    // SQLite does not accept new values on a statement that has been stepped until it is reset.
    st.Reset();
    st.BindInt(1, regNos[i]);
    std::vector<std::string> why;
    std::vector<PatientRecord> row = ReadListedRows(st, ReadPatient, "PBNEW", 0, &why);
    // One entry is added per requested number, so positions match regNos and a repeated number is
    // read again. A missing row and a damaged one both give an empty entry; only the damage text
    // tells them apart.
    rows.push_back(row.empty() ? std::nullopt : std::optional(std::move(row.front())));
    if (damaged && !why.empty()) (*damaged)[i] = why.front();
  }
  return rows;
}

long CNewDAOPatientSet::NextRegNo() const {
  // Takes the higher of the largest number in the table and the one recorded in REGSEQ: with 40
  // and 42 the next is 43. SQLite's two-argument max gives NULL if either side is NULL, so each
  // side falls back to 0, and an empty database starts at 1.
  Statement st = db_.Prepare(
      "SELECT max(coalesce((SELECT max(\"REG_NO\") FROM \"PBNEW\"), 0), "
      "coalesce((SELECT \"LAST_REG_NO\" FROM \"REGSEQ\" WHERE \"ID\" = 1), 0))");
  return st.Step() ? long(st.ColumnInt(0)) + 1 : 1;
}

void CNewDAOPatientSet::AddNew(const PatientRecord& record) {
  // Stores regNo and iddr as they stand in the record, with no check of the physician;
  // AddNewWithNextRegNo sets both before it calls this.
  Statement st =
      db_.Prepare("INSERT INTO \"PBNEW\" (" + ColumnList("PBNEW") + ") VALUES (" + Placeholders("PBNEW") + ")");
  BindPatient(st, record, 1);
  st.Run();
}

long CNewDAOPatientSet::AddNewWithNextRegNo(PatientRecord record, const PhysicianHold& physician) {
  // The number is worked out and used inside the same transaction as the physician check. Taken
  // outside it, two additions could arrive at the same number. The regNo and iddr passed in are
  // both replaced.
  platform::db::Transaction transaction(db_);
  HoldPhysician(db_, physician);
  record.iddr = physician.iddr;
  record.regNo = NextRegNo();
  AddNew(record);
  transaction.Commit();
  return record.regNo;
}

bool CNewDAOPatientSet::Update(const PatientRecord& record) {
  // The key takes ?1 and ?2, so the 28 assignments run from ?3 to ?30, matching the 3 given to
  // BindPatient. Since the key comes from the same record, a changed iddr or regNo does not move
  // the patient: it looks for another row and returns false if there is none.
  Statement st =
      db_.Prepare("UPDATE \"PBNEW\" SET " + Assignments("PBNEW", 3) + " WHERE \"IDDR\" = ?1 AND \"REG_NO\" = ?2");
  st.BindInt(1, record.iddr).BindInt(2, record.regNo);
  BindPatient(st, record, 3);
  st.Run();
  return db_.Changes() > 0;
}

}  // namespace suite
