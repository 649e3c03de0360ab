#pragma once
// Context help: a window names its help topic in the property kHelpTopicProperty (a number); a click in
// context-help mode opens the topic of the window clicked or of the nearest window around it.
#include <functional>
#include <optional>

class QEvent;
class QWidget;

namespace suite {

inline constexpr const char* kHelpTopicProperty = "helpTopic";

// The help topic of `widget` or of its nearest parent that has one; nullopt when none has.
std::optional<unsigned long> HelpTopicAt(const QWidget* widget);

// A main window's answer to a click of context-help mode, which reaches it from the view, bar or button clicked
// as a help event: whether `event` was one. Every window of the frame answers: the mode ends and `show` gets the
// topic of the window clicked or around it, nullopt (the contents) where none has one.
bool OnContextHelpClick(QWidget& frame, QEvent& event, std::function<void(std::optional<unsigned long>)> show);

}  // namespace suite
