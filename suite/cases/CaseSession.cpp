#include "suite/cases/CaseSession.h"

#include <algorithm>
#include <filesystem>

#include "suite/cases/KeptVisit.h"
#include "suite/cases/PreviousVisits.h"
#include "platform/base/Profile.h"
#include "platform/base/Text.h"

namespace suite {

CaseSession::CaseSession() {
  m_case.today = CaseDate::Today();
  m_caseHooks.forgetPatient = [this] { ForgetPatient(); };
  m_caseHooks.beginNewPatient = [this] { BeginNewPatient(); };
  m_caseHooks.keepUnsaved = [this] { return KeepUnsavedVisit(); };
  // A Record over a visit shown for reading goes into today's visit, or nowhere.
  m_case.beforeRecord = [this] { return StepBackToToday(); };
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

void CaseSession::SaveKeepingChanges() {
  if (!SaveCase() && HasPatientInHand()) m_case.todayChanged = true;
}

void CaseSession::SaveOrKeep() {
  if (!m_case.todayChanged || SaveCase() || !HasPatientInHand() || !m_case.HasCaseFile()) return;
  if (KeepUnsavedVisit()) m_case.todayChanged = false;
}

namespace {

std::string KeptRegno(const RecordedCase& rc) { return rc.CasePath().stem().string(); }

}  // namespace

bool CaseSession::KeepUnsavedVisit() {
  if (!m_case.HasCaseFile()) return false;
  KeptVisit kept;
  kept.caseFile = m_case.CasePath();
  kept.date = m_case.HeldVisit();
  kept.place = m_case.HeldPlace();
  kept.blockInFile = m_case.HoldsToday() ? m_case.todayVisitExists : m_case.HeldPlace().has_value();
  kept.asRead = m_case.heldTexts;
  for (const SymptomPtr& s : m_case.recorded)
    if (s) kept.symptoms.push_back(*s);
  return KeepVisit(platform::ConfigDir(), KeptRegno(m_case), kept);
}

void CaseSession::OfferKeptVisit() {
  const std::filesystem::path folder = platform::ConfigDir();
  const std::string regno = KeptRegno(m_case);
  const std::optional<KeptVisit> kept = ReadKeptVisit(folder, regno);
  if (!kept || kept->caseFile != m_case.CasePath() || !m_caseHooks.prompt) return;
  const std::string question = "Symptoms recorded for this patient's visit of " + kept->date.Text() +
                               " could not be saved when the program last ended, and were kept. Do you want to save "
                               "them into his case now? No discards them.";
  if (m_caseHooks.prompt({question, {}, platform::PromptButtons::YesNo, platform::PromptIcon::Question, 0}) !=
      platform::PromptAnswer::Yes) {
    RemoveKeptVisit(folder, regno);
    return;
  }
  // Saved as the window's own save of that visit would have been: what another window changed meanwhile is kept.
  RecordedCase visit;
  visit.today = m_case.today;
  visit.SetCasePath(m_case.CasePath());
  visit.patientOpen_ = true;
  visit.speedCase_ = false;
  if (kept->date == m_case.today)
    visit.todayVisitExists = kept->blockInFile;
  else
    visit.HoldVisit(kept->date, kept->blockInFile ? kept->place : std::nullopt);
  visit.heldTexts = kept->asRead;
  for (const RecordedSymptom& s : kept->symptoms) visit.StoreSymptom(int(visit.recorded.size()), s);
  // What the window read of the visit and no longer held was deleted there: the block marks it so.
  for (const std::string& text : kept->asRead)
    if (!RecordedInCase(visit, text)) visit.deletedTexts.push_back(text);
  // A visit whose every symptom was deleted is written empty.
  if (visit.recorded.empty()) visit.deleted.push_back(std::make_shared<RecordedSymptom>());
  visit.todayChanged = true;
  if (ShowResult(m_caseHooks, suite::SaveCase(visit, m_caseHooks.holdPatient))) RemoveKeptVisit(folder, regno);
}

CaseResult CaseSession::SaveHeldChanges() { return m_case.todayChanged ? SaveHeld() : CaseResult{true, {}, {}}; }

std::size_t CaseSession::RecordingCount() const {
  if (!HoldsReading()) return m_case.RecordedCount();
  const std::vector<SymptomPtr>& today = m_case.todayAside;
  return std::size_t(std::count_if(today.begin(), today.end(), [](const SymptomPtr& s) { return s != nullptr; }));
}

bool CaseSession::HandOverVisit(const std::string& date, std::optional<std::size_t> place, VisitUse use) {
  if (m_case.todayChanged && !SaveCase()) return false;
  const bool reading = use == VisitUse::Reading;
  // Today's symptoms as this session last held them stay aside from one earlier visit to the next: what was
  // recorded today when the patient is gone, and what a damaged file lost of today's visit.
  if (m_case.HoldsToday()) m_case.todayAside = m_case.recorded;
  m_visitAsRead.clear();
  if (place)
    for (const SymptomPtr& s : m_case.previousSymptoms)
      if (s) m_visitAsRead.push_back(s->text);
  RecordVisitSymptoms(m_case, date, place.has_value(), place);
  m_reading = reading;
  m_case.todayChanged = !place;
  if (!place) SaveKeepingChanges();  // the forwarded symptoms are today's, saved now or by the next save
  headingChanged.Notify();
  return true;
}

std::optional<std::string> CaseSession::StepBackToToday() {
  if (!HoldsReading()) return std::nullopt;
  const CaseResult stepped = SaveHeldChanges();
  // The step back cannot be made: the case stays the reading, and the caller is refused with the save's reason.
  // A patient found gone leaves today's symptoms as a speed case, which takes what is added.
  if (!stepped.ok && HoldsReading()) {
    if (stepped.damage && m_caseHooks.prompt) m_caseHooks.prompt(*stepped.damage);
    return stepped.message ? stepped.message->text : std::string("The recorded symptoms could not be saved.");
  }
  ShowResult(m_caseHooks, stepped);
  if (HoldsReading()) HoldCurrentVisit(stepped.damage.has_value());
  return std::nullopt;
}

bool CaseSession::GiveWayToToday() {
  const std::optional<std::string> refusal = StepBackToToday();
  if (refusal && m_caseHooks.prompt)
    m_caseHooks.prompt({*refusal, {}, platform::PromptButtons::Ok, platform::PromptIcon::Error, 0});
  return !refusal;
}

bool CaseSession::ReturnToCurrentVisit() {
  // What was deleted in the visit's table is kept, as the program's end keeps it.
  const CaseResult saved = SaveHeldChanges();
  if (!ShowResult(m_caseHooks, saved)) return false;
  HoldCurrentVisit(saved.damage.has_value());
  return true;
}

void CaseSession::HoldCurrentVisit(bool writeTodayBack) {
  m_reading = false;
  std::vector<SymptomPtr> today = std::move(m_case.todayAside);
  m_case.todayAside.clear();
  m_visitAsRead.clear();
  const bool keepPatient = m_case.keepPatient;
  m_case.keepPatient = true;
  ClearCase();
  m_case.keepPatient = keepPatient;
  m_case.todayChanged = false;
  m_case.loadTodayDirect = true;
  // A file gone meanwhile (its patient deleted in another program) is not made again: today's symptoms as this
  // session had them stay in the case, for whatever comes of the patient.
  std::error_code ec;
  if (m_case.HasCaseFile() && std::filesystem::exists(m_case.CasePath(), ec)) {
    const CaseResult loaded = LoadVisitList(m_case);
    ShowResult(m_caseHooks, loaded);
    // A file damaged since it was read (found by the step back's save or by this load) may have lost today's
    // visit, whole or in part.
    if (writeTodayBack || loaded.damage) WriteTodayBack(today);
  } else {
    HoldTodaysSymptoms(std::move(today));
  }
  headingChanged.Notify();
}

void CaseSession::WriteTodayBack(const std::vector<SymptomPtr>& today) {
  int added = 0;
  for (const SymptomPtr& s : today) {
    if (!s || AlreadyInCase(m_case, s->text)) continue;
    m_case.StoreSymptom(int(m_case.recorded.size()), *s);
    ++added;
  }
  if (added == 0) return;
  m_case.symptomCount = int(m_case.RecordedCount());
  m_case.todayChanged = true;
  SaveKeepingChanges();
}

std::vector<SymptomPtr> CaseSession::RecordedToday() const {
  auto has = [](const std::vector<SymptomPtr>& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(),
                       [&](const SymptomPtr& s) { return s && platform::EqualsNoCase(s->text, text); });
  };
  auto read = [this](const std::string& text) {
    return std::any_of(m_visitAsRead.begin(), m_visitAsRead.end(),
                       [&](const std::string& t) { return platform::EqualsNoCase(t, text); });
  };
  std::vector<SymptomPtr> today;
  for (const SymptomPtr& s : m_case.todayAside)
    if (s) today.push_back(s);
  for (const SymptomPtr& s : m_case.recorded)
    if (s && !read(s->text) && !has(today, s->text)) today.push_back(s);
  return today;
}

void CaseSession::ForgetPatient() {
  PatientInfo& patient = Patient();
  const std::string physician = patient.physicianId;
  patient = PatientInfo{};
  patient.physicianId = physician;
  patient.firstName = "Speed Case";
  // Nothing of an earlier visit goes into the speed case, whether it was read or recorded into: it is what was
  // recorded today. The tables that show the visit close, since their rows are no symptoms of the case any more.
  const bool dropsEarlierVisit = !m_case.HoldsToday();
  if (dropsEarlierVisit) HoldTodaysSymptoms(RecordedToday());
  m_case.SetCasePath({});
  m_case.patientOpen_ = false;
  m_case.speedCase_ = true;
  m_case.creatingPatient_ = false;
  m_case.HoldToday();
  m_reading = false;
  m_case.todayAside.clear();
  m_visitAsRead.clear();
  m_case.todayChanged = m_case.RecordedCount() > 0;
  if (dropsEarlierVisit && m_caseHooks.postCloseRepertorisationViews) m_caseHooks.postCloseRepertorisationViews();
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
  m_case.todayAside.clear();
  m_visitAsRead.clear();
  headingChanged.Notify();
  OfferKeptVisit();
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
  m_case.todayAside.clear();
  m_visitAsRead.clear();
  headingChanged.Notify();
}

void CaseSession::ClearSymptomLists() {
  if (m_caseHooks.clearSymptomLists) m_caseHooks.clearSymptomLists();
}

}  // namespace suite
