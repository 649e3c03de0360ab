#include "folvane/shell/ui/MainFrame.h"

#include <QMdiArea>

#include "folvane/shell/ProgramName.h"
#include "folvane/shell/ui/FolvaneWorkspace.h"

namespace folvane {

CMainFrame::CMainFrame(FolvaneWorkspace& workspace, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kProgramName);
  auto* area = new QMdiArea(this);
  setCentralWidget(area);
  workspace.SetArea(area);
}

}  // namespace folvane
