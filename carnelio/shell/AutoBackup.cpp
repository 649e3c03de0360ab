/*
 * Decides at start-up whether a backup is due and takes it. The frequency comes from the profile
 * and the last date from the BACKREST table; AutoBackupDue compares that date with the present
 * using DayNumber, and RunAutoBackupIfDue joins these steps and turns the result into a message
 * for the user.
 */
#include "carnelio/shell/AutoBackup.h"

#include <algorithm>

#include "suite/records/PatientBackup.h"
#include "platform/base/Text.h"

namespace carnelio {
using namespace suite;
namespace {

// Days since a fixed day of the proleptic Gregorian calendar.
long DayNumber(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first: -1 becomes -400 / 400 =
  // -1, not 0.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // Day of the March-based year, from 0: 1 March gives 2 / 5 + 0 = 0, 1 April gives 155 / 5 + 0 =
  // 31.
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}

}  // namespace

// Reading and writing the setting both use these words, so they stay in step; None is written as
// empty text and reads back as None.
const char* FrequencyName(BackupFrequency frequency) {
  switch (frequency) {
    case BackupFrequency::Daily: return "Daily";
    case BackupFrequency::Weekly: return "Weekly";
    case BackupFrequency::Monthly: return "Monthly";
    case BackupFrequency::None: break;
  }
  return "";
}

BackupFrequency ReadBackupFrequency(const platform::ProfileFile& ini) {
  const std::string value = ini.GetString("AutoBackup", "frequency", "");
  for (BackupFrequency f : {BackupFrequency::Daily, BackupFrequency::Weekly, BackupFrequency::Monthly})
    if (platform::EqualsNoCase(value, FrequencyName(f))) return f;
  return BackupFrequency::None;
}

void WriteAutoBackupSettings(platform::ProfileFile& ini, const std::string& folder, BackupFrequency frequency) {
  ini.WriteString("AutoBackup", "path", folder);
  ini.WriteString("AutoBackup", "frequency", FrequencyName(frequency));
}

std::optional<platform::db::DateTime> LastAutoBackup(platform::db::Database& db) {
  platform::db::Statement st = db.Prepare("SELECT max(\"BKPDATE\") FROM \"BACKREST\" WHERE \"KIND\" = ?1");
  st.BindText(1, kAutoBackupKind);
  // max() over no rows still yields one row, holding NULL, so the null test is what detects that
  // no backup was taken.
  if (!st.Step() || st.ColumnIsNull(0)) return std::nullopt;
  return st.ColumnDateTime(0);
}

// Daily and weekly count calendar days; monthly is due on the same day of a later month (or its last day).
bool AutoBackupDue(BackupFrequency frequency, const std::optional<platform::db::DateTime>& last,
                   const platform::db::DateTime& now) {
  if (frequency == BackupFrequency::None) return false;
  if (!last) return true;
  // The time of day plays no part: after a backup at 23:50, a daily one is due at 00:10. A last
  // date in the future gives a negative count and is not due.
  const long days = DayNumber(now.year, now.month, now.day) - DayNumber(last->year, last->month, last->day);
  switch (frequency) {
    case BackupFrequency::Daily: return days >= 1;
    case BackupFrequency::Weekly: return days >= 7;
    case BackupFrequency::Monthly: {
      const int months = (now.year - last->year) * 12 + now.month - last->month;
      // Two or more months apart is due whatever the day; the same month, or an earlier one, is
      // not.
      if (months != 1) return months > 1;
      // Days from the first of this month to the first of the next; in December 12 / 12 adds a
      // year and 12 % 12 + 1 gives January. After a backup on 31 January, 28 February is due in a
      // common year, as min(31, 28) = 28.
      const int lastDayOfMonth =
          int(DayNumber(now.year + now.month / 12, now.month % 12 + 1, 1) - DayNumber(now.year, now.month, 1));
      return now.day >= std::min(last->day, lastDayOfMonth);
    }
    case BackupFrequency::None: break;
  }
  return false;
}

std::string RunAutoBackupIfDue(platform::db::Database& db, const std::filesystem::path& dataRoot,
                               const std::string& folder, BackupFrequency frequency, long iddr,
                               const platform::db::DateTime& now, const BackupPercent& progress) {
  try {
    // The date lookup stands inside the try as well, so a std::exception from the database becomes
    // a message and does not escape to the caller.
    if (!AutoBackupDue(frequency, LastAutoBackup(db), now)) return {};
    std::vector<std::string> leftOut;
    TakeBackup(db, dataRoot, folder, {BackupScope::Everything, iddr, {}}, kAutoBackupKind, progress, &leftOut);
    if (!leftOut.empty()) return LeftOutMessage("Auto Backup was taken.", leftOut);
    return {};
  } catch (const BackupNotFinished& e) {  // the backup stands; its files follow when the folder can be written
    return std::string("Auto Backup was taken. ") + e.what();
  } catch (const BackupNotRecorded& e) {  // the backup stands; only its date is missing
    return "Auto Backup was taken, but it could not be recorded:\n" + e.Detail();
  } catch (const std::exception& e) {
    return std::string("Auto Backup could not be taken:\n") + e.what();
  }
}

}  // namespace carnelio
