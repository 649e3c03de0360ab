/*
 * Holds the visit date of a case in several forms that are set together, and passes the clearing
 * of symptom lists to an optional hook.
 */
#include "lumetra/cases/CaseSession.h"

namespace lumetra {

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

void CaseSession::ClearSymptomLists() {
  if (m_caseHooks.clearSymptomLists) m_caseHooks.clearSymptomLists();
}

}  // namespace lumetra
