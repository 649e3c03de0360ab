#pragma once
// Where each Folvane command is served. The frame serves what belongs to it (exit, toolbar, window layout, help);
// every other command is bound here, in one list, to the target that serves it. A command stays disabled until
// the code that serves it registers its target.
#include <string>
#include <vector>

#include "platform/gui/CommandTable.h"
#include "platform/gui/CommandTargets.h"

namespace folvane {

namespace target {
inline constexpr platform::TargetKey<void> kOpenBook{"OpenBook"};      // Open <kind>: the kind and its open dialog
inline constexpr platform::TargetKey<void> kSearchBook{"SearchBook"};  // Search <kind>: the kind and its search dialog
inline constexpr platform::TargetKey<void> kOpenFavorite{"OpenFavorite"};    // the favourites dialog
inline constexpr platform::TargetKey<void> kDisplayType{"DisplayType"};      // HTML View, Text View
inline constexpr platform::TargetKey<void> kStartupWindow{"StartupWindow"};  // View/Startup Window
inline constexpr platform::TargetKey<void> kViewOptions{"ViewOptions"};      // the drug-mark options
inline constexpr platform::TargetKey<void> kBookList{"BookList"};            // the book list page
inline constexpr platform::TargetKey<void> kCloseAll{"CloseAll"};            // closes every view
inline constexpr platform::TargetKey<void> kLaunchSibling{"LaunchSibling"};  // Lumetra, Carnelio
inline constexpr platform::TargetKey<void> kFeedback{"Feedback"};            // the feedback and refer-a-friend mail
inline constexpr platform::TargetKey<void> kAbout{"About"};                  // the About box
inline constexpr platform::TargetKey<void> kActiveView{"ActiveView"};        // commands the open views serve
}  // namespace target

struct CommandBinding {
  platform::TargetKey<void> target;
  std::vector<int> ids;
};

// Every command bound to a target, by target.
const std::vector<CommandBinding>& FolvaneCommandBindings();

// Binds each command of FolvaneCommandBindings() in `table` to its target in `targets`.
void BindFolvaneCommands(platform::CommandTable& table, const platform::CommandTargets& targets);

}  // namespace folvane
