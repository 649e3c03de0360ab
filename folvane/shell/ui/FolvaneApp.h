#pragma once
// The application object of Folvane: starts the program, owns its main frame and workspace, and ends it.
#include <memory>

#include "folvane/shell/ui/FolvaneWorkspace.h"

namespace folvane {

class CMainFrame;

class CFolvaneApp {
 public:
  CFolvaneApp();
  ~CFolvaneApp();

  // Opens the main frame; false ends the program.
  bool InitInstance();
  // Closes the main frame; the program's exit status.
  int ExitInstance();

  CMainFrame* MainFrame() const { return m_mainFrame.get(); }
  FolvaneWorkspace& Workspace() { return m_workspace; }

 private:
  FolvaneWorkspace m_workspace;
  std::unique_ptr<CMainFrame> m_mainFrame;
};

}  // namespace folvane
