#pragma once
// Recording a row of a comparison result: the row carries only its text, level and grades, so its rubric is
// found again in the repertory word index (the words of its path, joined by AND, in its own chapter) and the
// hit whose full text is the path is recorded into the case.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/cases/RecordedCase.h"
#include "suite/repertory/RepSrCls.h"

namespace suite {

inline constexpr std::string_view kNoRemediesListed = "This symptom does not have any remedies listed";
inline constexpr std::string_view kNoExactRubric = "This symptom could not be found in its repertory";

// The search words of a path: its runs of letters in lower case, without one-letter runs and stop words, the
// first 10, each cut to 24 characters.
std::vector<std::string> SplitPathWords(std::string_view path);

// The path as the search results' texts are compared with it: ": " and ";" become ":".
std::string WantedRubricText(std::string_view path);
// A hit's text for that comparison: its higher levels (";" becomes ":") and its own text without the grade
// digits 2 to 6 and without surrounding blanks; the blanks around the whole removed.
std::string CandidateRubricText(std::string_view higherLevels, std::string_view ownText);

// The repertory (index into the engine's repertory list) whose file numbers hold `fileNumber`; -1 for none.
int RepertoryOfFile(const std::vector<int>& rangeEnds, int fileNumber);

struct ComparedRubric {
  RubricRecord record;  // as the chapter holds it, with its book code
  std::string text;     // the full symptom text: book, chapter and path
  int fileNumber = 0;
};

// Searches the path's words in chapter `fileNumber` only and returns the hit whose text equals the path.
// Without one, `refusal` gets the message for the user; the engine keeps its own messages.
std::optional<ComparedRubric> FindComparedRubric(CRepSrCls& engine, std::string_view path, int fileNumber,
                                                 std::string& refusal);

// Records the rubric in the case; returns the refusals (empty when recorded). Saving is the caller's.
std::vector<std::string> RecordComparedRubric(RecordedCase& recordedCase, const ComparedRubric& rubric,
                                              const std::string& sourceCaption);

}  // namespace suite
