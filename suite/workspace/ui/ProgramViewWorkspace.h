#pragma once
// The workspace of a program other than the main one that shows the shared views: its MDI area, view
// registry and command targets, the open-window lists the views enter themselves in, and opening a view of a kind
// through the program.
#include <functional>

#include "suite/workspace/ui/Workspace.h"
#include "platform/gui/ProgramWorkspace.h"

namespace suite {

class ProgramViewWorkspace : public Workspace {
 public:
  // Opens a new view of a kind from its request (nothing while the kind has no view).
  using OpenViewFunction = std::function<void(int kind, const platform::ViewRequest& request)>;

  ProgramViewWorkspace(platform::ProgramWorkspace& program, OpenViewFunction openView)
      : m_program(program), m_openView(std::move(openView)) {}

  platform::ViewRegistry& Views() override { return m_program.Views(); }
  OpenWindowLists& Windows() override { return m_windows; }
  platform::CommandTargets& Targets() override { return m_program.Targets(); }

  using Workspace::OpenView;
  void OpenView(int kind, const platform::ViewRequest& request = {}) override { m_openView(kind, request); }
  void CloseView(int kind) override;
  void PostCloseView(int kind) override;
  // Sends Window/Close to every window of the area.
  void CloseAllViews() override;

 private:
  platform::ProgramWorkspace& m_program;
  OpenViewFunction m_openView;
  OpenWindowLists m_windows;
};

}  // namespace suite
