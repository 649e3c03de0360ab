#include "lumetra/hosts/ui/SimilimumViews.h"

#include "suite/repertorisation/ui/SimSecView.h"
#include "suite/repertorisation/ui/SimilimResultDlg.h"
#include "suite/repertorisation/ui/SimilimView.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"

namespace lumetra {
using namespace suite;

namespace {
constexpr int kHelpByContext = 15;
}  // namespace

SimilimumViews::SimilimumViews(CLumetraApp& app) : m_app(app) {
  LumetraWorkspace& workspace = app.Workspace();
  auto services = [this] {
    SimilimumServices s;
    s.answers = &m_answers;
    s.showHelp = [this](unsigned long topic) { m_app.WinHelp(topic, kHelpByContext); };
    s.evaluate = [this] { ShowSimilimumResult(m_answers, m_app.MainFrame()); };
    s.background = m_app.m_clrFace;
    return s;
  };
  workspace.SetViewFactory(kSimilimView, [&workspace, services] { return new CSimilimView(workspace, services()); });
  workspace.SetViewFactory(kSimSecView, [&workspace, services] { return new CSimSecView(workspace, services()); });
  // The command's target takes over the kind's own: an open Similimum I is brought up instead of a second.
  m_command.Register(workspace.Targets(), LumetraWorkspace::ViewTarget(kSimilimView),
                     [&workspace](int) { ShowOrOpenView(workspace, kSimilimView); });
}

SimilimumViews::~SimilimumViews() {
  LumetraWorkspace& workspace = m_app.Workspace();
  m_command.Unregister();
  for (int kind : {kSimSecView, kSimilimView}) {
    workspace.CloseView(kind);  // the views refer to the answers
    workspace.SetViewFactory(kind, {});
  }
}

}  // namespace lumetra
