#include "bundora/shell/ui/MainFrame.h"

#include <QMdiArea>

#include "bundora/shell/ProgramName.h"
#include "bundora/shell/ui/BundoraWorkspace.h"

namespace bundora {

CMainFrame::CMainFrame(BundoraWorkspace& workspace, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kProgramName);
  auto* area = new QMdiArea(this);
  setCentralWidget(area);
  workspace.SetArea(area);
}

}  // namespace bundora
