#pragma once
// The rules of Carnelio's navigation tree, without a screen: what selecting each item does, the save question
// before the selection leaves a modified form, the items that need a current patient, the menu commands that
// take the tree's road, and the reopening of a patient. The tree, the right pane and the dialogs are reached
// through NavigationHost, so the rules run the same over the real windows and over the fakes of a test.
#include <optional>
#include <string>

#include "carnelio/shell/CarnelioContext.h"
#include "suite/patients/CNewDAOPatientSet.h"

namespace carnelio {
using namespace suite;

// What the tree asks of a form of the right pane that can hold unsaved changes.
class CNavigationForm {
 public:
  virtual ~CNavigationForm() = default;
  virtual bool IsModified() const = 0;
  // Saves the changes; false when the save failed (the form has said why).
  virtual bool SaveChanges() = 0;
  // Forgets the changes: the form is no longer modified.
  virtual void DropChanges() = 0;
};

// The case record form adds its sections.
class CCaseRecordForm : public CNavigationForm {
 public:
  virtual void ShowSection(const std::string& section) = 0;
  // Keeps the fields of the section being left in the record.
  virtual void StoreSection(const std::string& section) = 0;
};

// How a modal dialog run from the tree ended; `action` is what the patient selection chose ("OPEN", "FOLLOW",
// "DIAG").
struct NavDialogResult {
  bool accepted = false;
  std::string action;
};

class NavigationHost {
 public:
  virtual ~NavigationHost() = default;
  virtual int SelectedItem() const = 0;
  // Selects the item; the tree then reports the change to the controller like a user's (nothing happens when
  // the item is already selected).
  virtual void SelectItem(int item) = 0;
  virtual void SetExpanded(int item, bool expanded) = 0;
  virtual bool IsExpanded(int item) const = 0;

  virtual void ShowView(int view) = 0;
  virtual void FocusControl(int view, int controlId) = 0;
  // The form of a view, nullptr while that view is not built.
  virtual CNavigationForm* Form(int view) = 0;
  virtual CCaseRecordForm* CaseRecord() = 0;

  // Runs the modal dialog of a tree item (More Info., Select Patient, Diagnosis, ...).
  virtual NavDialogResult RunDialog(int item) = 0;
  virtual bool PatientHasFollowUp() = 0;
  // The active physician's patient of this registration number.
  virtual std::optional<suite::PatientRecord> FindPatient(const std::string& regNo) = 0;
  // Hands the current patient over to the main program for quick repertorisation.
  virtual void QuickRep() = 0;
  virtual void Wait(int milliseconds) = 0;
};

// The save questions, as the user reads them.
inline constexpr const char* kPatientModified = "Patient Data has been \"MODIFIED\". Do you want to save the changes?";
inline constexpr const char* kFollowUpModified =
    "FollowUp Data has been \"MODIFIED\". Do you want to save the changes?";
inline constexpr const char* kPhysicianModified =
    "Physician Data has been \"MODIFIED\". Do you want to save the changes?";
inline constexpr const char* kCaseRecordModified =
    "Case Record has been \"MODIFIED\". Do you want to save the changes?";
inline constexpr const char* kNoFollowUp =
    "Followup for the selected Patient does not exist.\nPlease use the 'First Prescription' dialog to prescribe for "
    "the first time.\n\nWould you like to open 'First Prescription' dialog now?";
inline constexpr const char* kNewReportNoPatient =
    "\tPlease Select a Patient.\n\n\t\tOR\n\nEnter New Patient Data & Save it before using this option.";

class NavigationController {
 public:
  NavigationController(CarnelioContext& context, NavigationHost& host) : m_context(context), m_host(host) {}

  // The tree's notifications: the selection is about to leave `item`, and has moved to `item`.
  void OnSelChanging(int item);
  void OnSelChanged(int item);

  // A menu command that takes the tree's road (select an item, New Patient, New Physician, Save Patient, Save
  // Physician, New Report's check); false for a command it does not serve.
  bool OnCommand(int commandId);
  // Whether the state of the program lets the command run (a current patient, a modified form, an active
  // physician).
  bool CommandEnabled(int commandId);
  // What the "New Report..." command checks before the report sheet opens: false after telling the user.
  bool CheckPatientForReport();

  // The program is about to end: each form and the case record page holding typed, unsaved text asks its save
  // question, as leaving its item does. False when a save the user asked for failed: the program then stays, and
  // what was typed with it.
  bool AskToSaveBeforeExit();

  // Reopens a patient of the active physician by registration number (the previous patients' popup).
  void OpenPatient(const std::string& regNo);

  // The current patient was let go after a save refused for him (another window or program deleted him): his
  // forms drop what they hold unasked, and the tree shows the empty patient form, ready for a new patient.
  void OnPatientLetGo();

  // Notes the item the tree was put on without routing it (the start with a patient handed over).
  void MarkSelected(int item) { m_itemLeft = m_lastRouted = item; }

  int ItemLeft() const { return m_itemLeft; }
  int LastRoutedItem() const { return m_lastRouted; }

 private:
  bool HasPatient() const { return !m_context.m_strPatRegNo.empty(); }
  bool RefuseWithoutPatient(int item);
  // Selects the item a dialog returns to, or the patient form when that item needs the patient who is gone.
  void GoBack(int item);
  void SelectOrRoute(int item);
  // The save question for the form of `view`; false when a save was asked for and failed.
  bool AskToSave(int view, const char* question);
  bool AskToSavePatient() { return AskToSave(1, kPatientModified); }
  // False when the case record failed to save.
  bool AskToSaveCaseRecord();
  // The items whose form the tree asks to save: the patient, follow-up and physician forms.
  static bool IsFormItem(int item);
  bool AskToSaveForm(int item);
  void StoreSectionOf(int item);
  // Runs the questions of leaving the selected item; false when a save failed.
  bool LeaveSelectedItem();
  void Route(int item);
  void RouteSection(int item);
  void RouteSelectPatient();
  void RouteFirstPrescription();
  void RouteFollowup();
  void ShowItemView(int item);
  // Selects `item` anew, passing through another item when it is already selected, so that it is routed again.
  void Reselect(int item, int through);
  void OnSectionCommand(int commandId);

  CarnelioContext& m_context;
  NavigationHost& m_host;
  int m_itemLeft = 0;
  int m_lastRouted = 0;
  bool m_routeAllowed = true;
  bool m_returning = false;  // the selection goes back to an item still shown, without routing it again
};

}  // namespace carnelio
