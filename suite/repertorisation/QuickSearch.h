#pragma once
// The search behind a quick repertorisation query: the cleaned words are looked up with their forms, every
// word must occur in the rubric (the word engine's AND), the rubric with the most remedies is recorded into
// the case and up to ten others are offered as alternates. Also the query aids: completing the last typed
// word from the word index, adding a chosen word, chapter words and the repertory choice.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/cases/RecordRubric.h"
#include "suite/cases/RecordedCase.h"
#include "suite/repertorisation/RepWorkingLists.h"
#include "suite/repertory/RepSrCls.h"
#include "suite/repertory/WordList.h"
#include "platform/base/BinaryIO.h"

namespace suite {

inline constexpr const char* kNoQueryWordsText = "Select the words for QuickRep";
inline constexpr const char* kNoIndexedWordsText = "Select Proper Symptoms for QuickRep";
inline constexpr const char* kAlreadyRecordedText = "Symptom Already recorded";
inline constexpr const char* kNoRemediesText = "This symptom does not have any remedies listed";
inline constexpr const char* kOtherRepertoryText = "References Available in Other Repertory BUT Not In Haverell";
inline constexpr const char* kNowhereText = "The words of the query are not found in any repertory";
inline constexpr int kMaxQuickWords = 10;
inline constexpr int kMaxAlternates = 10;

// ---- The query

// The blanks of the query after its trailing white space, with one blank appended ('#' counts as a blank):
// 1 for a query of one token.
int QueryTokenCount(std::string_view text);

// A word of the query that the index holds, with those of its forms the index holds too.
struct QuickQueryWord {
  std::string word;
  std::vector<std::string> forms;  // the word itself first
};

// The indexed words of cleaned query words (blank-separated, '.' ignored), at most ten, in query order. Forms
// are added only when the query has two words or more. `indexed` says whether the index holds a word.
std::vector<QuickQueryWord> FindQueryWords(std::string_view words,
                                           const std::function<bool(const std::string&)>& indexed);

// Whether the engine's index holds `word`.
bool IndexHasWord(const CRepSrCls& engine, const std::string& word);

// Matches the chapter descriptions of the chapters [first, end) in " words " (lower-cased): a chapter whose
// description occurs as whole words is enabled, the others disabled. With a match, the words of the matched
// descriptions are removed; without, every chapter of the range is enabled. Returns the lower-cased words.
struct ChapterWordsResult {
  std::string words;
  bool matched = false;
};
ChapterWordsResult ApplyChapterWords(std::string_view words, std::map<int, ChapterEntry>& chapters, int first, int end);

// What a Record command makes of the typed query before it searches.
struct QuickQueryPlan {
  std::string error;       // kNoQueryWordsText or kNoIndexedWordsText; empty when there is something to search
  std::string cleanQuery;  // the cleaned words, remembered with the recorded rubric
  std::string queryText;   // the words searched, chapter words removed
  std::vector<QuickQueryWord> words;
  bool chapterMode = false;           // search only the enabled chapters
  bool chapterWordsUsed = false;      // chapter words were matched (or looked for) in a query of two tokens or more
  bool untickIncludeChapter = false;  // no chapter word matched
};

// Cleans the query and, when `includeChapter` is ticked and the query has two tokens or more, enables the
// chapters of [range.first, range.end) its words name and drops those words; a query of chapter words only is
// searched whole, without chapter restriction. `indexed` says whether the index holds a word.
QuickQueryPlan PlanQuickQuery(std::string_view typed, bool includeChapter, std::map<int, ChapterEntry>& chapters,
                              int rangeFirst, int rangeEnd, const std::function<bool(const std::string&)>& indexed);

// ---- Searching

// A repertory's posting file ("haverell.idx") and its column in the word index.
struct PostingSource {
  std::string file;
  int column = 0;
};

// The posting files of every repertory of the engine's index, in index order.
std::vector<PostingSource> AllPostingSources(CRepSrCls& engine);

// Searches the words (every form of a word joined by OR, the words by AND) in `sources`, both file windows of
// each; `allChapters` false keeps only postings of the engine's enabled chapters. The hits become the
// engine's results; returns their count.
int SearchQuickWords(CRepSrCls& engine, const std::vector<QuickQueryWord>& words,
                     const std::vector<PostingSource>& sources, bool allChapters);

struct QuickRubricHit {
  int result = 0;
  int remedies = 0;
};

struct QuickRanking {
  int chosen = 0;                    // the first result with the most remedies
  bool engineOrder = true;           // no result before the last had more than one remedy: alternates keep result order
  std::vector<QuickRubricHit> hits;  // the results that have remedies
};

// Reads every result's remedy count (through the engine's open chapters) and chooses the rubric to record.
QuickRanking RankQuickResults(CRepSrCls& engine);

struct AlternateRubric {
  int result = 0;
  std::string text;
  int remedies = 0;
};

// Up to ten alternates after the chosen rubric: in the engine's order, or by remedy count, larger first.
std::vector<AlternateRubric> ListAlternateRubrics(CRepSrCls& engine, const QuickRanking& ranking);

// ---- Recording

struct QuickRecordOutcome {
  bool recorded = false;
  std::vector<std::string> refusals;  // the messages to show, in order
  std::string text;                   // the rubric's text
  char kind = 0;                      // 'M', 'G' or 'F' when recorded
};

// Records result `result` of the engine into the case: refused when a symptom of the same text is recorded,
// when it has no remedy, or when it is among the deleted symptoms. A recorded rubric takes its kind from its
// chapter file, is remembered with `cleanQuery` in `history`, and `saveCase` runs unless the case is a speed
// case. Used for the best rubric of a query and for an alternate chosen from the rubric list.
// The rubric of engine result `result` as it is recorded; nullopt when the engine cannot read it (its message
// stays with the engine).
std::optional<RubricToRecord> QuickRubricOf(CRepSrCls& engine, int result);
QuickRecordOutcome RecordQuickRubric(CRepSrCls& engine, int result, RecordedCase& recordedCase, QuickHistory& history,
                                     const std::string& cleanQuery, const std::function<void()>& saveCase);

// ---- Query aids

// The first word of the index that begins with `prefix` (without regard to case), by halving the range of
// its first letter.
std::optional<std::string> FirstWordWithPrefix(const WordList& words, std::string_view prefix);
// The same found by reading the letter's range of "comb.sdx" record by record in chunks, as a reference.
std::optional<std::string> FirstWordWithPrefixByScan(const platform::Bytes& sdx, const platform::Bytes& cdx,
                                                     int recordSize, std::string_view prefix);

// The query after a change: when it ends with a blank and its last word starts with a letter, that word is
// replaced by its completion (nothing when no index word begins with it) followed by a blank. nullopt when the
// query stays as it is.
std::optional<std::string> CompleteQueryText(std::string_view query,
                                             const std::function<std::optional<std::string>(std::string_view)>& first);

// The query with `word` added after a blank, unless it already holds the word (without regard to case).
std::string AddWordToQuery(std::string_view query, std::string_view word);

// The chapter range [first, end) of the repertory named `name` (without regard to case) among `names` with
// their range ends; nullopt when none is named so.
struct RepertoryChapterRange {
  int first = 0;
  int end = 0;
};
std::optional<RepertoryChapterRange> FindRepertory(const std::vector<std::string>& names,
                                                   const std::vector<int>& rangeEnds, std::string_view name);

}  // namespace suite
