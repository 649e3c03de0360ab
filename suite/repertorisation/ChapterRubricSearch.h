#pragma once
// Open Chapter of a recorded symptom: the rubric words of its text are looked up in the word index of the
// chapter it was recorded from, and the best-fitting hit becomes the rubric a book view is asked to show.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/RepSrCls.h"

namespace suite {

// "[MERVALE ] [Mind] ANXIETY evening": the book folder (without the blank), the chapter and the rubric words
// after the last "]".
struct SymptomSource {
  std::string folder;
  std::string chapter;
  std::string rubric;
};
SymptomSource ParseSymptomSource(std::string_view text);

// The query words of a rubric: lower-cased runs of at least two letters, stop words left out, at most 10.
std::vector<std::string> RubricQueryWords(std::string_view rubric);

// One hit of the look-up: its rubric number in the chapter (from 1) and its text, which starts with its level.
struct RubricHit {
  int rubric = 0;
  std::string text;
};
int RubricLevel(std::string_view text);

// The hit to show: hits are taken by level, lowest first. With one word only a level-2 rubric whose text, cut
// at its first "(", has the word right after the two level characters is acceptable; with more words any
// rubric none of whose words stands from its first "(" on. Without an acceptable hit the first hit is taken.
// nullopt when there are no hits.
std::optional<std::size_t> ChooseRubric(const std::vector<RubricHit>& hits, const std::vector<std::string>& words);

struct ChapterRubric {
  int fileNumber = 0;
  int rubric = 0;
};

// The chapter a symptom was recorded from, as its text names it: the chapter of the symptom's book folder with
// the symptom's chapter name, or when that book is not installed the same chapter of `defaultFolder`, as
// "<book folder>\<chapter file without extension>" ("HAVERELL\hvmind"); empty when the chapter is unknown.
std::string SymptomChapterPath(const CRepSrCls& engine, std::string_view symptomText, std::string_view defaultFolder);

// Looks the symptom up in its own chapter: the chapter of the symptom's book folder with the symptom's chapter
// name, or when that book is not installed the same chapter of `defaultFolder`. nullopt when the symptom has
// no rubric words, the chapter is unknown or no rubric holds every word. The engine's chapter selection and
// results are replaced.
std::optional<ChapterRubric> FindSymptomRubric(CRepSrCls& engine, std::string_view symptomText,
                                               std::string_view defaultFolder);

}  // namespace suite
