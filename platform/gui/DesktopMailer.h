#pragma once
// The mail program of the desktop, reached through "xdg-email": each message opens in the user's mail
// program with its recipient, subject, text and attachment, ready to send. The program is started directly
// (no shell), so no text of the message can change what runs. Tests start a recording program instead.
// A desktop with no mail program for mail links ("xdg-mime" names none) has no mail program to log on to.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/Mailer.h"

namespace platform {

class DesktopMailer : public Mailer {
 public:
  // `program` is a name looked up on PATH or a path. A hand-over that has not ended after `handOverWait`
  // counts as done: the mail program is open with the message and is left running. `handlerQuery` is asked
  // which program opens mail links; empty, or not installed, nothing is asked.
  explicit DesktopMailer(std::filesystem::path program = "xdg-email",
                         std::chrono::milliseconds handOverWait = std::chrono::seconds(20),
                         std::filesystem::path handlerQuery = "xdg-mime");

  MailLogon Logon() override;
  void Logoff() override {}
  bool SendMail(const MailRequest& request) override;

  // The arguments of the hand-over of `request` to `recipient`, after the program name (UTF-8).
  static std::vector<std::string> HandOverArguments(const MailRequest& request, const std::string& recipient);

 private:
  // The program to start; empty when it cannot be found or run.
  std::filesystem::path FindProgram() const;
  // False only when the handler query runs and names no program for mail links.
  bool HasMailHandler() const;
  bool HandOver(const std::filesystem::path& program, const std::vector<std::string>& arguments) const;

  std::filesystem::path program_;
  std::chrono::milliseconds handOverWait_;
  std::filesystem::path handlerQuery_;
};

}  // namespace platform
