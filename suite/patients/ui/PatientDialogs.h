#pragma once
// The patient dialogs run modally (through the modal runner), as the commands and the case flows use them.
#include "suite/patients/ui/PatientDialogContext.h"

class QWidget;

namespace suite {

// New Patient or Modify Patient (CPatientDetailsDlg); true when the row was written.
bool RunPatientDetailsDialog(const PatientDialogContext& context, QWidget* parent = nullptr);

struct SelectPatientOutcome {
  bool accepted = false;
  bool modifyRequested = false;  // the user pressed "M&odify": open the patient details next
};
SelectPatientOutcome RunSelectPatientDialog(const PatientDialogContext& context, bool packMode,
                                            QWidget* parent = nullptr);

}  // namespace suite
