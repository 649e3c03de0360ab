#pragma once
// The main program's command set: every command id with its menu text, key and prompt, the layout of the
// main menu, and the buttons of the main toolbar and of the Methods palette.
#include <QString>
#include <vector>

namespace platform {
class CommandTable;
}
class QMenuBar;
class QWidget;

namespace lumetra {

struct CommandText {
  int id;          // 0 = separator
  QString text;    // menu text, '&' before the mnemonic
  QString key;     // portable key text ("Ctrl+N", "F5"), empty for none
  QString prompt;  // "status bar prompt\ntool tip", empty for the default
};

struct MenuPopup {
  QString title;
  std::vector<CommandText> items;
};

// The main menu, popup by popup, in menu order.
const std::vector<MenuPopup>& MainMenuLayout();
// Commands reached by a key, a toolbar button or another window but by no menu item.
const std::vector<CommandText>& CommandsWithoutMenuItem();
// Toolbar slots in order (0 = separator) with their tool tips.
const std::vector<CommandText>& MainToolbarButtons();
const std::vector<CommandText>& MethodsBarButtons();

// Adds every command above to `table` (disabled until someone serves it).
void AddMainCommands(platform::CommandTable& table);
// Fills `bar` with the main menu's popups; commands without a menu item are added to `window` so that their
// keys work.
void BuildMainMenu(QMenuBar& bar, QWidget& window, platform::CommandTable& table);

}  // namespace lumetra
