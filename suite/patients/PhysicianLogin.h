#pragma once
// Which physician works with the main program, decided at start-up from the settings file and the physician
// table. The settings name a physician but prove nothing: whoever the choice falls on, a physician who has a
// password is asked for it, and a number that names no physician of the table exactly is refused.
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/Database.h"

namespace suite {

// [Physician Info] Name (and [Active Physician] Name) while no physician has been entered. Beside a physician of
// the table it names no one: another physician is chosen.
inline constexpr std::string_view kNoPhysicianMarker = "LUMETRA";

// The values as read from the settings file (a missing key reads as "NULL").
struct PhysicianSettings {
  std::string configuredName;  // [Physician Info] Name
  std::string configuredIddr;  // [Physician Info] IDDR
  std::string promptPwd;       // [Physician Info] PROMPTPWD: "1" asks for the password
  std::string activeIddr;      // [Active Physician] IDDR
  std::string activeName;      // [Active Physician] Name
};

enum class LoginAction {
  StartCarnelio,    // no physician entered yet: start the patient records program and end
  UsePhysician,     // the physician below works, no questions
  AskPassword,      // the physician below works once the password dialog accepts
  ChoosePhysician,  // the Select Physician dialog chooses (and asks for the chosen one's password)
};

struct LoginDecision {
  LoginAction action = LoginAction::UsePhysician;
  std::string iddr;  // for UsePhysician and AskPassword
  std::string name;
  // Why the settings' physician was not taken (told before the action); empty when he was.
  std::string refusal;
};

// Throws platform::db::DbError when the database cannot be read.
LoginDecision DecidePhysicianLogin(const PhysicianSettings& settings, platform::db::Database& db);

// A physician id written as decimal text (blanks around it allowed); nullopt for anything else.
std::optional<long> ParsePhysicianId(std::string_view text);

// The id when `iddr` is exactly the decimal number of a physician in the table ("1.0", " 1", "01", an unknown or
// a deleted physician's number: nullopt). Throws platform::db::DbError when the table cannot be read.
std::optional<long> KnownPhysicianId(platform::db::Database& db, std::string_view iddr);
// What start-up says when the settings hold the marker beside a physician of the table: they name no physician,
// and one is chosen.
inline constexpr const char* kSettingsNameNoPhysician = "The settings name no physician.\nPlease select a Physician.";
// What start-up says when the settings name no physician of the table: another physician is then chosen
// (`choose`), or entered when the table holds none.
std::string UnknownPhysicianMessage(std::string_view iddr, bool choose);

// The active-physician name made from a physician row: first, middle and last name joined by single blanks
// (an empty middle name leaves two blanks).
std::string PhysicianListName(std::string_view first, std::string_view middle, std::string_view last);

}  // namespace suite
