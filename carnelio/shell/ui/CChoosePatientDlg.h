#pragma once
// "Select Patient": the active physician's patients, narrowed and sorted, from which one is opened (for his
// details, his follow-up or his diagnosis), the list printed, or a patient deleted with every row and file.
#include <string>

#include "platform/gui/HelpDialog.h"

namespace suite {
class PatientListPanel;
}

namespace carnelio {

class CCarnelioApp;

inline constexpr const char* kMakeSelection = "Please make a selection first";
inline constexpr const char* kNoPatientsListed = "No Patient's in the List.";
inline constexpr const char* kSelectToDelete = "Please Select a Patient to Delete its record.";

class CChoosePatientDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 135;

  explicit CChoosePatientDlg(CCarnelioApp& app, QWidget* parent = nullptr);

  // After OK: "OPEN", "FOLLOW" or "DIAG".
  const std::string& ResultCode() const { return m_result; }
  suite::PatientListPanel& Panel() const { return *m_panel; }

  void OnOpen() { Finish("OPEN"); }
  void OnFollowup() { Finish("FOLLOW"); }
  void OnDiagnosis() { Finish("DIAG"); }
  void OnDelete();
  void OnPrintPreview();
  void reject() override;

  // Asks whether to delete the patient and deletes him with every row and file; false when he stays.
  static bool AskAndDelete(CCarnelioApp& app, const std::string& regNo);

 private:
  void Finish(const char* code);

  CCarnelioApp& m_app;
  suite::PatientListPanel* m_panel = nullptr;
  std::string m_result;
};

}  // namespace carnelio
