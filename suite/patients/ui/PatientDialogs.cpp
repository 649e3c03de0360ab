/*
 * Runs the patient dialogs modally and turns their results into plain values, so callers handle no
 * dialog objects.
 */
#include "suite/patients/ui/PatientDialogs.h"

#include "suite/patients/ui/CPatientDetailsDlg.h"
#include "suite/patients/ui/CSelectPatientDlg.h"
#include "platform/gui/ModalRunner.h"

namespace suite {

bool RunPatientDetailsDialog(const PatientDialogContext& context, QWidget* parent) {
  CPatientDetailsDlg dialog(context, parent);
  return platform::RunModal(dialog) == QDialog::Accepted;
}

SelectPatientOutcome RunSelectPatientDialog(const PatientDialogContext& context, bool packMode, QWidget* parent) {
  CSelectPatientDlg dialog(context, packMode, parent);
  const bool accepted = platform::RunModal(dialog) == QDialog::Accepted;
  // A Modify request counts only together with acceptance; after a cancel both values are false.
  return {accepted, accepted && dialog.ModifyRequested()};
}

}  // namespace suite
