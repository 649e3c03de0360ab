#include "platform/gui/DesktopMailer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// The exit status of "xdg-email" when the desktop has no way to take a mail ("no method available").
constexpr int kNoMethodAvailable = 3;

// Waits for the child up to `wait`: Sent when it ended with exit code 0, or is still running then (the mail
// program is open with the message); NoMailProgram when it ended with status 3; else Failed. A child still
// running is reaped in the background when it ends.
MailSent AwaitHandOver(pid_t pid, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (!WIFEXITED(status)) return MailSent::Failed;
      if (WEXITSTATUS(status) == 0) return MailSent::Sent;
      return WEXITSTATUS(status) == kNoMethodAvailable ? MailSent::NoMailProgram : MailSent::Failed;
    }
    if (done < 0 && errno != EINTR) return MailSent::Failed;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return MailSent::Sent;
}

}  // namespace

DesktopMailer::DesktopMailer(std::filesystem::path program, std::chrono::milliseconds handOverWait)
    : program_(std::move(program)), handOverWait_(handOverWait) {}

MailLogon DesktopMailer::Logon() { return FindProgram().empty() ? MailLogon::NoMailProgram : MailLogon::Ok; }

std::filesystem::path DesktopMailer::FindProgram() const { return FindExecutable(program_); }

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

MailSent DesktopMailer::SendMail(const MailRequest& request) {
  const std::filesystem::path program = FindProgram();
  if (program.empty()) return MailSent::NoMailProgram;
  const std::vector<std::string> recipients = SplitRecipients(request.recipients);
  std::error_code ec;
  if (recipients.empty()) return MailSent::Failed;
  if (!request.attachment.empty() && !std::filesystem::is_regular_file(request.attachment, ec)) return MailSent::Failed;
  MailSent result = MailSent::Sent;
  for (const std::string& recipient : recipients) {
    const MailSent one = HandOver(program, HandOverArguments(request, recipient));
    if (one == MailSent::NoMailProgram) return one;  // the next recipient would find none either
    if (one == MailSent::Failed) result = one;
  }
  return result;
}

MailSent DesktopMailer::HandOver(const std::filesystem::path& program,
                                 const std::vector<std::string>& arguments) const {
  std::string name = program.string();
  std::vector<char*> argv{name.data()};
  std::vector<std::string> args = arguments;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, name.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return MailSent::NoMailProgram;
  return AwaitHandOver(pid, handOverWait_);
}

}  // namespace platform
