#include "carnelio/shell/ui/MainFrame.h"

#include <QWidget>

#include "carnelio/shell/ProgramName.h"

namespace carnelio {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kProgramName);
  setCentralWidget(new QWidget(this));
}

}  // namespace carnelio
