#pragma once
// Where each Folvane command is served. The frame serves what belongs to it (exit, toolbar, window layout, help);
// every other command is bound here, in one list, to the target that serves it. A command stays disabled until
// the code that serves it registers its target.
#include <string>
#include <vector>

#include "platform/gui/CommandTable.h"

namespace folvane {

namespace target {
inline constexpr const char* kOpenBook = "OpenBook";            // Open <kind>: the kind and its open dialog
inline constexpr const char* kSearchBook = "SearchBook";        // Search <kind>: the kind and its search dialog
inline constexpr const char* kOpenFavorite = "OpenFavorite";    // the favourites dialog
inline constexpr const char* kDisplayType = "DisplayType";      // HTML View, Text View
inline constexpr const char* kStartupWindow = "StartupWindow";  // View/Startup Window
inline constexpr const char* kViewOptions = "ViewOptions";      // the drug-mark options
inline constexpr const char* kBookList = "BookList";            // the book list page
inline constexpr const char* kCloseAll = "CloseAll";            // closes every view
inline constexpr const char* kLaunchSibling = "LaunchSibling";  // Lumetra, Carnelio
inline constexpr const char* kFeedback = "Feedback";            // the feedback and refer-a-friend mail
inline constexpr const char* kAbout = "About";                  // the About box
inline constexpr const char* kActiveView = "ActiveView";        // commands the open views serve
}  // namespace target

struct CommandBinding {
  const char* target;
  std::vector<int> ids;
};

// Every command bound to a target, by target.
const std::vector<CommandBinding>& FolvaneCommandBindings();

// Binds each command of FolvaneCommandBindings() in `table` to its target in `targets`.
void BindFolvaneCommands(platform::CommandTable& table, const platform::CommandTargets& targets);

}  // namespace folvane
