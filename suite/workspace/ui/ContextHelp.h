#pragma once
// Context help: a window names its help topic in the property kHelpTopicProperty (a number); a click in
// context-help mode opens the topic of the window clicked or of the nearest window around it.
#include <optional>

class QWidget;

namespace suite {

inline constexpr const char* kHelpTopicProperty = "helpTopic";

// The help topic of `widget` or of its nearest parent that has one; nullopt when none has.
std::optional<unsigned long> HelpTopicAt(const QWidget* widget);

}  // namespace suite
