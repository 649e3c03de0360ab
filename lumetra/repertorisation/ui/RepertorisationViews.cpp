#include "lumetra/repertorisation/ui/RepertorisationViews.h"

#include <QAction>

#include "lumetra/repertorisation/RemedyTableCatalog.h"
#include "lumetra/repertorisation/ui/RepView.h"
#include "lumetra/shell/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"

namespace lumetra {

// The remedy table as loaded at the time of asking: the view kind is registered before the tables load.
class RepertorisationViews::Catalog : public RemedyCatalog {
 public:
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
    if (CMainFrame* f = m_app.MainFrame(); f && !f->IsFullScreenMode()) f->ToggleFullScreen();
  }
  bool IsFullScreenMode() const override { return m_app.MainFrame() && m_app.MainFrame()->IsFullScreenMode(); }
  void SetStatus(const QString& text, bool) override {
    CMainFrame* f = m_app.MainFrame();
    if (!f) return;
    f->SetPaneText(0, text);
    f->SetPaneText(1, {});
    f->SetPaneText(2, {});
  }
  void SetMagnifyChecked(bool checked) override {
    CMainFrame* f = m_app.MainFrame();
    if (QAction* magnify = f ? f->Commands().Action(cmd::kMagnify) : nullptr) {
      magnify->setCheckable(true);
      magnify->setChecked(checked);
    }
  }
  QColor Background() const override { return m_app.m_clrFace; }

 private:
  CLumetraApp& m_app;
};

RepertorisationViews::RepertorisationViews(CLumetraApp& app)
    : m_app(app), m_catalog(std::make_unique<Catalog>(app.Tables())), m_host(std::make_unique<FrameHost>(app)) {
  LumetraWorkspace& workspace = app.Workspace();
  workspace.SetViewFactory(kRepView, [this, &workspace] {
    return new CRepView(workspace, m_app.Session(), *m_catalog, m_lists, *m_host, m_app.m_szDataPath);
  });
  m_clearedSubscription = app.Session().Case().cleared.Subscribe([this] { m_lists = RepWorkingLists{}; });
}

RepertorisationViews::~RepertorisationViews() {
  m_app.Workspace().CloseView(kRepView);  // the view refers to the lists and the host
  m_app.Workspace().SetViewFactory(kRepView, {});
  m_app.Session().Case().cleared.Unsubscribe(m_clearedSubscription);
}

}  // namespace lumetra
