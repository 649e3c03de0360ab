#include "carnelio/shell/NavigationController.h"

#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/CurrentPatient.h"
#include "carnelio/shell/NavigationTree.h"
#include "platform/base/Prompt.h"

namespace carnelio {
using namespace suite;
namespace {

using platform::Prompt;
using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

bool AnsweredYes(const char* question) {
  return Prompt(question, PromptButtons::YesNo, PromptIcon::Question) == PromptAnswer::Yes;
}

// The commands that need a current patient.
bool NeedsPatient(int id) {
  if (id >= cmd::kFirstSection && id <= cmd::kLastSection) return true;
  switch (id) {
    case cmd::kDiagnosis:
    case cmd::kDiagnosisHistory:
    case cmd::kFollowup:
    case cmd::kFirstPrescription:
    case cmd::kFullCaseRecord:
    case cmd::kMoreInfo:
    case cmd::kPrescriptionPrint:
    case cmd::kNewReport:
    case cmd::kOpenReport:
    case cmd::kQuickRep: return true;
    default: return false;
  }
}

// The commands that read or replace patients' data of the whole database: only for a physician who logged in
// (after the active physician was deleted elsewhere and no other chosen, there is none).
bool NeedsPhysician(int id) {
  return id == cmd::kBackupRestore || id == cmd::kAutoBackup || id == cmd::kPhysicianResume;
}

}  // namespace

// ---- Leaving an item

void NavigationController::OnSelChanging(int item) {
  m_itemLeft = item;
  if (IsFormItem(item)) {
    const std::string patient = m_context.m_strPatRegNo;
    // A save refused for a patient deleted elsewhere has let him go: there is no form to return to.
    if (!AskToSaveForm(item) && m_context.m_strPatRegNo == patient) m_routeAllowed = false;
  } else if (IsSectionItem(item)) {
    StoreSectionOf(item);
  }
}

bool NavigationController::IsFormItem(int item) {
  return item == nav::kPatientDetails || item == nav::kFollowup || item == nav::kPhysicianDetails;
}

bool NavigationController::AskToSaveForm(int item) {
  const char* question = item == nav::kPatientDetails ? kPatientModified
                         : item == nav::kFollowup     ? kFollowUpModified
                                                      : kPhysicianModified;
  return AskToSave(NavItem(item).view, question);
}

void NavigationController::StoreSectionOf(int item) {
  m_context.m_strSection = NavItem(item).section;
  if (CCaseRecordForm* record = m_host.CaseRecord()) record->StoreSection(m_context.m_strSection);
}

bool NavigationController::AskToSave(int view, const char* question) {
  CNavigationForm* form = m_host.Form(view);
  if (!form || !form->IsModified()) return true;
  if (view == view::kFollowUp && !HasPatient()) {  // his patient is gone: nothing can be saved for him
    form->DropChanges();
    return true;
  }
  if (AnsweredYes(question)) return form->SaveChanges();
  // A physician form whose changes are dropped shows the active physician again.
  if (view == view::kPhysician) m_context.SetPhysicianFormMode(true);
  form->DropChanges();
  return true;
}

bool NavigationController::AskToSaveCaseRecord() {
  CCaseRecordForm* record = m_host.CaseRecord();
  if (!record || !record->IsModified()) return true;
  if (HasPatient() && AnsweredYes(kCaseRecordModified)) return record->SaveChanges();
  record->DropChanges();
  return true;
}

// ---- Routing a new selection

void NavigationController::OnSelChanged(int item) {
  // The questions of leaving the item moved the selection on already (a patient let go): that change was routed.
  if (item != nav::kNone && m_host.SelectedItem() != item) return;
  if (!m_routeAllowed) {  // a save failed while leaving a form: back to it
    m_routeAllowed = true;
    m_host.SelectItem(m_itemLeft);
    return;
  }
  if (m_returning) {  // back on an item whose view is still shown: nothing to route
    m_returning = false;
    return;
  }
  if (item == nav::kNone) {  // the tree lost its current item: back on the one left, still shown
    m_returning = m_itemLeft != nav::kNone;
    if (m_returning) m_host.SelectItem(m_itemLeft);
    return;
  }
  if (IsSectionItem(m_itemLeft) && !IsSectionItem(item)) {
    const std::string patient = m_context.m_strPatRegNo;
    if (!AskToSaveCaseRecord()) {
      if (m_context.m_strPatRegNo != patient) return;  // he was let go: the patient form is shown instead
      m_returning = true;
      m_host.SelectItem(m_itemLeft);
      return;
    }
  }
  Route(item);
  m_lastRouted = m_host.SelectedItem();
}

bool NavigationController::RefuseWithoutPatient(int item) {
  if (!NavItem(item).needsPatient || HasPatient()) return false;
  Prompt(kNoPatientMessage, PromptButtons::Ok, PromptIcon::Warning);
  // Back on the item left only when it shows a view that needs no patient: an item that runs a dialog or needs
  // a patient itself would be routed (and refused) again.
  const int left = m_itemLeft;
  const bool resting = left >= 1 && left <= nav::kItemCount && NavItem(left).view != 0 && !NavItem(left).needsPatient;
  m_host.SelectItem(resting ? left : nav::kPatientDetails);
  return true;
}

void NavigationController::GoBack(int item) {
  if (item == nav::kNone || (NavItem(item).needsPatient && !HasPatient())) item = nav::kPatientDetails;
  SelectOrRoute(item);
}

// A patient let go while a dialog ran has put the tree on the patient form already: it is routed again, for
// the patient the dialog may have chosen meanwhile.
void NavigationController::SelectOrRoute(int item) {
  if (m_host.SelectedItem() != item) return m_host.SelectItem(item);
  Route(item);
  m_lastRouted = m_host.SelectedItem();
}

void NavigationController::OnPatientLetGo() {
  for (int view : {view::kPatientDetails, view::kFollowUp, view::kCaseRecord})
    if (CNavigationForm* form = m_host.Form(view)) form->DropChanges();
  m_host.SetExpanded(nav::kCaseRecord, false);
  if (m_host.SelectedItem() == nav::kPatientDetails) {
    ShowItemView(nav::kPatientDetails);  // shown anew: the form empties for a new patient
    m_lastRouted = nav::kPatientDetails;
  } else {
    m_host.SelectItem(nav::kPatientDetails);
  }
}

void NavigationController::Route(int item) {
  if (item < 1 || item > nav::kItemCount || RefuseWithoutPatient(item)) return;
  const int left = m_itemLeft, lastRouted = m_lastRouted;
  if (IsSectionItem(item)) return RouteSection(item);
  switch (item) {
    case nav::kPatientInfo:
      for (int branch : {nav::kPatientInfo, nav::kMgmtSummary, nav::kPhysicianInfo}) m_host.SetExpanded(branch, true);
      m_host.SelectItem(nav::kPatientDetails);
      break;
    case nav::kPatientDetails:
    case nav::kPhysicianDetails:
      m_host.SetExpanded(nav::kCaseRecord, false);
      ShowItemView(item);
      break;
    case nav::kMoreInfo:
    case nav::kFullCaseRecord:
      m_host.RunDialog(item);
      GoBack(lastRouted);
      break;
    case nav::kSelectPatient: RouteSelectPatient(); break;
    case nav::kCaseRecord: m_host.SetExpanded(item, !m_host.IsExpanded(item)); break;
    case nav::kDiagnosis:
    case nav::kPrescriptionPrint:
      m_host.RunDialog(item);
      // Coming from the patient selection, going back would open the selection again: the patient just
      // chosen is shown instead.
      GoBack(left == nav::kSelectPatient ? nav::kPatientDetails : left);
      break;
    case nav::kFirstPrescription: RouteFirstPrescription(); break;
    case nav::kMgmtSummary: m_host.SetExpanded(nav::kCaseRecord, false); break;
    case nav::kDiagnosisHistory:
      m_host.SetExpanded(nav::kCaseRecord, false);
      if (left == nav::kDiagnosis) m_host.Wait(1000);
      ShowItemView(item);
      break;
    case nav::kFollowup: RouteFollowup(); break;
    case nav::kPatientInstruction:
      GoBack(m_host.RunDialog(item).accepted ? nav::kPatientDetails : lastRouted);
      break;
    case nav::kQuickRep:
      m_host.QuickRep();
      GoBack(left);
      break;
    case nav::kPhysicianInfo:
      m_host.SetExpanded(nav::kCaseRecord, false);
      for (int branch : {nav::kPatientInfo, nav::kMgmtSummary, nav::kPhysicianInfo}) m_host.SetExpanded(branch, true);
      m_host.SelectItem(nav::kPhysicianDetails);
      break;
    case nav::kSelectPhysician:
      GoBack(m_host.RunDialog(item).accepted ? nav::kPhysicianDetails : lastRouted);
      break;
    default: break;
  }
}

void NavigationController::ShowItemView(int item) {
  const NavItemInfo& info = NavItem(item);
  m_host.ShowView(info.view);
  if (info.focusControl != 0) m_host.FocusControl(info.view, info.focusControl);
}

void NavigationController::RouteSection(int item) {
  const NavItemInfo& info = NavItem(item);
  m_context.m_strSection = info.section;
  if (CCaseRecordForm* record = m_host.CaseRecord()) record->ShowSection(m_context.m_strSection);
  if (!IsSectionItem(m_itemLeft)) m_host.ShowView(view::kCaseRecord);
  m_host.FocusControl(view::kCaseRecord, info.focusControl);
}

void NavigationController::RouteSelectPatient() {
  const int left = m_itemLeft, lastRouted = m_lastRouted;
  if (m_context.m_strActivePhysicianId.empty()) {
    Prompt(kNoPhysicianMessage, PromptButtons::Ok, PromptIcon::Information);
    m_host.SelectItem(left);
    return;
  }
  NavDialogResult result = m_host.RunDialog(nav::kSelectPatient);
  int next = lastRouted;
  if (result.accepted && result.action == "OPEN") next = nav::kPatientDetails;
  if (result.accepted && result.action == "FOLLOW") next = nav::kFollowup;
  if (result.accepted && result.action == "DIAG") next = nav::kDiagnosis;
  // The current patient deleted in the dialog: his views are gone with him.
  if (next == nav::kNone || (!HasPatient() && NavItem(next).needsPatient)) next = nav::kPatientDetails;
  SelectOrRoute(next);
}

void NavigationController::RouteFirstPrescription() {
  const int left = m_itemLeft;
  if (m_host.RunDialog(nav::kFirstPrescription).accepted) {
    m_host.Wait(500);
    GoBack(left);
  } else if (left == nav::kFollowup && (!HasPatient() || !m_host.PatientHasFollowUp())) {
    m_host.SelectItem(nav::kPatientDetails);
  } else {
    GoBack(left);
  }
}

void NavigationController::RouteFollowup() {
  const int left = m_itemLeft;
  if (m_host.PatientHasFollowUp()) {
    m_host.SetExpanded(nav::kCaseRecord, false);
    ShowItemView(nav::kFollowup);
  } else if (Prompt(kNoFollowUp, PromptButtons::YesNo, PromptIcon::Warning) == PromptAnswer::Yes) {
    m_host.SelectItem(nav::kFirstPrescription);
  } else {
    m_host.SelectItem(left == nav::kFollowup || left == nav::kSelectPatient ? nav::kPatientDetails : left);
  }
}

void NavigationController::Reselect(int item, int through) {
  if (m_host.SelectedItem() == item) m_host.SelectItem(through);
  m_host.SelectItem(item);
}

// ---- Menu commands

bool NavigationController::OnCommand(int id) {
  if (id >= cmd::kFirstSection && id <= cmd::kLastSection) {
    OnSectionCommand(id);
    return true;
  }
  switch (id) {
    case cmd::kNewPatient:
      if (!AskToSavePatient()) return true;
      SetPatientOpen(m_context, false);
      m_host.SetExpanded(nav::kCaseRecord, false);
      Reselect(nav::kPatientDetails, nav::kPhysicianDetails);
      return true;
    case cmd::kNewPhysician:
      if (!AskToSave(view::kPhysician, kPhysicianModified)) return true;
      m_context.SetPhysicianFormMode(false);
      m_host.SetExpanded(nav::kCaseRecord, false);
      Reselect(nav::kPhysicianDetails, nav::kPatientDetails);
      return true;
    case cmd::kSavePatient:
    case cmd::kSavePhysician:
      if (CNavigationForm* form = m_host.Form(id == cmd::kSavePatient ? view::kPatientDetails : view::kPhysician);
          form && form->IsModified())
        form->SaveChanges();
      return true;
    case cmd::kSelectPatient:
      if (m_context.m_strActivePhysicianId.empty())
        Prompt(kNoPhysicianMessage, PromptButtons::Ok, PromptIcon::Information);
      else
        m_host.SelectItem(nav::kSelectPatient);
      return true;
    case cmd::kQuickRep:
      if (HasPatient())
        m_host.SelectItem(nav::kQuickRep);
      else
        Prompt(kNoPatientMessage, PromptButtons::Ok, PromptIcon::Warning);
      return true;
    default: break;
  }
  const int item = ItemOfCommand(id);
  if (item == nav::kNone) return false;
  m_host.SelectItem(item);
  return true;
}

void NavigationController::OnSectionCommand(int id) {
  if (HasPatient()) {
    m_host.SelectItem(nav::kFirstSection + (id - cmd::kFirstSection));
    return;
  }
  const bool appearance = id == cmd::kFirstSection + 1;
  Prompt(kNoPatientMessage, PromptButtons::Ok, appearance ? PromptIcon::Question : PromptIcon::Warning);
}

bool NavigationController::CheckPatientForReport() {
  if (HasPatient()) return true;
  Prompt(kNewReportNoPatient, PromptButtons::Ok, PromptIcon::Warning);
  return false;
}

bool NavigationController::CommandEnabled(int id) {
  if (NeedsPatient(id)) return HasPatient();
  if (id == cmd::kSavePatient || id == cmd::kSavePhysician) {
    CNavigationForm* form = m_host.Form(id == cmd::kSavePatient ? view::kPatientDetails : view::kPhysician);
    return form && form->IsModified();
  }
  if (NeedsPhysician(id)) return !m_context.m_strActivePhysicianId.empty();
  return true;
}

// ---- Reopening a patient

// The form shown is left while its patient is still current, so that a save writes to his records.
bool NavigationController::LeaveSelectedItem() {
  const int item = m_host.SelectedItem();
  if (IsFormItem(item)) return AskToSaveForm(item);
  if (!IsSectionItem(item)) return true;
  StoreSectionOf(item);
  return AskToSaveCaseRecord();
}

bool NavigationController::AskToSaveBeforeExit() {
  for (int item : {nav::kPatientDetails, nav::kFollowup, nav::kPhysicianDetails})
    if (!AskToSaveForm(item)) return false;
  return AskToSaveCaseRecord();
}

void NavigationController::OpenPatient(const std::string& regNo) {
  if (!LeaveSelectedItem()) return;
  std::optional<suite::PatientRecord> row = m_host.FindPatient(regNo);
  if (!row) return;
  TakeCurrentPatient(m_context, *row);
  m_host.SetExpanded(nav::kCaseRecord, false);
  Reselect(nav::kPatientDetails, nav::kPhysicianDetails);
}

}  // namespace carnelio
