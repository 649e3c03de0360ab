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
