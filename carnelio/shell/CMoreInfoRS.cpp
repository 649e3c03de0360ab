/*
 * Reads and writes a patient's row of particulars, whole or in parts. The details and the media
 * lists can be read and saved separately, so that a change to one part leaves the other as stored.
 * The whole-row read stops at a bad date, while the details read puts an empty date in its place
 * and goes on. Each method prepares its own statement, and the reads return nullopt when the
 * patient has no row.
 */
#include "carnelio/shell/CMoreInfoRS.h"

#include <set>
#include <stdexcept>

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
    // The positions follow suite::ColumnList("MOREINFO"): 0 is the number, 4 and 6 are the dates,
    // 9 to 11 the media lists. Save binds the same order, one higher.
    return MoreInfoRecord{long(st.ColumnInt(0)), st.ColumnText(1), st.ColumnText(2),     st.ColumnText(3),
                        st.ColumnDateTime(4),  st.ColumnText(5), st.ColumnDateTime(6), st.ColumnText(7),
                        st.ColumnText(8),      st.ColumnText(9), st.ColumnText(10),    st.ColumnText(11)};
  } catch (const platform::db::DbError& e) {
    // Only an unreadable value gets the row's name added, with its kind kept; other database
    // errors pass through unchanged.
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

std::optional<MoreInfoReading> CMoreInfoRS::ReadDetails(long regNo) const {
  Statement st = m_db.Prepare(
      "SELECT \"OCCUPATION\", \"RELIGION\", \"DIET\", \"OPD_DATE\", \"OPD_NO\", \"IPD_DATE\", \"IPD_NO\", "
      "\"COMMENTS\" FROM \"MOREINFO\" WHERE \"REG_NO\" = ?1");
  st.BindInt(1, regNo);
  if (!st.Step()) return std::nullopt;
  MoreInfoReading read;
  // Catches a bad value for one column at a time, notes it and returns an empty date, so the
  // columns after it are still read. Two bad dates give two entries in `damaged`.
  auto date = [&](int column) {
    try {
      return st.ColumnDateTime(column);
    } catch (const platform::db::DbError& e) {
      if (e.Kind() != platform::db::DbErrorKind::BadValue) throw;
      read.damaged.push_back(suite::DamagedRowName("MOREINFO", std::to_string(regNo), e.what()));
      return platform::db::DateTime{};
    }
  };
  MoreInfoRecord& r = read.row;
  r.regNo = regNo;
  r.occupation = st.ColumnText(0);
  r.religion = st.ColumnText(1);
  r.diet = st.ColumnText(2);
  r.opdDate = date(3);
  r.opdNo = st.ColumnText(4);
  r.ipdDate = date(5);
  r.ipdNo = st.ColumnText(6);
  r.comments = st.ColumnText(7);
  return read;
}

void CMoreInfoRS::SaveDetails(const MoreInfoRecord& r) {
  // The empty media lists apply only when the row is inserted. On a conflict the update names the
  // particulars alone, so lists already stored stay.
  Statement st = m_db.Prepare(
      "INSERT INTO \"MOREINFO\" (\"REG_NO\", \"OCCUPATION\", \"RELIGION\", \"DIET\", \"OPD_DATE\", \"OPD_NO\", "
      "\"IPD_DATE\", \"IPD_NO\", \"COMMENTS\", \"SOUND\", \"VIDEO\", \"IMAGE\") "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, '', '', '') ON CONFLICT (\"REG_NO\") DO UPDATE SET "
      "\"OCCUPATION\" = excluded.\"OCCUPATION\", \"RELIGION\" = excluded.\"RELIGION\", \"DIET\" = excluded.\"DIET\", "
      "\"OPD_DATE\" = excluded.\"OPD_DATE\", \"OPD_NO\" = excluded.\"OPD_NO\", \"IPD_DATE\" = excluded.\"IPD_DATE\", "
      "\"IPD_NO\" = excluded.\"IPD_NO\", \"COMMENTS\" = excluded.\"COMMENTS\"");
  st.BindInt(1, r.regNo).BindText(2, r.occupation).BindText(3, r.religion).BindText(4, r.diet);
  st.BindDateTime(5, r.opdDate).BindText(6, r.opdNo).BindDateTime(7, r.ipdDate).BindText(8, r.ipdNo);
  st.BindText(9, r.comments);
  st.Run();
}

void CMoreInfoRS::SaveMediaList(long regNo, const char* column, const std::string& list) {
  static const std::set<std::string> kLists = {"SOUND", "VIDEO", "IMAGE"};
  // A column name cannot be bound as a parameter and goes into the SQL text itself, so any other
  // name is turned away before the statement is built.
  if (!kLists.count(column)) throw std::invalid_argument("not a media list column");
  const std::string name = std::string("\"") + column + "\"";
  Statement st = m_db.Prepare("INSERT INTO \"MOREINFO\" (\"REG_NO\", " + name +
                              ") VALUES (?1, ?2) ON CONFLICT (\"REG_NO\") "
                              "DO UPDATE SET " +
                              name + " = excluded." + name);
  st.BindInt(1, regNo).BindText(2, list);
  st.Run();
}

void CMoreInfoRS::Save(const MoreInfoRecord& r) {
  // Replaces the whole row, media lists included. A record from ReadDetails has those lists empty,
  // so saving it here would clear them; SaveDetails keeps them.
  Statement st = m_db.Prepare("INSERT OR REPLACE INTO \"MOREINFO\" (" + suite::ColumnList("MOREINFO") + ") VALUES (" +
                              suite::Placeholders("MOREINFO") + ")");
  st.BindInt(1, r.regNo).BindText(2, r.occupation).BindText(3, r.religion).BindText(4, r.diet);
  st.BindDateTime(5, r.opdDate).BindText(6, r.opdNo).BindDateTime(7, r.ipdDate).BindText(8, r.ipdNo);
  st.BindText(9, r.comments).BindText(10, r.sound).BindText(11, r.video).BindText(12, r.image);
  st.Run();
}

}  // namespace carnelio
