#pragma once
// The input of a repertorisation: the recorded symptoms of the current case as plain data. The application
// builds these from its case store; tests build them by hand.
#include <memory>
#include <string>
#include <vector>

#include "lumetra/repertory/RemedyEntry.h"

namespace lumetra {

// Book codes the engine treats specially: the three-grade and the five-grade repertory.
inline constexpr int kBookMervale = 1;
inline constexpr int kBookGrisen = 3;
// A symptom whose type has not been chosen yet.
inline constexpr int kNoSymptomType = 26;

// One recorded symptom as the repertorisation reads it.
struct RepSymptom {
  std::string text;  // "[Book ][Chapter]rubric", Windows-1252
  int book = 0;      // 1..17 repertory books, 18..21 other sources
  char kind = 'F';   // 'M' mind, 'G' general, 'F' rest
  int style = 0;     // display style of the rubric in its book
  int symptomType = kNoSymptomType;
  int miasm = -1;
  // Decoded with DecodeRemedyEntries, in the order recorded; a remedy may appear more than once. Grades are
  // taken as written: the scoring decides what a grade is worth.
  std::vector<RemedyEntry> remedies;
};

// Symptoms are shared, read-only, between the case, the kind lists, the clipboards and the working set.
using SymptomPtr = std::shared_ptr<const RepSymptom>;

}  // namespace lumetra
