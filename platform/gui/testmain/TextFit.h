#pragma once
// Whether the texts of a window fit their controls as the window is laid out now: the gallery walk asks it of
// every dialog and view of a program, at each screen size it runs at.
#include <string>
#include <vector>

class QWidget;

namespace platform::testing {

// The shown controls of `window` whose text is wider than the control (labels, buttons, check boxes and radio
// buttons, group box titles, the column headers of lists and tables), the items of lists and icon grids cut
// short, the columns of trees and tables narrower than their longest text where the view has the room they
// lack, and the controls that lie, wholly or in part, outside the window; one line each, naming the control and
// the widths. The controls a scroll area, a combo box or a spin box holds are theirs to scroll and are not
// looked at.
std::vector<std::string> UnfitControls(QWidget& window);

}  // namespace platform::testing
