#include "carnelio/shell/CarnelioStartup.h"

#include "suite/patients/PhysicianLogin.h"
#include "suite/patients/PhysicianPassword.h"

namespace carnelio {

StartupSettings ReadStartupSettings(const platform::ProfileFile& ini) {
  return {ini.GetString("Physician Info", "IDDR", ""), ini.GetString("Physician Info", "Name", ""),
          ini.GetString("Physician Info", "PROMPTPWD", "")};
}

StartupStep DecideStartup(const StartupSettings& settings, bool hasPassword) {
  if (settings.name == suite::kNoPhysicianMarker) return StartupStep::FirstRun;
  if (settings.iddr == "0") return StartupStep::EndSilently;
  if (settings.promptPwd == "1" || hasPassword) return StartupStep::AskPassword;
  return StartupStep::UsePhysician;
}

bool DefaultPhysicianHasPassword(platform::db::Database& db, const std::string& iddr) {
  std::optional<long> id = suite::ParsePhysicianId(iddr);
  return id && suite::PhysicianHasPassword(db, *id);
}

std::string ReadDataRoot(const platform::ProfileFile& ini) {
  std::string root = ini.GetString("PathForData", "path", "", 100);
  while (!root.empty() && (root.back() == '\\' || root.back() == '/')) root.pop_back();
  return root;
}

std::string ReadBackupPath(const platform::ProfileFile& ini) {
  return ini.GetString("AutoBackup", "path", kDefaultBackupPath);
}

}  // namespace carnelio
