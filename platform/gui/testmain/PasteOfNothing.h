#pragma once
// Pastes with nothing copied, as after a log-in: the clipboard gives data of no format at all. The gallery walk
// tries them in every text box of every window a program shows.
#include <string>
#include <vector>

class QWidget;

namespace platform::testing {

// Empties the clipboard, and the selection where the window system keeps one, as they are with nothing copied.
void EmptyClipboard();

// In every shown, editable text box of `window` (line edits, plain and rich text boxes, those of spin and combo
// boxes): Ctrl+V with the clipboard emptied, the Paste of the box's own context menu chosen after the clipboard
// emptied while the menu was open, and a middle click with the selection empty. The boxes whose text any of them
// changed, and the multi-line boxes that insert a paste past the guard of the suite's text boxes (TextBox.h), one
// line each. No paste is tried in those: the toolkit's insert does not survive one of nothing. (A screen without a
// selection, as the tests' own, pastes nothing on a middle click; that road is held by the same guard.)
std::vector<std::string> PastesOfNothingThatChanged(QWidget& window);

}  // namespace platform::testing
