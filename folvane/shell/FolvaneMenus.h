#pragma once
// Folvane's menus and toolbars as data: the menu shown with no view open (128), with the search results active
// (132) and with a topic view active (133), the commands' texts, and the buttons of the two toolbars.
#include <string>
#include <vector>

namespace folvane {

namespace cmd {
inline constexpr int kFileExit = 57665;
inline constexpr int kPrintPreview = 32889;
inline constexpr int kPrint = 32890;
inline constexpr int kEditCopy = 57634;
inline constexpr int kFind = 32800;
inline constexpr int kFindNext = 32801;
inline constexpr int kFonts = 32776;
inline constexpr int kViewToolbar = 59392;
inline constexpr int kHtmlView = 32839;
inline constexpr int kTextView = 32841;
inline constexpr int kStartupWindow = 32849;
inline constexpr int kSave = 32877;
inline constexpr int kSaveAsRepertory = 32871;
inline constexpr int kMagnify = 32884;
inline constexpr int kViewOptions = 32886;
inline constexpr int kBookList = 32887;
inline constexpr int kOpenFavorite = 32777;
inline constexpr int kSendFeedback = 32897;
inline constexpr int kReferToFriend = 32898;
inline constexpr int kLaunchLumetra = 32872;
inline constexpr int kLaunchCarnelio = 32881;
inline constexpr int kWindowNew = 57648;
inline constexpr int kWindowArrange = 57649;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
inline constexpr int kCloseAll = 32883;
inline constexpr int kHelpTopics = 57667;
inline constexpr int kAppAbout = 57664;
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kNextPane = 57680;
inline constexpr int kPreviousPane = 57681;
inline constexpr int kLargerFont = 32818;
inline constexpr int kSmallerFont = 32834;
inline constexpr int kPreviousPage = 32835;
inline constexpr int kNextPage = 32837;
inline constexpr int kCloseView = 32775;
}  // namespace cmd

inline constexpr int kMenuNoView = 128;
inline constexpr int kMenuResults = 132;
inline constexpr int kMenuTopic = 133;

struct MenuItem {
  int id = 0;  // 0: a separator
  std::string text;
  std::string key;  // the accelerator, in the form QKeySequence reads ("Ctrl+O")
};
struct MenuPopup {
  std::string title;
  std::vector<MenuItem> items;
};

// The popups of menu 128, 132 or 133, in order; empty for another id.
std::vector<MenuPopup> FolvaneMenu(int menuId);
// The popup that ends with the list of open windows.
inline constexpr const char* kWindowMenuTitle = "&Window";

// The keys of accelerator table 128 that no menu item shows: help, context help, the next and previous window and
// copy's second key. (Its cut, paste and undo keys are left to the edit boxes, which handle them themselves.)
std::vector<MenuItem> KeysWithoutMenuItems();

// The tool tip and status text of a toolbar command ("<status>\n<tool tip>").
std::string ToolbarPrompt(int id);

inline constexpr int kTopToolBarId = 128;
inline constexpr int kBottomToolBarId = 129;
// The 16 buttons of the top toolbar and the 14 of the bottom one, in order.
std::vector<int> TopToolbarButtons();
std::vector<int> BottomToolbarButtons();

}  // namespace folvane
