#pragma once
// Points the settings file at a folder while it lives. Declared as a member before a fixture's windows, it
// outlives them, so that the settings they store as they close land in that folder too.
#include <cstdlib>
#include <filesystem>

namespace platform::testing {

class ConfigDirScope {
 public:
  explicit ConfigDirScope(const std::filesystem::path& dir) { ::setenv("LUMETRA_CONFIG_DIR", dir.c_str(), 1); }
  ~ConfigDirScope() { ::unsetenv("LUMETRA_CONFIG_DIR"); }
  ConfigDirScope(const ConfigDirScope&) = delete;
  ConfigDirScope& operator=(const ConfigDirScope&) = delete;
};

}  // namespace platform::testing
