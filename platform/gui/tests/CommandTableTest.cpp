/*
 * Checks how a numbered command gets its one shared QAction, and who serves it when it is
 * triggered or passed to Execute, which answers whether anything ran. A command can be served by
 * the table's own handler, by the commands merged for the active view, which go first until the
 * next merge, or by a target registered under a key in CommandTargets. Whether a command is
 * possible is worked out by rules and by registrations, so the tests call UpdateAll before they
 * read an action's state after such a change. The static assertions check the key types while
 * compiling.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/gui/CommandTable.h"

using namespace platform;

TEST(CommandTable, CommandsWithoutHandlerAreShownButDisabled) {
  CommandTable table;
  // The prompt is split at the line break: the part before it becomes the status tip, the part
  // after it the tool tip.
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
  // Nothing stands before the line break, and an empty status part leaves the earlier status text
  // alone.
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
  // The action and Execute lead to the same handler: one run from each makes the 2 counted at the
  // end, and the refused Execute adds none.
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
  // Both ends belong to the range: 409 is served and 410 is unknown. The actions come into being
  // here, without a call of Add.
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
  // An entry holds the id, the handler and a rule for when it is possible. The print entry gives
  // no rule and can be run as it is.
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
  // No UpdateAll stands between the merge and this check: merging brings the actions up to date
  // itself.
  EXPECT_FALSE(table.Action(57634)->isEnabled());
  EXPECT_FALSE(table.Execute(57634));
  // The frame's handler was only covered by the view's, not replaced, so it serves the command
  // again.
  EXPECT_TRUE(table.Execute(57607));
  EXPECT_EQ(ran, (std::vector<std::string>{"view print", "view copy", "frame print"}));
}

// The type in a key is the argument its targets receive after the command id; with void they
// receive the id alone.
constexpr TargetKey<void> kMethods{"methods"};
constexpr TargetKey<std::string> kKeynotes{"keynotes"};

TEST(CommandTable, CommandBoundToATargetIsEnabledExactlyWhileItIsRegistered) {
  CommandTable table;
  CommandTargets targets;
  // The binding is made before any target exists. It names the key, and the target is looked up at
  // each run, so targets may come and go later.
  table.BindTarget(61222, 61223, targets, kMethods);
  std::vector<int> first, second;
  table.UpdateAll();
  EXPECT_FALSE(table.Action(61222)->isEnabled());
  EXPECT_FALSE(table.Execute(61222));
  {
    // The registrations end with this block, and the check after it relies on that to find the
    // command disabled again.
    TargetRegistration earlier;
    earlier.Register(targets, kMethods, [&](int id) { first.push_back(id); });
    EXPECT_TRUE(table.Execute(61223));
    TargetRegistration later;
    later.Register(targets, kMethods, [&](int id) { second.push_back(id); });
    EXPECT_TRUE(table.Execute(61222)) << "the later target takes the key over";
    later.Unregister();
    EXPECT_FALSE(targets.Has(kMethods)) << "the earlier target does not come back";
    // A registration that was displaced can be used again, but only by registering anew.
    earlier.Register(targets, kMethods, [&](int id) { first.push_back(id); });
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
  registration.Register(targets, kKeynotes, [&](int id, const std::string& remedy) {
    received = std::to_string(id) + " " + remedy;
    // The target removes itself in the middle of its own call, so Execute must not count on the
    // registered entry still being there when the handler returns. It still answers true, since
    // the target did run.
    registration.Unregister();
  });
  EXPECT_TRUE(targets.Execute(kKeynotes, 2099, "Acon"));
  EXPECT_EQ(received, "2099 Acon");
  EXPECT_FALSE(targets.Has(kKeynotes));
  EXPECT_FALSE(targets.Execute(kKeynotes, 2099, "Acon"));
}

// A target is run only with the argument its key names: anything else does not compile.
template <class Key, class Argument>
concept RunsWith = requires(const CommandTargets& t, Key key, Argument argument) {
  t.Execute(key, 1, argument);
};
template <class Key>
concept RunsBare = requires(const CommandTargets& t, Key key) {
  t.Execute(key, 1);
};
// A string literal converts to std::string and is accepted; an int does not convert and is turned
// down in the next line.
static_assert(RunsWith<TargetKey<std::string>, const char*>);
static_assert(!RunsWith<TargetKey<std::string>, int>);
static_assert(!RunsWith<TargetKey<void>, std::string>);
static_assert(!RunsBare<TargetKey<std::string>>);
static_assert(RunsBare<TargetKey<void>>);

TEST(CommandTable, KeysOfOneFamilyAndKeysOfAnotherArgumentAreDifferentTargets) {
  CommandTargets targets;
  constexpr TargetKey<int> kKingdoms{"kingdom"};
  constexpr TargetKey<std::string> kSameName{"kingdom"};
  TargetRegistration plant, named;
  std::vector<std::string> ran;
  // At(1) picks the member of the family, named "kingdom 1"; the 7 passed below is the argument
  // and has nothing to do with that number.
  plant.Register(targets, kKingdoms.At(1), [&](int, const int& n) { ran.push_back("plant " + std::to_string(n)); });
  named.Register(targets, kSameName, [&](int, const std::string& s) { ran.push_back("named " + s); });
  EXPECT_TRUE(targets.Execute(kKingdoms.At(1), 0, 7));
  EXPECT_FALSE(targets.Has(kKingdoms.At(2)));
  EXPECT_FALSE(targets.Execute(kKingdoms, 0, 7)) << "a family name alone, and of another argument type";
  EXPECT_TRUE(targets.Execute(kSameName, 0, "x"));
  EXPECT_EQ(ran, (std::vector<std::string>{"plant 7", "named x"}));
  // What the program asked for stays listed, so a check of the assembled program can find keys nothing serves.
  EXPECT_EQ(targets.Asked(), (std::set<std::string>{"kingdom", "kingdom 1", "kingdom 2"}));
  // The lists hold names without argument types. "kingdom" is here through kSameName, as the int
  // family was registered only as "kingdom 1"; "kingdom 2" was asked for but never registered.
  EXPECT_EQ(targets.EverRegistered(), (std::set<std::string>{"kingdom", "kingdom 1"}));
}
