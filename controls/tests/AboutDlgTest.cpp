// The About box over what a program gives it: its title, links, lines and pictures.
#include <gtest/gtest.h>

#include "controls/AboutDlg.h"
#include "controls/LinkStatic.h"
#include "platform/base/Prompt.h"

using namespace controls;

namespace {

// The picture callback knows only "Logo", 20 by 8 pixels, and returns a null image for any other
// name. That lets one helper serve both the test that finds its picture and the one that does not.
AboutContent Content(std::vector<std::string> credits) {
  return AboutContent{.title = "About Test Program",
                      .credits = std::move(credits),
                      .picture =
                          [](const std::string& name) {
                            if (name != "Logo") return QImage();
                            QImage logo(20, 8, QImage::Format_RGB32);
                            logo.fill(Qt::red);
                            return logo;
                          },
                      .webPage = "https://example.org/test",
                      .mail = "mailto:help@example.org",
                      .mailText = "help@example.org"};
}

TEST(AboutDlg, ShowsTheProgramsTitleLinksAndPicture) {
  platform::ScriptedPrompter prompter;
  // The trailing \b marks a credit line as the name of a picture instead of text.
  CAboutDlg about(Content({"Logo\b", "Name."}));
  EXPECT_EQ(about.windowTitle(), "About Test Program");
  EXPECT_EQ(about.Link(2243)->Target(), "https://example.org/test");
  EXPECT_EQ(about.Link(2244)->text(), "help@example.org");
  EXPECT_EQ(about.Link(2244)->Target(), "mailto:help@example.org");
  while (!about.Roll().PictureScrolling()) about.Tick();
  // Counts the ticks spent scrolling the picture, one per pixel row, so the logo's height of 8 is
  // expected. The limit of 100 makes a picture that never ends fail the test instead of hanging
  // it.
  int rows = 0;
  for (; about.Roll().PictureScrolling() && rows < 100; ++rows) about.Tick();
  EXPECT_EQ(rows, 8) << "the roll takes the height of the program's picture";
  EXPECT_TRUE(about.Rolling());
  EXPECT_TRUE(prompter.Texts().empty());
  // Closing the dialog has to stop a roll that is still running.
  about.accept();
  EXPECT_FALSE(about.Rolling());
}

TEST(AboutDlg, APictureTheProgramLacksStopsTheRollWithItsMessage) {
  platform::ScriptedPrompter prompter;
  CAboutDlg about(Content({"Name.", "Missing\b", "Other."}));
  while (about.Rolling() && about.Roll().LineIndex() < 2) about.Tick();
  EXPECT_FALSE(about.Rolling());
  // The roll stays at the missing picture, index 1, and does not go on to "Other.".
  EXPECT_EQ(about.Roll().LineIndex(), 1);
  // An assertion, because the next check reads the first element.
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_EQ(prompter.Texts()[0],
            "Could not find bitmap resource \"Missing\". Be sure to assign the bitmap a QUOTED resource name");
}

}  // namespace
