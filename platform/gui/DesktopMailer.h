#pragma once
// The mail program of the desktop, reached through "xdg-email": each message opens in the user's mail
// program with its recipient, subject, text and attachment, ready to send. The program is started directly
// (no shell), so no text of the message can change what runs. Tests start a recording program instead.
// There is no session to log on to: the logon finds "xdg-email", and whether the desktop has a way to take a
// mail (a mail program, a browser for mail links, $MAILER) shows only when a mail is handed over: "xdg-email"
// then ends with status 3. Asking the desktop beforehand would guess (its answer names no program on many
// desktops that open mail all the same) and keep the user waiting before the mail dialog shows.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gui/Mailer.h"

namespace platform {

class DesktopMailer : public Mailer {
 public:
  // `program` is a name looked up on PATH or a path. A hand-over that has not ended after `handOverWait`
  // counts as done: the mail program is open with the message and is left running.
  explicit DesktopMailer(std::filesystem::path program = "xdg-email",
                         std::chrono::milliseconds handOverWait = std::chrono::seconds(20));

  // Ok when the program is there; NoMailProgram when it cannot be found or run. Starts nothing.
  MailLogon Logon() override;
  void Logoff() override {}
  // NoMailProgram when the program is missing or a hand-over ends with status 3 (the desktop has no way to take
  // a mail; the recipients after it are not tried); Failed when another hand-over fails (every recipient is
  // still tried).
  MailSent SendMail(const MailRequest& request) override;

  // The arguments of the hand-over of `request` to `recipient`, after the program name (UTF-8).
  static std::vector<std::string> HandOverArguments(const MailRequest& request, const std::string& recipient);

 private:
  // The program to start; empty when it cannot be found or run.
  std::filesystem::path FindProgram() const;
  MailSent HandOver(const std::filesystem::path& program, const std::vector<std::string>& arguments) const;

  std::filesystem::path program_;
  std::chrono::milliseconds handOverWait_;
};

}  // namespace platform
