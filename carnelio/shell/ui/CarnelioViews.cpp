#include "carnelio/shell/ui/CarnelioViews.h"

#include <QAction>

#include "carnelio/clinical/ui/CDiagHistView.h"
#include "carnelio/clinical/ui/CListCtrlView.h"
#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CPreviewDlg.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "platform/gui/QtText.h"

namespace carnelio {

void CreateRightPaneViews(CCarnelioApp& app, CRightPaneFrame& pane) {
  CarnelioContext& context = app.Context();
  context.m_bCreatingViews = 1;
  auto* patient = new CEditCtrlView(app);
  pane.InstallView(view::kPatientDetails, patient, patient);
  // View 2: the physician form; New and Select Physician go through the main menu's commands and the tree.
  CPhysicianView::Hooks physicianHooks{[&app](const std::string& text) {
                                         if (app.MainFrame())
                                           app.MainFrame()->SetMessageText(platform::ToQString(text));
                                       },
                                       [&app] {
                                         CPreviewDlg preview(
                                             9, app.Context(), *app.Db(),
                                             [&app](unsigned long topic) { app.WinHelp(topic); }, app.MainFrame());
                                         preview.Run();
                                       },
                                       [&app](int commandId) {
                                         if (app.MainFrame())
                                           if (QAction* action = app.MainFrame()->Commands().Action(commandId))
                                             action->trigger();
                                       },
                                       [&app](unsigned long topic) { app.WinHelp(topic); }};
  if (app.Db()) {
    auto* physician = new CPhysicianView(context, *app.Db(), app.Settings(), std::move(physicianHooks));
    pane.InstallView(view::kPhysician, physician, physician);
  }
  auto* caseRecord = new CListCtrlView(
      context,
      [&app](const std::string& text) {
        if (app.MainFrame()) app.MainFrame()->SetMessageText(platform::ToQString(text));
      },
      [&app](unsigned long topic) { app.WinHelp(topic); });
  pane.InstallView(view::kCaseRecord, caseRecord, caseRecord);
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
