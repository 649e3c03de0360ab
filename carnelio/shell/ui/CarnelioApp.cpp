#include "carnelio/shell/ui/CarnelioApp.h"

#include "carnelio/shell/ui/MainFrame.h"

namespace carnelio {

CCarnelioApp::CCarnelioApp() = default;
CCarnelioApp::~CCarnelioApp() = default;

bool CCarnelioApp::InitInstance() {
  m_mainFrame = std::make_unique<CMainFrame>();
  m_mainFrame->showMaximized();
  return true;
}

int CCarnelioApp::ExitInstance() {
  m_mainFrame.reset();
  return 0;
}

}  // namespace carnelio
