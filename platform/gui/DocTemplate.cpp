#include "platform/gui/DocTemplate.h"

#include <QMdiArea>
#include <stdexcept>

namespace platform {

DocTemplate::DocTemplate(QString docName, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : docName_(std::move(docName)), document_(std::move(document)), frame_(std::move(frame)), view_(std::move(view)) {}

DocTemplate::ViewFactory DocTemplate::Plain(PlainViewFactory view) {
  if (!view) return {};
  return [view = std::move(view)](const ViewRequest& request) {
    // A kind that takes no request would drop one without a word.
    if (!request.Empty()) throw std::logic_error("a request given to a view that takes none");
    return view();
  };
}

MdiChildFrame* DocTemplate::OpenDocumentFile(QMdiArea& area, const std::string& path, const ViewRequest& request) {
  if (!view_) return nullptr;
  std::unique_ptr<MdiDocument> document = document_();
  bool opened = path.empty() ? document->OnNewDocument(docName_ + QString::number(++untitledCount_))
                             : document->OnOpenDocument(path);
  if (!opened) return nullptr;
  MdiDocument* doc = document.get();
  // The view first: a view that refuses its request leaves no empty frame behind.
  QWidget* view = view_(request);
  MdiChildFrame* frame = frame_(std::move(document));
  frame->SetView(view);
  area.addSubWindow(frame);
  auto* mdiView = dynamic_cast<MdiView*>(view);
  if (mdiView) {
    mdiView->document_ = doc;
    mdiView->frame_ = frame;
    mdiView->OnInitialUpdate();
  }
  // The initial update may already have shown the frame its own way (maximised, for instance).
  if (!frame->isVisible()) frame->show();
  area.setActiveSubWindow(frame);
  return frame;
}

DocTemplate* DocTemplateList::At(int position) const {
  if (position < 1 || position > Count()) return nullptr;
  return templates_[position - 1].get();
}

}  // namespace platform
