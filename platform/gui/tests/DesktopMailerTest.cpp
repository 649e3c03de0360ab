/*
 * Checks that a mail goes to an outside mail program once for each recipient, and which result
 * each way of ending gives. Small shell scripts in a temporary folder are really started: those
 * made by the fixture's Program only count their starts and end with a chosen status, while
 * RecordingMailProgram keeps the arguments of each call. Logon looks the program up without
 * starting it; SendMail splits the recipient list, starts the program for one address after
 * another and sums up the outcomes in one MailSent.
 */
#include "platform/gui/DesktopMailer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/TempDir.h"
#include "platform/gui/tests/RecordingMailProgram.h"

using platform::DesktopMailer;
using platform::MailLogon;
using platform::MailRequest;
using platform::MailSent;
using ::testing::ElementsAre;

TEST(Mailer, SplitsTheRecipientList) {
  struct Case {
    const char* list;
    std::vector<std::string> recipients;
  };
  const Case cases[] = {
      {"a@x.org", {"a@x.org"}},
      {"a@x.org;b@y.org", {"a@x.org", "b@y.org"}},
      {" a@x.org ; ;b@y.org;", {"a@x.org", "b@y.org"}},
      {"", {}},
      {" ; ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::SplitRecipients(c.list), c.recipients) << c.list;
}

class DesktopMailerTest : public ::testing::Test {
 protected:
  // A stand-in for "xdg-email" that writes `calls` for each call and ends with `status`.
  std::filesystem::path Program(const char* name, int status) {
    const std::filesystem::path script = folder / name;
    // The unnamed stream is closed at the end of this statement. It has to be, as Linux refuses to
    // run a file that is still open for writing.
    std::ofstream(script) << "#!/bin/sh\necho call >> '" << (folder / "calls").string() << "'\nexit " << status << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
  }
  // Counts the lines the scripts appended. Before the first start there is no file, the read fails
  // at once and the count is 0.
  int Calls() {
    std::ifstream in(folder / "calls");
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
  }

  // Declared before `program`, which is built from its path and has to be destroyed first.
  platform::TempDir folder;
  platform::testing::RecordingMailProgram program{folder.Path()};
};

TEST_F(DesktopMailerTest, HandsOneMessageToEachRecipientWithoutAShell) {
  std::ofstream(folder / "page.html") << "<p>features</p>";
  MailRequest mail;
  mail.sender = "me@home.org";
  mail.recipients = "a@x.org; b@y.org";
  // \xe9 is the one byte for é in Latin-1; the mail program must receive the two UTF-8 bytes
  // \xc3\xa9.
  mail.subject = "Caf\xe9 $(touch pwned) `touch pwned`; rm -rf x | y";
  mail.message = "Hello \"friend\" & 'you'";
  mail.attachment = folder / "page.html";

  DesktopMailer mailer(program.Program());
  EXPECT_EQ(mailer.Logon(), MailLogon::Ok);
  EXPECT_EQ(mailer.SendMail(mail), MailSent::Sent);

  // The texts reach the mail program as they are (converted to UTF-8), never read by a shell.
  auto call = [&](const char* to) {
    return std::vector<std::string>{"--utf8",
                                    "--subject",
                                    "Caf\xc3\xa9 $(touch pwned) `touch pwned`; rm -rf x | y",
                                    "--body",
                                    "Hello \"friend\" & 'you'",
                                    "--attach",
                                    (folder / "page.html").string(),
                                    "--to",
                                    to};
  };
  EXPECT_THAT(program.Calls(), ElementsAre(call("a@x.org"), call("b@y.org")));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

// The logon only finds the program; a desktop with no way to take a mail shows it when a mail is handed over
// ("xdg-email" ends with status 3): the mail is not sent and the recipients after it are not tried.
TEST_F(DesktopMailerTest, NoMailProgramShowsWhenAMailIsHandedOver) {
  MailRequest mail;
  mail.recipients = "a@x.org;b@y.org";
  DesktopMailer none(Program("no-method", 3));
  EXPECT_EQ(none.Logon(), MailLogon::Ok);
  EXPECT_EQ(Calls(), 0) << "the logon starts nothing";
  EXPECT_EQ(none.SendMail(mail), MailSent::NoMailProgram);
  EXPECT_EQ(Calls(), 1);

  EXPECT_EQ(DesktopMailer(Program("failing", 4)).SendMail(mail), MailSent::Failed);
  // The count runs on through the test: one start from the script ending with 3, then two from
  // this one.
  EXPECT_EQ(Calls(), 3) << "a failure still tries every recipient";
}

TEST(DesktopMailer, LeavesOutEmptyTextsAndKeepsAnAddressFromBeingAnOption) {
  MailRequest mail;
  mail.recipients = "--attach";
  // An empty text drops its option as well, so no empty argument is passed. The address stands
  // directly behind "--to" as its value, even when it looks like an option.
  EXPECT_THAT(DesktopMailer::HandOverArguments(mail, "--attach"), ElementsAre("--utf8", "--to", "--attach"));
}

TEST_F(DesktopMailerTest, FailsWhenAnyHandOverFailsAndStillTriesEveryRecipient) {
  MailRequest mail;
  mail.recipients = "refused@example.org;b@y.org";
  mail.subject = "Hi";
  DesktopMailer mailer(program.Program());
  EXPECT_EQ(mailer.SendMail(mail), MailSent::Failed);
  // Stops the test if a call is lacking, since the next line reads the second one.
  ASSERT_EQ(program.Calls().size(), 2u);
  EXPECT_EQ(program.Calls()[1].back(), "b@y.org");
}

TEST_F(DesktopMailerTest, HandsNothingOverWithoutProgramRecipientOrAttachment) {
  MailRequest mail;
  mail.recipients = "a@x.org";

  DesktopMailer missing(folder / "no-such-program");
  EXPECT_EQ(missing.Logon(), MailLogon::NoMailProgram);
  // SendMail finds out by itself that the program is missing; it does not depend on an earlier
  // Logon.
  EXPECT_EQ(missing.SendMail(mail), MailSent::NoMailProgram);
  EXPECT_EQ(DesktopMailer("no-such-program-on-path").Logon(), MailLogon::NoMailProgram);

  DesktopMailer mailer(program.Program());
  MailRequest noRecipient;
  // The text is not empty but splits into no recipients, which counts as a failure, not as a mail
  // sent to nobody.
  noRecipient.recipients = " ; ";
  EXPECT_EQ(mailer.SendMail(noRecipient), MailSent::Failed);
  mail.attachment = folder / "missing.html";
  EXPECT_EQ(mailer.SendMail(mail), MailSent::Failed);
  EXPECT_TRUE(program.Calls().empty());
}

TEST_F(DesktopMailerTest, AMailProgramThatStaysOpenCountsAsHandedOver) {
  std::ofstream(folder / "slow") << "#!/bin/sh\nsleep 2\nexit 4\n";
  std::filesystem::permissions(folder / "slow", std::filesystem::perms::owner_all);
  MailRequest mail;
  mail.recipients = "a@x.org";
  // The wait ends after 50 ms, long before the script's status 4 at 2 seconds, which would have
  // meant Failed. The two times must stay well apart for the test to hold on a busy machine.
  EXPECT_EQ(DesktopMailer(folder / "slow", std::chrono::milliseconds(50)).SendMail(mail), MailSent::Sent);
}
