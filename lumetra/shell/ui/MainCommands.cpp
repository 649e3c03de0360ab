/*
 * Keeps the command texts in static tables and turns them into the actions and menus of the main
 * window. AddMainCommands must run first: it enters the ids in the CommandTable, from which
 * BuildMainMenu and ShowMainMenu fetch their actions. One action serves a command in both menus,
 * so its state is shared and its text is rewritten when the menu changes. Id 0 marks a separator
 * and never enters the CommandTable. AppCommandEnabled stands apart and depends only on the state
 * passed in.
 */
#include "lumetra/shell/ui/MainCommands.h"

#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <algorithm>

#include "suite/workspace/ui/CommandIds.h"
#include "platform/gui/CommandTable.h"

namespace lumetra {
using namespace suite;

using namespace cmd;

namespace {

// Popup titles are keys as well as labels: WindowMenu looks some of them up and the main frame
// looks for "&Window", '&' included, so a changed title must change there too. "&Patient" has to
// stay first, since the frame inserts its previous patients popup into the first popup of each
// menu. An id may stand in two popups, as kReferToFriend does.
std::vector<MenuPopup> NoWindowMenu() {
  return {
      {"&Patient",
       {{kNewPatient, "&New Patient", "Ctrl+N", {}},
        {kSelectPatient, "Select &Patient", "Ctrl+O", {}},
        {kSelectPhysician, "Select P&hysician", "Ctrl+H", {}},
        {kSpeedCase, "&Speed Case", "F7", {}},
        {kSaveSpeedCase, "Sa&ve Speed Case", "Ctrl+S", {}},
        {0, {}, {}, {}},
        {kReferToFriend, "Refer To Friend", {}, {}},
        {0, {}, {}, {}},
        {kExit, "E&xit", "Ctrl+X", {}}}},
      {"&Repertory",
       {{kRubricSelection, "Ru&bric Selection", "Ctrl+R", {}},
        {kQuickRepertory, "&Quick Repertory", "F4", {}},
        {kRepertorisation, "&Repertorisation", "F5", {}},
        {kPreviousRecordedSymptoms, "&Previous Recorded Symptoms", "Ctrl+V", {}},
        {kSymptomForwarding, "Symptom &Forwarding", {}, {}},
        {kSymptomList, "&Symptom List", "Ctrl+L", {}},
        {kGraphs, "Grap&hs", "Ctrl+G", {}}}},
      {"&Search",
       {{kSearchRepertory, "&Repertory", "F10", {}},
        {kIntelligentWordSearch, "&Intelligent Word Search", "F9", {}},
        {kQuickSearch, "&Quick Search", "Ctrl+Q", {}}}},
      {"E&xtract",
       {{kConvertRepToMatMed, "Convert Rep. To &Materia Medica", "F2", {}},
        {kGroupSymptoms, "&Group Symptoms", "F3", {}},
        {kFavoriteConvertRepToMM, "Favorite &Convert Rep To MM", {}, {}},
        {kFavoriteGroupSymptom, "&Favorite Group Symptom", {}, {}}}},
      {"My Reper&tory",
       {{kUserRepertory, "&User Repertory", {}, {}},
        {kMatMedRepertory, "&MatMed Repertory", {}, {}},
        {kCombineSymptomRepertory, "Com&bine Symptom Repertory", {}, {}}}},
      {"&MatMed",
       {{kOpenMateriaMedica, "&Open Materia Medica", "F8", {}},
        {kSearchMateriaMedica, "&Search Materia Medica", "F6", {}},
        {kFavoriteRemedies, "My &Favorite Remedies", "Ctrl+F", {}},
        {kBookList, "&Book List", {}, {}}}},
      {"&Edit",
       {{kCopy, "&Copy", {}, {}},
        {kFind, "&Find", {}, {}},
        {kFindNext, "&Next", {}, {}},
        {kFonts, "F&onts . .", {}, {}}}},
      {"&View",
       {{kOptions, "&Options", {}, {}},
        {kFullScreen, "F&ull Screen", "F11", {}},
        {kToggleStatusBar, "&Status Bar", {}, "Show or hide the status bar\nToggle StatusBar"}}},
      {"&Utilities",
       {{kRemedyList, "Remedy &List", {}, {}},
        {kRemedyEditor, "Remedy &Editor", {}, {}},
        {kSimilimum, "&Similimum", {}, {}},
        {kBundora, "&Bundora", {}, {}}}},
      {"K&estrom Family", {{kFolvane, "&Folvane", {}, {}}, {kCarnelio, "&Carnelio", {}, {}}}},
      {"&Feedback", {{kSendFeedback, "Send &Feedback", {}, {}}, {kReferToFriend, "Refer To Friend", {}, {}}}},
      {"&Window",
       {{kWindowCascade, "Ca&scade", {}, {}},
        {kWindowTile, "&Tile", {}, {}},
        {kWindowArrange, "Arrange &Icons", {}, {}},
        {kClose, "&Close", {}, {}},
        {kCloseAll, "Close &All", "F12", {}}}},
      {"&Help",
       {{kHelpTopics, "&Help Topics", {}, {}},
        {kQuoteOfTheDay, "&Quote Of The Day", {}, {}},
        {0, {}, {}, {}},
        {kAbout, "&About Kestrom Lumetra 8.0...", {}, {}}}},
  };
}

// `title` must be that of a popup in `menu`, '&' included, as the search result is used directly.
// The reference holds only until popups are added or removed.
MenuPopup& PopupOf(std::vector<MenuPopup>& menu, const QString& title) {
  return *std::find_if(menu.begin(), menu.end(), [&](const MenuPopup& p) { return p.title == title; });
}

std::vector<MenuPopup> WindowMenu() {
  // Starts from the other menu's layout, so a command added there appears in both menus unless it
  // is taken out here.
  std::vector<MenuPopup> menu = NoWindowMenu();
  std::erase_if(menu, [](const MenuPopup& p) { return p.title == "My Reper&tory"; });
  // kDrugList stands in no other table, which is why AddMainCommands has to go through both menus.
  PopupOf(menu, "&Repertory").items.push_back({kDrugList, "&Drug List", {}, {}});
  PopupOf(menu, "&Utilities").items.push_back({kSendFeedback, "Send &Feedback", {}, {}});
  // Only the mnemonic moves, from F to G; the id, and with it the action, stays the same.
  for (CommandText& item : PopupOf(menu, "E&xtract").items)
    if (item.id == kFavoriteGroupSymptom) item.text = "Favorite &Group Symptom";
  return menu;
}

}  // namespace

const std::vector<MenuPopup>& MainMenuLayout(MainMenu menu) {
  // Both layouts are built on the first call, whichever menu it asks for, and kept, so callers may
  // hold references to them.
  static const std::vector<MenuPopup> noWindow = NoWindowMenu();
  static const std::vector<MenuPopup> window = WindowMenu();
  return menu == MainMenu::Window ? window : noWindow;
}

const std::vector<CommandText>& CommandsWithoutMenuItem() {
  static const std::vector<CommandText> commands = {
      {kViewPatients, "View Patients", {}, {}},
      {kPrint, "Print", "Ctrl+P", {}},
      {kSaveAsRepertory, "Save as Repertory", "Ctrl+A", {}},
      {kMagnify, "Magnify", "Ctrl+M", {}},
      {kRecordRubric, "Record Rubric", "Return", {}},
      {kHelp, "Help", "F1", {}},
      {kHelpIndex, "Help index", "Ctrl+F1", {}},
      {kContextHelp, "Context help", "Shift+F1", {}},
      {kCuredSymptomRepertory, "Cured Symptom Repertory", {}, {}},
      {kHtmlDisplay, "HTML Display", {}, {}},
      {kTextDisplay, "Text Display", {}, {}},
      {kFullScreenToggle, "Full Screen", {}, {}},
  };
  return commands;
}

const std::vector<CommandText>& MainToolbarButtons() {
  // With its five separators the list has 25 entries, equal to the kToolbarImageCount with which
  // the frame loads the button images; check that count when a slot is added or removed. Keys are
  // left empty: Speed Case, for one, has its F7 in the menu table.
  static const std::vector<CommandText> buttons = {
      {kNewPatient, "New Patient", {}, {}},
      {kSelectPatient, "Select Patient", {}, {}},
      {kSpeedCase, "Speed Case", {}, {}},
      {kSaveSpeedCase, "Save Speed Case", {}, {}},
      {0, {}, {}, {}},
      {kQuickRepertory, "Quick Repertory", {}, {}},
      {kRubricSelection, "Rubric Selection", {}, {}},
      {kRepertorisation, "Repertorisation", {}, {}},
      {0, {}, {}, {}},
      {kQuickSearch, "Quick Search", {}, {}},
      {kSearchRepertory, "Search Repertory", {}, {}},
      {kIntelligentWordSearch, "Intelligent Word Search", {}, {}},
      {0, {}, {}, {}},
      {kConvertRepToMatMed, "Convert Rep. To Materia Medica", {}, {}},
      {kGroupSymptoms, "Group Symptoms", {}, {}},
      {kOpenMateriaMedica, "Open Materia Medica", {}, {}},
      {kRemedyList, "Remedy List", {}, {}},
      {0, {}, {}, {}},
      {kGraphs, "Graphs", {}, {}},
      {kHtmlDisplay, "HTML Display", {}, {}},
      {kTextDisplay, "Text Display", {}, {}},
      {kPrint, "Print", {}, {}},
      {0, {}, {}, {}},
      {kClose, "Close", {}, {}},
      {kContextHelp, "Context help", {}, {}},
  };
  return buttons;
}

const std::vector<CommandText>& MethodsBarButtons() {
  // Two separators and 18 methods make 20 slots, equal to the frame's kPaletteImageCount. The
  // order is that of the palette, not of the ids: 61226 stands between 61223 and 61224.
  static const std::vector<CommandText> buttons = {
      {0, {}, {}, {}},
      {0, {}, {}, {}},
      {61222, "Advance Combine", {}, "Select Advance Combine Repertorisation\nAdvance Combine"},
      {61223, "Advance Cross", {}, "Select Advance Cross Repertorisation\nAdvance Cross"},
      {61226, "Drug mark", {}, "Select Drug Mark Repertorisation\nDrug mark"},
      {61224, "Select Symptom", {}, "Repertorise the selected symptoms\nSelect Symptom"},
      {61225, "Symptom Type", {}, "Repertorise by symptom type\nSymptom Type"},
      {61227, "Mervale", {}, "mervale\nMervale"},
      {61228, "Grisenthal", {}, "grisenthal\nGrisenthal"},
      {61229, "Erskell", {}, "erskell\nErskell"},
      {61230, "Weightage", {}, "Select Weightage Repertorisation\nWeightage"},
      {61231, "Drug Mark Set To One", {}, "Set every drug mark to one\nDrug Mark Set To One"},
      {61232, "MVGS", {}, "Mervale to Grisen\nMVGS"},
      {61233, "GSMV", {}, "Grisen To Mervale\nGSMV"},
      {61234, "Drug Intensity", {}, "Select Drug Intensity Repertorisation\nDrug Intensity"},
      {61235, "Author Filter", {}, "Filter remedies by author\nAuthor Filter"},
      {61236, "Mineral", {}, "Show mineral remedies only\nMineral"},
      {61237, "Animal", {}, "Show animal remedies only\nAnimal"},
      {61238, "Plant", {}, "Show plant remedies only\nPlant"},
      {61239, "A To Z", {}, "Sort Remedies Alphabetically\nA To Z"},
  };
  return buttons;
}

namespace {

void AddAll(platform::CommandTable& table, const std::vector<CommandText>& commands) {
  for (const CommandText& c : commands)
    if (c.id != 0) table.Add(c.id, c.text, QKeySequence(c.key), c.prompt);
}

}  // namespace

// The menus go in first and the toolbar after them, so for a shared id the button's entry is added
// later. A button without a prompt gets one made from its text: "\nNew Patient" has an empty
// status bar part and "New Patient" as the tool tip.
void AddMainCommands(platform::CommandTable& table, QWidget& window) {
  for (MainMenu menu : {MainMenu::NoWindow, MainMenu::Window})
    for (const MenuPopup& popup : MainMenuLayout(menu)) AddAll(table, popup.items);
  AddAll(table, CommandsWithoutMenuItem());
  // A main toolbar button's text is its tool tip, also for a command a menu item made with other words.
  for (const CommandText& c : MainToolbarButtons())
    if (c.id != 0) table.Add(c.id, c.text, QKeySequence(c.key), c.prompt.isEmpty() ? "\n" + c.text : c.prompt);
  AddAll(table, MethodsBarButtons());
  // Fetches the actions by id, so it has to follow the AddAll calls.
  for (const CommandText& c : CommandsWithoutMenuItem()) window.addAction(table.Action(c.id));
}

std::vector<QMenu*> BuildMainMenu(MainMenu menu, QWidget& window, platform::CommandTable& table) {
  std::vector<QMenu*> popups;
  for (const MenuPopup& popup : MainMenuLayout(menu)) {
    // The window is the parent and deletes the popup. The returned pointers own nothing and keep
    // the layout's order, by which the frame finds "&Patient" at the front.
    auto* m = new QMenu(popup.title, &window);
    // Refreshes the commands just before the popup appears, so its items show the state of that
    // moment.
    QObject::connect(m, &QMenu::aboutToShow, &table, &platform::CommandTable::UpdateAll);
    for (const CommandText& item : popup.items) {
      if (item.id == 0)
        m->addSeparator();
      else
        m->addAction(table.Action(item.id));
    }
    popups.push_back(m);
  }
  return popups;
}

// A switch to MainMenu::Window makes kFavoriteGroupSymptom read "Favorite &Group Symptom", and the
// switch back restores "&Favorite Group Symptom". If an id occurs twice in one layout the later
// text wins, so both places need the same wording.
void ShowMainMenu(QMenuBar& bar, const std::vector<QMenu*>& popups, MainMenu menu, platform::CommandTable& table) {
  bar.clear();  // the popups belong to the window and stay
  for (QMenu* popup : popups) bar.addMenu(popup);
  // An action serves both menus: it takes the text of the menu shown.
  for (const MenuPopup& popup : MainMenuLayout(menu))
    for (const CommandText& item : popup.items)
      if (item.id != 0) table.Action(item.id)->setText(item.text);
}

// Callers must tell nullopt from false: kNewPatient gives nullopt, for no rule here, while
// kQuickRepertory gives false when quickRepAllowed is false.
std::optional<bool> AppCommandEnabled(int id, const AppCommandState& s) {
  switch (id) {
    // A patient or a speed case will do, but not alone: an open patient with recordedCount 0 gives
    // false.
    case kRepertorisation: return (s.patientOpen || s.speedCase) && s.recordedCount >= 1;
    case kSaveSpeedCase: return s.speedCase && s.recordedCount >= 1;
    // A speed case rules this out even when a patient with earlier visits is open.
    case kPreviousRecordedSymptoms: return s.patientOpen && !s.speedCase && s.earlierVisits;
    // Deletions alone are enough: 0 recorded and 2 deleted still enable the command.
    case kSymptomList: return s.recordedCount > 0 || s.deletedCount > 0;
    case kQuickRepertory: return s.quickRepAllowed;
    case kHtmlDisplay:
    case kTextDisplay: return true;
    default: return std::nullopt;
  }
}

}  // namespace lumetra
