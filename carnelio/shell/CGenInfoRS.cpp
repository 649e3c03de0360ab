/*
 * Reads and writes a physician's report settings as one row, with a single member list driving
 * both directions. Members() gives typed pointers into a settings object, and Reader or Binder
 * visits each one to move its value out of or into a statement. The select and the insert both
 * name their columns through suite::ColumnList, so the member order has to match that list.
 */
#include "carnelio/shell/CGenInfoRS.h"

#include <variant>
#include <vector>

#include "suite/patients/RecordColumns.h"

namespace carnelio {
namespace {

using platform::db::Statement;
using Member = std::variant<long*, std::string*, bool*>;

// The members in the order of the table's columns.
std::vector<Member> Members(ReportSettings& s) {
  // Two members of the same type swapped here would still compile and would land in each other's
  // columns; a new column needs its member at the same position.
  return {&s.iddr,        &s.prescTitle,  &s.billTitle,  &s.receiptTitle, &s.fitTitle,   &s.sickTitle,
          &s.abroadTitle, &s.reportTitle, &s.referTitle, &s.signPhyName,  &s.header,     &s.headPhyName,
          &s.qual,        &s.headQual,    &s.profType,   &s.headProf,     &s.regNo,      &s.headRegNo,
          &s.conTime,     &s.headConTime, &s.footer,     &s.offAdd,       &s.footOffAdd, &s.resAdd,
          &s.footResAdd,  &s.offTel,      &s.footOffTel, &s.resTel,       &s.footResTel, &s.fax,
          &s.footFax,     &s.mobile,      &s.footMobile, &s.email,        &s.footEmail,  &s.web,
          &s.footWeb};
}

// Columns count from 0 here, but parameters count from 1 in Binder: prescTitle is read from column
// 1 and bound as parameter 2.
struct Reader {
  const Statement& st;
  int column;
  void operator()(long* v) const { *v = long(st.ColumnInt(column)); }
  void operator()(std::string* v) const { *v = st.ColumnText(column); }
  void operator()(bool* v) const { *v = st.ColumnInt(column) != 0; }
};

struct Binder {
  Statement& st;
  int index;
  void operator()(long* v) const { st.BindInt(index, *v); }
  void operator()(std::string* v) const { st.BindText(index, *v); }
  void operator()(bool* v) const { st.BindInt(index, *v ? 1 : 0); }
};

}  // namespace

std::optional<ReportSettings> CGenInfoRS::SelectByPhysician(long iddr) const {
  Statement st =
      m_db.Prepare("SELECT " + suite::ColumnList("REPGENINFO") + " FROM \"REPGENINFO\" WHERE \"IDDR\" = ?1");
  st.BindInt(1, iddr);
  if (!st.Step()) return std::nullopt;
  ReportSettings settings;
  int column = 0;
  for (Member member : Members(settings)) std::visit(Reader{st, column++}, member);
  return settings;
}

void CGenInfoRS::Save(const ReportSettings& settings, const suite::PhysicianHold& physician) {
  // Members() needs an object it can point into for writing, and the row must carry the held
  // physician's number whatever iddr the caller left in the settings.
  ReportSettings copy = settings;
  copy.iddr = physician.iddr;
  suite::WriteForPhysician(m_db, physician, [&] {
    Statement st = m_db.Prepare("INSERT OR REPLACE INTO \"REPGENINFO\" (" + suite::ColumnList("REPGENINFO") +
                                ") VALUES (" + suite::Placeholders("REPGENINFO") + ")");
    int index = 1;
    for (Member member : Members(copy)) std::visit(Binder{st, index++}, member);
    st.Run();
  });
}

}  // namespace carnelio
