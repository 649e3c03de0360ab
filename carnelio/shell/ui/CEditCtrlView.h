#pragma once
// The patient details form, view 1 of the right pane: a patient of the active physician is entered, shown and
// changed here, and becomes the current patient. A new patient gets the next free registration number when
// he is saved; the tree asks this form to save before the selection leaves it.
#include <QWidget>
#include <string>

#include "carnelio/shell/NavigationController.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/PatientsReplaced.h"
#include "platform/base/EditBase.h"
#include "platform/base/Prompt.h"

class QLayout;

namespace controls {
class CImageButton;
}
namespace suite {
class PatientFields;
}

namespace carnelio {

class CCarnelioApp;

inline constexpr const char* kNoPhysicianToAdd = "Unable to add Patient record since no Physician is Active.";
inline constexpr const char* kSaveBeforeProceeding =
    "The data has been modified. Do you want to save before proceeding?";
inline constexpr const char* kSaveBeforePrinting = "The data has been modified. Do you want to save before printing?";
inline constexpr const char* kNoPatientToPrint =
    "No Current Active Patient\nPlease Select a Patient to Print its Information.";
inline constexpr const char* kPatientAdded = "New Patient Successfully Added.";
inline constexpr const char* kPatientModifiedMessage = "Patient Info Successfully Modified.";

class CEditCtrlView : public QWidget, public CNavigationForm {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 103;
  static constexpr const char* kDamagedValue =
      "A value of this patient's details cannot be read and is not shown:";
  static constexpr const char* kDamagedValueMend = "Save the patient to mend it.";

  explicit CEditCtrlView(CCarnelioApp& app, QWidget* parent = nullptr);

  // What the tree asks: the save of SavePatient, and dropping the changes.
  bool IsModified() const override;
  bool SaveChanges() override { return SavePatient(); }
  void DropChanges() override;

  // Validates and writes the form; false when nothing was written.
  [[nodiscard]] bool SavePatient() { return Save(false); }
  // The buttons.
  void WritePatient() { Save(true); }
  void OnNewPatient();
  void OnSelectPatient();
  void OnPreview();
  void OnClearFields();
  // The form becomes visible: it shows the open patient, or is empty for a new one.
  void OnShow();

  suite::PatientFields& Fields() const { return *m_fields; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLayout* BuildButtons();
  bool Save(bool genderHint);
  [[nodiscard]] bool Store(suite::PatientRecord& record);
  [[nodiscard]] bool Update(suite::PatientRecord& record);
  void OnPatientsReplaced(const std::vector<long>& replaced);
  void TakeSaved(const suite::PatientRecord& record);
  void SayNotSaved();
  void LoadOpenPatient();
  std::string NextRegNo();
  void AskForAnotherPhysician(const char* message);
  // The save question before the form is left for another patient; false when the save failed.
  bool AskToSave(const char* question, platform::PromptIcon icon);
  // Enables the buttons of a patient that is shown (or not), when their dialogs are there.
  void EnablePatientButtons(bool patientShown);
  NavDialogResult RunDialog(int item);

  CCarnelioApp& m_app;
  suite::PatientFields* m_fields = nullptr;
  bool m_patientShown = false;
  platform::EditBase<suite::PatientRecord> m_read;  // the shown patient's row as the form read or saved it
  suite::PatientsReplacedListener m_restored{[this](const std::vector<long>& replaced) { OnPatientsReplaced(replaced); }};
  controls::CImageButton *m_new = nullptr, *m_moreInfo = nullptr, *m_select = nullptr, *m_save = nullptr,
                         *m_delete = nullptr, *m_diagnosis = nullptr, *m_preview = nullptr, *m_clear = nullptr;
};

}  // namespace carnelio
