/*
 * Takes a typed query to a recorded rubric: PlanQuickQuery turns the text into indexed words,
 * SearchQuickWords fills the engine's results, RankQuickResults picks one, and RecordQuickRubric
 * puts it into the case. The steps after the search name rubrics by their result number in the
 * engine, so they must run before another search resets the results. Planning also changes the
 * Enabled marks in the chapter map it is given, and the search respects them only when called with
 * allChapters false. The query aids at the end work on text and index data alone and need no
 * search.
 */
#include "suite/repertorisation/QuickSearch.h"

#include <algorithm>
#include <cstdint>

#include "suite/cases/RecordRubric.h"
#include "suite/repertorisation/QuickQuery.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

// Word rows take 0 to 9 and at most eight intermediate steps take 25 to 32, so no step overwrites
// a word still to be combined.
constexpr int kFirstWorkRow = 25;  // AND steps of more than two words put their rows here
constexpr std::size_t kScanChunk = 58000;

std::vector<std::string> SplitBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    // A missing blank gives npos, which is clipped to the text's size so that the last word is
    // taken and the loop ends. Runs of blanks yield no empty words: " a  b" gives "a" and "b".
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// Text of blanks only gives npos; without the clipping, substr would throw instead of returning an
// empty view.
std::string_view TrimBlanksLeft(std::string_view s) { return s.substr(std::min(s.find_first_not_of(' '), s.size())); }

std::string_view TrimBlanksRight(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : s.substr(0, last + 1);
}

std::string RemoveAll(std::string s, char c) {
  s.erase(std::remove(s.begin(), s.end(), c), s.end());
  return s;
}

// Combines the word rows read for one window and adds the hits to the engine's results.
void CombineWordRows(CRepSrCls& engine, int rows) {
  // A single word has no partner for an AND, so its OR row goes to the results directly.
  if (rows == 1) {
    if (engine.OrRow(0, 0) > 0) engine.AddResults(CRepSrCls::kOrRow);
    return;
  }
  // Each step ANDs the result so far with the next word. Four words run 0 with 1 into 25, 25 with
  // 2 into 26, then 26 with 3 into the results; two words skip the loop and go straight to the
  // last call.
  int source = 0;
  for (int i = 0; i < rows - 2; ++i) {
    engine.AndRows(source, i + 1, 0, kFirstWorkRow + i);
    source = kFirstWorkRow + i;
  }
  engine.AndRowsToResults(source, rows - 1, CRepSrCls::kOrRow);
}

std::uint32_t U32At(const platform::Bytes& b, std::size_t at) {
  // The bytes are read lowest first, and the caller must make sure that at + 3 lies inside the
  // data.
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}

}  // namespace

// ---- The query

int QueryTokenCount(std::string_view text) {
  std::string t(text);
  std::replace(t.begin(), t.end(), '#', ' ');
  const std::size_t last = t.find_last_not_of(" \t\r\n");
  // Blanks are counted, not words, so "head  pain" with two blanks counts 3, "head#pain" counts 2,
  // and an empty text still counts 1.
  t = (last == std::string::npos ? std::string() : t.substr(0, last + 1)) + " ";
  return int(std::count(t.begin(), t.end(), ' '));
}

std::vector<QuickQueryWord> FindQueryWords(std::string_view words,
                                           const std::function<bool(const std::string&)>& indexed) {
  const std::string query = RemoveAll(std::string(words), '.');
  const std::vector<std::string> tokens = SplitBlanks(query);
  // Decided from the blanks of the query, not from the words found: in "head xyz" the word "head"
  // gets its forms even when "xyz" is not in the index.
  const bool withForms = std::count(words.begin(), words.end(), ' ') + 1 >= 2;
  std::vector<QuickQueryWord> found;
  for (const std::string& token : tokens) {
    // A word missing from the index is dropped without a message and does not use up one of the
    // ten places.
    if (!indexed(token)) continue;
    found.push_back({token, withForms ? QueryWordForms(token, indexed) : std::vector<std::string>{token}});
    if (int(found.size()) == kMaxQuickWords) break;
  }
  return found;
}

bool IndexHasWord(const CRepSrCls& engine, const std::string& word) {
  return engine.Index() && engine.Index()->FindWord(word).has_value();
}

ChapterWordsResult ApplyChapterWords(std::string_view words, std::map<int, ChapterEntry>& chapters, int first,
                                     int end) {
  // The words must come with a blank at both ends, because a description is looked for with blanks
  // around it; otherwise the first or last word could not match.
  ChapterWordsResult result{platform::AsciiLowerCopy(words), false};
  std::vector<std::string> matched;
  for (auto it = chapters.lower_bound(first); it != chapters.end() && it->first < end; ++it) {
    const std::string described = " " + it->second.Description;
    // The added blank makes the size 2 for a one-letter description, so empty and one-letter
    // descriptions never match.
    const bool present =
        described.size() > 2 && result.words.find(platform::AsciiLowerCopy(described + " ")) != std::string::npos;
    it->second.Enabled = present ? 1 : 0;
    // Chapters may share a description; each of them is enabled, but its words are listed for
    // removal once.
    if (present && std::find(matched.begin(), matched.end(), it->second.Description) == matched.end())
      matched.push_back(it->second.Description);
  }
  // The loop above has just disabled the whole range, so without this step a query naming no
  // chapter would have nowhere to search.
  if (matched.empty()) {
    for (auto it = chapters.lower_bound(first); it != chapters.end() && it->first < end; ++it) it->second.Enabled = 1;
    return result;
  }
  // Words are removed only after all chapters have been tested, so two matching descriptions that
  // share a word are both found. The blank after a word goes with it: " mind anger " becomes "
  // anger ".
  result.matched = true;
  for (const std::string& description : matched)
    for (const std::string& word : SplitBlanks(platform::AsciiLowerCopy(description))) {
      const std::string cut = word + " ";
      for (std::size_t at = result.words.find(cut); at != std::string::npos; at = result.words.find(cut, at))
        result.words.erase(at, cut.size());
    }
  return result;
}

QuickQueryPlan PlanQuickQuery(std::string_view typed, bool includeChapter, std::map<int, ChapterEntry>& chapters,
                              int rangeFirst, int rangeEnd, const std::function<bool(const std::string&)>& indexed) {
  QuickQueryPlan plan;
  std::string words = CleanQueryWords(typed);
  // A query of one token leaves the chapter marks untouched, so a lone chapter name is searched as
  // an ordinary word.
  if (QueryTokenCount(typed) <= 1) {
    plan.cleanQuery = words;
  } else {
    words = " " + words;
    plan.cleanQuery = words;
    const std::string backup = words;
    if (includeChapter) {
      const ChapterWordsResult chapterWords = ApplyChapterWords(words + " ", chapters, rangeFirst, rangeEnd);
      words = chapterWords.words;
      // Set even when no chapter matched; the whole range is enabled then, so the search is still
      // limited to that range.
      plan.chapterMode = plan.chapterWordsUsed = true;
      plan.untickIncludeChapter = !chapterWords.matched;
    }
    // Nothing is left when the query consisted of chapter words, so the full words come back. The
    // chapter marks stay as ApplyChapterWords set them, which is why chapterMode has to be cleared
    // as well.
    if (platform::Trim(words, " ").empty()) {
      plan.chapterMode = false;
      words = backup;
    }
  }
  plan.queryText = platform::Trim(words, " ");
  if (plan.queryText.empty()) {
    plan.error = kNoQueryWordsText;
    return plan;
  }
  plan.words = FindQueryWords(plan.queryText, indexed);
  if (plan.words.empty()) plan.error = kNoIndexedWordsText;
  return plan;
}

// ---- Searching

std::vector<PostingSource> AllPostingSources(CRepSrCls& engine) {
  std::vector<std::string> names;
  std::vector<int> ends;
  const int count = engine.GetRepertoryFiles(names, ends);
  std::vector<PostingSource> sources;
  // The position in the engine's list serves as the column, so the order of the names must be
  // kept.
  for (int i = 0; i < count; ++i) sources.push_back({names[std::size_t(i)] + ".idx", i});
  return sources;
}

int SearchQuickWords(CRepSrCls& engine, const std::vector<QuickQueryWord>& words,
                     const std::vector<PostingSource>& sources, bool allChapters) {
  engine.ResetResults();
  engine.ClearWordLists();
  const int rows = std::min(int(words.size()), kMaxQuickWords);
  if (rows == 0) return 0;
  // All forms of a word are looked up into that word's row, which is how they come to be joined by
  // OR.
  for (int r = 0; r < rows; ++r)
    for (const std::string& form : words[std::size_t(r)].forms) engine.LookupWord(r, form);
  const int all = allChapters ? 1 : 0;
  for (const PostingSource& source : sources) {
    bool empty = false;
    for (int r = 0; r < rows; ++r) {
      int position = 0;
      // The two reading calls report in opposite ways: true here means the word has nothing in
      // this window, while false from ReadPostingsByFile below means the same. One empty word
      // rules out the AND, so combining is skipped, but the other rows are still read.
      if (engine.FindWordPostings(words[std::size_t(r)].word, all, r, position, source.file, source.column))
        empty = true;
    }
    if (!empty) CombineWordRows(engine, rows);
    // Must stand between the two passes, since the second one reads the file window this call
    // moves to.
    engine.NextFileWindow();
    empty = false;
    for (int r = 0; r < rows; ++r)
      if (!engine.ReadPostingsByFile(r, all, source.file, source.column)) empty = true;
    if (!empty) CombineWordRows(engine, rows);
  }
  return engine.ResultCount();
}

QuickRanking RankQuickResults(CRepSrCls& engine) {
  QuickRanking ranking;
  int best = 0;
  const std::vector<int> counts = engine.RemedyCounts();
  for (int j = 0; j < int(counts.size()); ++j) {
    const int count = counts[std::size_t(j)];
    // Tested before this result updates `best`, so the last result's own count has no effect:
    // counts 1, 3 keep the engine's order, counts 3, 1 do not.
    if (best > 1) ranking.engineOrder = false;
    // The strict comparison keeps the first of equals: counts 2, 5, 5 choose result 1. With no
    // result `chosen` is 0 as well, so look at `hits` to see whether there is anything to record.
    if (count > best) {
      best = count;
      ranking.chosen = j;
    }
    if (count > 0) ranking.hits.push_back({j, count});
  }
  return ranking;
}

std::vector<AlternateRubric> ListAlternateRubrics(CRepSrCls& engine, const QuickRanking& ranking) {
  std::vector<QuickRubricHit> sorted = ranking.hits;
  // A stable sort keeps equal counts in result order, which puts the chosen rubric first. Counts
  // 2, 5, 5 sort to results 1, 2, 0, and skipping the first leaves 2 and 0 as alternates.
  if (!ranking.engineOrder)
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const QuickRubricHit& a, const QuickRubricHit& b) { return a.remedies > b.remedies; });
  const int shown = std::min(int(sorted.size()), kMaxAlternates + 1);
  std::vector<AlternateRubric> alternates;
  for (int i = 1; i < shown; ++i) {
    const int result = ranking.engineOrder ? i : sorted[std::size_t(i)].result;
    RubricRecord record;
    std::string path;
    int file = 0;
    // A result the engine cannot read is left out without a substitute, so the list can be shorter
    // than ten.
    if (engine.GetRecInfo(record, path, result, file)) alternates.push_back({result, path, int(record.RemedyCount())});
  }
  return alternates;
}

// ---- Recording

std::optional<RubricToRecord> QuickRubricOf(CRepSrCls& engine, int result) {
  RubricRecord record;
  std::string text;
  int file = -1;
  if (!engine.GetRecInfo(record, text, result, file)) return std::nullopt;  // the engine keeps its message
  RubricToRecord rubric;
  rubric.text = std::move(text);
  rubric.remedyBytes = record.remedies;
  rubric.level = record.level;
  rubric.book = record.bookCode;
  rubric.kind = KindOfChapterFile(file);
  return rubric;
}

QuickRecordOutcome RecordQuickRubric(CRepSrCls& engine, int result, RecordedCase& recordedCase, QuickHistory& history,
                                     const std::string& cleanQuery, const std::function<void()>& saveCase) {
  QuickRecordOutcome outcome;
  std::optional<RubricToRecord> found = QuickRubricOf(engine, result);
  // An unreadable result comes back with `recorded` false, no refusals and no text, which sets it
  // apart from a refused rubric, whose text is filled in.
  if (!found) return outcome;
  const RubricToRecord& rubric = *found;
  outcome.text = rubric.text;
  RecordMessages messages;
  messages.alreadyRecorded = kAlreadyRecordedText;
  messages.noRemedy = kNoRemediesText;
  // Checks and records in one call: an empty list means the rubric is now in the case.
  outcome.refusals = RecordRubric(recordedCase, rubric, messages);
  // The case is searched for the first symptom of the same text only.
  outcome.refusals.erase(std::unique(outcome.refusals.begin(), outcome.refusals.end()), outcome.refusals.end());
  if (!outcome.refusals.empty()) return outcome;
  outcome.recorded = true;
  outcome.kind = rubric.kind;
  // Comes after the refusals, so a refused rubric leaves no trace in the history and triggers no
  // save.
  history.Remember(cleanQuery, outcome.text);
  if (!recordedCase.SpeedCase() && saveCase) saveCase();
  return outcome;
}

// ---- Query aids

std::optional<std::string> FirstWordWithPrefix(const WordList& words, std::string_view prefix) {
  const std::optional<std::size_t> record = words.FindPrefix(prefix);
  if (!record) return std::nullopt;
  return words.WordAt(*record);
}

std::optional<std::string> FirstWordWithPrefixByScan(const platform::Bytes& sdx, const platform::Bytes& cdx,
                                                     int recordSize, std::string_view prefix) {
  // Guards the reads that follow: the first letter of the prefix, a word field inside each record,
  // and a four-byte offset for each letter of the table.
  if (prefix.empty() || recordSize <= int(kIndexWordSize) || cdx.size() < 4 * kLetterTableSize) return std::nullopt;
  const char letter = platform::AsciiLower(prefix[0]);
  if (letter < 'a' || letter > 'z') return std::nullopt;
  const std::size_t size = std::size_t(recordSize);
  // Rounded down to whole records, so a partial record at the end of the file is ignored.
  const std::size_t fileEnd = sdx.size() / size * size;
  const std::size_t start = U32At(cdx, 4 * std::size_t(letter - 'a'));
  if (start == kNoPostings) return std::nullopt;
  std::size_t end = fileEnd;
  // The range ends where the next letter that has words begins; letters without words are passed
  // over. From 'w' on it runs to the end of the file, and the prefix test rejects words of later
  // letters.
  if (letter < 'w')
    for (char next = char(letter + 1); next <= 'z'; ++next)
      if (const std::uint32_t at = U32At(cdx, 4 * std::size_t(next - 'a')); at != kNoPostings) {
        end = std::min<std::size_t>(at, fileEnd);
        break;
      }
  // A whole number of records per piece, so no record is split between two: records of 300 bytes
  // give 193 * 300 = 57900.
  const std::size_t chunk = kScanChunk / size * size;
  for (std::size_t at = start; at < end; at += chunk) {
    const platform::Bytes piece(sdx.begin() + std::ptrdiff_t(at),
                                sdx.begin() + std::ptrdiff_t(std::min(at + chunk, end)));
    for (std::size_t r = 0; r + size <= piece.size(); r += size) {
      std::string_view key(reinterpret_cast<const char*>(piece.data()) + r, kIndexWordSize);
      key = key.substr(0, key.find('\0'));
      if (platform::StartsWithNoCase(key, prefix)) return std::string(key);
    }
  }
  return std::nullopt;
}

std::optional<std::string> CompleteQueryText(std::string_view query,
                                             const std::function<std::optional<std::string>(std::string_view)>& first) {
  const std::string_view text = TrimBlanksLeft(query);
  if (text.empty() || text.back() != ' ') return std::nullopt;
  const std::string_view words = TrimBlanksRight(text);
  const std::size_t blank = words.rfind(' ');
  const std::string_view last = blank == std::string_view::npos ? words : words.substr(blank + 1);
  const std::string_view rest = blank == std::string_view::npos ? std::string_view{} : words.substr(0, blank);
  // `last` cannot be empty here, because the text still holds a character that is not a blank
  // after trimming.
  const char initial = platform::AsciiLower(last[0]);
  if (initial < 'a' || initial > 'z') return std::nullopt;
  // "head pai " becomes "head pain " if `first` returns "pain". With a single word `rest` is empty
  // and the leading blank this leaves is trimmed below.
  const std::string completed = std::string(rest) + " " + first(last).value_or(std::string()) + " ";
  return std::string(TrimBlanksLeft(completed));
}

std::string AddWordToQuery(std::string_view query, std::string_view word) {
  if (word.empty()) return std::string(query);
  const std::string wanted = platform::AsciiLowerCopy(word);
  // Dots are ignored for the comparison only; the query handed back keeps them.
  for (const std::string& w : SplitBlanks(platform::AsciiLowerCopy(RemoveAll(std::string(query), '.'))))
    if (w == wanted) return std::string(query);
  // Trailing blanks are dropped first, so exactly one blank separates the added word.
  const std::string_view kept = TrimBlanksRight(query);
  return kept.empty() ? std::string(word) : std::string(kept) + " " + std::string(word);
}

std::optional<RepertoryChapterRange> FindRepertory(const std::vector<std::string>& names,
                                                   const std::vector<int>& rangeEnds, std::string_view name) {
  for (std::size_t i = 0; i < names.size() && i < rangeEnds.size(); ++i)
    if (platform::EqualsNoCase(names[i], name))
      return RepertoryChapterRange{i == 0 ? 0 : rangeEnds[i - 1], rangeEnds[i]};
  return std::nullopt;
}

}  // namespace suite
