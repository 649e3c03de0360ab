#include "carnelio/shell/ui/CarnelioCommands.h"

#include "carnelio/shell/ui/CarnelioApp.h"

namespace carnelio {

void BindCarnelioCommands(CCarnelioApp& app) {
  app.Workspace().Targets().Register(kAppAboutTarget, &app, [&app](int) { app.OnAppAbout(); });

  // Reports
  app.Workspace().Targets().Register(kOpenReportTarget, &app, [&app](int) { app.OnOpenReport(); });
  app.Workspace().Targets().Register(kNewReportTarget, &app, [&app](int) { app.OnNewReport(); });
  app.Workspace().Targets().Register(kPrescriptionPrintTarget, &app, [&app](int) { app.OnPrescriptionPrint(); });
}

}  // namespace carnelio
