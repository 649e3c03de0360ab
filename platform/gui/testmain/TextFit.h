#pragma once
// Whether the texts of a window fit their controls as the window is laid out now: the gallery walk asks it of
// every dialog and view of a program, at each screen size it runs at.
#include <string>
#include <vector>

class QWidget;

namespace platform::testing {

// The shown controls of `window` whose text is wider than the control (labels, buttons, check boxes and radio
// buttons, group box titles, the column headers of lists and tables), and those that lie, wholly or in part,
// outside the window; one line each, naming the control and the widths. What a list, a scroll area, a combo
// box or a spin box holds inside it is theirs to scroll and is not looked at.
std::vector<std::string> UnfitControls(QWidget& window);

}  // namespace platform::testing
