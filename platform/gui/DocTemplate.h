#pragma once
// A document template opens windows of one kind: a new document, its child frame and its view, placed in
// the frame's MDI area. DocTemplateList keeps the templates in registration order, so that a program can
// number its window kinds by their position.
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ViewRequest.h"

class QMdiArea;
class QWidget;

namespace platform {

class DocTemplate {
 public:
  using DocumentFactory = std::function<std::unique_ptr<MdiDocument>()>;
  using FrameFactory = std::function<MdiChildFrame*(std::unique_ptr<MdiDocument>)>;
  // Makes the view of a new window from the request it was opened with.
  using ViewFactory = std::function<QWidget*(const ViewRequest&)>;
  // Makes the view of a kind that takes no request; opened with one, it throws std::logic_error.
  using PlainViewFactory = std::function<QWidget*()>;

  // `docName` names untitled documents ("<docName>1", "<docName>2", ...). An empty view factory makes a
  // template that holds its place in the list but opens nothing until a view is given.
  DocTemplate(QString docName, DocumentFactory document, FrameFactory frame, ViewFactory view = {});
  DocTemplate(QString docName, DocumentFactory document, FrameFactory frame, PlainViewFactory view)
      : DocTemplate(std::move(docName), std::move(document), std::move(frame), Plain(std::move(view))) {}

  bool HasView() const { return bool(view_); }
  void SetViewFactory(ViewFactory view) { view_ = std::move(view); }
  void SetViewFactory(PlainViewFactory view) { view_ = Plain(std::move(view)); }
  static ViewFactory Plain(PlainViewFactory view);

  // Opens a window in `area`: a new untitled document when `path` is empty, else the document of that file; its
  // view is made from `request` (a request of the wrong type throws std::logic_error). Returns the shown frame,
  // or nullptr when the template has no view or the document refused to open.
  MdiChildFrame* OpenDocumentFile(QMdiArea& area, const std::string& path = {}, const ViewRequest& request = {});

 private:
  QString docName_;
  DocumentFactory document_;
  FrameFactory frame_;
  ViewFactory view_;
  int untitledCount_ = 0;
};

class DocTemplateList {
 public:
  void Add(std::unique_ptr<DocTemplate> docTemplate) { templates_.push_back(std::move(docTemplate)); }
  int Count() const { return int(templates_.size()); }
  // The template registered `position`-th (1-based), or nullptr outside 1..Count().
  DocTemplate* At(int position) const;

 private:
  std::vector<std::unique_ptr<DocTemplate>> templates_;
};

}  // namespace platform
