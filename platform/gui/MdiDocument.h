#pragma once
// The document side of the MDI document/view framework. A document is created by its template for every
// window that opens; it names what the window shows (a file path, or an untitled name) and gives the window
// its title. A view widget that also derives from MdiView is told its document and frame and gets its
// initial update once it sits in its frame.
#include <QObject>
#include <QString>
#include <string>

namespace platform {

class MdiChildFrame;

class MdiDocument : public QObject {
  Q_OBJECT
 public:
  MdiDocument() = default;
  ~MdiDocument() override = default;

  // A new, untitled document (`title` is the template's next untitled name). Returns false to refuse.
  virtual bool OnNewDocument(const QString& title);
  // A document for the file `path`; the title becomes the file's name. Returns false to refuse.
  virtual bool OnOpenDocument(const std::string& path);

  const std::string& PathName() const { return path_; }
  const QString& Title() const { return title_; }
  void SetTitle(const QString& title);

 signals:
  void TitleChanged(const QString& title);

 private:
  std::string path_;
  QString title_;
};

// Mix-in for view widgets (class CSomeView : public QWidget, public platform::MdiView).
class MdiView {
 public:
  virtual ~MdiView() = default;
  // Called once the view is in its frame and knows its document, before the frame is first shown.
  virtual void OnInitialUpdate() {}
  // A command sent to the view's frame reaches the view first; true when the view handled it.
  virtual bool OnCommand(int /*id*/) { return false; }

  MdiDocument* GetDocument() const { return document_; }
  MdiChildFrame* GetParentFrame() const { return frame_; }

 private:
  friend class DocTemplate;
  MdiDocument* document_ = nullptr;
  MdiChildFrame* frame_ = nullptr;
};

}  // namespace platform
