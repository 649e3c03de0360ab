#pragma once
// The main program's command set: every command id with its menu text, key and prompt, the layouts of the
// two main menus, the buttons of the main toolbar and of the Methods palette, and the rules that enable the
// application's commands.
#include <QString>
#include <optional>
#include <vector>

namespace platform {
class CommandTable;
}
class QMenu;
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

// The frame shows menu 128 while no window is open in it and menu 129 while one is. Menu 129 has no
// "My Reper&tory" popup, ends "&Repertory" with Drug List and "&Utilities" with Send Feedback, and spells a
// few items otherwise.
enum class MainMenu { NoWindow = 128, Window = 129 };

// A main menu, popup by popup, in menu order.
const std::vector<MenuPopup>& MainMenuLayout(MainMenu menu = MainMenu::NoWindow);
// Commands reached by a key, a toolbar button or another window but by no menu item.
const std::vector<CommandText>& CommandsWithoutMenuItem();
// Toolbar slots in order (0 = separator) with their tool tips.
const std::vector<CommandText>& MainToolbarButtons();
const std::vector<CommandText>& MethodsBarButtons();

// Adds every command above to `table` (disabled until someone serves it); the commands without a menu item
// are also added to `window`, so that their keys work.
void AddMainCommands(platform::CommandTable& table, QWidget& window);
// Makes the popups of one main menu, owned by `window`, over the commands AddMainCommands added to `table`.
std::vector<QMenu*> BuildMainMenu(MainMenu menu, QWidget& window, platform::CommandTable& table);
// Shows `popups` (made by BuildMainMenu for `menu`) in `bar` and gives each item that menu's text.
void ShowMainMenu(QMenuBar& bar, const std::vector<QMenu*>& popups, MainMenu menu, platform::CommandTable& table);

// What the enabling rules of the application's commands look at.
struct AppCommandState {
  bool patientOpen = false;
  bool speedCase = false;
  int recordedCount = 0;
  int deletedCount = 0;
  bool earlierVisits = false;  // the current patient's case file holds a visit
  bool quickRepAllowed = false;
};
// The application's rule for `id` in `state`; nullopt for a command without a rule of the application's
// (always enabled, or enabled by whoever serves it).
std::optional<bool> AppCommandEnabled(int id, const AppCommandState& state);

}  // namespace lumetra
