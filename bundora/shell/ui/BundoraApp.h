#pragma once
// The application object of Bundora: starts the program, owns its main frame and workspace, and ends it.
#include <memory>

#include "bundora/shell/ui/BundoraWorkspace.h"

namespace bundora {

class CMainFrame;

class CBundoraApp {
 public:
  CBundoraApp();
  ~CBundoraApp();

  // Opens the main frame; false ends the program.
  bool InitInstance();
  // Closes the main frame; the program's exit status.
  int ExitInstance();

  CMainFrame* MainFrame() const { return m_mainFrame.get(); }
  BundoraWorkspace& Workspace() { return m_workspace; }

 private:
  BundoraWorkspace m_workspace;
  std::unique_ptr<CMainFrame> m_mainFrame;
};

}  // namespace bundora
