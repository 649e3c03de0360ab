#include <gtest/gtest.h>

#include "platform/gui/CommandTable.h"

using namespace platform;

TEST(CommandTable, CommandsWithoutHandlerAreShownButDisabled) {
  CommandTable table;
  QAction* print = table.Add(32779, "&Print", QKeySequence("Ctrl+P"), "Print the view\nPrint");
  EXPECT_FALSE(print->isEnabled());
  EXPECT_FALSE(table.Execute(32779));
  EXPECT_EQ(print->statusTip(), "Print the view");
  EXPECT_EQ(print->toolTip(), "Print");
  EXPECT_EQ(table.Add(32779, "ignored"), print);  // one action per id
  EXPECT_EQ(print->text(), "&Print");
  EXPECT_EQ(table.Action(1), nullptr);
}

TEST(CommandTable, ALaterPromptsToolTipHoldsWhileTheFirstStatusTextStays) {
  CommandTable table;
  QAction* search = table.Add(32789, "&Repertory", {}, "Search the repertory\nRepertory");
  table.Add(32789, "Search Repertory", {}, "\nSearch Repertory");  // the toolbar's own tip
  EXPECT_EQ(search->toolTip(), "Search Repertory");
  EXPECT_EQ(search->statusTip(), "Search the repertory");
  EXPECT_EQ(search->text(), "&Repertory");
  table.Add(32789, "Other", {}, "A prompt without a tip");  // no tip given: the tip stays
  EXPECT_EQ(search->toolTip(), "Search Repertory");
}

TEST(CommandTable, HandlersRunFromTheActionAndFromExecuteWhileEnabled) {
  CommandTable table;
  int runs = 0;
  bool allowed = true;
  table.Add(32805, "Close &All");
  table.SetHandler(32805, [&] { ++runs; });
  table.SetUpdateHandler(32805, [&](QAction& a) { a.setEnabled(allowed); });
  table.Action(32805)->trigger();
  EXPECT_TRUE(table.Execute(32805));
  allowed = false;
  EXPECT_FALSE(table.Execute(32805));  // the update handler is asked first
  table.UpdateAll();
  EXPECT_FALSE(table.Action(32805)->isEnabled());
  EXPECT_EQ(runs, 2);
}

TEST(CommandTable, RangeHandlersReceiveTheirId) {
  CommandTable table;
  std::vector<int> seen;
  table.SetHandler(400, 409, [&](int id) { seen.push_back(id); });
  table.Action(403)->trigger();
  table.Execute(409);
  EXPECT_EQ(seen, (std::vector<int>{403, 409}));
  EXPECT_FALSE(table.Contains(410));
}

TEST(CommandTable, ActiveViewTableGoesBeforeTheFrameAndLeavesWithTheView) {
  CommandTable table;
  std::vector<std::string> ran;
  table.SetHandler(57607, [&] { ran.push_back("frame print"); });
  table.Add(57634, "&Copy");  // served by no one but the views
  bool canCopy = false;
  table.MergeViewCommands({{57607, [&] { ran.push_back("view print"); }, {}},
                           {57634, [&] { ran.push_back("view copy"); }, [&] { return canCopy; }}});
  EXPECT_FALSE(table.Action(57634)->isEnabled()) << "the view's rule decides";
  EXPECT_FALSE(table.Execute(57634));
  canCopy = true;
  table.UpdateAll();
  EXPECT_TRUE(table.Action(57634)->isEnabled());
  table.Action(57607)->trigger();
  EXPECT_TRUE(table.Execute(57634));

  table.MergeViewCommands({});  // no active view
  EXPECT_FALSE(table.Action(57634)->isEnabled());
  EXPECT_FALSE(table.Execute(57634));
  EXPECT_TRUE(table.Execute(57607));
  EXPECT_EQ(ran, (std::vector<std::string>{"view print", "view copy", "frame print"}));
}

TEST(CommandTable, CommandBoundToATargetIsEnabledExactlyWhileItIsRegistered) {
  CommandTable table;
  CommandTargets targets;
  table.BindTarget(61222, 61223, targets, "methods");
  std::vector<int> first, second;
  table.UpdateAll();
  EXPECT_FALSE(table.Action(61222)->isEnabled());
  EXPECT_FALSE(table.Execute(61222));
  {
    TargetRegistration earlier;
    earlier.Register(targets, "methods", [&](int id) { first.push_back(id); });
    EXPECT_TRUE(table.Execute(61223));
    TargetRegistration later;
    later.Register(targets, "methods", [&](int id) { second.push_back(id); });
    EXPECT_TRUE(table.Execute(61222)) << "the later target takes the name over";
    later.Unregister();
    EXPECT_FALSE(targets.Has("methods")) << "the earlier target does not come back";
    earlier.Register(targets, "methods", [&](int id) { first.push_back(id); });
    table.UpdateAll();
    EXPECT_TRUE(table.Action(61222)->isEnabled());
  }
  table.UpdateAll();
  EXPECT_FALSE(table.Action(61222)->isEnabled());
  EXPECT_EQ(first, std::vector<int>{61223});
  EXPECT_EQ(second, std::vector<int>{61222});
}

TEST(CommandTable, TargetReceivesTheArgumentAndMayUnregisterWhileRunning) {
  CommandTargets targets;
  TargetRegistration registration;
  std::string received;
  registration.RegisterWithArgument(targets, "keynotes", [&](int id, const std::any& argument) {
    received = std::to_string(id) + " " + std::any_cast<std::string>(argument);
    registration.Unregister();
  });
  EXPECT_TRUE(targets.Execute("keynotes", 2099, std::string("Acon")));
  EXPECT_EQ(received, "2099 Acon");
  EXPECT_FALSE(targets.Has("keynotes"));
  EXPECT_FALSE(targets.Execute("keynotes", 2099, std::string("Acon")));
}
