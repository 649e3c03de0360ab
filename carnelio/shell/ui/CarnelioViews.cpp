/*
 * Creates the form views and connects them to the rest of the program through lambdas for status
 * text, help, previews and further dialogs. The lambdas hold the application by reference, so it
 * must outlive the views. Most of them look up the main frame and the database when they run, not
 * when they are made, because the views are built inside the frame's constructor. The follow-up
 * view and the first prescription dialog it opens get the same drug information hook, and one
 * function serves both a new prescription and a changed visit.
 */
#include "carnelio/shell/ui/CarnelioViews.h"

#include <QAction>
#include <QApplication>

#include "carnelio/clinical/ui/CDiagHistView.h"
#include "carnelio/clinical/ui/CDrugInfoDlg.h"
#include "carnelio/clinical/ui/CFirstPrescriptionDlg.h"
#include "carnelio/clinical/ui/CFollowUp.h"
#include "carnelio/clinical/ui/CListCtrlView.h"
#include "carnelio/clinical/ui/PrescriptionPicker.h"
#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CPreviewDlg.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "platform/gui/QtText.h"

namespace carnelio {
using namespace suite;
namespace {

// The drug information of the remedy a prescription form last selected, over the form that asked.
PrescriptionPicker::DrugInfo DrugInfoOf(CCarnelioApp& app) {
  return [&app](int page, bool relation, bool properties, bool keynotes) {
    // A modal prescription dialog that asks becomes the owner, so the information opens above it.
    // Without a modal window the request came from the follow-up view, and the main frame owns the
    // dialog.
    QWidget* owner = QApplication::activeModalWidget();
    CDrugInfoDlg dialog(app.Drugs(), app.Context().m_szDataRoot, page, relation, properties, keynotes, HelpOf(app),
                        owner ? owner : app.MainFrame());
    dialog.Run();
  };
}

}  // namespace

void CreateRightPaneViews(CCarnelioApp& app, CRightPaneFrame& pane) {
  CarnelioContext& context = app.Context();
  context.m_bCreatingViews = true;
  auto* patient = new CEditCtrlView(app);
  pane.InstallView(view::kPatientDetails, patient, patient);
  // View 2: the physician form; New and Select Physician go through the main menu's commands and the tree.
  CPhysicianView::Hooks physicianHooks{[&app](const std::string& text) {
                                         // The frame is tested on each call, since the application
                                         // may not hold it yet while the views are being built.
                                         if (app.MainFrame())
                                           app.MainFrame()->SetMessageText(platform::ToQString(text));
                                       },
                                       [&app] {
                                         // The database is dereferenced without a test here
                                         // because these hooks are handed over only inside the
                                         // test of app.Db() below.
                                         CPreviewDlg preview(
                                             9, app.Context(), *app.Db(),
                                             [&app](unsigned long topic) { app.WinHelp(topic); }, app.MainFrame());
                                         preview.Run();
                                       },
                                       [&app](int commandId) {
                                         // Triggers the frame's own action, so a button of the
                                         // form takes the same route as the menu item; a command
                                         // without an action does nothing.
                                         if (app.MainFrame())
                                           if (QAction* action = app.MainFrame()->Commands().Action(commandId))
                                             action->trigger();
                                       },
                                       [&app](unsigned long topic) { app.WinHelp(topic); }};
  // The physician and diagnosis history views take the database by reference and are built only
  // when there is one. The case record and follow-up views take a pointer and are built either
  // way.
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
  caseRecord->SetDatabase(app.Db());
  pane.InstallView(view::kCaseRecord, caseRecord, caseRecord);
  if (platform::db::Database* db = app.Db()) {
    // The pointer db is captured by value: this preview keeps using the database found when the
    // view was built, so that object must live as long as the view.
    auto* history = new CDiagHistView(context, *db, HelpOf(app), DiagnosisPreview(app), [&app, db] {
      CPreviewDlg preview(6, app.Context(), *db, HelpOf(app), app.MainFrame());
      preview.Run();
    });
    pane.InstallView(view::kDiagnosisHistory, history, nullptr);
  }

  // The follow-up view; the first prescription, visit changes and drug information come with their dialogs.
  CFollowUp::Hooks followUpHooks;
  followUpHooks.status = [&app](const std::string& text) {
    if (app.MainFrame()) app.MainFrame()->SetMessageText(platform::ToQString(text));
  };
  followUpHooks.help = [&app](unsigned long topic) { app.WinHelp(topic); };
  followUpHooks.preview = [&app](int mode) {
    CPreviewDlg preview(mode, app.Context(), *app.Db(), [&app](unsigned long topic) { app.WinHelp(topic); });
    preview.Run();
  };
  followUpHooks.switchView = [&pane](int n) { pane.SwitchView(n); };
  // A null row asks for a new first prescription; modifyVisit passes the address of the view's
  // row, which is overwritten only if the dialog is accepted.
  followUpHooks.firstPrescription = [&app] { return RunFirstPrescription(app, nullptr); };
  followUpHooks.modifyVisit = [&app](CFollowUp::VisitRow& row) { return RunFirstPrescription(app, &row); };
  followUpHooks.drugInfo = DrugInfoOf(app);
  auto* followUp = new CFollowUp(context, app.Db(), app.Drugs(), std::move(followUpHooks));
  pane.InstallView(view::kFollowUp, followUp, followUp);
  // Sets the starting state, no patient open, after the last view is installed and before the
  // creating flag is cleared.
  SetPatientOpen(context, false);
  context.m_bCreatingViews = false;
}

// False means either that there is no database or that the dialog was not accepted; the caller
// cannot tell which, but its row is unchanged in both cases.
bool RunFirstPrescription(CCarnelioApp& app, CFollowUp::VisitRow* row) {
  if (!app.Db()) return false;
  auto help = [&app](unsigned long topic) { app.WinHelp(topic); };
  CFirstPrescriptionDlg::Hooks hooks;
  hooks.status = [&app](const std::string& text) {
    if (app.MainFrame()) app.MainFrame()->SetMessageText(platform::ToQString(text));
  };
  hooks.help = help;
  // The test at the top of the function has already ruled out a null database for this preview.
  hooks.preview = [&app, help](const PrescriptionValues& values) {
    CPreviewDlg preview(5, app.Context(), *app.Db(), help);
    preview.SetPrescription(values);
    preview.Run();
  };
  hooks.drugInfo = DrugInfoOf(app);
  const int use = row ? CFirstPrescriptionDlg::kModify : CFirstPrescriptionDlg::kFirstPrescription;
  // The conditional expression yields a temporary copy of the row, or an empty row for a first
  // prescription, so edits do not reach the caller's row while the dialog runs.
  CFirstPrescriptionDlg dialog(use, row ? *row : CFollowUp::VisitRow{}, app.Context(), *app.Db(), app.Drugs(),
                               std::move(hooks), app.MainFrame());
  if (dialog.Run() != QDialog::Accepted) return false;
  if (row) *row = dialog.m_result;
  return true;
}

}  // namespace carnelio
