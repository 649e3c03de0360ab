#include "suite/cases/CaseSession.h"

#include <filesystem>

#include "suite/cases/PreviousVisits.h"

namespace suite {

CaseSession::CaseSession() {
  m_case.today = CaseDate::Today();
  m_case.caseDate = m_case.today.Text();
  m_caseHooks.forgetPatient = [this] { ForgetPatient(); };
  m_caseHooks.beginNewPatient = [this] { BeginNewPatient(); };
  // A Record over a visit shown for reading goes into today's visit.
  m_case.beforeRecord = [this] {
    if (HoldsReading()) ReturnToCurrentVisit();
  };
}

void CaseSession::SetVisitDateToday(const CaseDate& today) {
  m_case.today = today;
  m_szToday = today.Text();
  m_case.caseDate = m_szToday;
  m_nDay = today.day;
  m_nMonth = today.month;
  m_nYear = today.year;
}

bool CaseSession::SettleBeforeAnotherPatient() {
  if (m_case.speedCase && !PromptSaveSpeedCase()) {
    if (m_case.promptCancelled) {
      m_case.promptCancelled = false;
      return false;
    }
    m_case.todayChanged = false;
  }
  // A save that failed, or found the patient deleted, was told; the case stays on the screen as it is.
  if (m_case.todayChanged) {
    if (!SaveCase()) return false;
    m_case.todayChanged = false;
  }
  return true;
}

bool CaseSession::SaveCase() {
  if (m_case.speedCase || !m_case.HasCaseFile()) return true;  // a case of nobody has no file to write
  return ShowResult(m_caseHooks, SaveHeldCase(m_case, m_caseHooks));
}

bool CaseSession::HandOverVisit(const std::string& date, std::optional<std::size_t> place, VisitUse use) {
  if (m_case.todayChanged && !SaveCase()) return false;
  RecordVisitSymptoms(m_case, date, place.has_value(), place);
  m_reading = use == VisitUse::Reading;
  m_case.todayChanged = !place;
  if (!place) SaveCase();
  headingChanged.Notify();
  return true;
}

void CaseSession::ReturnToCurrentVisit() {
  // What was deleted in the visit's table is kept, as the program's end keeps it.
  if (m_case.todayChanged && !SaveCase()) return;
  m_reading = false;
  const bool keepPatient = m_case.keepPatient;
  m_case.keepPatient = true;
  ClearCase();
  m_case.keepPatient = keepPatient;
  m_case.caseDate = m_case.today.Text();
  m_case.todayChanged = false;
  m_case.loadTodayDirect = true;
  // A file gone meanwhile (its patient deleted in another program) is not made again.
  std::error_code ec;
  if (m_case.HasCaseFile() && std::filesystem::exists(m_case.CasePath(), ec))
    ShowResult(m_caseHooks, LoadVisitList(m_case));
  headingChanged.Notify();
}

void CaseSession::ForgetPatient() {
  PatientInfo& patient = Patient();
  const std::string physician = patient.physicianId;
  patient = PatientInfo{};
  patient.physicianId = physician;
  patient.firstName = "Speed Case";
  m_case.SetCasePath({});
  m_case.patientOpen = false;
  m_case.speedCase = true;
  m_case.creatingPatient = false;
  m_case.HoldToday();
  m_reading = false;
  m_case.todayChanged = m_case.RecordedCount() > 0;
  headingChanged.Notify();
}

void CaseSession::BeginNewPatient() {
  m_case.creatingPatient = true;
  m_case.patientOpen = false;
  headingChanged.Notify();
}

void CaseSession::ReopenPatientCase() {
  ClearCase();
  ClearSymptomLists();
  m_case.patientOpen = true;
  m_case.speedCase = false;
  m_case.creatingPatient = false;
  m_reading = false;
  headingChanged.Notify();
}

void CaseSession::ClearSymptomLists() {
  if (m_caseHooks.clearSymptomLists) m_caseHooks.clearSymptomLists();
}

}  // namespace suite
