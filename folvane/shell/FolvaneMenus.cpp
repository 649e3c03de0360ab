/*
 * Builds the menus, toolbar prompts and button lists as plain values, so the caller turns them
 * into real widgets. FolvaneMenu picks and orders the popups for one menu id, and the helpers
 * above it vary their items by the same id. The command id links the parts: a toolbar list holds
 * bare ids, and ToolbarPrompt gives the text for one of them. The entries for the book kinds come
 * from kBookKinds, whose order therefore decides the order of menu items and bottom toolbar
 * buttons.
 */
#include "folvane/shell/FolvaneMenus.h"

#include <map>

#include "folvane/shell/BookKinds.h"
#include "folvane/shell/ProgramName.h"

namespace folvane {
namespace {

using namespace cmd;

// Matched to kBookKinds by position, so both must be reordered together or a label would run
// another kind's command. A kind added without a label here leaves a null pointer, from which
// KindPopup would build a string.
constexpr const char* kKindItems[kBookKindCount] = {"&Materia Medicae", "&Philosophy", "&Therapeutics",
                                                    "P&harmacy",        "&Clinical",   "&Regional Therapeutics",
                                                    "R&emedy Picture"};

MenuPopup KindPopup(const char* title, bool open) {
  MenuPopup popup{title, {}};
  for (std::size_t k = 0; k < kBookKindCount; ++k)
    popup.items.push_back({open ? kBookKinds[k].openId : kBookKinds[k].searchId, kKindItems[k], {}});
  // The Materia Medica commands have their keys.
  popup.items[0].key = open ? "Ctrl+O" : "Ctrl+S";
  return popup;
}

MenuPopup FilePopup(int menuId) {
  MenuPopup popup{"&File", {{kFileExit, "E&xit", {}}}};
  if (menuId == kMenuResults) popup.items.push_back({kPrintPreview, "&Print Preview", {}});
  if (menuId == kMenuTopic) popup.items.push_back({kPrint, "&Print", "Ctrl+P"});
  return popup;
}

// Menus 128 and 132 are tested for, and every other id falls through to the topic view's popup;
// FolvaneMenu has already turned unknown ids away. Magnify is left out with no view open, and the
// book list is left out of the results menu.
MenuPopup ViewPopup(int menuId) {
  const MenuItem html{kHtmlView, "&HTML View", {}}, text{kTextView, "Te&xt View", {}};
  const MenuItem bookList{kBookList, "&Book List", {}}, magnify{kMagnify, "&Magnify", {}};
  if (menuId == kMenuNoView)
    return {"&View",
            {{kViewToolbar, "&Toolbar", {}},
             html,
             text,
             {kStartupWindow, "&Startup Window", {}},
             {kViewOptions, "&Options", {}},
             bookList}};
  if (menuId == kMenuResults)
    return {"&View",
            {html,
             text,
             {kSave, "&Save", {}},
             {kSaveAsRepertory, "Sa&ve As Repertory", {}},
             magnify,
             {kViewOptions, "&Options", {}}}};
  return {"&View", {html, text, magnify, {kViewOptions, "&Options..", {}}, bookList}};
}

MenuPopup WindowPopup() {
  return {kWindowMenuTitle,
          {{kWindowNew, "&New Window", {}},
           {kWindowCascade, "&Cascade", {}},
           {kWindowTile, "&Tile", {}},
           {kWindowArrange, "&Arrange Icons", {}},
           {kCloseAll, "Close &All", "F12"}}};
}

}  // namespace

std::vector<MenuPopup> FolvaneMenu(int menuId) {
  if (menuId != kMenuNoView && menuId != kMenuResults && menuId != kMenuTopic) return {};
  // The pushes below fix the order of the menu bar. Menu 128 gets File, Search, Open, View,
  // Favorites, FeedBack, Kestrom Family and Help, 8 popups; 132 has Window before Help instead of
  // Favorites, also 8; 133 adds Edit before View, which makes 9.
  std::vector<MenuPopup> menu{FilePopup(menuId), KindPopup("&Search", false), KindPopup("&Open", true)};
  if (menuId == kMenuTopic)
    menu.push_back({"&Edit",
                    {{kEditCopy, "&Copy", "Ctrl+C"},
                     {kFind, "&Find", "F2"},
                     {kFindNext, "&Next", "F3"},
                     {kFonts, "Fonts ..", {}}}});
  menu.push_back(ViewPopup(menuId));
  if (menuId == kMenuNoView) menu.push_back({"Favo&rites", {{kOpenFavorite, "&Open Favorite", "Ctrl+F"}}});
  menu.push_back({"Feed&Back", {{kSendFeedback, "Send &FeedBack", {}}, {kReferToFriend, "&Refer To Friend", {}}}});
  menu.push_back({"Ke&strom Family", {{kLaunchLumetra, "&Lumetra", {}}, {kLaunchCarnelio, "&Carnelio", {}}}});
  if (menuId != kMenuNoView) menu.push_back(WindowPopup());
  menu.push_back({"&Help",
                  {{kHelpTopics, "&Help Topics", {}},
                   {0, {}, {}},
                   {kAppAbout, std::string("&About ") + kProgramName + "...", {}}}});
  return menu;
}

// A MenuItem holds a single key, so copy's second one needs an entry of its own here, beside the
// Ctrl+C of the Edit popup. The texts stay empty because these entries are bound as keys and not
// shown.
std::vector<MenuItem> KeysWithoutMenuItems() {
  return {{kHelp, {}, "F1"},
          {kContextHelp, {}, "Shift+F1"},
          {kNextPane, {}, "F6"},
          {kPreviousPane, {}, "Shift+F6"},
          {kEditCopy, {}, "Ctrl+Insert"}};
}

std::string ToolbarPrompt(int id) {
  // Two commands have a status text of their own; the others show the button's name as the tip.
  static const std::map<int, std::string> prompts{{kLargerFont, "Increment the FontSize\nIncrement Font"},
                                                  {kCloseView, "Closes the Opened Window\nClose View\nClose"},
                                                  {kBookKinds[kMatMedKind].searchId, "\nSearch Materia Medicae"},
                                                  {kBookKinds[kMatMedKind].openId, "\nOpen Materia Medicae"},
                                                  {kOpenFavorite, "\nOpen Favorite"},
                                                  {kEditCopy, "\nCopy"},
                                                  {kFind, "\nFind"},
                                                  {kFindNext, "\nFind Next"},
                                                  {kHtmlView, "\nHTML View"},
                                                  {kTextView, "\nText View"},
                                                  {kFonts, "\nFonts"},
                                                  {kSmallerFont, "\nsmaller font"},
                                                  {kPreviousPage, "\nprevious page"},
                                                  {kNextPage, "\nnext page"},
                                                  {kAppAbout, "\nAbout"},
                                                  {kContextHelp, "\ncontext help"}};
  // The map goes before the kind table because its wording wins: 32771 gives "Open Materia
  // Medicae", while the table's dialog title would give "Open Materia Medica". The other six kinds
  // are found below, so 32852 gives "\nOpen Philosophy", with nothing before the newline as its
  // status text. An id found in neither place gives an empty string.
  if (auto it = prompts.find(id); it != prompts.end()) return it->second;
  for (const BookKind& kind : kBookKinds) {
    if (id == kind.openId) return "\n" + std::string(kind.openDialogTitle);
    if (id == kind.searchId) return "\n" + std::string(kind.searchDialogTitle);
  }
  return {};
}

// Each id here has its entry in ToolbarPrompt's map; a new button needs one too, or its prompt
// comes back empty unless it is a book kind's command.
std::vector<int> TopToolbarButtons() {
  return {kBookKinds[kMatMedKind].searchId,
          kBookKinds[kMatMedKind].openId,
          kOpenFavorite,
          kEditCopy,
          kFind,
          kFindNext,
          kHtmlView,
          kTextView,
          kFonts,
          kLargerFont,
          kSmallerFont,
          kPreviousPage,
          kNextPage,
          kCloseView,
          kAppAbout,
          kContextHelp};
}

// All searches come first, then all opens, so kind k sits at positions k and 7 + k: Philosophy,
// kind 1, has its search at 1 and its open at 8.
std::vector<int> BottomToolbarButtons() {
  std::vector<int> ids;
  for (const BookKind& kind : kBookKinds) ids.push_back(kind.searchId);
  for (const BookKind& kind : kBookKinds) ids.push_back(kind.openId);
  return ids;
}

}  // namespace folvane
