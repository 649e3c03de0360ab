/*
 * Tests how popups are put into a menu by position, filled from a table of commands and taken out
 * again. The fixture gives each test its own bar, command table and two popups, and the tests
 * compare the item texts before and after. Popups are named by their index in the bar, items by
 * their index in the popup, and the command table outlives the popups that show its actions.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "platform/gui/CommandTable.h"
#include "platform/gui/MenuFunctions.h"

using namespace platform;

namespace {

QStringList Texts(const QMenu& menu) {
  QStringList texts;
  for (QAction* a : menu.actions()) texts << a->text();
  return texts;
}

struct MenuBarFixture : ::testing::Test {
  QMenuBar bar;
  CommandTable commands;
  // Built from bar, so it must stay declared after it; being added first, it is popup 0.
  QMenu* patient = bar.addMenu("&Patient");
  void SetUp() override {
    bar.addMenu("&Edit");
    patient->addAction(commands.Add(32771, "&New Patient"));
    patient->addAction(commands.Add(32772, "&Open Patient"));
  }
};

}  // namespace

TEST_F(MenuBarFixture, InsertAtZeroPutsThePopupFirstAndMovesTheItemsDown) {
  // The entry with the null text ends the table, so command 402 is not added.
  const MenuItem items[] = {{400, "Ann Lee"}, {401, "Bo R&D"}, {0, nullptr}, {402, "after the end"}};
  QMenu* popup = InsertSubMenu(bar, 0, 0, "P&revious Patients", commands, items);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Texts(*patient), (QStringList{"P&revious Patients", "&New Patient", "&Open Patient"}));
  EXPECT_EQ(patient->actions().front()->menu(), popup);
  EXPECT_EQ(Texts(*popup), (QStringList{"Ann Lee", "Bo R&D"}));
  EXPECT_EQ(popup->actions()[1], commands.Action(401));  // the command's one action
  EXPECT_TRUE(AppendMenuString(*popup, commands, 403, "Cy"));
  EXPECT_EQ(popup->actions().back()->data().toInt(), 403);

  QMenu* middle = InsertSubMenu(*patient, 2, "Middle", commands);
  EXPECT_EQ(patient->actions()[2]->menu(), middle);
  // A position past the last item appends: 99 in a menu of four items gives the fifth.
  QMenu* last = InsertSubMenu(*patient, 99, "Last", commands);
  EXPECT_EQ(patient->actions().back()->menu(), last);
  EXPECT_EQ(InsertSubMenu(bar, 5, 0, "no such popup", commands), nullptr);
}

TEST_F(MenuBarFixture, NullAndEmptyTablesGiveAnEmptyPopup) {
  const MenuItem endOnly[] = {{0, nullptr}};
  for (std::span<const MenuItem> table : {std::span<const MenuItem>(), std::span<const MenuItem>(endOnly)}) {
    QMenu* popup = InsertSubMenu(bar, 0, 0, "Empty", commands, table);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->actions().isEmpty());
  }
}

TEST_F(MenuBarFixture, RemovalDeletesThePopupAndLeavesTheOtherItems) {
  const MenuItem items[] = {{400, "Ann Lee"}, {0, nullptr}};
  // QPointer turns null once the popup is destroyed; no event loop runs before the check, so a
  // deferred deletion would fail it.
  QPointer<QMenu> popup = InsertSubMenu(bar, 0, 0, "P&revious Patients", commands, items);
  RemoveSubMenu(bar, 0, 0);
  EXPECT_TRUE(popup.isNull());
  EXPECT_EQ(Texts(*patient), (QStringList{"&New Patient", "&Open Patient"}));
  EXPECT_NE(commands.Action(400), nullptr);  // the command stays in the table
  RemoveSubMenu(bar, 0, 7);                  // no item there
  RemoveSubMenu(bar, 9, 0);                  // no popup there
  EXPECT_EQ(patient->actions().size(), 2);
}
