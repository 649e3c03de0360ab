#pragma once
// Private profile files ("LumetraD.ini", "Lumetra.INI"): [section] headers and key=value lines.
// Sections and keys match without regard to case; a missing key gives the caller's default; values come back
// as written (blanks around them trimmed); every other line, comments included, is preserved by a write.
// Each read sees the file as it is now, so a value written by another program shows at the next read. A write
// re-reads the file under an exclusive lock and replaces it atomically, so programs sharing it never see half
// a file and never lose each other's keys.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileFile {
 public:
  explicit ProfileFile(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& Path() const { return path_; }

  // The value of [section] key, or `def` when the file, section or key is missing. `bufferSize`, when not 0,
  // is the caller's buffer including its terminator: the value is cut to bufferSize - 1 characters.
  std::string GetString(std::string_view section, std::string_view key, std::string_view def = "NULL",
                        std::size_t bufferSize = 0) const;
  // Writes [section] key=value, creating the file, section or key as needed. Throws IoError, whose message tells
  // the user that the setting could not be kept and why; a file the user made read-only is left as it is.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Removes a key; nothing happens when it is absent.
  void DeleteKey(std::string_view section, std::string_view key);
  // The keys of a section in file order.
  std::vector<std::string> Keys(std::string_view section) const;

 private:
  std::filesystem::path path_;
};

// Where the suite's shared profile files live: $LUMETRA_CONFIG_DIR, else ~/.config/lumetra.
std::filesystem::path ConfigDir();
// "LumetraD.ini" in ConfigDir() (an existing file of another letter case is used).
std::filesystem::path SettingsFilePath();

}  // namespace platform
