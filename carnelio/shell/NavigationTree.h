#pragma once
// The 31 items of Carnelio's navigation tree as data: their texts, places, images and what they need, and which
// main-menu command selects which item.
#include <array>
#include <string>

namespace carnelio {

// The items by number, in the order they are inserted (1 to 31).
namespace nav {
inline constexpr int kNone = 0;
inline constexpr int kPatientInfo = 1;
inline constexpr int kPatientDetails = 2;
inline constexpr int kMoreInfo = 3;
inline constexpr int kSelectPatient = 4;
inline constexpr int kCaseRecord = 5;
inline constexpr int kFirstSection = 6;  // "Complaints"
inline constexpr int kLastSection = 19;  // "Notes/Observations"
inline constexpr int kFullCaseRecord = 20;
inline constexpr int kDiagnosis = 21;
inline constexpr int kFirstPrescription = 22;
inline constexpr int kMgmtSummary = 23;
inline constexpr int kDiagnosisHistory = 24;
inline constexpr int kFollowup = 25;
inline constexpr int kPatientInstruction = 26;
inline constexpr int kPrescriptionPrint = 27;
inline constexpr int kQuickRep = 28;
inline constexpr int kPhysicianInfo = 29;
inline constexpr int kPhysicianDetails = 30;
inline constexpr int kSelectPhysician = 31;
inline constexpr int kItemCount = 31;
}  // namespace nav

// The five views of the right pane, by number.
namespace view {
inline constexpr int kPatientDetails = 1;
inline constexpr int kPhysician = 2;
inline constexpr int kCaseRecord = 3;
inline constexpr int kFollowUp = 4;
inline constexpr int kDiagnosisHistory = 5;
inline constexpr int kCount = 5;
}  // namespace view

struct NavItemInfo {
  const char* text;
  int parent;  // nav::kNone for a root
  int image;   // index in the tree's image list, for the normal and the selected state
  bool bold;
  bool needsPatient;    // refused with the no-patient message while there is no current patient
  int view;             // the right-pane view the item shows, 0 for none
  const char* section;  // the case-record section of items 6 to 19, else nullptr
  int focusControl;     // the control that takes the focus when the item shows its view, 0 for none
};

// Item n (1-based).
const NavItemInfo& NavItem(int item);

inline bool IsSectionItem(int item) { return item >= nav::kFirstSection && item <= nav::kLastSection; }

// The tree item a main-menu command selects, nav::kNone for a command that selects none.
int ItemOfCommand(int commandId);

// What an item that needs a current patient says when there is none.
inline constexpr const char* kNoPatientMessage =
    "Please Select a Patient to see its Information\n\n\t\tOR\n\nEnter New Patient Data & Save it before opening "
    "this window";
inline constexpr const char* kNoPhysicianMessage =
    "No Physician is Active.\nPlease select a Physician to view its Patient List.";

}  // namespace carnelio
