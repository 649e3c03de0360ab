#pragma once
// A main window over an empty data root, and small views for the view kinds that are built elsewhere.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "suite/workspace/ui/RepMethodTarget.h"
#include "platform/base/TempDir.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

namespace lumetra::testing {
using namespace suite;

// A view that registers under its kind like the real views do (a repertorisation view also as the target of
// the Methods commands) and records the Methods commands it gets.
class KindView : public QWidget, public platform::MdiView, public RepMethodTarget {
 public:
  KindView(Workspace& workspace, int kind, bool registers = true)
      : workspace_(workspace), kind_(kind), registers_(registers) {}
  void OnInitialUpdate() override {
    if (!registers_) return;
    registration_.Register(workspace_.Views(), kind_, this);
    if (kind_ == kRepView) RegisterRepMethods(workspace_);
  }
  void OnRepMethodCommand(int id) override { methods.push_back(id); }
  int Kind() const { return kind_; }
  std::vector<int> methods;

 private:
  Workspace& workspace_;
  int kind_;
  bool registers_;
  platform::ViewRegistration registration_;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<CLumetraApp>();
    app->m_szDataPath = root.Path();
    SetViewFactories(*app, {});
    frame = std::make_unique<CMainFrame>(*app);
    frame->resize(900, 600);
  }
  void TearDown() override {
    frame.reset();
    app.reset();
  }
  // Gives the kind a view (registering or not) so that OpenView can open it.
  void GiveView(int kind, bool registers = true) {
    LumetraWorkspace& workspace = app->Workspace();
    workspace.SetViewFactory(kind, [&workspace, kind, registers] { return new KindView(workspace, kind, registers); });
  }
  int OpenWindows() const { return int(frame->MdiArea()->subWindowList().size()); }

  platform::TempDir root;
  std::unique_ptr<CLumetraApp> app;
  std::unique_ptr<CMainFrame> frame;
};

}  // namespace lumetra::testing
