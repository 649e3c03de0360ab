/*
 * Connects menu commands and navigation tree items to their handlers through keys in a shared
 * registry. BindCarnelioCommands registers the dialogs and tools, while the right pane registers
 * its views as they are installed. The availability functions ask whether a key has a handler, so
 * a command whose view is not installed yet counts as unavailable. A command is looked up first in
 * the binding table and then through its tree item. Dialog handlers report back through a
 * NavDialogResult owned by the caller.
 */
#include "carnelio/shell/ui/CarnelioCommands.h"

#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "carnelio/clinical/ui/CPatientInstructionDlg.h"
#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ui/CResumeSheet.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/NavigationTree.h"
#include "carnelio/shell/ui/CAutoBackupDlg.h"
#include "carnelio/shell/ui/CBackupRestoreDlg.h"
#include "carnelio/shell/ui/CChoosePatientDlg.h"
#include "carnelio/shell/ui/CMoreInfoDlg.h"
#include "carnelio/shell/ui/CPreviewDlg.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/CarnelioViews.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"

namespace carnelio {
using namespace suite;

// InstallView registers under this key and ItemAvailable asks for it, so the two agree as long as
// both come through here. Another number gives an unset key.
platform::TargetKey<void> ViewTarget(int view) {
  switch (view) {
    case view::kPatientDetails: return target::kPatientDetailsView;
    case view::kPhysician: return target::kPhysicianView;
    case view::kCaseRecord: return target::kCaseRecordView;
    case view::kFollowUp: return target::kFollowUpView;
    case view::kDiagnosisHistory: return target::kDiagnosisHistoryView;
    default: return {};
  }
}

// An item that opens no dialog gives an unset target, so callers test IsSet before using it.
DialogTarget ItemDialog(int item) {
  switch (item) {
    case nav::kMoreInfo: return target::kMoreInfoDialog;
    case nav::kSelectPatient: return target::kSelectPatientDialog;
    case nav::kFullCaseRecord: return target::kFullCaseRecordPreview;
    case nav::kDiagnosis: return target::kDiagnosisDialog;
    case nav::kFirstPrescription: return target::kFirstPrescriptionDialog;
    case nav::kPatientInstruction: return target::kPatientInstructionDialog;
    case nav::kPrescriptionPrint: return target::kPrescriptionPrint;
    case nav::kSelectPhysician: return target::kSelectPhysicianDialog;
    default: return {};
  }
}

// The handler runs before this returns, so it can write through the address of a local. An item
// without a dialog, or a handler that returns early because there is no database, leaves the
// result at its defaults.
NavDialogResult RunItemDialog(const platform::CommandTargets& targets, int item) {
  NavDialogResult result;
  if (DialogTarget dialog = ItemDialog(item); dialog.IsSet()) targets.Execute(dialog, item, &result);
  return result;
}

bool ItemAvailable(const platform::CommandTargets& targets, int item) {
  // The range is tested before NavItem is asked about the item below.
  if (item < 1 || item > nav::kItemCount) return false;
  if (DialogTarget dialog = ItemDialog(item); dialog.IsSet()) return targets.Has(dialog);
  // "Case Record" opens the sections of the case record view.
  const int view = item == nav::kCaseRecord ? view::kCaseRecord : NavItem(item).view;
  // A view of 0 means that the item leads to no view, so there is no target to wait for and it
  // counts as available.
  return view == 0 || targets.Has(ViewTarget(view));
}

// Built at the first call and returned by reference, so the lookups and ExpectCarnelioTargets work
// from the same table.
const std::vector<CommandBinding>& CarnelioCommandBindings() {
  static const std::vector<CommandBinding> bindings{
      {target::kNewReport, {cmd::kNewReport}},
      {target::kOpenReport, {cmd::kOpenReport}},
      {target::kPhysicianResume, {cmd::kPhysicianResume}},
      {target::kBackupRestore, {cmd::kBackupRestore}},
      {target::kAutoBackup, {cmd::kAutoBackup}},
      {target::kAppAbout, {cmd::kAppAbout}},
      // Commands of a view that is not a tree item's own choice.
      {target::kPatientDetailsView, {cmd::kNewPatient, cmd::kSavePatient}},
      {target::kPhysicianView, {cmd::kNewPhysician, cmd::kSavePhysician}},
  };
  return bindings;
}

// The first binding that lists the id wins, so an id entered under two targets would reach just
// the earlier one.
platform::TargetKey<void> CommandTarget(int commandId) {
  for (const CommandBinding& binding : CarnelioCommandBindings())
    for (int id : binding.ids)
      if (id == commandId) return binding.target;
  return {};
}

// New Patient, for example, is in the table under the patient details view, so it is available
// once that view is installed. A command found neither in the table nor in the tree counts as
// available.
bool CommandAvailable(const platform::CommandTargets& targets, int commandId) {
  if (platform::TargetKey<void> key = CommandTarget(commandId); key.IsSet()) return targets.Has(key);
  const int item = ItemOfCommand(commandId);
  return item == nav::kNone || ItemAvailable(targets, item);
}

// Walks the same tables as the lookups, so a new binding, view or item dialog is covered without a
// change here. The three keys named one by one are in none of those tables and have to be listed.
void ExpectCarnelioTargets(const platform::CommandTargets& targets) {
  for (const CommandBinding& binding : CarnelioCommandBindings()) targets.Expect(binding.target);
  for (int v = 1; v <= view::kCount; ++v) targets.Expect(ViewTarget(v));
  for (platform::TargetKey<void> key : {target::kPatientPreview, target::kDeletePatient, target::kPatientListPreview})
    targets.Expect(key);
  for (int item = 1; item <= nav::kItemCount; ++item)
    if (DialogTarget dialog = ItemDialog(item); dialog.IsSet()) targets.Expect(dialog);
}

// The app is captured by reference, so the returned function must not outlive it.
platform::HelpDialog::ShowHelp HelpOf(CCarnelioApp& app) {
  return [&app](unsigned long topic) { app.WinHelp(topic); };
}

// Each call makes a fresh preview in mode 4. The values are set before Run, because Run builds the
// page from them.
CDiagnosisDlg::ShowPreview DiagnosisPreview(CCarnelioApp& app) {
  return [&app](const DiagnosisValues& values) {
    CPreviewDlg preview(4, app.Context(), *app.Db(), HelpOf(app), app.MainFrame());
    preview.SetDiagnosis(values);
    preview.Run();
  };
}

// The handlers capture the app by reference and ask it for the database and the main frame when
// they run, not when they are bound.
void BindCarnelioCommands(CCarnelioApp& app) {
  platform::CommandTargets& targets = app.Workspace().Targets();
  targets.Register(target::kAppAbout, &app, [&app](int) { app.OnAppAbout(); });
  // The tree's dialogs.
  targets.Register(target::kPatientInstructionDialog, &app, [&app](int, NavDialogResult* const& result) {
    CPatientInstructionDlg dialog(app.Context().m_szDataRoot, HelpOf(app), app.MainFrame());
    result->accepted = platform::RunModal(dialog) == QDialog::Accepted;
  });
  targets.Register(target::kDiagnosisDialog, &app, [&app](int, NavDialogResult* const& result) {
    if (!app.Db()) return;
    CDiagnosisDlg dialog(app.Context(), *app.Db(), HelpOf(app), DiagnosisPreview(app), app.MainFrame());
    result->accepted = dialog.DoModal() == QDialog::Accepted;
    if (result->accepted) app.MainFrame()->SetMessageText(CDiagnosisDlg::kSavedMessage);
  });
  targets.Register(target::kMoreInfoDialog, &app,
                   [&app](int, NavDialogResult* const& result) { result->accepted = RunMoreInfoDialog(app); });
  // Select Patient: the chosen patient is current when it reports OK.
  targets.Register(target::kSelectPatientDialog, &app, [&app](int, NavDialogResult* const& result) {
    CChoosePatientDlg dialog(app);
    result->accepted = platform::RunModal(dialog) == QDialog::Accepted;
    // The dialog's own code goes along with the plain OK, and is read after the modal loop has
    // ended.
    result->action = dialog.ResultCode();
  });
  // First Prescription for the current patient.
  targets.Register(target::kFirstPrescriptionDialog, &app, [&app](int, NavDialogResult* const& result) {
    result->accepted = RunFirstPrescription(app, nullptr);
  });
  // The previews of the patient form (mode 1) and of the patient list over its range (mode 3).
  auto help = [&app](unsigned long topic) { app.WinHelp(topic); };
  // help is captured by value, because this local is gone by the time the handler runs.
  targets.Register(target::kPatientPreview, &app, [&app, help](int) {
    CPreviewDlg preview(1, app.Context(), *app.Db(), help);
    preview.Run();
  });
  targets.Register(target::kPatientListPreview, &app, [&app, help](int) {
    const CarnelioContext& c = app.Context();
    CPreviewDlg preview(3, app.Context(), *app.Db(), help);
    // A bound that does not parse becomes 0. With "5" and "x" the range is 5 to 0, which leaves no
    // patient in the list.
    preview.SetPatientListRange(platform::ParseInteger<long>(c.m_strListFrom).value_or(0),
                                platform::ParseInteger<long>(c.m_strListTo).value_or(0));
    preview.Run();
  });
  // The patient form's Delete: the current patient goes, and the form is empty for a new one.
  targets.Register(target::kDeletePatient, &app, [&app](int) {
    CarnelioContext& c = app.Context();
    // When nothing was deleted the form stays as it is. Otherwise the patient form is shown, and
    // if it is already on show SwitchView hides and shows it again, so it can reload without the
    // patient.
    if (!CChoosePatientDlg::AskAndDelete(app, c.m_strPatRegNo)) return;
    if (CMainFrame* frame = app.MainFrame()) frame->RightPane().SwitchView(view::kPatientDetails);
  });
  // The result is left untouched, so RunItemDialog returns its default values for this preview.
  targets.Register(target::kFullCaseRecordPreview, &app, [&app](int, NavDialogResult* const&) {
    if (!app.Db()) return;
    CPreviewDlg preview(
        8, app.Context(), *app.Db(), [&app](unsigned long topic) { app.WinHelp(topic); }, app.MainFrame());
    preview.Run();
  });

  // Select Physician: OK when another physician was made active.
  targets.Register(target::kSelectPhysicianDialog, &app, [&app](int, NavDialogResult* const& result) {
    if (!app.Db()) return;
    CChoosePhysicianDlg dialog(
        app.Context(), *app.Db(), app.Settings(), [&app](unsigned long topic) { app.WinHelp(topic); },
        [&app] {
          if (app.MainFrame()) app.MainFrame()->ResetPreviousPatients();
        },
        app.MainFrame());
    result->accepted = platform::RunModal(dialog) == QDialog::Accepted;
  });

  // Reports
  targets.Register(target::kNewReport, &app, [&app](int) { app.OnNewReport(); });
  targets.Register(target::kOpenReport, &app, [&app](int) { app.OnOpenReport(); });
  // The active physician's resume, in a sheet of its own (no parent window).
  targets.Register(target::kPhysicianResume, &app, [&app](int) {
    if (!app.Db()) return;
    CResumeSheet sheet(CResumeSheet::kCaption, app.Context(), *app.Db(), HelpOf(app));
    platform::RunModal(sheet);
  });
  // Tools: Backup & Restore and Auto Backup.
  // Backup & Restore lists the active physician's patients: it opens only while he is the row the window became
  // active as, since his number may have been given to another physician.
  targets.Register(target::kBackupRestore, &app, [&app](int) {
    // The database test stands first because the second test dereferences the pointer.
    if (!app.Db() || !ActivePhysicianKept(app.Context(), *app.Db())) return;
    CBackupRestoreDlg dialog(app.Context(), *app.Db(), HelpOf(app), app.MainFrame());
    platform::RunModal(dialog);
  });
  // This dialog is given the settings and no database, so it has no need of the null test that
  // other handlers make.
  targets.Register(target::kAutoBackup, &app, [&app](int) {
    CAutoBackupDlg dialog(app.Context(), app.Settings(), HelpOf(app), app.MainFrame());
    platform::RunModal(dialog);
  });
  targets.Register(target::kPrescriptionPrint, &app, [&app](int, NavDialogResult* const& result) {
    const bool accepted = app.OnPrescriptionPrint();
    // A null result is accepted here: the sheet has run and its outcome is dropped. The other
    // handlers that write a result need a real pointer.
    if (result) result->accepted = accepted;
  });
}

}  // namespace carnelio
