/*
 * Builds, sorts and searches the remedy lines of one symptom. CollectRemedies merges the symptom's
 * entries into lines, SortRemedies orders them, and RemedyLineText and ParseRemedyLineText convert
 * between a line and its shown text.
 */
#include "suite/cases/SymptomRemedies.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace suite {

CollectedRemedies CollectRemedies(const RecordedSymptom& symptom, const AbbreviationLookup& abbreviation,
                                  bool clampErrorGrade) {
  constexpr int kHighestGrade = 5;
  CollectedRemedies result;
  for (const RemedyEntry& entry : symptom.Remedies()) {
    int grade = entry.grade;
    // The error is reported whether or not the grade is clamped. With clamping, the entries
    // (remedy 7, grade 2), (9, 6), (7, 4) give remedy 7 with grade 4 and two occurrences, and
    // remedy 9 with grade 3.
    if (grade > kHighestGrade) {
      result.levelError = true;
      if (clampErrorGrade) grade = kErrorLevelGrade;
    }
    // Keyed by the remedy number: a remedy listed twice shows once, with its later grade.
    auto same = std::find_if(result.lines.begin(), result.lines.end(),
                             [&](const RemedyLine& l) { return l.number == entry.remedy; });
    if (same != result.lines.end()) {
      same->grade = grade;
      ++same->occurrences;
    } else {
      // An empty lookup function is allowed and leaves the abbreviation blank.
      result.lines.push_back(
          RemedyLine{abbreviation ? abbreviation(entry.remedy) : std::string(), entry.remedy, grade, 1});
    }
  }
  return result;
}

void SortRemedies(std::vector<RemedyLine>& lines, bool byGrade) {
  std::stable_sort(lines.begin(), lines.end(), [byGrade](const RemedyLine& a, const RemedyLine& b) {
    if (byGrade) {
      // Grade outweighs frequency: grade 3 met once comes before grade 2 met four times.
      if (a.grade != b.grade) return a.grade > b.grade;
      if (a.occurrences != b.occurrences) return a.occurrences > b.occurrences;
    }
    return platform::CompareNoCase(a.abbreviation, b.abbreviation) < 0;
  });
}

std::string RemedyLineText(const RemedyLine& line) { return std::to_string(line.grade) + ": " + line.abbreviation; }

ShownRemedy ParseRemedyLineText(std::string_view text) {
  ShownRemedy shown;
  // The first separator ends the grade, so an abbreviation that itself contains ": " comes back
  // whole. Without a separator the whole text is the abbreviation and the grade stays 0.
  const std::size_t colon = text.find(": ");
  if (colon == std::string_view::npos) {
    shown.abbreviation = std::string(text);
    return shown;
  }
  shown.grade = platform::ParseInteger<int>(text.substr(0, colon)).value_or(0);
  shown.abbreviation = std::string(text.substr(colon + 2));
  return shown;
}

// The index depends on the current order of `lines`, so it has to be looked up again after
// sorting.
int FindRemedyLine(const std::vector<RemedyLine>& lines, std::string_view typed) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (platform::StartsWithNoCase(lines[i].abbreviation, typed)) return int(i);
  return -1;
}

}  // namespace suite
