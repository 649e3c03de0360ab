#pragma once
// Packages made byte by byte, and an extraction killed as a kill would stop it: Pack's extraction runs in a child
// process that is killed at a chosen step, leaving the folder as that step left it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/sfx/SfxExtractor.h"

namespace sfxtest {

inline std::string U32(std::uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// A package of the files `files` (name, bytes) behind a 4-byte stub, made byte by byte from the archive's layout.
inline std::string PackageOf(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string data, directory;
  std::uint32_t offset = 4;
  for (const auto& [name, bytes] : files) {
    data += bytes;
    directory += U32(offset) + U32(std::uint32_t(bytes.size())) + name + U32(std::uint32_t(name.size()));
    offset += std::uint32_t(bytes.size());
  }
  return "STUB" + data + directory + U32(std::uint32_t(files.size())) + "!LYME_SFX!";
}

// Extracts `package` into `folder` in a child killed at the `count`-th time it reaches `step`; true when the
// child was killed there.
inline bool ExtractKilledAt(std::string_view package, const std::filesystem::path& folder, suite::ExtractionStep step,
                            int count = 1) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    int reached = 0;
    try {
      suite::ExtractPackage(package, folder, [&](suite::ExtractionStep at, const std::string&) {
        if (at == step && ++reached == count) ::kill(::getpid(), SIGKILL);
      });
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace sfxtest
