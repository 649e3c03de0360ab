#pragma once
// The frame of one MDI child window: it owns its document, holds its view (inside a scroll area that scrolls
// when the window is smaller than the view needs) and carries the document's title. Commands sent to it go to the view first; the Window/Close command closes the frame,
// which destroys the view and then the document.
#include <QMdiSubWindow>
#include <memory>
#include <vector>

#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"

namespace platform {

class MdiChildFrame : public QMdiSubWindow {
  Q_OBJECT
 public:
  static constexpr int kCloseCommand = 57602;  // Window/Close

  explicit MdiChildFrame(std::unique_ptr<MdiDocument> document);
  ~MdiChildFrame() override;

  MdiDocument& Document() const { return *document_; }
  // Shows `view` in the window; the frame owns it from now on.
  void SetView(QWidget* view);
  QWidget* View() const { return ViewIn(this); }
  // The view a child window of the area shows, or nullptr.
  static QWidget* ViewIn(const QMdiSubWindow* window);
  // The command table the view declares (CommandSource); empty for a view that declares none.
  std::vector<ViewCommand> ViewCommands() const;

  // Runs the command now. For Window/Close the frame, its view and its document are gone when this returns,
  // so it must not be called from inside the frame's own view (use PostCommand there).
  void SendCommand(int id);
  // Runs the command from the event loop, after the current handler has returned.
  void PostCommand(int id);

  // The frame that holds `view` (directly or further up), or nullptr.
  static MdiChildFrame* Of(const QWidget* view);

 protected:
  // The frame's own commands; true when handled. The base closes the frame on Window/Close.
  virtual bool OnCommand(int id);

 private:
  std::unique_ptr<MdiDocument> document_;
};

}  // namespace platform
