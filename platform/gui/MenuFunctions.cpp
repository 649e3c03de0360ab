/*
 * Puts popups of command actions into a menu and takes them out again. The overloads for a menu
 * bar find the top-level popup by position and pass it on to those for a menu, where the work is
 * done.
 */
#include "platform/gui/MenuFunctions.h"

#include <QMenu>
#include <QMenuBar>

#include "platform/gui/CommandTable.h"
#include "platform/gui/QtText.h"

namespace platform {

namespace {

QMenu* TopLevelPopup(QMenuBar& bar, int topLevelPosition) {
  const QList<QAction*> items = bar.actions();
  if (topLevelPosition < 0 || topLevelPosition >= items.size()) return nullptr;
  // Null too when the entry is a plain command without a popup, so callers treat it like a missing
  // position.
  return items[topLevelPosition]->menu();
}

}  // namespace

bool AppendMenuString(QMenu& menu, CommandTable& commands, int commandId, const QString& text) {
  QAction* action = commands.Add(commandId, text);
  if (!action) return false;
  menu.addAction(action);
  return true;
}

QMenu* InsertSubMenu(QMenu& topLevel, int position, const QString& text, CommandTable& commands,
                     std::span<const MenuItem> items) {
  auto* popup = new QMenu(text, &topLevel);
  const QList<QAction*> existing = topLevel.actions();
  // A null `before` makes insertMenu() append: with 3 items, position 1 goes before the second,
  // while 3 or -1 goes to the end.
  QAction* before = position >= 0 && position < existing.size() ? existing[position] : nullptr;
  topLevel.insertMenu(before, popup);
  for (const MenuItem& item : items) {
    if (!item.text) break;
    AppendMenuString(*popup, commands, item.commandId, ToQString(item.text));
  }
  return popup;
}

QMenu* InsertSubMenu(QMenuBar& bar, int topLevelPosition, int position, const QString& text, CommandTable& commands,
                     std::span<const MenuItem> items) {
  QMenu* topLevel = TopLevelPopup(bar, topLevelPosition);
  return topLevel ? InsertSubMenu(*topLevel, position, text, commands, items) : nullptr;
}

void RemoveSubMenu(QMenu& topLevel, int position) {
  const QList<QAction*> existing = topLevel.actions();
  if (position < 0 || position >= existing.size()) return;
  QAction* item = existing[position];
  // Only detaches the action. For a plain command menu() is null and the delete does nothing, so
  // the command's action lives on.
  topLevel.removeAction(item);
  delete item->menu();  // a popup's own action goes with it
}

void RemoveSubMenu(QMenuBar& bar, int topLevelPosition, int position) {
  if (QMenu* topLevel = TopLevelPopup(bar, topLevelPosition)) RemoveSubMenu(*topLevel, position);
}

}  // namespace platform
