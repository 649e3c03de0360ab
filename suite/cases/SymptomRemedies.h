#pragma once
// The remedy list of a recorded symptom as the symptom-list dialogs show it: one line per remedy (a remedy
// listed twice shows once, with the later grade), sorted by grade or by name, with its abbreviation looked
// up in the remedy table.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/cases/RecordedSymptom.h"

namespace suite {

struct RemedyLine {
  std::string abbreviation;
  int number = 0;
  int grade = 0;
  int occurrences = 1;
};

// The grade a grade character above '5' counts as in the Recorded Symptoms List.
inline constexpr int kErrorLevelGrade = 3;

// Looks up a remedy's abbreviation by number; an empty text when there is none.
using AbbreviationLookup = std::function<std::string(int number)>;

struct CollectedRemedies {
  std::vector<RemedyLine> lines;  // in the order first met
  bool levelError = false;        // a grade character above '5' was met
};
// With `clampErrorGrade` such a grade counts as kErrorLevelGrade, else it keeps its own value.
CollectedRemedies CollectRemedies(const RecordedSymptom& symptom, const AbbreviationLookup& abbreviation,
                                  bool clampErrorGrade);

// By grade: higher grade first, then more occurrences, then abbreviation (without regard to case). By name:
// abbreviation only.
void SortRemedies(std::vector<RemedyLine>& lines, bool byGrade);
// "3: Acon"
std::string RemedyLineText(const RemedyLine& line);
// The grade and abbreviation a line of RemedyLineText holds.
struct ShownRemedy {
  int grade = 0;
  std::string abbreviation;
};
ShownRemedy ParseRemedyLineText(std::string_view text);
// The first line whose abbreviation begins with `typed` (without regard to case); -1 when none or no lines.
int FindRemedyLine(const std::vector<RemedyLine>& lines, std::string_view typed);

}  // namespace suite
