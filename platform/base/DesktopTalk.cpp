/*
 * Reaches the user through the terminal or through the desktop's helper programs. FindOnPath
 * locates a helper and RunWithoutShell runs it, blocking until it has closed its output and ended.
 * The exit status then decides the answer or the fallback to the log file, so a missing helper is
 * an ordinary result and not an error.
 */
#include "platform/base/DesktopTalk.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>

#include "platform/base/AppendedLines.h"

extern char** environ;

namespace platform {

namespace fs = std::filesystem;

bool StartedFromTerminal() { return ::isatty(STDIN_FILENO) == 1; }

fs::path FindOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path || program.empty() || program.find('/') != std::string_view::npos) return {};
  std::string_view rest = path;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    // The last folder has no colon after it and leaves `rest` empty, which ends the loop.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;  // the current folder is never searched
    const fs::path candidate = fs::path(folder) / program;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

std::optional<ProgramOutput> RunWithoutShell(const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  const fs::path program = FindOnPath(args.front());
  if (program.empty()) return std::nullopt;
  int pipe[2];
  // O_CLOEXEC closes both pipe ends in the child when the helper starts; the copy that adddup2
  // puts on standard output does not carry the flag and stays open.
  if (::pipe2(pipe, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  std::vector<char*> argv;
  // The pointers lead into `args`, which outlives the spawn call.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int started = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (started != 0) {
    ::close(pipe[0]);
    return std::nullopt;
  }
  ProgramOutput result;
  char buffer[4096];
  // Read to the end before waiting: a helper that fills the pipe would block forever if waitpid
  // came first. Read gives 0 only when no write end is open, hence the parent's own close above.
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    result.output.append(buffer, std::size_t(n));
  }
  ::close(pipe[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A helper ended by a signal gives -1, which no exit code (0 to 255) equals, so callers take it
  // for neither success nor Cancel.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

FolderQuestion AskFolderOnDesktop(const std::string& title, const fs::path& start) {
  std::optional<ProgramOutput> run;
  if (!FindOnPath("zenity").empty())
    run = RunWithoutShell({"zenity", "--file-selection", "--directory", "--title=" + title,
                      "--filename=" + (start / "").string()});
  else if (!FindOnPath("kdialog").empty())
    run = RunWithoutShell({"kdialog", "--title", title, "--getexistingdirectory", start.string()});
  FolderQuestion question;
  // The answer is still NoDialog here, as it is for any status that the branches below do not
  // match.
  if (!run) return question;
  std::string chosen = run->output;
  while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
  // 1 is the dialogs' Cancel; anything else but a folder means the dialog could not be shown.
  if (run->status == 0 && !chosen.empty()) {
    question.answer = FolderQuestion::Chosen;
    question.folder = chosen;
  } else if (run->status == 1) {
    question.answer = FolderQuestion::Cancelled;
  }
  return question;
}

bool TellOnDesktop(const std::string& summary, const std::string& text, const fs::path& logFile) {
  const std::optional<ProgramOutput> shown = RunWithoutShell({"notify-send", "--app-name=" + summary, summary, text});
  if (shown && shown->status == 0) return true;
  std::string line = summary + ": " + text;
  // Line breaks become spaces, so one message stays one line of the log.
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return AppendLines(logFile, line + "\n", 0600);
}

void TellUser(bool terminal, const std::string& summary, const std::string& text, const fs::path& logFile,
              bool error) {
  if (terminal)
    (error ? std::cerr : std::cout) << text << "\n";
  else
    TellOnDesktop(summary, text, logFile);
}

}  // namespace platform
