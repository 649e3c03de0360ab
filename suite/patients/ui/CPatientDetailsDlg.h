#pragma once
// "New Patient" / "Modify Patient": creates a row of the patient table or modifies the current patient's
// row. For a new patient it proposes the next registration number and, once saved, makes the patient the
// session's current patient. Every successful save names the patient's case file.
//
// The dialog works in new-patient mode when no patient is open and the case is creating one
// (RecordedCase::CreatingPatient); otherwise it modifies the session's current patient.
#include <QDate>
#include <map>
#include <string>

#include "platform/base/EditBase.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/ui/PatientDialogContext.h"
#include "suite/patients/ui/PatientFields.h"

namespace controls {
class CImageButton;
}

namespace suite {

class CPatientDetailsDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 59;

  explicit CPatientDetailsDlg(PatientDialogContext context, QWidget* parent = nullptr);

  bool IsNewPatient() const { return newPatient_; }
  bool IsModified() const { return fields_->IsModified(); }

  // The form's reactions, reached from the controls' signals and directly by tests.
  void OnSave();
  void OnTitleChanged() { fields_->OnTitleChanged(); }
  void OnAgeFocusLost() { fields_->OnAgeFocusLost(); }
  void OnEmailFocusLost() { fields_->OnEmailFocusLost(); }
  void OnVisitDateChanged() { fields_->OnVisitDateChanged(); }
  void OnBirthDateChanged() { fields_->OnBirthDateChanged(); }

 private:
  void BuildControls();
  void LoadForModify();
  bool Store(PatientRecord& record);
  bool StoreChanged(PatientRecord& record);
  void AskForAnotherPhysician(const char* message);
  void MakeCurrent(const PatientRecord& record);

  PatientDialogContext context_;
  bool newPatient_ = false;
  PatientFields* fields_ = nullptr;
  platform::EditBase<PatientRecord> read_;  // the modified patient's row as read or saved, language and font aside
  controls::CImageButton* save_ = nullptr;
};

}  // namespace suite
