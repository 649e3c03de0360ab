/*
 * Reads the start-up settings from an already opened profile, checks them and writes the active
 * physician back. ReadLumetraSettings stops at the first value that fails, and its result then
 * holds only that message. ReadPhysicianSettings checks nothing and hands the values on as read.
 * The small text helpers at the end of each part are shared with other loaders.
 */
#include "suite/dataroot/AppSettings.h"

#include <climits>

namespace suite {
namespace {

// Sizes of the buffers the settings are read into; a value is cut to one less.
constexpr std::size_t kValueBuffer = 100;

// The default "NULL" keeps a missing key apart from one that is present but empty.
std::string Get(const platform::ProfileFile& ini, std::string_view section, std::string_view key) {
  return ini.GetString(section, key, "NULL", kValueBuffer);
}

// An [IndexSize] value; an error message when it is empty or too small.
std::optional<std::string> ReadRecordSize(const platform::ProfileFile& ini, std::string_view key, int& size) {
  std::string value = Get(ini, "IndexSize", key);
  if (value.empty()) return kIniReadError;
  // A missing key reads as "NULL", which gives the number 0 and so ends in kIndexSizeError, not in
  // kIniReadError.
  size = LeadingNumber(value);
  if (size <= kMinIndexRecordSize) return kIndexSizeError;
  return std::nullopt;
}

SettingsResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

int LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // At most one sign is taken: "-12x" gives -12, while "+-5" gives 0 because the second sign is
  // not a digit.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Tested after each digit, so value cannot overflow however long the number is. 2147483648
    // gives INT_MAX, and with a minus sign INT_MIN.
    if (value > INT_MAX) return negative ? INT_MIN : INT_MAX;
  }
  return int(negative ? -value : value);
}

std::string MissingFolderMessage(std::string_view key, std::string folder) {
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  if (folder.empty() || folder == "NULL") return {};  // an unreadable value has a message of its own
  std::error_code error;
  // The error code keeps this from throwing; a path that cannot be examined counts as not there.
  if (std::filesystem::is_directory(folder, error)) return {};
  return "The folder \"" + folder + "\" named by [PathForData] " + std::string(key) + " in LumetraD.ini does not exist.";
}

SettingsResult ReadLumetraSettings(const platform::ProfileFile& ini) {
  LumetraSettings s;
  // The data root is a folder name of any length; only an empty value is refused.
  std::string path = ini.GetString("PathForData", "path");
  if (path.empty()) return Fail(kIniReadError);
  s.dataPath = path;
  if (auto error = ReadRecordSize(ini, "RepRecSize", s.repRecSize)) return Fail(*error);
  std::string matmed = ini.GetString("PathForData", "pathmatmed");
  if (matmed.empty()) return Fail(kIniReadError);
  s.matMedPath = matmed;
  if (auto error = ReadRecordSize(ini, "MatRecSize", s.matRecSize)) return Fail(*error);
  s.physicianName = Get(ini, "Physician Info", "Name");
  if (s.physicianName.empty()) return Fail(kPhysicianInfoError);
  s.physicianIddr = Get(ini, "Physician Info", "IDDR");
  if (s.physicianIddr.empty()) return Fail(kPhysicianInfoError);
  // The identifier is cut to its first 14 characters here, whereas ReadPhysicianSettings returns
  // it uncut by this limit.
  s.physicianIddr = s.physicianIddr.substr(0, 14);
  return {std::move(s), {}};
}

PhysicianSettings ReadPhysicianSettings(const platform::ProfileFile& ini) {
  // The values fill PhysicianSettings by position. The active physician's IDDR comes before the
  // name, the reverse of the first pair, so the order must follow the struct.
  return {Get(ini, "Physician Info", "Name"), Get(ini, "Physician Info", "IDDR"),
          Get(ini, "Physician Info", "PROMPTPWD"), Get(ini, "Active Physician", "IDDR"),
          Get(ini, "Active Physician", "Name")};
}

void WriteActivePhysician(platform::ProfileFile& ini, const std::string& iddr, const std::string& name) {
  ini.WriteString("Active Physician", "IDDR", iddr);
  ini.WriteString("Active Physician", "Name", name);
}

void ResetActivePhysician(platform::ProfileFile& ini) {
  WriteActivePhysician(ini, "0", std::string(kNoPhysicianMarker));
}

void TrimTrailing(std::string& text) {
  // Searching from the back leaves inner dots and blanks alone: "Nux. v. :" becomes "Nux. v". A
  // text of nothing but these characters becomes empty.
  std::size_t end = text.find_last_not_of("\r\n .:");
  text.erase(end == std::string::npos ? 0 : end + 1);
}

}  // namespace suite
