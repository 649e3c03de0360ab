#include "platform/gui/DesktopMailer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/base/Text.h"

extern char** environ;

namespace platform {
namespace {

bool IsExecutableFile(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

// `program` as given when it is a path, else the first executable of that name on PATH; empty when none.
std::filesystem::path FindExecutable(const std::filesystem::path& program) {
  if (program.has_parent_path()) return IsExecutableFile(program) ? program : std::filesystem::path();
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty() && IsExecutableFile(std::filesystem::path(dir) / program))
      return std::filesystem::path(dir) / program;
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
  }
  return {};
}

// What the program writes on its standard output (the first 4 KB), started without a shell; nullopt when it
// could not be started.
std::optional<std::string> ReadOutputOf(const std::filesystem::path& program, std::vector<std::string> args) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string name = program.string();
  std::vector<char*> argv{name.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const bool started = ::posix_spawn(&pid, name.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string output;
  char buffer[512];
  for (ssize_t n; started && output.size() < 4096 && (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    output.append(buffer, std::size_t(n));
  }
  ::close(fds[0]);
  if (!started) return std::nullopt;
  while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  return output;
}

// Waits for the child up to `wait`; true when it ended with exit code 0, or is still running then (the mail
// program is open with the message). A child still running is reaped in the background when it ends.
bool AwaitHandOver(pid_t pid, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0 && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace

DesktopMailer::DesktopMailer(std::filesystem::path program, std::chrono::milliseconds handOverWait,
                             std::filesystem::path handlerQuery)
    : program_(std::move(program)), handOverWait_(handOverWait), handlerQuery_(std::move(handlerQuery)) {}

MailLogon DesktopMailer::Logon() {
  return FindProgram().empty() || !HasMailHandler() ? MailLogon::NoMailProgram : MailLogon::Ok;
}

std::filesystem::path DesktopMailer::FindProgram() const { return FindExecutable(program_); }

bool DesktopMailer::HasMailHandler() const {
  if (handlerQuery_.empty()) return true;
  const std::filesystem::path query = FindExecutable(handlerQuery_);
  if (query.empty()) return true;
  const std::optional<std::string> handler = ReadOutputOf(query, {"query", "default", "x-scheme-handler/mailto"});
  return !handler || handler->find_first_not_of(" \t\r\n") != std::string::npos;
}

std::vector<std::string> DesktopMailer::HandOverArguments(const MailRequest& request, const std::string& recipient) {
  // The mail program refuses an empty subject or text, so those are left out. The recipient goes after "--to",
  // so an address can never be taken for an option or a whole mail link.
  std::vector<std::string> args{"--utf8"};
  if (!request.subject.empty()) args.insert(args.end(), {"--subject", Cp1252ToUtf8(request.subject)});
  if (!request.message.empty()) args.insert(args.end(), {"--body", Cp1252ToUtf8(request.message)});
  if (!request.attachment.empty()) args.insert(args.end(), {"--attach", request.attachment.string()});
  args.insert(args.end(), {"--to", Cp1252ToUtf8(recipient)});
  return args;
}

bool DesktopMailer::SendMail(const MailRequest& request) {
  const std::filesystem::path program = FindProgram();
  const std::vector<std::string> recipients = SplitRecipients(request.recipients);
  std::error_code ec;
  if (program.empty() || recipients.empty()) return false;
  if (!request.attachment.empty() && !std::filesystem::is_regular_file(request.attachment, ec)) return false;
  bool all = true;
  for (const std::string& recipient : recipients) all = HandOver(program, HandOverArguments(request, recipient)) && all;
  return all;
}

bool DesktopMailer::HandOver(const std::filesystem::path& program, const std::vector<std::string>& arguments) const {
  std::string name = program.string();
  std::vector<char*> argv{name.data()};
  std::vector<std::string> args = arguments;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, name.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  return AwaitHandOver(pid, handOverWait_);
}

}  // namespace platform
