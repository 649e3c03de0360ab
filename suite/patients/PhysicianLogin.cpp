#include "suite/patients/PhysicianLogin.h"

#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianPassword.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

// The settings' choice, made safe: a physician with a password must give it, and a number that names no one is
// refused. Then another physician is chosen, or, with none in the table, the patient records program enters one.
LoginDecision Use(platform::db::Database& db, const std::string& iddr, const std::string& name, bool askAnyway) {
  const std::optional<long> id = KnownPhysicianId(db, iddr);
  if (!id) {
    const bool choose = CPhySetDao(db).Count(1) > 0;
    return {choose ? LoginAction::ChoosePhysician : LoginAction::StartCarnelio, {}, {},
            UnknownPhysicianMessage(iddr, choose)};
  }
  bool ask = askAnyway || PhysicianHasPassword(db, *id);
  return {ask ? LoginAction::AskPassword : LoginAction::UsePhysician, iddr, name, {}};
}

}  // namespace

std::optional<long> ParsePhysicianId(std::string_view text) { return platform::ParseInteger<long>(text); }

std::optional<long> KnownPhysicianId(platform::db::Database& db, std::string_view iddr) {
  const std::optional<long> id = ParsePhysicianId(iddr);
  if (!id || std::to_string(*id) != iddr || !PhysicianExists(db, *id)) return std::nullopt;
  return id;
}

std::string UnknownPhysicianMessage(std::string_view iddr, bool choose) {
  return "Physician ID : '" + std::string(iddr) + "' of the settings does not exist." +
         (choose ? "\nPlease select a Physician." : "\nPlease enter a Physician.");
}

std::string PhysicianListName(std::string_view first, std::string_view middle, std::string_view last) {
  return std::string(first) + " " + std::string(middle) + " " + std::string(last);
}

LoginDecision DecidePhysicianLogin(const PhysicianSettings& s, platform::db::Database& db) {
  // The marker counts only while the table holds no physician; beside one it names no one.
  if (s.configuredName == kNoPhysicianMarker) {
    if (CPhySetDao(db).Count(1) == 0) return {LoginAction::StartCarnelio, {}, {}, {}};
    return {LoginAction::ChoosePhysician, {}, {}, kSettingsNameNoPhysician};
  }
  if (s.configuredIddr == s.activeIddr) return Use(db, s.configuredIddr, s.configuredName, false);
  if (s.activeName != kNoPhysicianMarker) return Use(db, s.activeIddr, s.activeName, false);
  int physicians = CPhySetDao(db).Count(2);
  if (physicians >= 2) return {LoginAction::ChoosePhysician, {}, {}, {}};
  // One physician: PROMPTPWD "1" asks for the configured physician's password. No physician in the table:
  // the configured one names no one.
  return Use(db, s.configuredIddr, s.configuredName, physicians == 1 && s.promptPwd == "1");
}

}  // namespace suite
