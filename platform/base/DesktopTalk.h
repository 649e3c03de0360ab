#pragma once
// Talking to the user of a small program that may have been started without a terminal (from a file
// manager): a question goes to the desktop's own dialog program (zenity, else kdialog), a message to a
// desktop notification (notify-send), else to a log file. Every helper program is started without a shell,
// with its arguments passed as they are.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether the program was started from a terminal: its standard input is one.
bool StartedFromTerminal();

// `program` in a folder of PATH where it may be run; empty when there is none.
std::filesystem::path FindOnPath(std::string_view program);

// Runs `args` (the first found on PATH) without a shell, with no input, and gives its exit status and what it
// wrote to its standard output; nullopt when it could not be started.
struct ProgramOutput {
  int status = 0;
  std::string output;
};
std::optional<ProgramOutput> RunWithoutShell(const std::vector<std::string>& args);

// Asks for a folder through the desktop's dialog program, starting at `start`.
struct FolderQuestion {
  enum Answer { Chosen, Cancelled, NoDialog } answer = NoDialog;
  std::filesystem::path folder;
};
FolderQuestion AskFolderOnDesktop(const std::string& title, const std::filesystem::path& start);

// Says `text` in a desktop notification headed `summary`; when no notification could be shown, appends it as a
// line to `logFile`. False when neither worked.
bool TellOnDesktop(const std::string& summary, const std::string& text, const std::filesystem::path& logFile);

// Says `text` on the terminal (an error on standard error) when there is one, else as TellOnDesktop does.
void TellUser(bool terminal, const std::string& summary, const std::string& text,
              const std::filesystem::path& logFile, bool error);

}  // namespace platform
