/*
 * Turns one cross-reference line into a single rubric of a chapter. The line is split into markers
 * and search words; a marker or the first word selects a chapter file through the book's header,
 * and the words are looked up in the index files and intersected on the engine's rows. The engine
 * carries the state between these steps: its result list is emptied before a search, filled by it
 * and then read to choose the rubric. An empty list leads to one further pass with the line
 * rewritten for the complete repertory.
 */
#include "suite/wordsearch/SymptomFinder.h"

#include <algorithm>

#include "suite/repertory/BookCodes.h"
#include "suite/dataroot/AppLookups.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr int kWholeRange = 16;  // the repertories searched when no single book is meant
constexpr const char* kRareFolder = "RARE";

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string BeforeLast(std::string_view text, char c) {
  auto at = text.rfind(c);
  return std::string(at == std::string_view::npos ? std::string_view{} : text.substr(0, at));
}

// The header file name a book marker gives ("Grisenthal" is the long name of GRISEN).
std::string HeaderNameOfMarker(std::string_view marker) {
  std::string name = platform::AsciiLowerCopy(platform::TrimView(marker));
  return name == "grisenthal" ? "grisen" : name;
}

// A chapter word names a chapter when, apart from commas, ampersands, blanks and hyphens, it is capitals only.
bool NamesChapter(std::string_view word) {
  // Stays false for empty text and for separators alone, so neither is taken for a chapter. "MIND"
  // passes, "Mind" fails at its second letter.
  bool any = false;
  for (char c : word) {
    if (c == ',' || c == '&' || c == ' ' || c == '-') continue;
    if (c < 'A' || c > 'Z') return false;
    any = true;
  }
  return any;
}

// The chapter file of `chapterName` in a header file's text; empty when no line names it.
std::string ChapterFileInHeader(std::string_view header, std::string_view chapterName) {
  while (!header.empty()) {
    std::string_view line = header.substr(0, header.find('\n'));
    // The last line may have no line feed; without the min, the removed length would exceed the
    // view by one, which is undefined.
    header.remove_prefix(std::min(header.size(), line.size() + 1));
    auto tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    if (platform::EqualsNoCase(platform::TrimView(line.substr(0, tab), " \r\n"), chapterName))
      return std::string(platform::TrimView(line.substr(tab + 1), " \r\n"));
  }
  return {};
}

// The rows of the search words combined: one word as it is, several intersected in word order.
void CombineRows(CRepSrCls& engine, int words) {
  if (words == 1) {
    engine.OrRow(0, 0);
    engine.AddResults(CRepSrCls::kOrRow);
    return;
  }
  constexpr int kFirstWorkRow = 25;
  engine.AndRows(0, 1, 0, kFirstWorkRow);
  // Each step intersects the previous work row with the next word's row. Three words put rows 0
  // and 1 into row 25, then rows 25 and 2 into row 26, which AddResults gets. Ten words, the most
  // a line yields, end at row 33.
  for (int k = 2; k < words; ++k) engine.AndRows(kFirstWorkRow + k - 2, k, 0, kFirstWorkRow + k - 1);
  engine.AddResults(kFirstWorkRow + words - 2);
}

// An empty word list would give true here, while CombineRows needs at least one word; FindSymptom
// therefore searches only with a non-empty list.
bool EveryRowHasPostings(const CRepSrCls& engine, int words) {
  for (int i = 0; i < words; ++i)
    if (engine.Row(i).empty()) return false;
  return true;
}

// Searches the words together in the chapter's repertory, both halves of its file numbers.
void SearchChapter(CRepSrCls& engine, const std::string& chapterPath, const std::vector<std::string>& words) {
  std::vector<std::string> names;
  std::vector<int> ends;
  engine.GetRepertoryFiles(names, ends);
  const std::string path = platform::AsciiLowerCopy(chapterPath);
  const RepertoryRange range = RepertoryRangeOf(path.substr(0, path.find('\\')), names);
  for (auto& [file, entry] : engine.ChapterTable())
    entry.Enabled = path.find(platform::AsciiLowerCopy(entry.Folder)) != std::string::npos &&
                    path.find(platform::AsciiLowerCopy(entry.FileName)) != std::string::npos;
  engine.ResetResults();
  engine.ClearWordLists();
  const int n = int(words.size());
  for (int i = 0; i < n; ++i) engine.LookupWord(i, words[std::size_t(i)]);
  // Words are intersected within one index file at a time, and each file adds its own results. The
  // two halves use the same row numbers, so the first must be combined before NextFileWindow and
  // the second read.
  for (int position = range.first; position < range.last; ++position) {
    const std::string postingFile = names[std::size_t(position)] + ".idx";
    for (int i = 0; i < n; ++i) {
      int read = 0;
      engine.FindWordPostings(words[std::size_t(i)], 0, i, read, postingFile, position);
    }
    if (EveryRowHasPostings(engine, n)) CombineRows(engine, n);
    engine.NextFileWindow();
    for (int i = 0; i < n; ++i) engine.ReadPostingsByFile(i, 0, postingFile, position);
    if (EveryRowHasPostings(engine, n)) CombineRows(engine, n);
  }
}

// The result to show: the first by level (stable) that qualifies; with one word only main rubrics count.
int ChooseResult(CRepSrCls& engine, const std::vector<std::string>& words) {
  struct Found {
    int index;
    int level;
    std::string text;
  };
  std::vector<Found> found;
  for (int i = 0; i < engine.ResultCount(); ++i) {
    std::string text;
    if (!engine.ReadSymptoms(i, text)) continue;
    int level = 0;
    for (char c : text) {
      if (c < '0' || c > '9') break;
      level = level * 10 + (c - '0');
    }
    found.push_back({i, level, std::move(text)});
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.level < b.level; });
  for (const auto& f : found) {
    if (words.size() == 1 && f.level != 2) continue;
    if (QualifiesAsTarget(f.text, f.level, words)) return f.index;
  }
  // Nothing qualified, so the engine's first result is taken; the index is valid only because
  // FindSymptom calls this with at least one result.
  return 0;
}

}  // namespace

std::string SymptomWords::ChapterWord() const {
  if (markers.size() == 2) return markers[1];
  if (!markers.empty()) return markers[0];
  // An unmarked line can name its chapter by its first word, and that word also stays among the
  // search words. With neither, the empty text fails NamesChapter.
  return words.empty() ? std::string() : words[0];
}

SymptomWords SplitSymptomWords(std::string_view text) {
  SymptomWords out;
  auto stored = [&] { return out.markers.size() + out.words.size(); };
  auto last = text.rfind('>');
  if (last != std::string_view::npos && last > 0) {
    std::string_view marks = text.substr(0, last + 1);
    while (!marks.empty() && stored() < kMaxSymptomWords) {
      auto gt = marks.find('>');
      std::string_view piece = platform::TrimView(marks.substr(0, gt), " ");
      marks.remove_prefix(gt == std::string_view::npos ? marks.size() : gt + 1);
      if (!piece.empty() && piece.front() == '<') piece.remove_prefix(1);
      out.markers.push_back(std::string(piece));
    }
    text.remove_prefix(last + 1);
  }
  std::string word;
  auto finish = [&] {
    // The length and stop-word tests see the whole word, before the cut to 24 letters. An
    // apostrophe ends a word, so the "s" of "child's" is dropped as too short.
    if (word.size() >= 2 && !IsStopWord(word) && stored() < kMaxSymptomWords)
      out.words.push_back(word.substr(0, kMaxSymptomWordChars));
    word.clear();
  };
  for (char c : text) {
    if (IsLetter(c))
      word += c;
    else
      finish();
  }
  finish();
  return out;
}

RepertoryRange RepertoryRangeOf(std::string_view folder, const std::vector<std::string>& repertoryNames) {
  const int count = int(repertoryNames.size());
  // A listed book gets just its own position, such as {3, 4}. Otherwise the range starts at 0 and
  // is capped at 16: 20 names give {0, 16}, 5 names give {0, 5}.
  if (!platform::EqualsNoCase(folder, kRareFolder))
    for (int i = 0; i < count; ++i)
      if (platform::EqualsNoCase(repertoryNames[std::size_t(i)], folder)) return {i, i + 1};
  return {0, std::min(kWholeRange, count)};
}

bool QualifiesAsTarget(std::string_view rubricText, int level, const std::vector<std::string>& words) {
  const std::string text = platform::AsciiLowerCopy(rubricText);
  const auto paren = text.find('(');
  // The word's first occurrence must be at offset 2, behind the level digit and one more
  // character, and ahead of any parenthesis: "2 Anxiety" fits "anxiety", "2 Great anxiety" does
  // not.
  if (words.size() == 1) {
    if (level != 2) return false;
    return text.substr(0, paren).find(platform::AsciiLowerCopy(words[0])) == 2;
  }
  // With several words the level plays no part. A word occurring from the first "(" on rejects the
  // rubric: "3 Fear (see Anxiety)" fails for "fear" and "anxiety".
  if (paren == std::string::npos) return true;
  const std::string tail = text.substr(paren);
  return std::none_of(words.begin(), words.end(), [&](const std::string& w) {
    return tail.find(platform::AsciiLowerCopy(w)) != std::string::npos;
  });
}

ChapterChoice FindChapter(const std::filesystem::path& dataRoot, const SymptomWords& symptom,
                          std::string_view currentChapter) {
  // The current chapter with ok set is the default, and it also stands when the header gives no
  // plain file name for the chapter word.
  ChapterChoice choice{true, std::string(currentChapter), {}};
  const std::string chapterWord(platform::TrimView(symptom.ChapterWord(), " "));
  if (!NamesChapter(chapterWord)) return choice;
  std::string folder = BeforeLast(currentChapter, '\\');
  std::string headerName = folder;
  if (symptom.markers.size() == 2) {
    // The marker names the book only through the book-code table, never as a path of its own.
    headerName = HeaderNameOfMarker(symptom.markers[0]);
    folder = std::string(BookFolderOfCode(BookCodeFromFolder(headerName)));
  }
  std::string header;
  try {
    if (!platform::IsPlainFileName(folder)) throw platform::IoError("no book folder");
    header = platform::ReadFileText(platform::ResolveDataPath(dataRoot, "repdata\\" + folder + ".hdr"));
  } catch (const platform::IoError&) {
    choice.ok = false;
    choice.messages.push_back("Unable to open file : " + headerName + ".hdr");
    return choice;
  }
  std::string file = ChapterFileInHeader(header, chapterWord);
  if (platform::IsPlainFileName(file)) choice.chapterPath = folder + "\\" + file;
  return choice;
}

FindSymptomResult FindSymptom(const std::filesystem::path& dataRoot, CRepSrCls& engine, std::string_view line,
                              std::string_view currentChapter, std::string_view notFound, FindFirstIn firstIn) {
  FindSymptomResult result;
  // The complete repertory, in its Mind chapter unless the line names its own chapter.
  const std::string inComplete =
      (line.find('>') != std::string_view::npos ? "<COMPLETE> " : "<COMPLETE> <MIND> ") + std::string(line);
  const bool completeOnly = firstIn == FindFirstIn::CompleteRepertory;
  std::string text = completeOnly ? inComplete : std::string(line);
  // At most two passes: with CurrentChapter the first runs on the line itself and `retry` turns
  // true for the second; with CompleteRepertory it is true from the start, so one pass is all.
  for (bool retry = completeOnly;; retry = true) {
    const SymptomWords symptom = SplitSymptomWords(text);
    ChapterChoice chapter = FindChapter(dataRoot, symptom, currentChapter);
    result.messages.insert(result.messages.end(), chapter.messages.begin(), chapter.messages.end());
    if (!chapter.ok) {
      result.messages.push_back("Chapter not found");
      return result;
    }
    std::vector<std::string> words;
    for (const auto& w : symptom.words) words.push_back(platform::AsciiLowerCopy(w));
    // SearchChapter is skipped for an empty word list, so results of an earlier search must be
    // cleared here or they would count as found.
    engine.ResetResults();
    if (!words.empty()) SearchChapter(engine, chapter.chapterPath, words);
    if (engine.ResultCount() > 0) {
      const int chosen = ChooseResult(engine, words);
      result.found = true;
      result.chapterPath = chapter.chapterPath;
      result.rubric = engine.Result(chosen).rubric;
      return result;
    }
    if (retry) {
      result.messages.emplace_back(notFound);
      return result;
    }
    text = inComplete;
  }
}

}  // namespace suite
