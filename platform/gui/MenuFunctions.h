#pragma once
// Popups added to a window's menu at run time: a new popup inserted into one of the top-level popups, filled
// with command items, and taken away again. The items are the command table's actions, so a popup entry is
// enabled and run like the same command anywhere else.
#include <QString>
#include <span>

class QMenu;
class QMenuBar;

namespace platform {

class CommandTable;

// One entry of an item table. A table ends at its first entry whose text is null (or at its end).
struct MenuItem {
  int commandId;
  const char* text;
};

// Appends the command's action, captioned with `text`, at the end of `menu`; true when it was added.
bool AppendMenuString(QMenu& menu, CommandTable& commands, int commandId, const QString& text);

// Inserts a new popup captioned `text` into `topLevel` before the item at `position` (counted from 0; at the
// end when there are fewer items) and appends the table's items to it. `topLevel` owns the new popup, which is
// returned for later appends.
QMenu* InsertSubMenu(QMenu& topLevel, int position, const QString& text, CommandTable& commands,
                     std::span<const MenuItem> items = {});
// The same into the top-level popup at `topLevelPosition` of the menu bar; nullptr when there is none.
QMenu* InsertSubMenu(QMenuBar& bar, int topLevelPosition, int position, const QString& text, CommandTable& commands,
                     std::span<const MenuItem> items = {});

// Removes the item at `position` from `topLevel`; when it is a popup, the popup is deleted, so a pointer kept from
// InsertSubMenu must be forgotten. A position without an item changes nothing.
void RemoveSubMenu(QMenu& topLevel, int position);
void RemoveSubMenu(QMenuBar& bar, int topLevelPosition, int position);

}  // namespace platform
