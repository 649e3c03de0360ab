#include "suite/cases/CaseSession.h"

#include <algorithm>
#include <filesystem>

#include "suite/cases/PreviousVisits.h"

namespace suite {

CaseSession::CaseSession() {
  m_case.today = CaseDate::Today();
  m_caseHooks.forgetPatient = [this] { ForgetPatient(); };
  m_caseHooks.beginNewPatient = [this] { BeginNewPatient(); };
  // A Record over a visit shown for reading goes into today's visit, or nowhere.
  m_case.beforeRecord = [this] { return StepBackBeforeRecord(); };
}

void CaseSession::SetVisitDateToday(const CaseDate& today) {
  m_case.today = today;
  m_szToday = today.Text();
  m_nDay = today.day;
  m_nMonth = today.month;
  m_nYear = today.year;
}

bool CaseSession::SettleBeforeAnotherPatient() {
  if (m_case.speedCase_ && !PromptSaveSpeedCase()) {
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

CaseResult CaseSession::SaveHeld() {
  if (m_case.speedCase_ || !m_case.HasCaseFile()) return {true, {}, {}};  // a case of nobody has no file to write
  return SaveHeldCase(m_case, m_caseHooks);
}

bool CaseSession::SaveCase() { return ShowResult(m_caseHooks, SaveHeld()); }

std::size_t CaseSession::RecordingCount() const {
  if (!HoldsReading()) return m_case.RecordedCount();
  return std::size_t(
      std::count_if(m_todayAside.begin(), m_todayAside.end(), [](const SymptomPtr& s) { return s != nullptr; }));
}

bool CaseSession::HandOverVisit(const std::string& date, std::optional<std::size_t> place, VisitUse use) {
  if (m_case.todayChanged && !SaveCase()) return false;
  const bool reading = use == VisitUse::Reading;
  if (m_case.HoldsToday())
    m_todayAside = m_case.recorded;
  else if (!HoldsReading())
    m_todayAside.clear();  // today's symptoms are in the file alone
  RecordVisitSymptoms(m_case, date, place.has_value(), place);
  m_reading = reading;
  m_case.todayChanged = !place;
  if (!place) SaveCase();
  headingChanged.Notify();
  return true;
}

std::optional<std::string> CaseSession::StepBackBeforeRecord() {
  if (!HoldsReading()) return std::nullopt;
  CaseResult stepped{true, {}, {}};
  if (m_case.todayChanged) stepped = SaveHeld();
  // A patient found gone leaves today's symptoms as a speed case, which takes the Record.
  if (stepped.ok || !HoldsReading()) {
    ShowResult(m_caseHooks, stepped);
    if (HoldsReading()) ReturnToCurrentVisit();
    return std::nullopt;
  }
  // The step back cannot be made: the case stays the reading, and the Record is refused with the save's reason.
  if (stepped.damage && m_caseHooks.prompt) m_caseHooks.prompt(*stepped.damage);
  return stepped.message ? stepped.message->text : std::string("The recorded symptoms could not be saved.");
}

bool CaseSession::ReturnToCurrentVisit() {
  // What was deleted in the visit's table is kept, as the program's end keeps it.
  if (m_case.todayChanged && !SaveCase()) return false;
  m_reading = false;
  std::vector<SymptomPtr> today = std::move(m_todayAside);
  m_todayAside.clear();
  const bool keepPatient = m_case.keepPatient;
  m_case.keepPatient = true;
  ClearCase();
  m_case.keepPatient = keepPatient;
  m_case.todayChanged = false;
  m_case.loadTodayDirect = true;
  // A file gone meanwhile (its patient deleted in another program) is not made again: today's symptoms as this
  // session had them stay in the case, for whatever comes of the patient.
  std::error_code ec;
  if (m_case.HasCaseFile() && std::filesystem::exists(m_case.CasePath(), ec))
    ShowResult(m_caseHooks, LoadVisitList(m_case));
  else
    HoldTodaysSymptoms(std::move(today));
  headingChanged.Notify();
  return true;
}

void CaseSession::ForgetPatient() {
  PatientInfo& patient = Patient();
  const std::string physician = patient.physicianId;
  patient = PatientInfo{};
  patient.physicianId = physician;
  patient.firstName = "Speed Case";
  // Nothing of an earlier visit read goes into the speed case: it is what was recorded today.
  if (HoldsReading()) HoldTodaysSymptoms(std::move(m_todayAside));
  m_case.SetCasePath({});
  m_case.patientOpen_ = false;
  m_case.speedCase_ = true;
  m_case.creatingPatient_ = false;
  m_case.HoldToday();
  m_reading = false;
  m_todayAside.clear();
  m_case.todayChanged = m_case.RecordedCount() > 0;
  headingChanged.Notify();
}

void CaseSession::HoldTodaysSymptoms(std::vector<SymptomPtr> symptoms) {
  m_case.previousSymptoms = std::move(symptoms);
  RecordVisitSymptoms(m_case, m_case.today.Text(), false);
  m_case.ClearPreviousSymptoms();
}

void CaseSession::BeginNewPatient() {
  m_case.creatingPatient_ = true;
  m_case.patientOpen_ = false;
  headingChanged.Notify();
}

void CaseSession::OpenPatient(const PatientInfo& patient, const std::filesystem::path& caseFile) {
  const std::string physician = Patient().physicianId;
  Patient() = patient;
  Patient().physicianId = physician;
  m_case.SetCasePath(caseFile);
  m_case.patientOpen_ = true;
  m_case.speedCase_ = false;
  m_case.creatingPatient_ = false;
  m_case.HoldToday();
  m_reading = false;
  m_todayAside.clear();
  headingChanged.Notify();
}

void CaseSession::StartSpeedCaseUnlessPatientOpen() {
  if (!m_case.speedCase_ && !m_case.patientOpen_) m_case.speedCase_ = true;
}

void CaseSession::ReopenPatientCase() {
  ClearCase();
  ClearSymptomLists();
  m_case.patientOpen_ = true;
  m_case.speedCase_ = false;
  m_case.creatingPatient_ = false;
  m_reading = false;
  m_todayAside.clear();
  headingChanged.Notify();
}

void CaseSession::ClearSymptomLists() {
  if (m_caseHooks.clearSymptomLists) m_caseHooks.clearSymptomLists();
}

}  // namespace suite
