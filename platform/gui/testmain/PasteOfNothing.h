#pragma once
// Pastes with nothing copied, as after a log-in: the clipboard gives data of no format at all. The gallery walk
// tries them in every text box of every window a program shows.
#include <string>
#include <vector>

class QWidget;

namespace platform::testing {

// Empties the clipboard as the window system leaves it with nothing copied.
void EmptyClipboard();

// In every shown, editable text box of `window` (line edits, plain and rich text boxes, those of spin and combo
// boxes): Ctrl+V with the clipboard emptied, and the Paste of the box's own context menu chosen after the
// clipboard emptied while the menu was open. The boxes whose text either changed, one line each.
std::vector<std::string> PastesOfNothingThatChanged(QWidget& window);

}  // namespace platform::testing
