#pragma once
// What the repertorisation view needs of the main window: its two palettes, the switch to full screen (whose
// state the main window alone keeps), the status bar and the Magnify check mark. The main program gives the
// view an adapter over its frame; tests give a recording one.
#include <QColor>
#include <QString>

namespace lumetra {

class RepFrameHost {
 public:
  virtual ~RepFrameHost() = default;
  virtual void ShowMethodsBar(bool show) = 0;
  virtual void ShowFullScreenBar(bool show) = 0;
  // The main window's own "Full Screen" switch.
  virtual void EnterFullScreen() = 0;
  virtual bool IsFullScreenMode() const = 0;
  // Pane 0 gets `text` (with the view's icon when `icon`), panes 1 and 2 are emptied.
  virtual void SetStatus(const QString& text, bool icon) = 0;
  virtual void SetMagnifyChecked(bool checked) = 0;
  // The program's background colour of forms and lists.
  virtual QColor Background() const = 0;
};

}  // namespace lumetra
