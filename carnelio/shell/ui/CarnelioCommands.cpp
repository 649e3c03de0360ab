#include "carnelio/shell/ui/CarnelioCommands.h"

#include "carnelio/shell/ui/CarnelioApp.h"

namespace carnelio {

void BindCarnelioCommands(CCarnelioApp& app) {
  app.Workspace().Targets().Register(kAppAboutTarget, &app, [&app](int) { app.OnAppAbout(); });
}

}  // namespace carnelio
