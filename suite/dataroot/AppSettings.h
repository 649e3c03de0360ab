#pragma once
// The settings the main program reads from the suite's settings file "LumetraD.ini" at start-up, and the
// keys it writes back. Values are compared as exact, case-sensitive text; a missing key reads as "NULL" and
// is accepted like any other value, only an empty value counts as unreadable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "suite/patients/PhysicianLogin.h"
#include "platform/base/Profile.h"

namespace suite {

// The messages that end the start-up.
inline constexpr const char* kIniReadError = "Error reading INI File";
inline constexpr const char* kIndexSizeError = "Error in index files";
inline constexpr const char* kPhysicianInfoError = "Error reading physician info";

// A record size of the word indexes must be larger than this.
inline constexpr int kMinIndexRecordSize = 25;

struct LumetraSettings {
  std::filesystem::path dataPath;    // [PathForData] path
  std::filesystem::path matMedPath;  // [PathForData] pathmatmed
  int repRecSize = 0;                // [IndexSize] RepRecSize
  int matRecSize = 0;                // [IndexSize] MatRecSize
  std::string physicianName;         // [Physician Info] Name
  std::string physicianIddr;         // [Physician Info] IDDR
};

// Either the settings, or the message that ends the start-up.
struct SettingsResult {
  std::optional<LumetraSettings> settings;
  std::string error;
};

// For a folder that [PathForData] `key` names (as read, trailing separators allowed) and the disk does not have:
// the message that names both; empty when the folder is there, the value is empty or the key is missing ("NULL").
std::string MissingFolderMessage(std::string_view key, std::string folder);

// Reads [PathForData], [IndexSize] and [Physician Info] in the order the checks report them.
SettingsResult ReadLumetraSettings(const platform::ProfileFile& ini);

// The values the physician choice needs: [Physician Info] Name, IDDR, PROMPTPWD and [Active Physician].
PhysicianSettings ReadPhysicianSettings(const platform::ProfileFile& ini);

// Writes the active physician to [Active Physician], or resets it to "no physician" (IDDR "0", "LUMETRA").
void WriteActivePhysician(platform::ProfileFile& ini, const std::string& iddr, const std::string& name);
void ResetActivePhysician(platform::ProfileFile& ini);

// Removes, in place, every trailing carriage return, line feed, blank, full stop and colon.
void TrimTrailing(std::string& text);

// A decimal number as the C library's atoi reads it: leading blanks, a sign, then digits up to the first
// other character; 0 when there are none.
int LeadingNumber(std::string_view text);

}  // namespace suite
