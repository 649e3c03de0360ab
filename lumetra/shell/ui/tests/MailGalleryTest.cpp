#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTextEdit>

#include "lumetra/shell/ui/CMailDlg.h"
#include "lumetra/shell/ui/CSpeakDlg.h"
#include "lumetra/shell/ui/MailPages.h"
#include "lumetra/shell/ui/tests/MailSpeechTestSupport.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"
#include "tools/sampledata/SampleData.h"

using namespace lumetra;
using lumetra::testing::Child;

TEST(MailGallery, MailDialogsAndSpeakDialog) {
  platform::TempDir tmp;
  const std::filesystem::path root = tmp / "root";
  sampledata::BuildSampleDataRoot(root, tmp / "cfg" / "LumetraD.ini");
  platform::ScriptedPrompter prompter;
  lumetra::testing::RecordingMailer mailer;
  MailDlgContext context{.dataRoot = root, .prompter = prompter, .mailer = mailer};
  context.showPrintPreview = [](const std::filesystem::path&, const std::string&) {};

  CMailDlg feedback(MailMode::Feedback, context);
  Child<QTextEdit>(feedback, "messageEdit")->setPlainText("The word search could also list the books it used.");
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(feedback, "lumetra_mail_feedback")));

  CMailDlg refer(MailMode::ReferFriend, context);
  Child<QLineEdit>(refer, "toEdit")->setText("ann@example.org;bob@example.org");
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(refer, "lumetra_mail_refer")));
  const std::string attached = platform::ReadFileText(FeaturesPagePath(root));
  EXPECT_NE(attached.find("<b>Lumetra</b>"), std::string::npos);
  EXPECT_EQ(attached.find("<img"), std::string::npos);

  lumetra::testing::FakeSpeechEngine engine;
  engine.voices = {"kal16", "awb", "slt"};
  CSpeakDlg speak("Aconitum napellus.", {.prompter = prompter, .engine = engine});
  EXPECT_TRUE(std::filesystem::exists(platform::SaveGalleryShot(speak, "lumetra_speak")));
  EXPECT_TRUE(prompter.Texts().empty());
}
