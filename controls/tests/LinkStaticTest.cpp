// The link static: its target and text, the colours after a click, the failure box and its size.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "controls/LinkStatic.h"
#include "platform/base/Prompt.h"
#include "platform/gui/DesktopLink.h"

using namespace controls;

namespace {

// Puts a recorder in place of the desktop's link handler, so a click opens nothing and the
// addresses handed out can be compared. The handler captures this, so it has to be removed in
// TearDown before the fixture goes away.
class LinkStaticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDesktopLinkHandler([this](const std::string& url) {
      opened.push_back(url);
      return succeed;
    });
  }
  void TearDown() override { platform::SetDesktopLinkHandler(nullptr); }

  std::vector<std::string> opened;
  // Read by the handler at each call, so a test can switch from success to failure between two
  // clicks.
  bool succeed = true;
  platform::ScriptedPrompter prompter;
};

TEST_F(LinkStaticTest, AClickOpensTheTargetAndColoursTheOutcome) {
  QWidget dialog;
  auto* link = new CLinkStatic({}, &dialog);
  link->SetURL("https://lumetra.example.org");
  EXPECT_EQ(link->text(), "https://lumetra.example.org") << "an empty static shows its target";
  EXPECT_EQ(link->toolTip(), "https://lumetra.example.org");
  EXPECT_TRUE(link->font().underline());
  EXPECT_EQ(link->palette().color(QPalette::WindowText), CLinkStatic::kLinkColour);
  dialog.show();
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://lumetra.example.org"}));
  EXPECT_EQ(link->palette().color(QPalette::WindowText), CLinkStatic::kVisitedColour);
  EXPECT_TRUE(prompter.Texts().empty());

  // The link is visited at this point. A failed click takes that back, colour included, and puts
  // up exactly one message.
  succeed = false;
  QTest::mouseClick(link, Qt::LeftButton);
  EXPECT_FALSE(link->Visited());
  EXPECT_EQ(link->palette().color(QPalette::WindowText), CLinkStatic::kLinkColour);
  EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Unable to open hyperlink:\n\nThere is no application "
                                                        "associated\nwith the given filename extension."}));
}

TEST_F(LinkStaticTest, ATextKeepsItsTextAndOnlyDesktopAddressesLeave) {
  CLinkStatic link("E-Mail us");
  link.SetURL("mailto:support@lumetra.example.org");
  EXPECT_EQ(link.text(), "E-Mail us");
  link.Open();
  EXPECT_TRUE(link.Visited());
  CLinkStatic file("file:///etc/passwd");
  file.Open();
  // The single entry is the mail address from above. The handler would have reported success for
  // the file too, so an unvisited link shows that it was not asked.
  EXPECT_TRUE(opened.size() == 1u) << "a file address is never handed out";
  EXPECT_FALSE(file.Visited());
}

TEST(LinkRect, SizedToTheTextByAlignment) {
  const QRect area(100, 50, 200, 40);
  const QSize text(80, 16);
  // Left keeps the area's corner, right starts at 100 + 200 - 80 = 220, and centred starts at 100
  // + 120 / 2 = 160 and 50 + 24 / 2 = 62. The size is always that of the text, so the space beside
  // it is not part of the link.
  EXPECT_EQ(LinkRect(area, text, Qt::AlignLeft | Qt::AlignTop), QRect(100, 50, 80, 16));
  EXPECT_EQ(LinkRect(area, text, Qt::AlignRight | Qt::AlignTop), QRect(220, 50, 80, 16));
  const QRect centred = LinkRect(area, text, Qt::AlignCenter);
  EXPECT_EQ(centred, QRect(160, 62, 80, 16));
  EXPECT_EQ(centred.center(), area.center());
}

}  // namespace
