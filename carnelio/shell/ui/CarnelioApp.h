#pragma once
// The application object of Carnelio: starts the program, owns its main frame and workspace, and ends it.
#include <memory>

#include "carnelio/shell/ui/CarnelioWorkspace.h"

namespace carnelio {

class CMainFrame;

class CCarnelioApp {
 public:
  CCarnelioApp();
  ~CCarnelioApp();

  // Opens the main frame; false ends the program.
  bool InitInstance();
  // Closes the main frame; the program's exit status.
  int ExitInstance();

  CMainFrame* MainFrame() const { return m_mainFrame.get(); }
  CarnelioWorkspace& Workspace() { return m_workspace; }

 private:
  CarnelioWorkspace m_workspace;
  std::unique_ptr<CMainFrame> m_mainFrame;
};

}  // namespace carnelio
