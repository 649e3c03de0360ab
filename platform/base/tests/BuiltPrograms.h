#pragma once
// The suite's built programs, for tests that run or copy them. Under ctest they lie in "bin" of the build tree
// that LUMETRA_BUILD_DIR names; a test program started from the shell, without that variable, finds them beside
// itself (the build puts every program and test program in one folder).
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace platform {

inline std::filesystem::path BuiltProgramsFolder() {
  if (const char* build = std::getenv("LUMETRA_BUILD_DIR"); build && *build) return std::filesystem::path(build) / "bin";
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

// The built program `name`; throws, naming what is missing, when it is not there.
inline std::filesystem::path BuiltProgram(const std::string& name) {
  const std::filesystem::path program = BuiltProgramsFolder() / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(program, ec))
    throw std::runtime_error("the built program " + program.string() +
                             " is missing: build it, or set LUMETRA_BUILD_DIR to the build tree");
  return program;
}

}  // namespace platform
