#pragma once
// A stand-in for the desktop's mail program: a small script that writes each call's arguments, one per line
// and each call ended by a line "--end--", to a log, and fails (exit 4) for the address "refused@example.org".
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::testing {

class RecordingMailProgram {
 public:
  explicit RecordingMailProgram(const std::filesystem::path& folder)
      : program_(folder / "mail-program"), log_(folder / "mail-calls.log") {
    std::ofstream(program_) << "#!/bin/sh\n"
                            << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << log_.string() << "'\n"
                            << "echo --end-- >> '" << log_.string() << "'\n"
                            << "for a in \"$@\"; do [ \"$a\" = refused@example.org ] && exit 4; done\n"
                            << "exit 0\n";
    ::chmod(program_.c_str(), 0700);
  }

  const std::filesystem::path& Program() const { return program_; }

  // The arguments of each call, in order.
  std::vector<std::vector<std::string>> Calls() const {
    std::vector<std::vector<std::string>> calls(1);
    std::error_code ec;
    if (!std::filesystem::exists(log_, ec)) return {};
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) {
      if (line == "--end--")
        calls.emplace_back();
      else
        calls.back().push_back(line);
    }
    calls.pop_back();
    return calls;
  }

 private:
  std::filesystem::path program_;
  std::filesystem::path log_;
};

}  // namespace platform::testing
