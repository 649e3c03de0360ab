#include "folvane/shell/ui/FolvaneApp.h"

#include "folvane/shell/ui/MainFrame.h"

namespace folvane {

CFolvaneApp::CFolvaneApp() = default;
CFolvaneApp::~CFolvaneApp() = default;

bool CFolvaneApp::InitInstance() {
  m_mainFrame = std::make_unique<CMainFrame>(m_workspace);
  m_mainFrame->showMaximized();
  return true;
}

int CFolvaneApp::ExitInstance() {
  m_mainFrame.reset();
  return 0;
}

}  // namespace folvane
