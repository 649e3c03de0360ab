/*
 * Plugs the two repertorisation views into the workspace and joins them to the application. The
 * constructor registers a factory for both view kinds, so a view is built when the workspace asks
 * for one, and both kinds get the same working lists, remedy catalogue and frame adapter. The
 * adapter looks up the main window at the moment of a call, and its window calls do nothing
 * without one. Clearing the case empties the shared lists in place. On destruction the views are
 * closed before the objects they refer to go away.
 */
#include "lumetra/repertorisation/ui/RepertorisationViews.h"

#include <QAction>
#include <QStyle>
#include <algorithm>

#include "lumetra/repertorisation/RemedyTableCatalog.h"
#include "lumetra/repertorisation/ui/QuickRep.h"
#include "lumetra/repertorisation/ui/RepView.h"
#include "lumetra/shell/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"
#include "platform/gui/MdiChildFrame.h"

namespace lumetra {

// The remedy table as loaded at the time of asking: the view kind is registered before the tables load.
class RepertorisationViews::Catalog : public RemedyCatalog {
 public:
  // Holds the tables and not the remedy table, whose pointer is tested on each call. Until it is
  // set, an abbreviation is empty and a property word is 0.
  explicit Catalog(LumetraTables& tables) : m_tables(tables) {}
  std::string_view Abbreviation(int remedyNumber) const override {
    return m_tables.m_pRemedyTable ? RemedyTableCatalog(*m_tables.m_pRemedyTable).Abbreviation(remedyNumber)
                                   : std::string_view{};
  }
  std::uint32_t PropertyWord(int remedyNumber) const override {
    return m_tables.m_pRemedyTable ? RemedyTableCatalog(*m_tables.m_pRemedyTable).PropertyWord(remedyNumber) : 0;
  }

 private:
  LumetraTables& m_tables;
};

namespace {

// The status bar's picture of the view: the toolbar's Repertorisation picture, or a plain table.
QIcon ViewIcon(CMainFrame& frame) {
  QAction* repertorise = frame.Commands().Action(cmd::kRepertorisation);
  if (repertorise && !repertorise->icon().isNull()) return repertorise->icon();
  return frame.style()->standardIcon(QStyle::SP_FileDialogDetailedView);
}

}  // namespace

class RepertorisationViews::FrameHost : public RepFrameHost {
 public:
  explicit FrameHost(CLumetraApp& app) : m_app(app) {}
  void ShowMethodsBar(bool show) override {
    if (CMainFrame* f = m_app.MainFrame()) f->ShowMethodsBar(show);
  }
  void ShowFullScreenBar(bool show) override {
    if (CMainFrame* f = m_app.MainFrame()) f->ShowFullScreenBar(show);
  }
  void EnterFullScreen() override {
    // The window offers a toggle, so the test keeps a second call from leaving full screen again.
    if (CMainFrame* f = m_app.MainFrame(); f && !f->IsFullScreenMode()) f->ToggleFullScreen();
  }
  bool IsFullScreenMode() const override { return m_app.MainFrame() && m_app.MainFrame()->IsFullScreenMode(); }
  void SetStatus(const QString& text, bool icon) override {
    CMainFrame* f = m_app.MainFrame();
    if (!f) return;
    f->SetPaneText(0, text);
    f->SetPaneIcon(icon ? ViewIcon(*f) : QIcon());
    f->SetPaneText(1, {});
    f->SetPaneText(2, {});
  }
  void SetMagnifyChecked(bool checked) override {
    CMainFrame* f = m_app.MainFrame();
    if (QAction* magnify = f ? f->Commands().Action(cmd::kMagnify) : nullptr) {
      // Qt ignores setChecked on an action that is not checkable, so this has to come first.
      magnify->setCheckable(true);
      magnify->setChecked(checked);
    }
  }
  QColor Background() const override { return m_app.m_clrFace; }
  void Help(unsigned long context, int command) override { m_app.WinHelp(context, command); }
  std::unique_ptr<CRepSrCls> MakeSearchEngine() override {
    return std::make_unique<CRepSrCls>(m_app.m_szDataPath, m_app.m_nRepRecSize);
  }
  void ShowChapterAt(int fileNumber, int rubric) override;
  bool HasDrugRelations(const std::string& remedy) override { return m_app.Tables().GetDrugRelations(remedy); }

 private:
  CLumetraApp& m_app;
};

// Leaves a go-to request in the workspace, then either shows the window that already has the
// chapter or opens a new chapter view. The request is set before both, so it is in place when the
// view is shown or made.
void RepertorisationViews::FrameHost::ShowChapterAt(int fileNumber, int rubric) {
  LumetraWorkspace& workspace = m_app.Workspace();
  // Reset ahead of the early returns, so a rubric of 0 or below, or an unknown chapter, leaves no
  // older request waiting.
  workspace.m_goToRequest = GoToRequest{};
  if (rubric <= 0) return;
  ChapterTable& chapters = m_app.Tables().m_mapChapterByNo;
  // The chapter table is read on first need; later calls find it filled.
  if (chapters.empty() && !LoadChapterTable(m_app.m_szDataPath, chapters)) return;
  auto chapter = chapters.find(fileNumber);
  if (chapter == chapters.end()) return;
  workspace.m_goToRequest.m_bGoToRequest = true;
  workspace.m_goToRequest.m_nGoToRubric = rubric;
  // With folder X and file name Y the entry is X\Y, and the path compared with the open windows is
  // repdata\X\Y, resolved under the data folder.
  const std::string entry = chapter->second.folder + "\\" + chapter->second.fileName;
  const std::string path = platform::ResolveDataPath(m_app.m_szDataPath, "repdata\\" + entry).string();
  OpenWindowLists& windows = workspace.Windows();
  const auto& open = windows.m_arrOpenBookPaths;
  const auto shown =
      std::find_if(open.begin(), open.end(), [&path](const std::string& p) { return platform::EqualsNoCase(p, path); });
  // Open paths and book views are matched by position. A missing slot or a null view counts as not
  // open, and the code goes on to open one.
  const std::size_t i = std::size_t(shown - open.begin());
  if (shown != open.end() && i < windows.m_mapBookViews.size() && windows.m_mapBookViews[i]) {
    QWidget* view = windows.m_mapBookViews[i];
    if (platform::MdiChildFrame* frame = platform::MdiChildFrame::Of(view)) {
      frame->hide();
      frame->showMaximized();
    }
    view->update();
    return;
  }
  if (!SelectChapter(chapters, fileNumber, windows.m_mapChapterPaths, windows.m_mapChapterCaptions)) {
    // Path and caption are appended together, because the two lists must stay in step.
    windows.m_mapChapterPaths.push_back(entry);
    windows.m_mapChapterCaptions.push_back(chapter->second.folder + "->" + chapter->second.description);
  }
  workspace.OpenView(kKestromView);
}

RepertorisationViews::RepertorisationViews(CLumetraApp& app)
    : m_app(app), m_catalog(std::make_unique<Catalog>(app.Tables())), m_host(std::make_unique<FrameHost>(app)) {
  LumetraWorkspace& workspace = app.Workspace();
  // The factories capture this and pass references to the lists, catalogue and host, so this
  // object must outlive every view they make.
  workspace.SetViewFactory(kRepView, [this, &workspace] {
    return new CRepView(workspace, m_app.Session(), *m_catalog, m_lists, *m_host, m_app.m_szDataPath);
  });
  workspace.SetViewFactory(kQuickRep, [this, &workspace] {
    return new CQuickRep(workspace, m_app.Session(), *m_catalog, m_lists, *m_host, m_app.m_szDataPath);
  });
  // Assigning to m_lists keeps the object itself, so an open view's reference stays valid and sees
  // the emptied lists.
  m_clearedSubscription = app.Session().Case().cleared.Subscribe([this] { m_lists = RepWorkingLists{}; });
}

// Views go first, then the factories that captured this are replaced by empty ones, and the
// subscription, whose handler captured it too, ends last. The members are destroyed after this
// body, so they still exist while the views close.
RepertorisationViews::~RepertorisationViews() {
  for (int kind : {kRepView, kQuickRep}) {
    m_app.Workspace().CloseView(kind);  // the views refer to the lists and the host
    m_app.Workspace().SetViewFactory(kind, {});
  }
  m_app.Session().Case().cleared.Unsubscribe(m_clearedSubscription);
}

}  // namespace lumetra
