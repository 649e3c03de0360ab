#include "carnelio/shell/ui/CarnelioViews.h"

#include "carnelio/clinical/ui/CDiagHistView.h"
#include "carnelio/shell/ui/CPreviewDlg.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/MainFrame.h"

namespace carnelio {

void CreateRightPaneViews(CCarnelioApp& app, CRightPaneFrame& pane) {
  CarnelioContext& context = app.Context();
  context.m_bCreatingViews = 1;
  // Each view is installed here as it is built: pane.InstallView(n, view, form).
  if (platform::db::Database* db = app.Db()) {
    auto* history = new CDiagHistView(context, *db, HelpOf(app), DiagnosisPreview(app), [&app, db] {
      CPreviewDlg preview(6, app.Context(), *db, HelpOf(app), app.MainFrame());
      preview.Run();
    });
    pane.InstallView(view::kDiagnosisHistory, history, nullptr);
  }
  context.m_bPatientOpen = 0;
  context.m_bPatientUnsaved = 1;
  context.m_bCreatingViews = 0;
}

}  // namespace carnelio
