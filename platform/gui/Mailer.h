#pragma once
// Mail handed to the computer's mail program. The suite itself sends nothing over the network: each message
// goes to the user's mail program, which sends it from the user's own account. Texts are Windows-1252.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MailRequest {
  std::string sender;      // the From text the user typed
  std::string recipients;  // addresses separated by ";"
  std::string subject;
  std::string message;
  std::filesystem::path attachment;  // empty: no attachment
};

// Whether a mail program can be reached: 0 yes, 1 it refused, 2 there is none.
enum class MailLogon { Ok = 0, Refused = 1, NoMailProgram = 2 };

// What became of a mail: handed to the mail program for every recipient; not handed over (no recipient, an
// attachment missing, the mail program refused one at least); or no mail program could be reached at all, which
// a desktop shows only when a mail is handed to it.
enum class MailSent { Sent, Failed, NoMailProgram };

class Mailer {
 public:
  virtual ~Mailer() = default;
  virtual MailLogon Logon() = 0;
  virtual void Logoff() = 0;
  // Hands one message to the mail program for each recipient of the list, in list order. Sent only when the
  // list names at least one recipient and every hand-over succeeded.
  virtual MailSent SendMail(const MailRequest& request) = 0;
};

// The addresses of a ";"-separated list in order, without the blanks around them; empty entries are skipped.
std::vector<std::string> SplitRecipients(std::string_view list);

}  // namespace platform
