#include "platform/gui/DesktopMailer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/TempDir.h"
#include "platform/gui/tests/RecordingMailProgram.h"

using platform::DesktopMailer;
using platform::MailLogon;
using platform::MailRequest;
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
  // A stand-in for the desktop's query of the program that opens mail links: it prints `answer`.
  std::filesystem::path HandlerQuery(const std::string& answer) {
    const std::filesystem::path script = folder / "handler-query";
    std::ofstream(script) << "#!/bin/sh\n[ \"$*\" = 'query default x-scheme-handler/mailto' ] || exit 1\nprintf '"
                          << answer << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
  }

  platform::TempDir folder;
  platform::testing::RecordingMailProgram program{folder.Path()};
};

TEST_F(DesktopMailerTest, HandsOneMessageToEachRecipientWithoutAShell) {
  std::ofstream(folder / "page.html") << "<p>features</p>";
  MailRequest mail;
  mail.sender = "me@home.org";
  mail.recipients = "a@x.org; b@y.org";
  mail.subject = "Caf\xe9 $(touch pwned) `touch pwned`; rm -rf x | y";
  mail.message = "Hello \"friend\" & 'you'";
  mail.attachment = folder / "page.html";

  DesktopMailer mailer(program.Program(), std::chrono::seconds(20), HandlerQuery("mail.desktop"));
  EXPECT_EQ(mailer.Logon(), MailLogon::Ok);
  EXPECT_TRUE(mailer.SendMail(mail));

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

// A desktop that names no program for mail links has no mail program: the dialog then says the mail failed.
TEST_F(DesktopMailerTest, NoMailProgramWhenTheDesktopNamesNoneForMailLinks) {
  const struct {
    const char* answer;
    MailLogon logon;
  } cases[] = {{"thunderbird.desktop", MailLogon::Ok}, {"", MailLogon::NoMailProgram}, {" ", MailLogon::NoMailProgram}};
  for (const auto& c : cases)
    EXPECT_EQ(DesktopMailer(program.Program(), std::chrono::seconds(20), HandlerQuery(c.answer)).Logon(), c.logon)
        << '"' << c.answer << '"';
  EXPECT_EQ(DesktopMailer(program.Program(), std::chrono::seconds(20), folder / "no-query").Logon(), MailLogon::Ok)
      << "a desktop that cannot be asked is not taken to have none";
}

TEST(DesktopMailer, LeavesOutEmptyTextsAndKeepsAnAddressFromBeingAnOption) {
  MailRequest mail;
  mail.recipients = "--attach";
  EXPECT_THAT(DesktopMailer::HandOverArguments(mail, "--attach"), ElementsAre("--utf8", "--to", "--attach"));
}

TEST_F(DesktopMailerTest, FailsWhenAnyHandOverFailsAndStillTriesEveryRecipient) {
  MailRequest mail;
  mail.recipients = "refused@example.org;b@y.org";
  mail.subject = "Hi";
  DesktopMailer mailer(program.Program());
  EXPECT_FALSE(mailer.SendMail(mail));
  ASSERT_EQ(program.Calls().size(), 2u);
  EXPECT_EQ(program.Calls()[1].back(), "b@y.org");
}

TEST_F(DesktopMailerTest, HandsNothingOverWithoutProgramRecipientOrAttachment) {
  MailRequest mail;
  mail.recipients = "a@x.org";

  DesktopMailer missing(folder / "no-such-program");
  EXPECT_EQ(missing.Logon(), MailLogon::NoMailProgram);
  EXPECT_FALSE(missing.SendMail(mail));
  EXPECT_EQ(DesktopMailer("no-such-program-on-path").Logon(), MailLogon::NoMailProgram);

  DesktopMailer mailer(program.Program());
  MailRequest noRecipient;
  noRecipient.recipients = " ; ";
  EXPECT_FALSE(mailer.SendMail(noRecipient));
  mail.attachment = folder / "missing.html";
  EXPECT_FALSE(mailer.SendMail(mail));
  EXPECT_TRUE(program.Calls().empty());
}

TEST_F(DesktopMailerTest, AMailProgramThatStaysOpenCountsAsHandedOver) {
  std::ofstream(folder / "slow") << "#!/bin/sh\nsleep 2\nexit 4\n";
  std::filesystem::permissions(folder / "slow", std::filesystem::perms::owner_all);
  MailRequest mail;
  mail.recipients = "a@x.org";
  EXPECT_TRUE(DesktopMailer(folder / "slow", std::chrono::milliseconds(50)).SendMail(mail));
}
