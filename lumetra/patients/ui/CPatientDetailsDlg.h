#pragma once
// "New Patient" / "Modify Patient": creates a row of the patient table or modifies the current patient's
// row. For a new patient it proposes the next registration number and, once saved, makes the patient the
// session's current patient. Every successful save names the patient's case file.
//
// The dialog works in new-patient mode when no patient is open and the case is creating one
// (RecordedCase::creatingPatient); otherwise it modifies the session's current patient.
#include <QDate>
#include <map>
#include <string>

#include "lumetra/patients/CNewDAOPatientSet.h"
#include "lumetra/patients/ui/PatientDialogContext.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace controls {
class CImageButton;
class CMaskEdit;
}  // namespace controls

namespace lumetra {

class CPatientDetailsDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 59;

  explicit CPatientDetailsDlg(PatientDialogContext context, QWidget* parent = nullptr);

  bool IsNewPatient() const { return newPatient_; }
  bool IsModified() const { return modified_; }

  // The form's reactions, reached from the controls' signals and directly by tests.
  void OnSave();
  void OnTitleChanged();
  void OnAgeFocusLost();
  void OnEmailFocusLost();
  void OnVisitDateChanged();
  void OnBirthDateChanged();

 protected:
 private:
  void BuildControls();
  QLineEdit* AddEdit(const char* name, int limit);
  void ShowRow(const PatientRecord& row);
  void LoadForModify();
  void ConnectModified();
  void MarkModified();
  bool Check(const std::string& first, const std::string& last, std::string& gender);
  PatientRecord RecordFromForm(const std::string& gender) const;
  bool Store(PatientRecord& record);
  void MakeCurrent(const PatientRecord& record);
  QDate Today() const;
  // Sets a control's value without counting it as the user's change.
  template <typename F>
  void Quietly(F&& change);

  PatientDialogContext context_;
  bool newPatient_ = false;
  bool modified_ = false;
  bool ageModified_ = false;
  bool quiet_ = false;
  bool checkingEmail_ = false;

  QLabel* physician_ = nullptr;
  QLabel* iddr_ = nullptr;
  QLabel* regNo_ = nullptr;
  QDateEdit* visitDate_ = nullptr;
  QDateEdit* birthDate_ = nullptr;
  QComboBox* title_ = nullptr;
  QComboBox* marital_ = nullptr;
  controls::CMaskEdit* age_ = nullptr;
  std::map<std::string, QLineEdit*> edits_;
  QPlainTextEdit* address_ = nullptr;
  QPlainTextEdit* officeAddress_ = nullptr;
  controls::CImageButton* save_ = nullptr;
};

}  // namespace lumetra
