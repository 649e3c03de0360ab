#include "folvane/shell/ui/MainFrame.h"

#include "folvane/shell/ProgramName.h"
#include "folvane/shell/ui/FolvaneWorkspace.h"

namespace folvane {

CMainFrame::CMainFrame(FolvaneWorkspace& workspace, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kProgramName);
  workspace.MakeArea(*this);
}

}  // namespace folvane
