#pragma once
// The repertorisation lists kept for the current case. They live outside the view so that the method and
// filter dialogs can fill them while a view owns the results; the engine reads them and reshapes the working
// ones. The recorded case itself (RecordedCase: the symptoms in case order and the kind lists) is only read.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "suite/cases/RecordedCase.h"

namespace suite {

// Book codes the engine treats specially: the three-grade and the five-grade repertory.
inline constexpr int kBookMervale = 1;
inline constexpr int kBookGrisen = 3;

// Weight given to one working symptom by the weightage dialog.
struct SymptomWeight {
  int Index = 0;  // working position
  int Weight = 1;
};

// Tick given to one working symptom by the select-symptom or elimination dialog.
inline constexpr int kTickNone = 0;
inline constexpr int kTickPicked = 1;        // picked; first elimination column
inline constexpr int kTickOut = 5;           // left out (second elimination dialog value)
inline constexpr int kTickSecondColumn = 6;  // second elimination column

struct SymptomMark {
  int Index = 0;   // working position
  int Ticked = 0;  // 1 or 6 take part in the method; 0 and 5 leave the symptom out
  int Mark = 0;    // marker drawn beside the symptom: 1, 5 or 0
};

// What quick repertorisation keeps besides the case: one entry per symptom it recorded, at the same index.
struct QuickHistory {
  std::vector<std::string> queries;  // the cleaned query words
  std::vector<std::string> rubrics;  // the recorded rubric text
  void Remember(std::string query, std::string rubric) {
    queries.push_back(std::move(query));
    rubrics.push_back(std::move(rubric));
  }
};

struct RepWorkingLists {
  // Own copies dropped on the three clipboards; they outlive the views.
  std::array<std::vector<SymptomPtr>, 3> clipboards;

  // The symptoms being repertorised, by working position. A pick step leaves null gaps for a moment and then
  // compacts the list.
  std::vector<SymptomPtr> workingSymptoms;
  // Keyed by working position; a key may be absent.
  std::map<int, SymptomWeight> symptomWeights;
  std::map<int, SymptomMark> symptomMarks;
  std::map<int, SymptomTypeEntry> symptomTypes;  // chosen in the symptom types dialog (0..25, 26 none)

  // The ticks of the last confirmed pick of each select-symptom method (by PickMethod - 1) and the states of the
  // last confirmed elimination, by working position; they preset the method's next dialog.
  std::array<std::vector<int>, 5> pickLists;
  std::vector<int> eliminationPicks;

  std::vector<int> drugFilterSelections;  // the property numbers chosen in the drug filter, in number order
  std::uint32_t requiredRemedyBits = 0;   // bits a remedy must all have to pass the drug filter
  double drugMarkGradeMask = 0;           // bit g-1 set: entries of grade g count in drug-mark mode

  QuickHistory quickHistory;

  // What a table fills for itself (the weights, the marks and the drug filter's picks): a table starts without
  // them and its reset empties them. The clipboards and the dialogs' presets stay with the case.
  void ClearTableLists() {
    symptomWeights.clear();
    symptomMarks.clear();
    drugFilterSelections.clear();
  }
};

}  // namespace suite
