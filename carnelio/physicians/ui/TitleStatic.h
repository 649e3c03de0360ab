#pragma once
// The caption static across the top of Carnelio's forms and dialogs: the application's bold title font in the
// active caption colour on a light grey band.
#include <QLabel>
#include <QStyle>
#include <initializer_list>
#include <vector>

namespace controls {
class CImageButton;
}

namespace carnelio {

QLabel* MakeTitleStatic(const QString& text, QWidget* parent = nullptr);

// A button of Carnelio's forms and dialogs: the style's icon of `icon` (size × size) beside the caption, a gap
// of 3 pixels, the tool tip; never the dialog's default by itself.
controls::CImageButton* MakeImageButton(const char* caption, const char* name, QStyle::StandardPixmap icon,
                                        const char* tip, QStyle* style, int size = 16);
// One button of a form's button table: where the form keeps it, and what MakeImageButton takes.
struct ImageButtonSpec {
  controls::CImageButton** button;
  const char* name;
  const char* caption;
  QStyle::StandardPixmap icon;
  const char* tip;
};
// The table's buttons with 24-pixel icons, each also stored where its entry says, in the table's order.
std::vector<controls::CImageButton*> MakeFormButtons(std::initializer_list<ImageButtonSpec> specs, QStyle* style);
// The selection dialogs' "Show &All" button (90 × 46): its icon above its caption, which is measured without
// its "&".
controls::CImageButton* MakeShowAllButton(const char* tip, QStyle* style);

}  // namespace carnelio
