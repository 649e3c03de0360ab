#pragma once
// Carnelio's main menu as data: the command ids, their menu texts, keys and status-bar prompts, and the popups
// of the menu bar in order.
#include <string>
#include <vector>

namespace carnelio {

namespace cmd {
inline constexpr int kNewPatient = 32772;
inline constexpr int kSelectPatient = 32773;
inline constexpr int kMoreInfo = 32774;
inline constexpr int kNewPhysician = 32775;
inline constexpr int kSelectPhysician = 32776;
inline constexpr int kFirstPrescription = 32778;
inline constexpr int kDiagnosis = 32779;
inline constexpr int kFollowup = 32780;
inline constexpr int kPatientInstructions = 32782;
inline constexpr int kBackupRestore = 32796;
inline constexpr int kAutoBackup = 32798;
inline constexpr int kFirstSection = 32800;  // "&Complaints" .. "Notes/&Observations": 32800 to 32813
inline constexpr int kLastSection = 32813;
inline constexpr int kPrescriptionPrint = 32814;
inline constexpr int kDiagnosisHistory = 32815;
inline constexpr int kQuickRep = 32817;
inline constexpr int kNewReport = 32818;
inline constexpr int kOpenReport = 32843;
inline constexpr int kPhysicianResume = 32844;
inline constexpr int kSavePatient = 32848;
inline constexpr int kSavePhysician = 32849;
inline constexpr int kFullCaseRecord = 32850;
inline constexpr int kLaunchFolvane = 32854;
inline constexpr int kLaunchLumetra = 32857;
inline constexpr int kHelpContents = 32859;
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;
inline constexpr int kFirstPreviousPatient = 400;  // the previous patients' popup: 400 to 409
inline constexpr int kLastPreviousPatient = 409;
inline constexpr int kNextPane = 57680;
inline constexpr int kPreviousPane = 57681;
}  // namespace cmd

struct MenuEntry {
  int id = 0;  // 0: a separator; -1: a popup of its own (title and items below)
  std::string text;
  std::string key;               // the accelerator, as QKeySequence reads it ("Ctrl+Shift+A")
  std::string prompt;            // the status-bar text
  std::vector<MenuEntry> items;  // the entries of a popup
};

// The popups of the menu bar in order, each an entry with id -1.
const std::vector<MenuEntry>& CarnelioMenu();

// Commands with a key and no menu item: F6 and Shift+F6 move to the next and the previous pane.
const std::vector<MenuEntry>& CarnelioKeyCommands();

// The text of the previous patients' popup, inserted at the top of the first popup.
inline constexpr const char* kPreviousPatientsPopup = "P&revious Patients";

}  // namespace carnelio
