#pragma once
// The main program's workspace: the document templates of the view kinds 1..20, the view registry, the
// open-window lists and the command targets, over the main frame's MDI area.
#include <QMdiArea>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <string>

#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/Workspace.h"
#include "platform/gui/DocTemplate.h"

namespace suite {
class CKestromView;
}

namespace lumetra {
using namespace suite;

class LumetraWorkspace : public Workspace {
 public:
  using ViewFactory = platform::DocTemplate::ViewFactory;
  using PlainViewFactory = platform::DocTemplate::PlainViewFactory;

  // `dataRoot` is read each time book views open; it belongs to the application and outlives the workspace.
  explicit LumetraWorkspace(const std::filesystem::path& dataRoot);

  // The area views open in and what runs before each OpenView (the main frame hides its Methods palette).
  void SetArea(QMdiArea* area, std::function<void()> beforeOpen);
  QMdiArea* Area() const { return m_area; }

  platform::ViewRegistry& Views() override { return m_viewRegistry; }
  OpenWindowLists& Windows() override { return m_windows; }
  platform::CommandTargets& Targets() override { return m_targets; }

  // Registers the document templates of the view kinds 1..20 in kind order, each empty until SetViewFactory
  // gives it its view (the program gives every kind its view in one place, after its hosts are made).
  void RegisterTemplates();
  // Gives the kind its view; the kind then registers as the command target ViewTarget(kind), which opens it, or
  // runs `open` instead when one is given. An empty factory takes the kind's view and target away again.
  void SetViewFactory(int kind, ViewFactory factory, std::function<void()> open = {});
  void SetViewFactory(int kind, PlainViewFactory factory, std::function<void()> open = {}) {
    SetViewFactory(kind, platform::DocTemplate::Plain(std::move(factory)), std::move(open));
  }
  // Gives a kind that takes a request its view, made from the request type of its kind (ViewRequestOf).
  template <ViewKind kind, class Make>
  void SetRequestViewFactory(Make make) {
    SetViewFactory(int(kind),
                   [make](const platform::ViewRequest& request) { return make(request.Or<ViewRequestType<kind>>()); });
  }
  static constexpr platform::TargetKey<void> ViewTarget(int kind) { return ViewKindTarget(kind); }

  using Workspace::OpenView;
  void OpenView(int kind, const platform::ViewRequest& request = {}) override;
  // Opens the view a previous visit was chosen for (Previous Recorded Symptoms). A repertorisation opened so
  // keeps quick repertorisation waiting until it closes.
  void OpenVisitView(int kind);
  bool QuickRepAllowed() const { return m_visitRepertorisation.isNull(); }
  // Opens each chapter of the chapter paths (at most 12) in a book view of the current template.
  void OpenRepertoryBooks();
  // Opens the listed chapters as books the user made, of the kind `bookCaption` ("User Repertory", "Cured
  // Symptom Repertory", "Combined Symptom Repertory", "Matmed Repertory"); OpenView opens installed books.
  void OpenUserMadeBooks(const std::string& bookCaption);
  // The kind of book the book views opening now show: empty unless OpenUserMadeBooks is opening them.
  const std::string& OpeningBookCaption() const { return m_openingBookCaption; }
  // Shows rubric `rubric` (1-based) of the chapter `entry` ("<book folder>\<file>.new" below "repdata") in its
  // book view: the open one comes forward; else the chapter is listed under `caption` (unless listed already)
  // and opens in a new one, or, with 12 chapters listed, the user is told there are too many windows.
  void ShowChapterAt(const std::string& entry, const std::string& caption, int rubric);
  // The open book view of the chapter entry, or nullptr.
  CKestromView* BookViewOf(const std::string& entry) const;
  // Makes the open book view of the chapter entry the active window; returns it, or nullptr when none is open.
  CKestromView* BringChapterForward(const std::string& entry);
  // Takes the chapters no book view shows out of the chapter lists: a chapter counts once its window is open.
  void ForgetUnopenedChapters();
  // Opens the repertory and chapter selection view after closing the views it replaces.
  void OpenRepListView();
  void CloseView(int kind) override;
  void PostCloseView(int kind) override;
  void CloseAllViews() override;
  // Whether a window that closes now returns to the dialog that launched it (the miasm graph to the symptom
  // list): not while every view closes, nor once the program ends.
  bool ReturnsOnClose() const { return !m_closingAll && !m_programEnding; }
  bool ClosingAllViews() const override { return !ReturnsOnClose(); }
  void ProgramEnding(bool ending = true) { m_programEnding = ending; }

  platform::DocTemplateList m_templates;
  platform::DocTemplate* m_pCurTemplate = nullptr;  // the template the last OpenView selected

 private:
  const std::filesystem::path& m_dataRoot;
  QPointer<QMdiArea> m_area;
  std::function<void()> m_beforeOpen;
  platform::ViewRegistry m_viewRegistry;
  OpenWindowLists m_windows;
  platform::CommandTargets m_targets;
  QPointer<QWidget> m_visitRepertorisation;
  std::string m_openingBookCaption;
  bool m_closingAll = false;
  bool m_programEnding = false;
};

}  // namespace lumetra
