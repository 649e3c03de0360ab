#pragma once
// Every command binding of Carnelio in one place: which target serves each menu command, tree item and
// right-pane view. A target registers when the code that serves it exists; until then its tree items and
// commands stay disabled.
#include <vector>

#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "carnelio/shell/NavigationController.h"
#include "platform/gui/CommandTargets.h"

namespace carnelio {

class CCarnelioApp;

// A dialog run from the tree fills in how it ended.
using DialogTarget = platform::TargetKey<NavDialogResult*>;

namespace target {
// The five views of the right pane, registered by the pane when the view is built.
inline constexpr platform::TargetKey<void> kPatientDetailsView{"PatientDetailsView"};
inline constexpr platform::TargetKey<void> kPhysicianView{"PhysicianView"};
inline constexpr platform::TargetKey<void> kCaseRecordView{"CaseRecordView"};
inline constexpr platform::TargetKey<void> kFollowUpView{"FollowUpView"};
inline constexpr platform::TargetKey<void> kDiagnosisHistoryView{"DiagnosisHistoryView"};

// The modal dialogs of the tree's items; they run with the item's number.
inline constexpr DialogTarget kMoreInfoDialog{"MoreInfoDialog"};
inline constexpr DialogTarget kSelectPatientDialog{"SelectPatientDialog"};
inline constexpr DialogTarget kFullCaseRecordPreview{"FullCaseRecordPreview"};
inline constexpr DialogTarget kDiagnosisDialog{"DiagnosisDialog"};
inline constexpr DialogTarget kFirstPrescriptionDialog{"FirstPrescriptionDialog"};
inline constexpr DialogTarget kPatientInstructionDialog{"PatientInstructionDialog"};
inline constexpr DialogTarget kPrescriptionPrint{"PrescriptionPrint"};
inline constexpr DialogTarget kSelectPhysicianDialog{"SelectPhysicianDialog"};

// Menu commands that reach no tree item.
inline constexpr platform::TargetKey<void> kNewReport{"NewReport"};  // after the check for a current patient
inline constexpr platform::TargetKey<void> kOpenReport{"OpenReport"};
inline constexpr platform::TargetKey<void> kPhysicianResume{"PhysicianResume"};
inline constexpr platform::TargetKey<void> kBackupRestore{"BackupRestore"};
inline constexpr platform::TargetKey<void> kAutoBackup{"AutoBackup"};
inline constexpr platform::TargetKey<void> kAppAbout{"AppAbout"};

// The patient form's buttons that reach later windows: the preview of the patient's details and the deletion
// of the current patient (after which the form is empty for a new patient).
inline constexpr platform::TargetKey<void> kPatientPreview{"PatientPreview"};
inline constexpr platform::TargetKey<void> kDeletePatient{"DeletePatient"};
// The preview of the patient list, over the range in the context's m_strListFrom and m_strListTo.
inline constexpr platform::TargetKey<void> kPatientListPreview{"PatientListPreview"};
}  // namespace target

// The target of a right-pane view (1 to 5); an unset key for another number.
platform::TargetKey<void> ViewTarget(int view);
// The dialog a tree item runs; an unset key for an item without one.
DialogTarget ItemDialog(int item);

// Runs the dialog of a tree item, if it is there; how it ended (not accepted when it is not there).
NavDialogResult RunItemDialog(const platform::CommandTargets& targets, int item);

// Whether a tree item can be chosen: its view or dialog is there (items that only open branches always can).
bool ItemAvailable(const platform::CommandTargets& targets, int item);

struct CommandBinding {
  platform::TargetKey<void> target;
  std::vector<int> ids;
};
// The menu commands that run a target of their own, by target.
const std::vector<CommandBinding>& CarnelioCommandBindings();
// The target bound to a menu command in CarnelioCommandBindings(); an unset key for another command.
platform::TargetKey<void> CommandTarget(int commandId);
// Whether a menu command's server is there: its target, or the view or dialog of the tree item it selects.
bool CommandAvailable(const platform::CommandTargets& targets, int commandId);
// Notes every key the program binds, for the check of the assembled program.
void ExpectCarnelioTargets(const platform::CommandTargets& targets);

// The program's help for a dialog, and the diagnosis dialog's preview (the preview dialog in mode 4).
platform::HelpDialog::ShowHelp HelpOf(CCarnelioApp& app);
CDiagnosisDlg::ShowPreview DiagnosisPreview(CCarnelioApp& app);

// Registers the targets the application object serves.
void BindCarnelioCommands(CCarnelioApp& app);

}  // namespace carnelio
