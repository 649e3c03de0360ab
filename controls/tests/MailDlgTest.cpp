/*
 * Drives the mail dialog through its named controls and checks what reaches the mail program, the
 * prompter and the disk, after testing the page and subject functions on their own. Each test gets
 * a fresh temporary data folder; the dialog logs on and, in refer mode, prepares its attachment
 * while it is being constructed, so files, mailer results and hooks must be set up before that. A
 * send then goes from the edits into a mail request, over to the mailer, and back into the status
 * text and any prompts.
 */
#include "controls/CMailDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QThread>

#include "controls/MailPages.h"
#include "controls/tests/MailSpeechTestSupport.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/OtherAccount.h"
#include "platform/gui/DesktopMailer.h"
#include "platform/gui/tests/RecordingMailProgram.h"

using namespace controls;
using controls::testing::Child;
using controls::testing::Click;
using controls::testing::RecordingMailer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The installed features page: two pictures between the texts.
constexpr const char* kFeatures =
    "<html><body><h1>Kestrom</h1><IMG SRC=\"rep.png\" alt=\"x\">\r\n<p>Repertory</p><img src='mm.png'/>"
    "<p>Materia medica</p></body></html>";
// The line break that stood between the first picture and the paragraph stays: only the elements
// themselves go.
constexpr const char* kFeaturesWithoutPictures =
    "<html><body><h1>Kestrom</h1>\r\n<p>Repertory</p><p>Materia medica</p></body></html>";

// Lays out the installed folder with its features page before a test body runs, because refer mode
// reads that page as the dialog opens. The prompter gathers messages over the whole test, so later
// checks list the earlier texts too.
class MailDlgTest : public ::testing::Test {
 protected:
  MailDlgTest() {
    std::filesystem::create_directories(root / "MetMad" / "Compare");
    platform::AtomicWriteFile(root / "MetMad" / "Compare" / "features.htm", std::string_view(kFeatures));
  }

  // The hooks for help, saving and print preview stay unset. A test that needs one sets it on the
  // returned context before it builds the dialog.
  MailDlgContext Context(platform::Mailer& mailer) {
    return {.dataRoot = root.Path(), .prompter = prompter, .mailer = mailer};
  }
  static void Type(CMailDlg& dlg, const char* edit, const char* text) { Child<QLineEdit>(dlg, edit)->setText(text); }

  platform::TempDir root;
  platform::ScriptedPrompter prompter;
  RecordingMailer mailer;
};

}  // namespace

// The expected results follow one rule: the text from the last "-" on is replaced by " - " and the
// type, and blanks before it are trimmed. "Lumetra FeedBack - Errors" is cut to "Lumetra FeedBack"
// and then gets the new ending. A subject without a usable "-" is kept whole and only extended,
// even when it is empty.
TEST(MailPages, SwitchesTheFeedbackSubject) {
  struct Case {
    const char* subject;
    const char* type;
    const char* result;
  };
  const Case cases[] = {
      {"Lumetra FeedBack - Suggestions", "Errors", "Lumetra FeedBack - Errors"},
      {"Lumetra FeedBack - Errors", "Suggestions", "Lumetra FeedBack - Suggestions"},
      {"Lumetra FeedBack - Errors", "Errors", "Lumetra FeedBack - Errors"},
      {"Crash on print", "Errors", "Crash on print - Errors"},
      {"Crash on print \t ", "Errors", "Crash on print - Errors"},
      {"Re: half-day - Suggestions", "Errors", "Re: half-day - Errors"},  // the last "-" counts
      {"-Suggestions", "Errors", "-Suggestions - Errors"},                // a "-" at the start is kept
      {"", "Errors", " - Errors"},
  };
  for (const Case& c : cases) EXPECT_EQ(SwitchFeedbackSubject(c.subject, c.type), c.result) << c.subject;
}

// The tag name must be exactly img, in either case: "image" and "imgx" stay. Text around an
// element is kept, but a tag that is never closed takes the rest of the page with it.
TEST(MailPages, StripsOnlyImgElements) {
  struct Case {
    const char* html;
    const char* result;
  };
  const Case cases[] = {
      {kFeatures, kFeaturesWithoutPictures},
      {"<p>no pictures</p>", "<p>no pictures</p>"},
      {"<img src=a><b>bold</b> tail", "<b>bold</b> tail"},
      {"<image src=a><imgx>", "<image src=a><imgx>"},
      {"text<img src=\"unfinished", "text"},
  };
  for (const Case& c : cases) EXPECT_EQ(StripImgElements(c.html), c.result) << c.html;
}

// The subject appears twice, in the title and in the body, and both places need the escaping, as
// does the message.
TEST(MailPages, PreviewPageEscapesEveryText) {
  platform::MailRequest mail;
  mail.sender = "me@home.org";
  mail.recipients = "a@x.org";
  mail.subject = "Tom & \"Jerry\"";
  mail.message = "<script>alert('x')</script>";
  const std::string page = MailPreviewPage(mail);
  EXPECT_THAT(page, Not(HasSubstr("<script>")));
  EXPECT_THAT(page, HasSubstr("<title>Tom &amp; &quot;Jerry&quot;</title>"));
  EXPECT_THAT(page, HasSubstr("<u>Tom &amp; &quot;Jerry&quot;</u>"));
  EXPECT_THAT(page, HasSubstr("<font color=\"#800040\" size=\"2\">&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;<p>"));
  // A search backwards from position 0 can match only at the very start, so this tests the
  // beginning of the page; a miss gives npos, which is not 0.
  EXPECT_EQ(page.rfind(
                "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"><title>", 0),
            0u);
}

TEST_F(MailDlgTest, FeedbackModeWritesToTheMakerWithoutAttachment) {
  std::vector<unsigned long> topics;
  MailDlgContext context = Context(mailer);
  context.showHelp = [&](unsigned long topic) { topics.push_back(topic); };
  {
    // The inner block destroys the dialog before the mailer is checked, so the single logoff
    // expected below covers both the Close button and the destructor.
    CMailDlg dlg(MailMode::Feedback, context);
    EXPECT_EQ(dlg.windowTitle(), "Kestrom Mail");
    EXPECT_EQ(Child<QLineEdit>(dlg, "fromEdit")->text(), "Enter Your Email Id");
    EXPECT_EQ(Child<QLineEdit>(dlg, "toEdit")->text(), kFeedbackAddress);
    EXPECT_EQ(Child<QLineEdit>(dlg, "subjectEdit")->text(), "Lumetra FeedBack - Suggestions");
    EXPECT_TRUE(Child<QRadioButton>(dlg, "suggestionsRadio")->isChecked());
    // The context has no showPrintPreview hook here; the print preview test sets one and finds the
    // button enabled.
    EXPECT_FALSE(Child<QPushButton>(dlg, "previewButton")->isEnabled());  // no print preview yet

    Child<QRadioButton>(dlg, "errorsRadio")->click();
    EXPECT_EQ(Child<QLineEdit>(dlg, "subjectEdit")->text(), "Lumetra FeedBack - Errors");
    Type(dlg, "fromEdit", "me@home.org");
    Child<QTextEdit>(dlg, "messageEdit")->setPlainText("The book view\nforgets its place.");
    Click(dlg, "sendButton");
    QTest::keyClick(&dlg, Qt::Key_F1);
    Click(dlg, "closeButton");
    EXPECT_EQ(dlg.StatusText(), QString("Email Sent To ") + kFeedbackAddress);
  }
  ASSERT_EQ(mailer.requests.size(), 1u);
  const platform::MailRequest& sent = mailer.requests[0];
  EXPECT_EQ(sent.sender, "me@home.org");
  EXPECT_EQ(sent.recipients, kFeedbackAddress);
  EXPECT_EQ(sent.subject, "Lumetra FeedBack - Errors");
  EXPECT_EQ(sent.message, "The book view\nforgets its place.");
  EXPECT_TRUE(sent.attachment.empty());
  EXPECT_EQ(mailer.logoffs, 1);
  EXPECT_THAT(topics, ElementsAre(479u));
  EXPECT_TRUE(prompter.Texts().empty());
}

// Runs the real desktop mailer against a recording program, so the command lines themselves are
// checked: one call for each address between the semicolons, with that address as the last
// argument.
TEST_F(MailDlgTest, ReferModeHandsEachFriendTheFeaturesPageWithoutPictures) {
  platform::testing::RecordingMailProgram program(root.Path());
  platform::DesktopMailer desktop(program.Program());
  CMailDlg dlg(MailMode::ReferFriend, Context(desktop));
  EXPECT_EQ(dlg.windowTitle(), "Refer Kestrom to Your Friend");
  EXPECT_EQ(Child<QLineEdit>(dlg, "toEdit")->text(), "");
  EXPECT_EQ(Child<QLineEdit>(dlg, "subjectEdit")->text(), "Kestrom Range of Products");
  // The test does not show the dialog, so isVisible would be false for every control. isHidden is
  // true only for one that was hidden on purpose.
  EXPECT_TRUE(Child<QGroupBox>(dlg, "feedbackTypeGroup")->isHidden());
  // The copy without pictures is already written when the dialog has opened, before any Send.
  EXPECT_EQ(platform::ReadFileText(root / "MetMad" / "Compare" / "Lumetra.html"), kFeaturesWithoutPictures);

  Type(dlg, "toEdit", "ann@x.org;bob@y.org");
  Click(dlg, "sendButton");
  EXPECT_EQ(dlg.StatusText(), "Email Sent To ann@x.org;bob@y.org");
  const auto calls = program.Calls();
  ASSERT_EQ(calls.size(), 2u);
  for (const auto& call : calls) {
    auto attach = std::find(call.begin(), call.end(), "--attach");
    // Stops here if the option is missing, since attach[1] below reads the argument that follows
    // it.
    ASSERT_NE(attach, call.end());
    EXPECT_EQ(attach[1], (root / "MetMad" / "Compare" / "Lumetra.html").string());
  }
  EXPECT_EQ(calls[0].back(), "ann@x.org");
  EXPECT_EQ(calls[1].back(), "bob@y.org");
}

// An address field with nothing but blanks and semicolons counts as empty: the user is asked for
// an address, no request is made and the status stays blank. A refused mail changes only the
// status text.
TEST_F(MailDlgTest, SendReportsWhatReallyHappened) {
  CMailDlg dlg(MailMode::Feedback, Context(mailer));
  for (const char* blank : {"", "  ;  "}) {
    Type(dlg, "toEdit", blank);
    Click(dlg, "sendButton");
  }
  EXPECT_THAT(prompter.Texts(), ElementsAre("Enter Email Addresss", "Enter Email Addresss"));
  EXPECT_TRUE(mailer.requests.empty());
  EXPECT_EQ(dlg.StatusText(), "");

  mailer.result = platform::MailSent::Failed;
  Type(dlg, "toEdit", "refused@example.org");
  Click(dlg, "sendButton");
  EXPECT_EQ(dlg.StatusText(), "Email Sending To refused@example.org Failed");
  EXPECT_THAT(prompter.Texts(), ElementsAre("Enter Email Addresss", "Enter Email Addresss"));  // no logon message
}

// The mail program's answer is waited for off the window's thread: meanwhile the wait cursor shows and the
// window takes no input; both end with the hand-over.
TEST_F(MailDlgTest, TheHandOverIsWaitedForOffTheWindowsThread) {
  // Notes the state of the application at the moment of the hand-over and then records the request
  // as usual. The flags are written on the worker's thread and read after the click has returned,
  // when the hand-over is over.
  struct WatchingMailer : RecordingMailer {
    const QWidget* dialog = nullptr;
    bool offThread = false, waitCursor = false, dialogIdle = false;
    platform::MailSent SendMail(const platform::MailRequest& request) override {
      offThread = QThread::currentThread() != qApp->thread();
      const QCursor* cursor = QApplication::overrideCursor();
      // overrideCursor gives null when no cursor is set, so the pointer is tested before its
      // shape.
      waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
      dialogIdle = dialog && !dialog->isEnabled();
      return RecordingMailer::SendMail(request);
    }
  } watching;
  CMailDlg dlg(MailMode::Feedback, Context(watching));
  // The dialog is built with the mailer, so the mailer can learn of the dialog only afterwards,
  // but it must do so before the send.
  watching.dialog = &dlg;
  Click(dlg, "sendButton");
  ASSERT_EQ(watching.requests.size(), 1u);
  EXPECT_TRUE(watching.offThread);
  EXPECT_TRUE(watching.waitCursor);
  EXPECT_TRUE(watching.dialogIdle);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(dlg.isEnabled());
  EXPECT_EQ(dlg.StatusText(), QString("Email Sent To ") + kFeedbackAddress);
}

// Without a mail hand-over program the dialog warns as it opens and stays usable; Send tries to log on again
// (a mail program installed meanwhile is used) and otherwise says so again and fails.
TEST_F(MailDlgTest, WithoutAMailProgramTheDialogWarnsStaysUsableAndSendFails) {
  // Set before the dialog is built, because the first logon happens as it opens. With the features
  // page removed as well, two warnings come, the one about the file first.
  mailer.logon = platform::MailLogon::NoMailProgram;
  std::filesystem::remove(root / "MetMad" / "Compare" / "features.htm");
  CMailDlg dlg(MailMode::ReferFriend, Context(mailer));
  EXPECT_THAT(prompter.Texts(), ElementsAre("Cannot Open File", "Can not Logon to Mail Client"));
  Type(dlg, "toEdit", "ann@x.org");
  Click(dlg, "sendButton");
  EXPECT_THAT(prompter.Texts(),
              ElementsAre("Cannot Open File", "Can not Logon to Mail Client", "Can not Logon to Mail Client"));
  EXPECT_TRUE(mailer.requests.empty());
  EXPECT_EQ(dlg.StatusText(), "Email Sending To ann@x.org Failed");

  mailer.logon = platform::MailLogon::Ok;  // a mail program installed meanwhile
  Click(dlg, "sendButton");
  EXPECT_EQ(dlg.StatusText(), "Email Sent To ann@x.org");
  Click(dlg, "sendButton");
  EXPECT_EQ(mailer.logons, 3);  // at opening, at the failed Send, at the first Send that worked
  // The failed Send handed over nothing, so only the two that worked are counted. The second of
  // them used the logon already made, which keeps the count above at 3.
  EXPECT_EQ(mailer.requests.size(), 2u);
  Click(dlg, "closeButton");
  // Three logons but one logoff: only the attempt that succeeded has to be ended.
  EXPECT_EQ(mailer.logoffs, 1);
}

// A desktop that turns out to have no way to take a mail when one is handed over: the same message and failure.
TEST_F(MailDlgTest, AMailNobodyCanTakeIsReportedAtSend) {
  // Logon still succeeds here, so the dialog opens without a warning and the trouble shows only in
  // the result of SendMail. Unlike Failed, this result also brings up the logon message.
  mailer.result = platform::MailSent::NoMailProgram;
  CMailDlg dlg(MailMode::Feedback, Context(mailer));
  EXPECT_TRUE(prompter.Texts().empty());
  Click(dlg, "sendButton");
  EXPECT_THAT(prompter.Texts(), ElementsAre("Can not Logon to Mail Client"));
  EXPECT_EQ(dlg.StatusText(), QString("Email Sending To ") + kFeedbackAddress + " Failed");
}

// The file holds sender, recipients and subject on a line each, then an empty line and the
// message, with no line break added at the end. The recipients stay together as typed.
TEST_F(MailDlgTest, SaveWritesTheMailAsText) {
  std::filesystem::path target = root / "mail.txt";
  MailDlgContext context = Context(mailer);
  // Captures target by reference, so assigning it later changes what the next click on Save gets,
  // although the dialog already has its context.
  context.chooseSaveFile = [&](QWidget*) { return target; };
  CMailDlg dlg(MailMode::Feedback, context);
  Type(dlg, "fromEdit", "me@home.org");
  Type(dlg, "toEdit", "a@x.org;b@y.org");
  Type(dlg, "subjectEdit", "Hello");
  Child<QTextEdit>(dlg, "messageEdit")->setPlainText("line one\nline two");
  Click(dlg, "saveButton");
  EXPECT_EQ(platform::ReadFileText(target), "me@home.org\na@x.org;b@y.org\nHello\n\nline one\nline two");

  target = root / "no-such-folder" / "mail.txt";
  Click(dlg, "saveButton");
  target.clear();  // cancelled: nothing happens
  Click(dlg, "saveButton");
  // Three clicks but two messages: success and failure are both told, and an empty path from the
  // chooser ends the save silently.
  EXPECT_THAT(prompter.Texts(), ElementsAre("File is Succesfully Created", "Error Creating File"));
}

// The page holds what the user typed: owner-only while its preview shows, gone when the preview closes. A page that
// cannot be written (no folder, another account's link at its name) is told with the reason, and no preview opens.
TEST_F(MailDlgTest, PrintPreviewShowsTheEscapedPageOwnerOnlyForAsLongAsItShows) {
  const std::filesystem::path page = root / "MetMad" / "SendPriew.html";
  std::vector<std::string> shown;
  MailDlgContext context = Context(mailer);
  // The page exists only while this hook runs, so its content and its mode have to be checked in
  // here. Mode 0600 lets the owner read and write and nobody else.
  context.showPrintPreview = [&](const std::filesystem::path& shownPage, const std::string& title) {
    shown.push_back(title);
    EXPECT_EQ(shownPage, page);
    EXPECT_THAT(platform::ReadFileText(page), HasSubstr("&lt;script&gt;"));
    EXPECT_EQ(platform::ModeOf(page), 0600u);
  };
  CMailDlg dlg(MailMode::Feedback, context);
  Child<QTextEdit>(dlg, "messageEdit")->setPlainText("<script>alert(1)</script>");
  ASSERT_TRUE(Child<QPushButton>(dlg, "previewButton")->isEnabled());
  Click(dlg, "previewButton");
  EXPECT_THAT(shown, ElementsAre("Print Lumetra Feedback"));
  EXPECT_FALSE(std::filesystem::exists(page)) << "the page outlived its preview";

  const std::filesystem::path theirs = root / "theirs.html";
  platform::AtomicWriteFile(theirs, std::string_view("their note"));
  std::filesystem::create_symlink(theirs, page);
  // The link case runs only where the link can really be handed to another account; elsewhere it
  // is skipped. The note behind the link must come out unchanged, which shows that the page was
  // not written through it.
  if (platform::GiveToOtherAccount(page)) {
    Click(dlg, "previewButton");
    ASSERT_EQ(prompter.Texts().size(), 1u);
    EXPECT_THAT(prompter.Texts()[0], ::testing::StartsWith("Unable to open file. Please try again.\n"));
    EXPECT_THAT(prompter.Texts()[0], HasSubstr("another account"));
    EXPECT_EQ(prompter.Requests()[0].icon, platform::PromptIcon::Error);
    EXPECT_EQ(platform::ReadFileText(theirs), "their note");
    EXPECT_EQ(shown.size(), 1u);
    // Clears the message so that the count of 1 below holds whether or not this block ran.
    prompter.Clear();
  }

  // Takes the link away too, if it is still there. Its target lies outside this folder.
  std::filesystem::remove_all(root / "MetMad");  // the page cannot be written
  Click(dlg, "previewButton");
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_THAT(prompter.Texts()[0], ::testing::StartsWith("Unable to open file. Please try again.\n"));
  EXPECT_EQ(shown.size(), 1u);
}
