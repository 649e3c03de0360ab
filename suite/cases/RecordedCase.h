#pragma once
// The case of the current patient in memory: the symptoms recorded for the visit, the symptoms deleted from
// it, the visits of its case file and the state that ties the case to that file. The application object
// owns one; the case store (CaseStore.h) reads and writes it.
//
// Lists keyed by position hold the symptom at position 0..n-1. Records are shared: the recorded list owns
// them, the repertorisation list and the class lists refer to the same objects, and a record moved to the
// deleted list stays the same object, so every list that refers to it stays valid.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/cases/CaseDate.h"
#include "suite/cases/Notice.h"
#include "suite/cases/RecordedSymptom.h"

namespace suite {

class CaseSession;
struct CaseHooks;
struct CaseResult;

// Value of RecordedCase::handOverMark while the materia medica results view wants today's visit loaded.
constexpr int kHandOverLoadToday = 2;

class RecordedCase {
 public:
  // Recorded symptoms, by position. An empty slot (null) is a position without a symptom.
  std::vector<SymptomPtr> recorded;
  // The same records, as the working list of the repertorisation.
  std::vector<SymptomPtr> repSymptoms;
  std::vector<std::string> symptomTexts;
  std::vector<std::string> remedyCounts;  // n in decimal
  // Caption of the book view a symptom was recorded from; only symptoms recorded in this run have one.
  std::map<int, std::string> sourceCaptions;
  // Class lists 'M', 'G', 'F' by running number within the class; their sizes are the class counters.
  std::vector<SymptomPtr> mind;
  std::vector<SymptomPtr> general;
  std::vector<SymptomPtr> particular;
  std::vector<SymptomTypeEntry> symptomTypes;
  // Symptoms the user deleted from this visit. They are not written to the file, but while there are any a
  // save writes the visit even when no recorded symptom is left.
  std::vector<std::string> deletedTexts;
  std::vector<SymptomPtr> deleted;
  std::vector<std::string> deletedRemedyCounts;

  // Symptoms read from a visit of a case file (this patient's or another's) to be shown, carried forward or
  // forwarded into the case. The case takes the same records: a record never changes once it is shared, so
  // emptying this list or the case frees nothing the other still uses.
  std::vector<SymptomPtr> previousSymptoms;

  // The visits of the case file, in file order: "dd/mm/yyyy" and the offset of the visit's block.
  std::vector<std::string> visitDates;
  std::vector<std::uint32_t> visitOffsets;

  // The visit the case holds: today's (none named), or an earlier one handed to the case, known by its date and
  // its place among the visits of the file (an old file may hold two visits of one date). A save writes this
  // visit's block and no other. The case session alone decides which visit it is (CaseSession.h); the store's
  // loads and the case flows it runs follow it.
  CaseDate HeldVisit() const { return heldVisit_.value_or(today); }
  // None: the last visit of the held date, or a visit not in the file yet.
  std::optional<std::size_t> HeldPlace() const { return heldPlace_; }
  bool HoldsToday() const { return HeldVisit() == today; }
  // The date of the visit the case holds, "dd/mm/yyyy": what a heading, print or saved list of the case names.
  std::string VisitDateText() const { return HeldVisit().Text(); }
  // Asked by every recording before it checks and files a rubric (RecordRubric.h); the case session fills it. A
  // text is a refusal: the recording files nothing.
  std::function<std::optional<std::string>()> beforeRecord;

  // State of today's visit; it describes the file named by CasePath() only.
  bool todayVisitExists = false;
  int visitIndex = 0;  // the visit LoadVisit loads
  std::uint32_t todayBlockOffset = 0;
  // The symptoms of the held visit's block as this case last read or wrote it: a symptom of the block that is
  // not among them was recorded by another window or program, and a save keeps it (CaseStore.h).
  std::vector<std::string> heldTexts;
  // Today's symptoms as this case last held them, while it holds an earlier visit (the case session sets them): a
  // save that meets the file damaged writes back into today's visit those its damaged part lost.
  std::vector<SymptomPtr> todayAside;
  bool todayChanged = false;  // the case has changes not yet saved
  bool visitLoaded = false;
  bool loadTodayDirect = false;  // the visit list loads today's visit without asking

  CaseDate today;
  int symptomCount = 0;  // also the position the next recorded symptom takes

  // The case's premises: written by the case session (CaseSession.h) and the case flows it runs alone.
  bool PatientOpen() const { return patientOpen_; }
  // Recorded with no patient selected; a speed case has no file.
  bool SpeedCase() const { return speedCase_; }
  // The New Patient dialog is creating a patient for this case.
  bool CreatingPatient() const { return creatingPatient_; }

  bool promptCancelled = false;
  bool keepPatient = false;      // ClearCase leaves the patient selected
  int handOverMark = -1;

  // Told each time ClearCase (CaseStore.h) has emptied the case: subsystems that keep working data for the
  // case (selected rows, clipboards, method lists, chosen remedies) subscribe and empty theirs.
  Notice cleared;

  // The case file. Naming another file forgets today's-visit state and the visit list, which describe the
  // old file: a save must never cut the new file at an offset found in another one.
  const std::filesystem::path& CasePath() const { return casePath_; }
  void SetCasePath(const std::filesystem::path& path);
  // Whether the case has a file at all (a speed case has none).
  bool HasCaseFile() const { return casePath_.native().size() >= 4; }

  // Adds a symptom at `position` of the position lists and at the end of its class list, as a visit load
  // and the recording commands do. Returns the shared record.
  SymptomPtr StoreSymptom(int position, RecordedSymptom symptom);

  std::size_t RecordedCount() const;  // positions that hold a symptom
  bool HasDeleted() const { return !deleted.empty(); }

  // The partial clearers; ClearCase (CaseStore.h) runs them together.
  void FreeRecordedSymptoms();  // recorded and deleted records; symptom count 0
  void ClearVisitMaps();        // symptom texts, source captions, deleted texts, both remedy-count lists
  void ClearSymptomTypes();
  void ClearClassMaps();  // the three class lists and their counters
  void ClearPreviousSymptoms() { previousSymptoms.clear(); }

 private:
  friend class CaseSession;
  friend CaseResult LoadVisit(RecordedCase& rc);
  friend void ClearCase(RecordedCase& rc);
  friend int PromptSaveSpeedCase(RecordedCase& rc, const CaseHooks& hooks);
  friend bool QueryCloseCase(RecordedCase& rc, const CaseHooks& hooks, bool canAsk);
  friend void RecordVisitSymptoms(RecordedCase& rc, const std::string& visitDate, bool readFromFile,
                                  std::optional<std::size_t> place);

  void HoldVisit(const CaseDate& date, std::optional<std::size_t> place) {
    heldVisit_ = date;
    heldPlace_ = place;
  }
  void HoldToday() {
    heldVisit_.reset();
    heldPlace_.reset();
  }

  std::filesystem::path casePath_;
  std::optional<CaseDate> heldVisit_;
  std::optional<std::size_t> heldPlace_;
  bool patientOpen_ = false;
  bool speedCase_ = true;
  bool creatingPatient_ = false;
};

}  // namespace suite
