/*
 * Holds the navigation tree as one constant table and answers two lookups on it. A menu command id
 * goes through ItemOfCommand to an item number, and NavItem turns an item number into its row.
 * Nothing here changes at run time, so the two functions share only the numbering of the items.
 * That numbering is the position in the table, counted from 1.
 */
#include "carnelio/shell/NavigationTree.h"

#include "carnelio/shell/CarnelioMenus.h"

namespace carnelio {
namespace {

using namespace nav;

// The first edit of each case-record section.
constexpr int kNotesEdit = 1198;   // Complaints, Mind, Life Space, History, Examination, Investigation, Notes
constexpr int kMarkedEdit = 1205;  // Appearance, Mental State, General, Systemic, Thermal, Fever
constexpr int kFemaleEdit = 1239;  // Female

// Fills in what the case-record sections have in common: not bold, a current patient needed, the
// Case Record item as parent. The unqualified kCaseRecord is the tree item (5), while
// view::kCaseRecord is the pane's view (3); swapping them would still compile.
constexpr NavItemInfo Section(const char* text, int image, const char* section, int focus) {
  return {text, kCaseRecord, image, false, true, view::kCaseRecord, section, focus};
}

// The rows must stand in the order of the nav constants, since a row carries no number of its own:
// row 1 is Patient Info, row 31 Select Physician. A row put in or moved shifts the items after it,
// so the constants, kFirstSection and kLastSection included, must change with it. Each parent
// stands before its children.
constexpr std::array<NavItemInfo, kItemCount> kItems{{
    {"Patient Info", kNone, 0, true, false, 0, nullptr, 0},
    {"Patient Details", kPatientInfo, 2, false, false, view::kPatientDetails, nullptr, 1439},
    {"More Info.", kPatientInfo, 1, false, false, 0, nullptr, 0},
    {"Select Patient", kPatientInfo, 3, false, false, 0, nullptr, 0},
    {"Case Record", kPatientInfo, 4, true, true, 0, nullptr, 0},
    Section("Complaints", 5, "COMPLAINTS", kNotesEdit),
    Section("Appearance", 6, "APPEARANCE", kMarkedEdit),
    Section("Mind", 7, "MIND", kNotesEdit),
    Section("Mental State", 8, "MENTALSTATE", kMarkedEdit),
    Section("General", 9, "GENERAL", kMarkedEdit),
    Section("Systemic", 10, "SYSTEMIC", kMarkedEdit),
    Section("Thermal", 11, "THERMAL", kMarkedEdit),
    Section("Fever", 12, "FEVER", kMarkedEdit),
    Section("Female", 13, "FEMALE", kFemaleEdit),
    Section("Life Space", 14, "LIFESPACE", kNotesEdit),
    Section("History", 15, "HISTORY", kNotesEdit),
    Section("Examination", 16, "EXAMINATION", kNotesEdit),
    Section("Investigation", 17, "INVESTIGATION", kNotesEdit),
    Section("Notes/Observations", 18, "NOTESOBS", kNotesEdit),
    {"Full Case Record", kPatientInfo, 31, false, true, 0, nullptr, 0},
    {"Diagnosis", kPatientInfo, 19, false, true, 0, nullptr, 0},
    {"First Prescription", kPatientInfo, 20, false, true, 0, nullptr, 0},
    {"Mgmt. Summary", kPatientInfo, 21, true, true, 0, nullptr, 0},
    {"Diagnosis History", kMgmtSummary, 22, false, true, view::kDiagnosisHistory, nullptr, 0},
    {"Followup", kMgmtSummary, 23, false, true, view::kFollowUp, nullptr, 1146},
    {"Patient Instruction", kPatientInfo, 24, false, false, 0, nullptr, 0},
    {"Prescription Print", kPatientInfo, 25, false, true, 0, nullptr, 0},
    {"Quick Rep", kNone, 26, true, true, 0, nullptr, 0},
    {"Physician Info", kNone, 27, true, false, 0, nullptr, 0},
    {"Physician Details", kPhysicianInfo, 28, false, false, view::kPhysician, nullptr, 1259},
    {"Select Physician", kPhysicianInfo, 29, false, false, 0, nullptr, 0},
}};

}  // namespace

// Item 1 is element 0. Because of at(), an item outside 1 to 31 throws std::out_of_range; this
// includes nav::kNone, whose index wraps round to a huge value. A result of ItemOfCommand must
// therefore be checked for kNone first.
const NavItemInfo& NavItem(int item) { return kItems.at(std::size_t(item - 1)); }

int ItemOfCommand(int commandId) {
  // Sections are matched by offset, so their command ids must run in the order of the tree: the id
  // kFirstSection + 2 gives item 8, "Mind".
  if (commandId >= cmd::kFirstSection && commandId <= cmd::kLastSection)
    return kFirstSection + (commandId - cmd::kFirstSection);
  switch (commandId) {
    case cmd::kMoreInfo: return kMoreInfo;
    case cmd::kSelectPatient: return kSelectPatient;
    case cmd::kFullCaseRecord: return kFullCaseRecord;
    case cmd::kDiagnosis: return kDiagnosis;
    case cmd::kFirstPrescription: return kFirstPrescription;
    case cmd::kDiagnosisHistory: return kDiagnosisHistory;
    case cmd::kFollowup: return kFollowup;
    case cmd::kPatientInstructions: return kPatientInstruction;
    case cmd::kPrescriptionPrint: return kPrescriptionPrint;
    case cmd::kQuickRep: return kQuickRep;
    case cmd::kSelectPhysician: return kSelectPhysician;
    default: return kNone;
  }
}

}  // namespace carnelio
