#include "suite/cases/CaseSession.h"

#include <filesystem>

namespace suite {

CaseSession::CaseSession() {
  m_case.today = CaseDate::Today();
  m_case.caseDate = m_case.today.Text();
  m_caseHooks.forgetPatient = [this] { ForgetPatient(); };
  m_caseHooks.beginNewPatient = [this] { BeginNewPatient(); };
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

void CaseSession::ReturnToCurrentVisit() {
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
  m_case.heldVisit.reset();
  m_case.todayChanged = m_case.RecordedCount() > 0;
}

void CaseSession::BeginNewPatient() {
  m_case.creatingPatient = true;
  m_case.patientOpen = false;
}

void CaseSession::ClearSymptomLists() {
  if (m_caseHooks.clearSymptomLists) m_caseHooks.clearSymptomLists();
}

}  // namespace suite
