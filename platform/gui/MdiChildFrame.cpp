#include "platform/gui/MdiChildFrame.h"

#include <QMetaObject>
#include <QPointer>

#include "platform/gui/ViewScroller.h"

namespace platform {

MdiChildFrame::MdiChildFrame(std::unique_ptr<MdiDocument> document) : document_(std::move(document)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(document_->Title());
  connect(document_.get(), &MdiDocument::TitleChanged, this, &QWidget::setWindowTitle);
}

MdiChildFrame::~MdiChildFrame() {
  // The view goes before the document it shows.
  delete widget();
}

void MdiChildFrame::SetView(QWidget* view) { setWidget(new ViewScroller(view)); }

QWidget* MdiChildFrame::ViewIn(const QMdiSubWindow* window) {
  if (!window) return nullptr;
  auto* scroller = qobject_cast<ViewScroller*>(window->widget());
  return scroller ? scroller->View() : window->widget();
}

void MdiChildFrame::SendCommand(int id) {
  if (auto* view = dynamic_cast<MdiView*>(View()); view && view->OnCommand(id)) return;
  OnCommand(id);
}

void MdiChildFrame::PostCommand(int id) {
  QPointer<MdiChildFrame> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, id] {
        if (self) self->SendCommand(id);
      },
      Qt::QueuedConnection);
}

std::vector<ViewCommand> MdiChildFrame::ViewCommands() const {
  auto* source = dynamic_cast<CommandSource*>(View());
  return source ? source->Commands() : std::vector<ViewCommand>{};
}

bool MdiChildFrame::OnCommand(int id) {
  if (id != kCloseCommand) return false;
  // close() lets the view refuse; once it is accepted the frame goes at once rather than at the next turn of
  // the event loop, so that the caller sees the view unregistered when the command returns.
  if (close()) delete this;
  return true;
}

MdiChildFrame* MdiChildFrame::Of(const QWidget* view) {
  for (QWidget* w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* frame = qobject_cast<MdiChildFrame*>(w)) return frame;
  return nullptr;
}

}  // namespace platform
