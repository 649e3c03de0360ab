/*
 * Closes a program's windows by sending or posting the close command to their MDI frames. Closing
 * can destroy other windows, so the loops that send it walk a copied list of QPointers and skip
 * those that have become null. CloseAllViews goes by the area's subwindows rather than by kind,
 * then empties the view registry.
 */
#include "suite/workspace/ui/ProgramViewWorkspace.h"

#include <QMdiSubWindow>
#include <QPointer>

#include "platform/gui/MdiChildFrame.h"

namespace suite {
namespace {

platform::MdiChildFrame* FrameOf(QWidget* window) {
  if (!window) return nullptr;
  auto* frame = qobject_cast<platform::MdiChildFrame*>(window);
  return frame ? frame : platform::MdiChildFrame::Of(window);
}

}  // namespace

void ProgramViewWorkspace::CloseView(int kind) {
  std::vector<QPointer<QWidget>> views;
  for (QWidget* view : Views().All(kind)) views.emplace_back(view);
  for (const QPointer<QWidget>& view : views)
    if (platform::MdiChildFrame* frame = FrameOf(view.data())) frame->SendCommand(platform::MdiChildFrame::kCloseCommand);
}

// Posting closes nothing during the loop, so the list needs no guarded copy.
void ProgramViewWorkspace::PostCloseView(int kind) {
  for (QWidget* view : Views().All(kind))
    if (platform::MdiChildFrame* frame = FrameOf(view)) frame->PostCommand(platform::MdiChildFrame::kCloseCommand);
}

void ProgramViewWorkspace::CloseAllViews() {
  QMdiArea* area = m_program.Area();
  if (!area) return;
  // Closing one window may close another: every window is watched before the first one goes.
  std::vector<QPointer<QMdiSubWindow>> windows;
  for (QMdiSubWindow* w : area->subWindowList()) windows.emplace_back(w);
  for (const QPointer<QMdiSubWindow>& w : windows)
    if (platform::MdiChildFrame* frame = w ? qobject_cast<platform::MdiChildFrame*>(w.data()) : nullptr)
      frame->SendCommand(platform::MdiChildFrame::kCloseCommand);
  Views().Clear();
}

}  // namespace suite
