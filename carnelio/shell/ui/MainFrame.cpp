#include "carnelio/shell/ui/MainFrame.h"

#include <QMenuBar>
#include <QWidget>

#include "carnelio/shell/ProgramName.h"
#include "carnelio/shell/ui/CarnelioCommands.h"

namespace carnelio {

CMainFrame::CMainFrame(platform::CommandTargets& targets, QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(kProgramName);
  setCentralWidget(new QWidget(this));
  QMenu* tools = menuBar()->addMenu("&Tools");
  QAction* newReport = tools->addAction("&New Report...");
  newReport->setObjectName("newReportAction");
  connect(newReport, &QAction::triggered, this, [&targets] { targets.Execute(kNewReportTarget, 32818); });
  QAction* prescriptionPrint = tools->addAction("&Prescription Print...");
  prescriptionPrint->setObjectName("prescriptionPrintAction");
  connect(prescriptionPrint, &QAction::triggered, this,
          [&targets] { targets.Execute(kPrescriptionPrintTarget, 32814); });
  QAction* openReport = tools->addAction("&Open Report...");
  openReport->setObjectName("openReportAction");
  connect(openReport, &QAction::triggered, this, [&targets] { targets.Execute(kOpenReportTarget, 32843); });
  QMenu* help = menuBar()->addMenu("&Help");
  QAction* about = help->addAction("&About Carnelio...");
  about->setObjectName("aboutAction");
  connect(about, &QAction::triggered, this, [&targets] { targets.Execute(kAppAboutTarget, kAppAbout); });
}

}  // namespace carnelio
