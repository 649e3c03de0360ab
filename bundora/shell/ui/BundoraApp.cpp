#include "bundora/shell/ui/BundoraApp.h"

#include "bundora/shell/ui/MainFrame.h"

namespace bundora {

CBundoraApp::CBundoraApp() = default;
CBundoraApp::~CBundoraApp() = default;

bool CBundoraApp::InitInstance() {
  m_mainFrame = std::make_unique<CMainFrame>(m_workspace);
  m_mainFrame->showMaximized();
  return true;
}

int CBundoraApp::ExitInstance() {
  m_mainFrame.reset();
  return 0;
}

}  // namespace bundora
