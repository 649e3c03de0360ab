#include "suite/cases/CaseSession.h"

namespace suite {

CaseSession::CaseSession() {
  m_case.today = CaseDate::Today();
  m_case.caseDate = m_case.today.Text();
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
  if (m_case.todayChanged) {
    SaveCase();
    m_case.todayChanged = false;
  }
  return true;
}

bool CaseSession::SaveCase() {
  const CaseResult result = suite::SaveCase(m_case, WriteCaseFileAtomically, m_caseHooks.holdPatient);
  if (result.patientGone) ForgetPatient();
  return ShowResult(m_caseHooks, result);
}

void CaseSession::ForgetPatient() {
  PatientInfo& patient = Patient();
  const std::string physician = patient.physicianId;
  patient = PatientInfo{};
  patient.physicianId = physician;
  patient.firstName = "Speed Case";
  m_szCaseRegno.clear();
  m_case.SetCasePath({});
  m_case.patientOpen = false;
  m_case.speedCase = true;
  m_case.todayChanged = m_case.RecordedCount() > 0;
}

void CaseSession::ClearSymptomLists() {
  if (m_caseHooks.clearSymptomLists) m_caseHooks.clearSymptomLists();
}

}  // namespace suite
