#pragma once
// Finding a cross-referenced symptom in the repertory books (the Find Symptom of the Cross References
// dialog). A cross-reference line may begin with markers in angle brackets: "<MIND> Anxiety, about health"
// names the chapter of the current book, "<COMPLETE> <MIND> ..." a book and its chapter. The words behind the
// markers are searched together (AND) in the chapter's repertory; the rubric shown is the first, by level, that
// fits the words. A symptom not found is tried once more in the complete repertory.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/RepSrCls.h"

namespace suite {

inline constexpr std::size_t kMaxSymptomWords = 10;  // markers included
inline constexpr std::size_t kMaxSymptomWordChars = 24;

struct SymptomWords {
  std::vector<std::string> markers;  // the bracketed names, in order
  std::vector<std::string> words;    // the words behind the markers
  std::string ChapterWord() const;   // the second of two markers, else the first marker or word
};

// Markers: when the text has ">" after its start, each piece up to the last ">" with blanks, its leading "<"
// and trailing ">" removed. Words: runs of letters behind the last ">" of two letters or more that are no stop
// words. At most ten in all; words cut to 24 letters.
SymptomWords SplitSymptomWords(std::string_view text);

// The repertory positions [first, last) searched for a chapter of `folder`: the position of the book in the
// word index's repertory list; every repertory for RARE and for a book the list does not hold.
struct RepertoryRange {
  int first = 0;
  int last = 0;
  bool operator==(const RepertoryRange&) const = default;
};
RepertoryRange RepertoryRangeOf(std::string_view folder, const std::vector<std::string>& repertoryNames);

// Whether a found rubric (text beginning with its level, `level`) is the one to show for the search words.
bool QualifiesAsTarget(std::string_view rubricText, int level, const std::vector<std::string>& words);

// The chapter to search: `chapterPath` ("<book folder>\<chapter file>") and the outcome.
struct ChapterChoice {
  bool ok = false;
  std::string chapterPath;
  std::vector<std::string> messages;  // what to tell the user, in order
};
// A chapter marker in capitals is looked up in the book's header file "repdata\<book>.hdr" (lines "chapter
// name TAB chapter file"); with two markers the first names the book folder. Without such a marker the
// chapter stays `currentChapter`, the chapter path at hand when the look-up began.
ChapterChoice FindChapter(const std::filesystem::path& dataRoot, const SymptomWords& symptom,
                          std::string_view currentChapter);

struct FindSymptomResult {
  bool found = false;
  std::string chapterPath;  // "<book folder>\<chapter file>"
  int rubric = 0;           // 1-based rubric number in the chapter
  std::vector<std::string> messages;
};

inline constexpr const char* kCrossRefNotFound = "Cross Reference Symptom not found";

// Where Find Symptom looks first: in the current chapter (or the one the line names), then once more in the
// complete repertory; or in the complete repertory alone.
enum class FindFirstIn { CurrentChapter, CompleteRepertory };

// The whole Find Symptom for one cross-reference or word-tool line, with its retry; `notFound` is the message
// when the complete repertory finds nothing either. `engine` is a search engine of the data root; its results
// and chapter flags are changed.
FindSymptomResult FindSymptom(const std::filesystem::path& dataRoot, CRepSrCls& engine, std::string_view line,
                              std::string_view currentChapter, std::string_view notFound = kCrossRefNotFound,
                              FindFirstIn firstIn = FindFirstIn::CurrentChapter);

}  // namespace suite
