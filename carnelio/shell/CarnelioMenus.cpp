/*
 * Builds the menu bar and the key-only commands as nested data, without creating any widget. Small
 * helpers assemble the larger popups, and two accessors each hold one list that is built on first
 * use and handed out by reference from then on. An empty {} among the entries is a separator,
 * because a default entry has id 0. Popups nest by holding their own entries, so a reader of the
 * menu has to descend into them.
 */
#include "carnelio/shell/CarnelioMenus.h"

#include "carnelio/shell/NavigationTree.h"

namespace carnelio {
namespace {

using namespace cmd;

// The menu texts of the case-record sections; their keys run Ctrl+Shift+A to Ctrl+Shift+N.
constexpr const char* kSectionTexts[] = {"&Complaints",    "A&ppearance",        "&Mind",    "Men&tal State",
                                         "&General",       "&Systemic",          "T&hermal", "&Fever",
                                         "F&emale",        "&Life Space",        "H&istory", "E&xamination",
                                         "In&vestigation", "Notes/&Observations"};

MenuEntry Popup(std::string title, std::vector<MenuEntry> items) {
  return {-1, std::move(title), {}, {}, std::move(items)};
}

MenuEntry CaseRecordPopup() {
  std::vector<MenuEntry> items;
  // The command ids, kSectionTexts and the navigation items from nav::kFirstSection run in step,
  // so position i must mean the same section in all three. For i = 3 the entry gets id 32803, the
  // text "Men&tal State" and the key Ctrl+Shift+D.
  for (int i = 0; i <= kLastSection - kFirstSection; ++i) {
    std::string key = "Ctrl+Shift+";
    // The last section, i = 13, gets N. One more would get Ctrl+Shift+O, which Select Physician
    // already uses, and would need its own text in kSectionTexts.
    key += char('A' + i);
    std::string prompt = std::string("Enter \"") + NavItem(nav::kFirstSection + i).text + "\" data";
    items.push_back({kFirstSection + i, kSectionTexts[i], key, prompt, {}});
  }
  items.push_back({});
  items.push_back({kFullCaseRecord, "F&ull Case Record...", "Ctrl+U", {}, {}});
  return Popup("&Case Record", std::move(items));
}

// Has to stay the first popup of the menu, since the previous patients' popup is inserted at the
// top of whichever comes first.
MenuEntry PatientPopup() {
  return Popup("&Patient Info",
               {{kNewPatient, "&New Patient", "Ctrl+N", "Create \"New Patient\" File", {}},
                {kMoreInfo, "&More Info...", "Ctrl+M", "Open or Modify \"More Information\" of the Patient", {}},
                {kSelectPatient, "Se&lect Patient...", "Ctrl+O", "\"Select a Patient\" from Pick List", {}},
                {kSavePatient, "&Save Patient", "Ctrl+S", {}, {}},
                {},
                CaseRecordPopup(),
                {kDiagnosis, "&Diagnosis...", "Ctrl+D", "Enter \"Diagnosis\" data of Patient", {}},
                {kFirstPrescription, "&First Prescription...", {}, "Enter \"First Prescription\" of Patient", {}},
                Popup("M&anagement Summary",
                      {{kDiagnosisHistory, "&Diagnosis History", {}, "View all Diagnosis Info of Patient", {}},
                       {kFollowup, "Fol&lowup", "Ctrl+F", "Add \"Followup\" Info. of Patient", {}}}),
                {kPatientInstructions, "Patient Inst&ructions...", "Ctrl+I", "Show Patient Instructions", {}},
                {kPrescriptionPrint, "&Prescription Print...", "Ctrl+P", {}, {}},
                {kQuickRep, "&Quick Rep...", "Ctrl+Q", "Open \"Quick Rep\" for Reperterisation", {}},
                {},
                {kAppExit, "E&xit", {}, "Quit the application", {}}});
}

}  // namespace

const std::vector<MenuEntry>& CarnelioMenu() {
  // Lives until the program ends, so callers may keep the reference. In the texts "&" marks the
  // access key and "&&" stands for a plain ampersand, as in "&BackUp && Restore...".
  static const std::vector<MenuEntry> menu{
      PatientPopup(),
      Popup("Ph&ysician Info", {{kNewPhysician, "&New Physician", "Ctrl+Shift+P", {}, {}},
                                {kSelectPhysician, "Se&lect Physician...", "Ctrl+Shift+O", {}, {}},
                                {kSavePhysician, "&Save Physician", "Ctrl+Shift+S", {}, {}}}),
      Popup("&Tools", {{kBackupRestore, "&BackUp && Restore...", {}, "Backup & Restore of the Patient Data", {}},
                       {kAutoBackup, "&Auto Backup...", {}, "Customise Auto Backup Window", {}},
                       {},
                       {kNewReport, "&New Report...", {}, {}, {}},
                       {kOpenReport, "&Open Report...", {}, {}, {}},
                       {kPhysicianResume, "Physician &Resume...", {}, {}, {}}}),
      Popup("K&estrom Family", {{kLaunchFolvane, "&Folvane", {}, {}, {}}, {kLaunchLumetra, "&Lumetra", {}, {}, {}}}),
      Popup("&Help", {{kHelpContents, "&Contents", "F1", {}, {}}, {}, {kAppAbout, "&About Carnelio...", {}, {}, {}}}),
  };
  return menu;
}

const std::vector<MenuEntry>& CarnelioKeyCommands() {
  // The braces after each id leave the menu text empty; only the id and the key carry meaning
  // here.
  static const std::vector<MenuEntry> keys{{kNextPane, {}, "F6", {}, {}}, {kPreviousPane, {}, "Shift+F6", {}, {}}};
  return keys;
}

}  // namespace carnelio
