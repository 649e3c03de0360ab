#pragma once
// "Select Physician": the physicians other than the active one, narrowed and sorted; the chosen one becomes the
// active physician after his password, or is deleted with all his patients.
#include <functional>
#include <string>

#include "carnelio/shell/CarnelioContext.h"
#include "suite/patients/PatientHold.h"
#include "platform/base/Profile.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

namespace suite {
class PatientListPanel;
}

namespace carnelio {

inline constexpr const char* kNoPhysiciansListed = "No Physician's in the List.";
inline constexpr const char* kSelectPhysicianToDelete = "Please Select a Physician to Delete its record.";
inline constexpr const char* kDefaultPhysicianKept = "Default Physician cannot be deleted";

// The active physician's name: "Dr. ", the first name, the middle name when there is one, the last name.
inline std::string DoctorName(const std::string& first, const std::string& middle, const std::string& last) {
  return "Dr. " + first + (middle.empty() ? "" : " " + middle) + " " + last;
}

class CChoosePhysicianDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 167;

  // `activeChanged` runs when another physician became active (the main window starts its previous patients
  // again).
  CChoosePhysicianDlg(CarnelioContext& context, platform::db::Database& db, platform::ProfileFile& settings,
                      ShowHelp help, std::function<void()> activeChanged, QWidget* parent = nullptr);

  suite::PatientListPanel& Panel() const { return *m_panel; }

  // Makes the selected physician active after his password and closes with OK; deletes him with his patients.
  // Both act on the row listed: one deleted since (his number perhaps given again) is said and taken off the list.
  void MakeActive();
  void OnDelete();

 private:
  // The selected row: its number and the identity of the physician's row as the list read it.
  suite::PhysicianHold SelectedPhysician() const;
  bool PasswordGiven(const suite::PhysicianHold& physician);
  void RowGone();

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  platform::ProfileFile& m_settings;
  ShowHelp m_help;
  std::function<void()> m_activeChanged;
  std::string m_strActivePhysicianId;  // when the dialog opened
  suite::PatientListPanel* m_panel = nullptr;
};

}  // namespace carnelio
