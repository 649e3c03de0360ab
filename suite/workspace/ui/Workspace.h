#pragma once
// What the views of a program share about its windows: the open view of each kind, opening and closing
// views by kind, the lists of open windows that Close All goes through, and the targets that commands reach.
// Views receive the workspace they live in; each program that shows these views implements it.
#include <QPointer>
#include <QWidget>
#include <string>
#include <type_traits>
#include <vector>

#include "suite/workspace/ViewKinds.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/ViewRegistry.h"
#include "platform/gui/ViewRequest.h"

namespace suite {

// The open windows besides the registered views, and the chapters the next book views open.
struct OpenWindowLists {
  // Chapters to open in book views: "<book folder>\<chapter file>" relative to "repdata\", and their captions.
  std::vector<std::string> m_mapChapterPaths;
  std::vector<std::string> m_mapChapterCaptions;
  std::vector<std::string> m_arrOpenBookPaths;  // full paths of the chapters open in book views
  // While set, a closing book view takes its chapter out of the chapter lists and the book-view list.
  bool m_bUnlistChapters = true;
  std::vector<QPointer<QWidget>> m_mapBookViews;
  std::vector<QPointer<QWidget>> m_mapCompareWindows;
  std::vector<QPointer<QWidget>> m_mapTextViews;
  std::vector<QPointer<QWidget>> m_mapHtmlViews;
};

class Workspace {
 public:
  virtual ~Workspace() = default;

  virtual platform::ViewRegistry& Views() = 0;
  virtual OpenWindowLists& Windows() = 0;
  virtual platform::CommandTargets& Targets() = 0;

  // Opens a new window of the kind, its view made from `request` (what that kind shows). Every call opens a new
  // window.
  virtual void OpenView(int kind, const platform::ViewRequest& request = {}) = 0;
  // The same for a kind of the main program, with the request type its kind takes (ViewRequestOf): another type
  // does not compile.
  template <ViewKind kind>
  void OpenView(const ViewRequestType<kind>& request) {
    if constexpr (std::is_same_v<ViewRequestType<kind>, NoRequest>)
      OpenView(int(kind));
    else
      OpenView(int(kind), platform::ViewRequest(request));
  }
  // Sends (now) or posts (from the event loop) Window/Close to the frames of the registered views of a kind.
  virtual void CloseView(int kind) = 0;
  virtual void PostCloseView(int kind) = 0;
  // Closes every view and listed window.
  virtual void CloseAllViews() = 0;
  // True while the program closes views itself (Close All, Select Patient, its end): a view closing now, whatever
  // opened it, brings back no dialog it came from.
  virtual bool ClosingAllViews() const { return false; }
};

}  // namespace suite
