// The command table walked id by id: where each command sits in menus 128 and 129, its key, and the
// application's enabling rules over a table of case states.
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <map>

#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/MainCommands.h"
#include "lumetra/shell/ui/tests/ShellTestSupport.h"

using namespace lumetra;
using namespace suite;
using namespace lumetra::testing;

namespace {

// "Popup/Item" of the first item of each command in the menu the frame shows.
std::map<int, QString> MenuPaths(QMenuBar& bar) {
  // Keyed by command id. emplace keeps the entry already there, so a command listed twice reports
  // its first place, and items without data share key 0 because toInt() gives 0 for them. Submenus
  // are left out, not walked.
  std::map<int, QString> paths;
  for (QAction* popup : bar.actions())
    for (QAction* item : popup->menu()->actions())
      if (!item->isSeparator() && !item->menu())
        paths.emplace(item->data().toInt(), popup->text() + "/" + item->text());
  return paths;
}

// One expected command. Both paths are compared with the exact menu text, ampersands included, so
// a moved mnemonic counts as a difference. A row with two empty paths still requires the command
// to be registered, just absent from the top level of the menus.
struct CommandRow {
  int id;
  const char* noWindowPath;  // menu 128, empty for none
  const char* windowPath;    // menu 129, empty for none
  // Empty for none: it builds an empty QKeySequence, which equals the shortcut of an action
  // without a key.
  const char* key;
};

// Most rows read the same in both menus, but not all: 32917 is "&Favorite Group Symptom" in menu
// 128 and "Favorite &Group Symptom" in 129, and 32913 moves from the Feedback popup to Utilities.
const CommandRow kCommands[] = {
    {32771, "&Patient/&New Patient", "&Patient/&New Patient", "Ctrl+N"},
    {32772, "&Patient/Select &Patient", "&Patient/Select &Patient", "Ctrl+O"},
    {32916, "&Patient/Select P&hysician", "&Patient/Select P&hysician", "Ctrl+H"},
    {32783, "&Patient/&Speed Case", "&Patient/&Speed Case", "F7"},
    {32787, "&Patient/Sa&ve Speed Case", "&Patient/Sa&ve Speed Case", "Ctrl+S"},
    {32930, "&Patient/Refer To Friend", "&Patient/Refer To Friend", ""},
    {57665, "&Patient/E&xit", "&Patient/E&xit", "Ctrl+X"},
    {32774, "", "", ""},
    {32780, "&Repertory/Ru&bric Selection", "&Repertory/Ru&bric Selection", "Ctrl+R"},
    {32842, "&Repertory/&Quick Repertory", "&Repertory/&Quick Repertory", "F4"},
    {32781, "&Repertory/&Repertorisation", "&Repertory/&Repertorisation", "F5"},
    {32782, "&Repertory/&Previous Recorded Symptoms", "&Repertory/&Previous Recorded Symptoms", "Ctrl+V"},
    {32849, "&Repertory/Symptom &Forwarding", "&Repertory/Symptom &Forwarding", ""},
    {32784, "&Repertory/&Symptom List", "&Repertory/&Symptom List", "Ctrl+L"},
    {32796, "&Repertory/Grap&hs", "&Repertory/Grap&hs", "Ctrl+G"},
    {32792, "", "&Repertory/&Drug List", ""},
    {32789, "&Search/&Repertory", "&Search/&Repertory", "F10"},
    {32819, "&Search/&Intelligent Word Search", "&Search/&Intelligent Word Search", "F9"},
    {32850, "&Search/&Quick Search", "&Search/&Quick Search", "Ctrl+Q"},
    {32786, "E&xtract/Convert Rep. To &Materia Medica", "E&xtract/Convert Rep. To &Materia Medica", "F2"},
    {32856, "E&xtract/&Group Symptoms", "E&xtract/&Group Symptoms", "F3"},
    {32918, "E&xtract/Favorite &Convert Rep To MM", "E&xtract/Favorite &Convert Rep To MM", ""},
    {32917, "E&xtract/&Favorite Group Symptom", "E&xtract/Favorite &Group Symptom", ""},
    {32788, "My Reper&tory/&User Repertory", "", ""},
    {32898, "My Reper&tory/&MatMed Repertory", "", ""},
    {32899, "My Reper&tory/Com&bine Symptom Repertory", "", ""},
    {32897, "", "", ""},
    {32791, "&MatMed/&Open Materia Medica", "&MatMed/&Open Materia Medica", "F8"},
    {32907, "&MatMed/&Search Materia Medica", "&MatMed/&Search Materia Medica", "F6"},
    {32851, "&MatMed/My &Favorite Remedies", "&MatMed/My &Favorite Remedies", "Ctrl+F"},
    {32920, "&MatMed/&Book List", "&MatMed/&Book List", ""},
    {32820, "&View/&Options", "&View/&Options", ""},
    {32821, "&View/F&ull Screen", "&View/F&ull Screen", "F11"},
    {32904, "", "", ""},
    {32905, "", "", ""},
    {32841, "&Utilities/Remedy &List", "&Utilities/Remedy &List", ""},
    {32813, "&Utilities/Remedy &Editor", "&Utilities/Remedy &Editor", ""},
    {32793, "&Utilities/&Similimum", "&Utilities/&Similimum", ""},
    {32876, "&Utilities/&Bundora", "&Utilities/&Bundora", ""},
    {32844, "K&estrom Family/&Folvane", "K&estrom Family/&Folvane", ""},
    {32909, "K&estrom Family/&Carnelio", "K&estrom Family/&Carnelio", ""},
    {32913, "&Feedback/Send &Feedback", "&Utilities/Send &Feedback", ""},
    {32805, "&Window/Close &All", "&Window/Close &All", "F12"},
    {32822, "&Help/&Quote Of The Day", "&Help/&Quote Of The Day", ""},
    {57664, "&Help/&About Kestrom Lumetra 8.0...", "&Help/&About Kestrom Lumetra 8.0...", ""},
    {32804, "", "", "Ctrl+A"},
    {32836, "", "", "Ctrl+M"},
    {32779, "", "", "Ctrl+P"},
    {32785, "", "", "Return"},
    {57670, "", "", "F1"},
    {57666, "", "", "Ctrl+F1"},
    {57669, "", "", "Shift+F1"},
};

// A missing id gives a null QString, which compares equal to the empty path in the table, so
// absence needs no special case.
QString PathOf(const std::map<int, QString>& paths, int id) {
  auto it = paths.find(id);
  return it == paths.end() ? QString() : it->second;
}

}  // namespace

// Takes the paths of both menus first and compares them afterwards. The maps hold copied text, so
// the first one stays valid after the frame has switched menus.
TEST_F(ShellTest, EachCommandSitsInBothMenusWithItsKey) {
  ASSERT_EQ(frame->CurrentMenu(), MainMenu::NoWindow);
  const std::map<int, QString> noWindow = MenuPaths(*frame->menuBar());
  // Opening a view is what switches the frame from menu 128 to menu 129.
  GiveView(kStatView);
  app->Workspace().OpenView(kStatView);
  ASSERT_EQ(frame->CurrentMenu(), MainMenu::Window);
  const std::map<int, QString> window = MenuPaths(*frame->menuBar());

  for (const CommandRow& row : kCommands) {
    SCOPED_TRACE(row.id);
    // Fatal on failure, because the action of this id is dereferenced a few lines below.
    ASSERT_TRUE(frame->Commands().Contains(row.id));
    EXPECT_EQ(PathOf(noWindow, row.id), row.noWindowPath);
    EXPECT_EQ(PathOf(window, row.id), row.windowPath);
    EXPECT_EQ(frame->Commands().Action(row.id)->shortcut(), QKeySequence(row.key));
  }
  // "K&estrom Family" holds only the two sibling programs.
  for (QAction* popup : frame->menuBar()->actions())
    if (popup->text() == "K&estrom Family") {
      // The count includes separators, so two also means that none stands between the items.
      EXPECT_EQ(popup->menu()->actions().size(), 2);
    }

  // The last window closed: menu 128 again, with its own spelling.
  app->Workspace().CloseAllViews();
  EXPECT_EQ(frame->CurrentMenu(), MainMenu::NoWindow);
  EXPECT_EQ(frame->menuBar()->actions().size(), 13);
  // The action's text follows the current menu: with a window open the mnemonic stood before
  // "Group", now it is back before "Favorite".
  EXPECT_EQ(frame->Commands().Action(cmd::kFavoriteGroupSymptom)->text(), "&Favorite Group Symptom");
}

// The popup is created once, while no window is open, and must turn up again in the Patient menu
// that replaces the first one.
TEST_F(ShellTest, PreviousPatientsSitsAtTheTopOfBothPatientMenus) {
  frame->CreatePreviousPatientsMenu();
  // The closed state has to come first, since the view opened in the second pass is not closed
  // again.
  for (bool windowOpen : {false, true}) {
    if (windowOpen) {
      GiveView(kStatView);
      app->Workspace().OpenView(kStatView);
    }
    // Looked up anew in each pass, because opening the view changes the menu shown.
    QMenu* patient = frame->menuBar()->actions().front()->menu();
    // Compares pointers: it must be the very same popup in both menus, not another one with equal
    // entries.
    EXPECT_EQ(patient->actions().front()->menu(), frame->PreviousPatientsMenu()) << windowOpen;
  }
}

// Tests the rules as a plain function of id and state, without a frame or a session.
TEST(AppCommandRules, EnablingOverCaseStates) {
  // patient open, speed case, recorded, deleted, earlier visits, quick repertory allowed
  const AppCommandState states[] = {
      {false, true, 0, 0, false, true},  // 0: the empty speed case of the start
      {false, true, 2, 0, false, true},  // 1: a speed case with symptoms
      {true, false, 1, 0, true, false},  // 2: a patient with earlier visits, after a hand-over to repertorise
      {true, false, 0, 1, false, true},  // 3: a new patient whose only symptom was deleted
      {false, false, 1, 0, true, true},  // 4: neither (while the New Patient dialog runs)
  };
  // Each string is read by state index. Repertorisation is "01100": states 1 and 2 have a recorded
  // symptom and an open case, while state 4 has a symptom but neither a patient nor a speed case.
  // Symptom List is "01111": state 3 passes on its deleted symptom alone, and just the empty state
  // 0 fails.
  const struct {
    int id;
    const char* enabled;  // per state above; '-' = no rule of the application
  } rules[] = {
      {cmd::kRepertorisation, "01100"}, {cmd::kSaveSpeedCase, "01000"},  {cmd::kPreviousRecordedSymptoms, "00100"},
      {cmd::kSymptomList, "01111"},     {cmd::kQuickRepertory, "11011"}, {cmd::kHtmlDisplay, "11111"},
      {cmd::kTextDisplay, "11111"},     {cmd::kNewPatient, "-----"},     {cmd::kBookList, "-----"},
  };
  for (const auto& rule : rules) {
    // The bound must match both the number of states and the length of each rule string.
    for (int s = 0; s < 5; ++s) {
      const std::optional<bool> enabled = AppCommandEnabled(rule.id, states[s]);
      const char want = rule.enabled[s];
      // No rule and "disabled" are different answers. An empty optional is unequal to false, so a
      // command that lost its rule fails a '0' instead of passing for disabled.
      if (want == '-')
        EXPECT_FALSE(enabled.has_value()) << rule.id << " state " << s;
      else
        EXPECT_EQ(enabled, want == '1') << rule.id << " state " << s;
    }
  }
}
