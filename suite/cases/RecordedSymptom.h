#pragma once
// A symptom recorded in the case: the rubric it was taken from, the kind of chapter it came from and what the
// user chose for it. The case, its kind lists, the clipboards and the repertorisation's working set all hold
// the same records through SymptomPtr; a record never changes once it is shared.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "suite/repertory/RemedyEntry.h"

namespace suite {

// Symptom type and miasm of a recorded symptom for which none has been chosen.
inline constexpr int kNoSymptomType = 26;
inline constexpr int kNoMiasm = -1;
inline constexpr int kMaxMiasm = 10;

// Kind letters: the kind of chapter the rubric came from.
inline constexpr char kClassMind = 'M';
inline constexpr char kClassGeneral = 'G';
inline constexpr char kClassParticular = 'F';

class RecordedSymptom {
 public:
  std::string text;  // "[Book ][Chapter]rubric", Windows-1252
  int book = 0;      // book code: 1..17 repertory books, 18..21 other sources
  char kind = kClassParticular;
  int level = 2;         // 2 for a main rubric, 3 to 12 for sub-rubrics
  int style = 0;         // display style of the rubric in its book
  int symptomIndex = 0;  // the recording index
  int symptomType = kNoSymptomType;
  int miasm = kNoMiasm;

  // The remedy list as recorded, 3 bytes an entry. The bytes are kept as they were read, so that a visit
  // loaded and saved again keeps its file's bytes even where two byte pairs decode to the same remedy.
  const std::string& RemedyBytes() const { return remedyBytes_; }
  // The same list decoded, in the order recorded; a remedy may appear more than once. Grades are taken as
  // written: the scoring decides what a grade is worth.
  const std::vector<RemedyEntry>& Remedies() const { return remedies_; }
  std::size_t RemedyCount() const { return remedies_.size(); }

  void SetRemedyBytes(std::string bytes);
  // Throws std::out_of_range for an entry the 3-byte code cannot hold.
  void SetRemedies(std::vector<RemedyEntry> entries);

 private:
  std::string remedyBytes_;
  std::vector<RemedyEntry> remedies_;
};

using SymptomPtr = std::shared_ptr<const RecordedSymptom>;

}  // namespace suite

namespace suite {

// The symptom type chosen for one position of a symptom list.
struct SymptomTypeEntry {
  int position = 0;
  int type = kNoSymptomType;
};

}  // namespace suite
