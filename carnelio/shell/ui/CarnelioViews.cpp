#include "carnelio/shell/ui/CarnelioViews.h"

#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"

namespace carnelio {

void CreateRightPaneViews(CCarnelioApp& app, CRightPaneFrame& pane) {
  CarnelioContext& context = app.Context();
  context.m_bCreatingViews = 1;
  auto* patient = new CEditCtrlView(app);
  pane.InstallView(view::kPatientDetails, patient, patient);
  context.m_bPatientOpen = 0;
  context.m_bPatientUnsaved = 1;
  context.m_bCreatingViews = 0;
}

}  // namespace carnelio
