#pragma once
// What Carnelio's start-up does after the database check, decided from [Physician Info] of the settings
// file. The settings name the physician but prove nothing: a physician who has a password is asked for it
// whatever PROMPTPWD says, and a number that names no physician of the table is refused.
#include <string>

#include "platform/base/Profile.h"
#include "platform/db/Database.h"

namespace carnelio {

// The message that ends the start-up when the patient database is not under the data root.
inline constexpr const char* kDatabaseMissing = "Path To Database Incorrect. Cannot Proceed.";
// The automatic backup folder when [AutoBackup] path is missing.
inline constexpr const char* kDefaultBackupPath = "C:\\Patdata\\";

// [Physician Info] as start-up reads it; a missing key reads as empty text.
struct StartupSettings {
  std::string iddr;
  std::string name;
  std::string promptPwd;
};
StartupSettings ReadStartupSettings(const platform::ProfileFile& ini);

enum class StartupStep {
  FirstRun,            // the settings' marker and no physician entered yet: the first physician dialog
  EndSilently,         // IDDR "0": the program ends without a message
  AskPassword,         // the default physician works once the password dialog accepts
  UsePhysician,        // the default physician works, no questions
  ChooseAnother,       // IDDR names no physician: the Select Physician dialog chooses one
  EnterFirstPhysician  // IDDR names no physician and the table holds none: the first physician dialog
};

// What the patient database holds of the physician [Physician Info] IDDR names.
struct DefaultPhysician {
  bool known = false;        // IDDR is exactly the number of a physician of the table
  bool hasPassword = false;  // ... who has a stored password
  bool anyPhysician = false;  // the table holds a physician
};
// Throws platform::db::DbError when the database cannot be read.
DefaultPhysician LookUpDefaultPhysician(platform::db::Database& db, const std::string& iddr);

// An empty or missing IDDR names no one, like any other number that is not a physician's of the table, and so does
// the no-physician-yet marker beside a physician of the table: no start goes on without a physician who logged in.
StartupStep DecideStartup(const StartupSettings& settings, const DefaultPhysician& physician);

// The data root as Carnelio keeps it: [PathForData] path as read (empty when missing), without a trailing
// separator.
std::string ReadDataRoot(const platform::ProfileFile& ini);

// [AutoBackup] path, or the default folder.
std::string ReadBackupPath(const platform::ProfileFile& ini);

}  // namespace carnelio
