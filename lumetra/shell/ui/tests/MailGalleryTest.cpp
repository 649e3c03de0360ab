/*
 * Builds the feedback, refer-a-friend and speech dialogs over sample data in a temporary folder
 * and saves a picture of each; one prompter serves all three, so a single check at the end covers
 * them.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTextEdit>

#include "controls/CMailDlg.h"
#include "controls/MailPages.h"
#include "controls/tests/MailSpeechTestSupport.h"
#include "suite/workspace/ui/CSpeakDlg.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "tools/sampledata/SampleData.h"

using namespace suite;
using controls::testing::Child;

TEST(MailGallery, MailDialogsAndSpeakDialog) {
  platform::TempDir tmp;
  const std::filesystem::path root = tmp / "root";
  sampledata::BuildSampleDataRoot(root, tmp / "cfg" / "LumetraD.ini");
  platform::ScriptedPrompter prompter;
  controls::testing::RecordingMailer mailer;
  controls::MailDlgContext context{.dataRoot = root, .prompter = prompter, .mailer = mailer};
  // An empty callback, so a preview request has something to call and opens no window.
  context.showPrintPreview = [](const std::filesystem::path&, const std::string&) {};

  controls::CMailDlg feedback(controls::MailMode::Feedback, context);
  Child<QTextEdit>(feedback, "messageEdit")->setPlainText("The word search could also list the books it used.");
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(feedback, "lumetra_mail_feedback")));

  controls::CMailDlg refer(controls::MailMode::ReferFriend, context);
  Child<QLineEdit>(refer, "toEdit")->setText("ann@example.org;bob@example.org");
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(refer, "lumetra_mail_refer")));
  // Read after the refer dialog is built: the page must keep the program name in bold and carry no
  // image tag.
  const std::string attached = platform::ReadFileText(controls::FeaturesPagePath(root));
  EXPECT_NE(attached.find("<b>Lumetra</b>"), std::string::npos);
  EXPECT_EQ(attached.find("<img"), std::string::npos);

  controls::testing::FakeSpeechEngine engine;
  // Set before the dialog is constructed, so a list read by the constructor is already complete.
  engine.voices = {"kal16", "awb", "slt"};
  CSpeakDlg speak("Aconitum napellus.", {.prompter = prompter, .engine = engine});
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(speak, "lumetra_speak")));
  // Building and picturing the dialogs must not raise a single message.
  EXPECT_TRUE(prompter.Texts().empty());
}
