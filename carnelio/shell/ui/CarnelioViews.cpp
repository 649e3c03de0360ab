#include "carnelio/shell/ui/CarnelioViews.h"

#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"

namespace carnelio {

void CreateRightPaneViews(CCarnelioApp& app, CRightPaneFrame& pane) {
  CarnelioContext& context = app.Context();
  context.m_bCreatingViews = 1;
  (void)pane;  // each view is installed here as it is built: pane.InstallView(n, view, form)
  context.m_bPatientOpen = 0;
  context.m_bPatientUnsaved = 1;
  context.m_bCreatingViews = 0;
}

}  // namespace carnelio
