/*
 * Checks that all toolbars share one display mode: a command given to one bar, or picked from its
 * menu, shows on another.
 */
#include "controls/NGenericToolBar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <memory>

namespace controls {
namespace {

TEST(NGenericToolBar, ModeCommandReachesEveryLiveBar) {
  auto first = std::make_unique<CNGenericToolBar>("one");
  auto second = std::make_unique<CNGenericToolBar>("two");
  // A destroyed bar must leave the shared list, which would otherwise keep a dangling pointer.
  first.reset();
  ASSERT_EQ(CNGenericToolBar::Bars().size(), 1u);
  EXPECT_EQ(CNGenericToolBar::Bars()[0], second.get());
  ASSERT_EQ(second->ModeMenu().actions().size(), 3);
  EXPECT_EQ(second->ModeMenu().actions()[1]->text(), "Buttons &and Text");

  auto third = std::make_unique<CNGenericToolBar>("three");
  // The command goes to one bar and the style is read from the other, in both directions.
  third->OnModeCommand(CNGenericToolBar::kModeButtonsAndText);
  EXPECT_EQ(second->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
  EXPECT_TRUE(CNGenericToolBar::ShowText());
  second->ModeMenu().actions()[2]->trigger();
  EXPECT_EQ(third->toolButtonStyle(), Qt::ToolButtonTextOnly);
  third->OnModeCommand(CNGenericToolBar::kModeButtons);
  EXPECT_EQ(second->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

}  // namespace
}  // namespace controls
