#pragma once
// A command run in a child process that kills itself at one of its break points, as a kill of the program would
// break it off there. Used by the records' own tests and by the tests of the programs whose start finishes it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>

#include "suite/records/FileSwitch.h"
#include "platform/db/PatientDatabase.h"

namespace suite {

// Runs `work` with a database of its own in a child process that kills itself at the first break point for which
// `killHere(where)` is true. True when it was killed; false when it ended first (it must end well).
inline bool KilledWhen(const std::filesystem::path& root, const std::function<void(platform::db::Database&)>& work,
                       const std::function<bool(const char* where)>& killHere) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    SetBreakPointHook([&killHere](const char* where) {
      if (killHere(where)) ::raise(SIGKILL);
    });
    try {
      platform::db::Database db = platform::db::OpenPatientDatabase(root, platform::db::OpenMode::ExistingOnly);
      work(db);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      _exit(2);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGKILL;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the command failed without a kill";
  return false;
}

// The same, killed at its `n`-th break point.
inline bool KilledAt(int n, const std::filesystem::path& root,
                     const std::function<void(platform::db::Database&)>& work) {
  int reached = 0;
  return KilledWhen(root, work, [&reached, n](const char*) { return ++reached == n; });
}

}  // namespace suite
