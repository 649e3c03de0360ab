/*
 * Helpers for the patient dialogs: one makes their buttons, the other sends a write through the
 * context's own function or, without one, through WriteForPatient.
 */
#include "suite/patients/ui/PatientDialogContext.h"

#include <QPushButton>

#include "suite/patients/PatientHold.h"

namespace suite {

QPushButton* MakeDialogButton(const char* text, const char* name, const char* tip) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setToolTip(tip);
  // Qt makes buttons in a dialog auto-default, so Enter could press whichever has the focus.
  button->setAutoDefault(false);
  return button;
}

void WriteForPatientOf(const PatientDialogContext& context, long regNo, const std::function<void()>& write) {
  if (context.writeForPatient)
    context.writeForPatient(regNo, write);
  else
    WriteForPatient(context.db, regNo, write);
}

}  // namespace suite
