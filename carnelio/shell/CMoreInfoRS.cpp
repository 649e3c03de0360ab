#include "carnelio/shell/CMoreInfoRS.h"

#include "suite/patients/DamagedRows.h"
#include "suite/patients/RecordColumns.h"
#include "platform/db/DbError.h"

namespace carnelio {

using platform::db::Statement;

std::optional<MoreInfoRecord> CMoreInfoRS::SelectByRegNo(long regNo) const {
  Statement st = m_db.Prepare("SELECT " + suite::ColumnList("MOREINFO") + " FROM \"MOREINFO\" WHERE \"REG_NO\" = ?1");
  st.BindInt(1, regNo);
  if (!st.Step()) return std::nullopt;
  try {
    return MoreInfoRecord{long(st.ColumnInt(0)), st.ColumnText(1), st.ColumnText(2),     st.ColumnText(3),
                        st.ColumnDateTime(4),  st.ColumnText(5), st.ColumnDateTime(6), st.ColumnText(7),
                        st.ColumnText(8),      st.ColumnText(9), st.ColumnText(10),    st.ColumnText(11)};
  } catch (const platform::db::DbError& e) {
    if (e.Kind() != platform::db::DbErrorKind::BadValue) throw;
    throw platform::db::DbError(e.Kind(), suite::DamagedRowName("MOREINFO", std::to_string(regNo), e.what()));
  }
}

std::optional<MoreInfoRecord> CMoreInfoRS::SelectMediaByRegNo(long regNo) const {
  Statement st = m_db.Prepare(
      "SELECT \"SOUND\", \"VIDEO\", \"IMAGE\" FROM \"MOREINFO\" WHERE \"REG_NO\" = ?1");
  st.BindInt(1, regNo);
  if (!st.Step()) return std::nullopt;
  MoreInfoRecord row;
  row.regNo = regNo;
  row.sound = st.ColumnText(0);
  row.video = st.ColumnText(1);
  row.image = st.ColumnText(2);
  return row;
}

void CMoreInfoRS::Save(const MoreInfoRecord& r) {
  Statement st = m_db.Prepare("INSERT OR REPLACE INTO \"MOREINFO\" (" + suite::ColumnList("MOREINFO") + ") VALUES (" +
                              suite::Placeholders("MOREINFO") + ")");
  st.BindInt(1, r.regNo).BindText(2, r.occupation).BindText(3, r.religion).BindText(4, r.diet);
  st.BindDateTime(5, r.opdDate).BindText(6, r.opdNo).BindDateTime(7, r.ipdDate).BindText(8, r.ipdNo);
  st.BindText(9, r.comments).BindText(10, r.sound).BindText(11, r.video).BindText(12, r.image);
  st.Run();
}

}  // namespace carnelio
