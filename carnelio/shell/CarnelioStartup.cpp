/*
 * Turns the [Physician Info] settings and a few facts from the patient database into one
 * StartupStep. The settings are read as plain text, their IDDR is looked up in the database, and
 * DecideStartup weighs both results without touching file or database itself. The data root and
 * the backup path are read on their own.
 */
#include "carnelio/shell/CarnelioStartup.h"

#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PhysicianLogin.h"
#include "suite/patients/PhysicianPassword.h"

namespace carnelio {

StartupSettings ReadStartupSettings(const platform::ProfileFile& ini) {
  return {ini.GetString("Physician Info", "IDDR", ""), ini.GetString("Physician Info", "Name", ""),
          ini.GetString("Physician Info", "PROMPTPWD", "")};
}

StartupStep DecideStartup(const StartupSettings& settings, const DefaultPhysician& physician) {
  // The marker counts only while no physician has been entered: beside a physician it names no one.
  if (settings.name == suite::kNoPhysicianMarker)
    return physician.anyPhysician ? StartupStep::ChooseAnother : StartupStep::FirstRun;
  // Tested ahead of the database facts, so IDDR "0" ends the program even when the table holds
  // physicians.
  if (settings.iddr == "0") return StartupStep::EndSilently;
  if (!physician.known) return physician.anyPhysician ? StartupStep::ChooseAnother : StartupStep::EnterFirstPhysician;
  if (settings.promptPwd == "1" || physician.hasPassword) return StartupStep::AskPassword;
  return StartupStep::UsePhysician;
}

DefaultPhysician LookUpDefaultPhysician(platform::db::Database& db, const std::string& iddr) {
  const std::optional<long> id = suite::KnownPhysicianId(db, iddr);
  return {id.has_value(), id && suite::PhysicianHasPassword(db, *id), suite::CPhySetDao(db).Count(1) > 0};
}

std::string ReadDataRoot(const platform::ProfileFile& ini) {
  // Trailing separators go however many there are: "D:\Data\\" gives "D:\Data".
  std::string root = ini.GetString("PathForData", "path", "", 100);
  while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
  return root;
}

std::string ReadBackupPath(const platform::ProfileFile& ini) {
  return ini.GetString("AutoBackup", "path", kDefaultBackupPath);
}

}  // namespace carnelio
