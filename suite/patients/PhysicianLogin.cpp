#include "suite/patients/PhysicianLogin.h"

#include "suite/patients/CPhySetDao.h"
#include "suite/patients/PhysicianPassword.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

bool HasPassword(platform::db::Database& db, const std::string& iddr) {
  std::optional<long> id = ParsePhysicianId(iddr);
  return id && PhysicianHasPassword(db, *id);
}

// The settings' choice, made safe: a physician with a password must give it.
LoginDecision Use(platform::db::Database& db, const std::string& iddr, const std::string& name, bool askAnyway) {
  bool ask = askAnyway || HasPassword(db, iddr);
  return {ask ? LoginAction::AskPassword : LoginAction::UsePhysician, iddr, name};
}

}  // namespace

std::optional<long> ParsePhysicianId(std::string_view text) { return platform::ParseInteger<long>(text); }

std::string PhysicianListName(std::string_view first, std::string_view middle, std::string_view last) {
  return std::string(first) + " " + std::string(middle) + " " + std::string(last);
}

LoginDecision DecidePhysicianLogin(const PhysicianSettings& s, platform::db::Database& db) {
  if (s.configuredName == kNoPhysicianMarker) return {LoginAction::StartCarnelio, {}, {}};
  if (s.configuredIddr == s.activeIddr) return Use(db, s.configuredIddr, s.configuredName, false);
  if (s.activeName != kNoPhysicianMarker) return Use(db, s.activeIddr, s.activeName, false);
  int physicians = CPhySetDao(db).Count(2);
  if (physicians >= 2) return {LoginAction::ChoosePhysician, {}, {}};
  // One physician: PROMPTPWD "1" asks for the configured physician's password. No physician in the table:
  // the configured one stays.
  return Use(db, s.configuredIddr, s.configuredName, physicians == 1 && s.promptPwd == "1");
}

}  // namespace suite
