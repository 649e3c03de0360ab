/*
 * Finds the chapter and rubric that a recorded symptom's text points to. The text is split into
 * book folder, chapter and rubric; the rubric becomes query words, and the chapter is resolved in
 * the engine's chapter table. The engine is then restricted to that chapter, each word gets a
 * posting row, the rows are ANDed and the combined row is added to the results. `ChooseRubric`
 * picks one of the hits whose text could be read. The engine is shared state: its selection, word
 * lists and results are overwritten along the way.
 */
#include "suite/repertorisation/ChapterRubricSearch.h"

#include <algorithm>
#include <cctype>

#include "suite/dataroot/AppLookups.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr std::size_t kMaxQueryWords = 10;
// Word rows take 0 to 9 because of `kMaxQueryWords`, so the combined rows, at most 25 to 33, do
// not overwrite them.
constexpr int kFirstCombinedRow = 25;  // AND results go to rows 25, 26, ...
constexpr std::size_t kLevelChars = 2;

// Returns the text inside the next "[...]" and moves `from` past its "]", so that a second call
// reads the following pair. Without a complete pair it returns empty and leaves `from` alone.
std::string_view Bracketed(std::string_view text, std::size_t& from) {
  const std::size_t open = text.find('[', from);
  const std::size_t close = open == std::string_view::npos ? open : text.find(']', open);
  if (close == std::string_view::npos) return {};
  from = close + 1;
  return text.substr(open + 1, close - open - 1);
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// The part of a rubric text before its first "(", lower-cased; or from it on.
std::string BeforeParen(std::string_view text) { return platform::AsciiLowerCopy(text.substr(0, text.find('('))); }
std::string FromParen(std::string_view text) {
  const std::size_t paren = text.find('(');
  return paren == std::string_view::npos ? std::string() : platform::AsciiLowerCopy(text.substr(paren));
}

// With one word, position 2 must be the word's first occurrence: "02Fear (night)" fits "fear",
// "02Night fear" does not. With several words the test is for substrings, so "ear" is also found
// in "(fear)" and rules that rubric out.
bool Acceptable(const RubricHit& hit, const std::vector<std::string>& words) {
  if (words.size() == 1) {
    if (RubricLevel(hit.text) != 2) return false;
    return BeforeParen(hit.text).find(words.front()) == kLevelChars;
  }
  const std::string tail = FromParen(hit.text);
  return std::none_of(words.begin(), words.end(),
                      [&tail](const std::string& w) { return tail.find(w) != std::string::npos; });
}

std::optional<int> ChapterNumber(const CRepSrCls& engine, std::string_view folder, std::string_view chapter) {
  for (const auto& [number, entry] : engine.ChapterTable())
    if (platform::EqualsNoCase(entry.Folder, folder) && platform::EqualsNoCase(entry.Description, chapter))
      return number;
  return std::nullopt;
}

// The chapter of the symptom's own book, else the same chapter of the default book.
std::optional<int> SourceChapter(const CRepSrCls& engine, const SymptomSource& source, std::string_view defaultFolder) {
  std::optional<int> file = ChapterNumber(engine, source.folder, source.chapter);
  return file ? file : ChapterNumber(engine, defaultFolder, source.chapter);
}

// Reads the rows of every word for one window of one repertory, ANDs them and adds the hits.
void ReadWindowAndAdd(CRepSrCls& engine, const std::vector<std::string>& words, const std::string& file, int column,
                      bool firstWindow) {
  const int n = int(words.size());
  for (int row = 0; row < n; ++row) {
    int position = 0;
    if (firstWindow)
      engine.FindWordPostings(words[std::size_t(row)], 0, row, position, file, column);
    else
      engine.ReadPostingsByFile(row, 0, file, column);
  }
  // Three words combine as rows 0 and 1 into 25, then 25 and 2 into 26, and 26 is added. With a
  // single word the loop is skipped and row 0 itself is added.
  int combined = 0;
  for (int row = 1; row < n; ++row) {
    const int target = kFirstCombinedRow + row - 1;
    engine.AndRows(combined, row, 0, target);
    combined = target;
  }
  engine.AddResults(combined);
}

}  // namespace

SymptomSource ParseSymptomSource(std::string_view text) {
  SymptomSource source;
  std::size_t from = 0;
  source.folder = std::string(TrimBlanks(Bracketed(text, from)));
  source.chapter = std::string(TrimBlanks(Bracketed(text, from)));
  // The rubric starts after the last "]", not after the second pair, and keeps its leading blank.
  // A text without "]" is taken whole as the rubric, with folder and chapter empty.
  const std::size_t last = text.rfind(']');
  source.rubric = std::string(last == std::string_view::npos ? text : text.substr(last + 1));
  return source;
}

// Any character that is not a letter ends a word: "ANXIETY, 3 a.m. evening" gives "anxiety" and
// "evening", since "a" and "m" are too short.
std::vector<std::string> RubricQueryWords(std::string_view rubric) {
  std::vector<std::string> words;
  std::string word;
  const auto flush = [&] {
    if (word.size() >= 2 && !IsStopWord(word) && words.size() < kMaxQueryWords) words.push_back(word);
    word.clear();
  };
  for (char c : rubric) {
    if (std::isalpha(static_cast<unsigned char>(c)))
      word += char(std::tolower(static_cast<unsigned char>(c)));
    else
      flush();
  }
  // Stores a word that runs up to the end of the text, which no separator has flushed.
  flush();
  return words;
}

// Reads the leading digits as a number, so "02" gives 2; a text without leading digits has level
// 0.
int RubricLevel(std::string_view text) {
  int level = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    level = level * 10 + (c - '0');
  }
  return level;
}

std::optional<std::size_t> ChooseRubric(const std::vector<RubricHit>& hits, const std::vector<std::string>& words) {
  if (hits.empty()) return std::nullopt;
  std::vector<std::size_t> order(hits.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The sort works on indexes, so the value returned refers to `hits` as passed in. Being stable,
  // it keeps hits of equal level in the order they were found.
  std::stable_sort(order.begin(), order.end(), [&hits](std::size_t a, std::size_t b) {
    return RubricLevel(hits[a].text) < RubricLevel(hits[b].text);
  });
  for (std::size_t i : order)
    if (Acceptable(hits[i], words)) return i;
  return order.front();
}

std::string SymptomChapterPath(const CRepSrCls& engine, std::string_view symptomText, std::string_view defaultFolder) {
  const std::optional<int> file = SourceChapter(engine, ParseSymptomSource(symptomText), defaultFolder);
  if (!file) return {};
  // `at` cannot miss here, because the number was just read from this same table.
  const ChapterEntry& entry = engine.ChapterTable().at(*file);
  const std::size_t dot = entry.FileName.rfind('.');
  return entry.Folder + "\\" + entry.FileName.substr(0, dot);
}

std::optional<ChapterRubric> FindSymptomRubric(CRepSrCls& engine, std::string_view symptomText,
                                               std::string_view defaultFolder) {
  const SymptomSource source = ParseSymptomSource(symptomText);
  const std::vector<std::string> words = RubricQueryWords(source.rubric);
  // This return and the one for an unknown chapter come before the engine is touched; later
  // failures leave its selection and results already replaced.
  if (words.empty()) return std::nullopt;
  const std::optional<int> file = SourceChapter(engine, source, defaultFolder);
  if (!file) return std::nullopt;
  for (auto& [number, entry] : engine.ChapterTable()) entry.Enabled = number == *file ? 1 : 0;

  engine.ClearWordLists();
  engine.ResetResults();
  // The rows are ANDed, so a single word missing from the index already rules out a hit.
  for (int row = 0; row < int(words.size()); ++row)
    if (!engine.LookupWord(row, words[std::size_t(row)])) return std::nullopt;
  std::vector<std::string> names;
  std::vector<int> ends;
  const int repertories = engine.GetRepertoryFiles(names, ends);
  for (int i = 0; i < repertories; ++i) {
    const std::string postingFile = names[std::size_t(i)] + ".idx";
    ReadWindowAndAdd(engine, words, postingFile, i, true);
    // The order matters: the first pass looks the postings up by word, then the window moves on,
    // and the second pass reads the same rows from the file for the new window.
    engine.NextFileWindow();
    ReadWindowAndAdd(engine, words, postingFile, i, false);
  }

  std::vector<RubricHit> hits;
  for (int i = 0; i < engine.ResultCount(); ++i) {
    RubricHit hit{engine.Result(i).rubric, {}};
    // A result counts only if it lies in the wanted chapter and its text can be read, because
    // `ChooseRubric` judges by the text.
    if (engine.Result(i).file == *file && engine.ReadSymptoms(i, hit.text)) hits.push_back(std::move(hit));
  }
  const std::optional<std::size_t> chosen = ChooseRubric(hits, words);
  if (!chosen) return std::nullopt;
  return ChapterRubric{*file, hits[*chosen].rubric};
}

}  // namespace suite
