#pragma once
// Start-up's physician login: carries out the decision of DecidePhysicianLogin with the two dialogs.
#include <string>

#include "suite/patients/PhysicianLogin.h"
#include "suite/patients/ui/CSelectPhysicianDlg.h"
#include "platform/base/Profile.h"
#include "platform/db/Database.h"

class QWidget;

namespace suite {

enum class LoginResult {
  Proceed,        // the physician below is active
  StartCarnelio,  // no physician entered yet: start the patient records program and end
  Cancelled,      // a dialog was cancelled: end the program
};

struct LoginOutcome {
  LoginResult result = LoginResult::Cancelled;
  std::string iddr;
  std::string name;
};

// `settings` is the file the Select Physician dialog writes [Active Physician] to. Throws
// platform::db::DbError when the physician table cannot be read. `help` serves F1 in the Select Physician dialog.
LoginOutcome RunPhysicianLogin(const PhysicianSettings& values, platform::db::Database& db,
                               platform::ProfileFile& settings, QWidget* parent = nullptr, HelpRequest help = {});

}  // namespace suite
