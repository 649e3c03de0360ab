#include "bundora/shell/ui/MainFrame.h"

#include "bundora/shell/ProgramName.h"
#include "bundora/shell/ui/BundoraWorkspace.h"

namespace bundora {

CMainFrame::CMainFrame(BundoraWorkspace& workspace, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kProgramName);
  workspace.MakeArea(*this);
}

}  // namespace bundora
