#pragma once
// The case the program works on: the recorded case, the patient it belongs to, the active physician and
// today's date, with the case flows that ask the user. Views and dialogs receive the session they work on;
// a program that shows a case of its own makes a session of its own.
//
// Subsystems that keep working data for the case subscribe to Case().cleared (RecordedCase.h).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/cases/CaseStore.h"
#include "suite/cases/PatientInfo.h"
#include "suite/cases/RecordedCase.h"

namespace suite {

class CaseSession {
 public:
  // The case is today's until SetVisitDateToday reads the date again.
  CaseSession();
  // The case hooks refer to the session.
  CaseSession(const CaseSession&) = delete;
  CaseSession& operator=(const CaseSession&) = delete;

  RecordedCase& Case() { return m_case; }
  // Told when the case's patient or the visit it holds changes: views that name them in a heading show them anew.
  Notice headingChanged;
  const RecordedCase& Case() const { return m_case; }
  PatientInfo& Patient() { return *m_pPatient; }
  // What the case flows need of the program's windows.
  CaseHooks& Hooks() { return m_caseHooks; }

  // Today's date into m_szToday, m_nDay, m_nMonth, m_nYear and the case's own dates.
  void SetVisitDateToday(const CaseDate& today);
  void AllocPatientInfo() { m_pPatient = std::make_unique<PatientInfo>(); }

  // The case flows (CaseStore.h) on this session's case.
  [[nodiscard]] bool PromptSaveSpeedCase() { return suite::PromptSaveSpeedCase(m_case, m_caseHooks) != 0; }
  // The program's end (CaseStore.h): true when it may end. `canAsk` is false where nobody can be asked (an end
  // signal, a log-out): a case that could not be saved is then kept beside the settings.
  [[nodiscard]] bool QueryCloseCase(bool canAsk) { return suite::QueryCloseCase(m_case, m_caseHooks, canAsk); }
  // The program's last save, where nobody is asked: what could not be written is kept beside the settings.
  void SaveOrKeep();
  // Keeps what the case holds of its visit beside the settings (KeptVisit.h); false when it could not be written.
  [[nodiscard]] bool KeepUnsavedVisit();
  // Saves the visit the case holds while its patient is held (CaseHooks::holdPatient); a failure is shown
  // through the prompt hook. The save alone decides whether anything is written: nothing for a speed case or a
  // case of no patient's file. When the patient was deleted meanwhile, he is current no more: the symptoms stay
  // as a speed case. False when nothing could be written (told): the caller decides what that means for its step.
  [[nodiscard]] bool SaveCase();
  // Saves a change that stays in the case whether or not it is written now (a Record, a type chosen): a failure
  // is told, and the case keeps the change for the next save.
  void SaveKeepingChanges();
  // Which visit the case holds is decided here alone; dialogs, tables and book commands ask.
  //
  // What an earlier visit is handed to the case for: a table to repertorise it (a reading: the next Record, or
  // closing the table, brings today's visit back), or to record more into it (it stays until the user chooses
  // another visit or today's).
  enum class VisitUse { Reading, Recording };
  // Hands the symptoms read of a visit (RecordedCase::previousSymptoms) to the case, which then holds that visit:
  // the visit at `place` of the file's visit list, or, without a place, symptoms forwarded into today's visit,
  // which are saved at once. What changed in the visit held before is saved first; when that save fails (told),
  // nothing is handed over and the result is false.
  [[nodiscard]] bool HandOverVisit(const std::string& date, std::optional<std::size_t> place, VisitUse use);
  // The case holds an earlier visit handed over for reading.
  bool HoldsReading() const { return m_reading && !m_case.HoldsToday(); }
  // The visit a Record goes into, which the book views and word tools name: today's while the case holds a
  // reading, else the visit held; and how many symptoms it holds.
  CaseDate RecordingVisit() const { return HoldsReading() ? m_case.today : m_case.HeldVisit(); }
  std::size_t RecordingCount() const;
  // The visit the case holds is done with: what changed in it is saved, and the patient's current case, today's
  // visit as his file holds it, is loaded again. A save that fails (told) leaves the case as it is, and the
  // result is false; when it found the patient deleted, the case is his today's symptoms as a speed case. A save
  // that met the case file damaged tells so, and today's symptoms this session held go back into today's visit.
  [[nodiscard]] bool ReturnToCurrentVisit();
  // Every road that adds to the case asks this first: a visit held for reading gives way to today's visit. The
  // refusal's text when that step cannot be made; the case then stays the reading.
  [[nodiscard]] std::optional<std::string> StepBackToToday();
  // The same for a command's road: a refusal is told here, and the result is false.
  [[nodiscard]] bool GiveWayToToday();
  // There is no current patient any more; what was recorded today stays, as a speed case of no file (a visit
  // held gives way to what was recorded today: today's symptoms as this session last had them, and those recorded
  // into the earlier visit since it was handed over).
  void ForgetPatient();
  // `patient` is current (the active physician stays the session's), his case file `caseFile`: the case is his,
  // open, no speed case, no patient being created, today's visit. His visits are not read here.
  // A visit of his that the program's end kept unsaved (KeptVisit.h) is offered: Yes saves it into his file (merged
  // as any save of that visit), No discards it; one whose save fails stays kept for the next time.
  void OpenPatient(const PatientInfo& patient, const std::filesystem::path& caseFile);
  // With no patient open, what is recorded from now on is a speed case.
  void StartSpeedCaseUnlessPatientOpen();
  // The New Patient dialog is about to create the patient this case is to belong to; until its OK makes him
  // current (MakePatientCurrent, CurrentPatient.h) the case belongs to no patient.
  void BeginNewPatient();
  // The New Patient dialog's patient is current, or it created none: the case is being created no more.
  void EndNewPatient() { m_case.creatingPatient_ = false; }
  // A patient is open, or being created by the New Patient dialog.
  bool HasPatientInHand() const { return m_case.patientOpen_ || m_case.creatingPatient_; }
  // The current patient's case starts again from his file: emptied, with him open (his visits are loaded next).
  void ReopenPatientCase();
  void ClearCase() { suite::ClearCase(m_case); }
  // Before another patient's case is opened: offers to save a speed case, and saves today's changes. False
  // when the user cancelled or the save failed (the patient deleted meanwhile too), and the case stays.
  [[nodiscard]] bool SettleBeforeAnotherPatient();
  void ClearSymptomLists();

  std::unique_ptr<PatientInfo> m_pPatient = std::make_unique<PatientInfo>();
  std::string m_strPhysician = "Dr. Torvenhal";
  // The identity of the physician's row as the window logged in as him, and the number it was taken for: a
  // number deleted and given again names someone else.
  std::string m_stampedPhysicianId;
  std::optional<std::int64_t> m_physicianStamp;
  int m_nRepCount = 0;        // recorded symptoms taken by the last repertorisation
  std::string m_szToday;      // "dd/mm/yyyy"
  int m_nDay = 0, m_nMonth = 0, m_nYear = 0;

 private:
  CaseResult SaveHeld();
  // What changed in the held visit, saved: the result of a save, or success when nothing changed.
  CaseResult SaveHeldChanges();
  // The held visit is saved and done with: today's visit as the file holds it is the case again. After a save
  // that met the file damaged, today's symptoms set aside are written back into today's visit.
  void HoldCurrentVisit(bool writeTodayBack);
  void WriteTodayBack(const std::vector<SymptomPtr>& today);
  // Today's symptoms set aside, and those recorded into the earlier visit held since it was read.
  std::vector<SymptomPtr> RecordedToday() const;
  // The case holds today's visit with these symptoms, none of them in a file.
  void HoldTodaysSymptoms(std::vector<SymptomPtr> symptoms);
  void OfferKeptVisit();

  RecordedCase m_case;
  CaseHooks m_caseHooks;
  bool m_reading = false;  // the held visit was handed over for reading
  // The texts of the earlier visit the case holds, as they were handed over.
  std::vector<std::string> m_visitAsRead;
};

}  // namespace suite
