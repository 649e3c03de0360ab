/*
 * Lends the advisor's views the answers, help and evaluation they work with, and closes those
 * views before the answers go.
 */
#include "lumetra/hosts/ui/SimilimumViews.h"

#include "suite/repertorisation/ui/SimilimResultDlg.h"
#include "suite/workspace/ViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"

namespace lumetra {
using namespace suite;

namespace {
constexpr int kHelpByContext = 15;
}  // namespace

SimilimumServices SimilimumViews::Services() {
  SimilimumServices s;
  // The address of a member is handed out, so a view holding it must be gone before this object;
  // the destructor sees to that.
  s.answers = &m_answers;
  s.showHelp = [this](unsigned long topic) { m_app.WinHelp(topic, kHelpByContext); };
  s.evaluate = [this] { ShowSimilimumResult(m_answers, m_app.MainFrame()); };
  s.background = m_app.m_clrFace;
  return s;
}

SimilimumViews::~SimilimumViews() {
  LumetraWorkspace& workspace = m_app.Workspace();
  for (int kind : {kSimSecView, kSimilimView}) {
    workspace.CloseView(kind);  // the views refer to the answers
    workspace.SetViewFactory(kind, LumetraWorkspace::ViewFactory{});
  }
}

}  // namespace lumetra
