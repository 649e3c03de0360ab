/*
 * Checks that HelpService::Show tells the user about a missing help file and hands an existing one
 * to the viewer. A recording viewer notes command and topic, and a scripted prompter collects the
 * messages. The same path is shown before and after the file is written, so only its presence
 * changes the outcome.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/HelpService.h"

using platform::HelpCommand;
using platform::HelpService;

TEST(HelpService, OpensAnInstalledFileAtTheTopicAndSaysSoWhenNoneIsInstalled) {
  platform::TempDir root;
  platform::ScriptedPrompter prompter;
  std::vector<std::pair<HelpCommand, unsigned long>> shown;
  HelpService::SetViewer([&](const std::filesystem::path&, HelpCommand c, unsigned long topic) {
    shown.emplace_back(c, topic);
    return true;
  });

  EXPECT_FALSE(HelpService::Show(root / "LumetraHelp.chm", HelpCommand::Context, 211));
  ASSERT_EQ(prompter.Texts().size(), 1u);
  EXPECT_EQ(prompter.Texts()[0], "Help is not installed: the help file LumetraHelp.chm was not found.");
  EXPECT_TRUE(shown.empty());

  std::ofstream(root / "LumetraHelp.chm") << "help";
  EXPECT_TRUE(HelpService::Show(root / "LumetraHelp.chm", HelpCommand::Context, 211));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], std::make_pair(HelpCommand::Context, 211ul));
  EXPECT_EQ(prompter.Texts().size(), 1u);
  // The viewer is set through a static call and refers to the local list, so it is taken out
  // before the list goes.
  HelpService::SetViewer(nullptr);
}
