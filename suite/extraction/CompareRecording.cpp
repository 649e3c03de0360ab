/*
 * Finds a comparison row's rubric again through the word index and passes it on to the case.
 * FindComparedRubric confines the engine to one chapter, looks up one row per path word and lets
 * SearchWords gather the hits. These are then compared with the path as normalised text, because a
 * hit that shares the words may still be another rubric. RecordComparedRubric turns the rubric
 * found into a record. The engine carries chapter flags, word rows and results from step to step,
 * so their order matters.
 */
#include "suite/extraction/CompareRecording.h"

#include <algorithm>
#include <array>

#include "suite/cases/RecordRubric.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr std::size_t kMaxWords = 10;
constexpr std::size_t kMaxWordChars = 24;
// Intermediate intersections go to rows from 25 on, clear of the word rows 0 to 9 that kMaxWords
// allows.
constexpr int kFirstAndRow = 25;
constexpr std::array<std::string_view, 11> kStopWords = {"a",   "an", "the",  "is", "are", "on",
                                                         "and", "of", "with", "in", "if"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Intersects the word rows read for one window and adds the hits to the results.
void CombineWordRows(CRepSrCls& engine, int words) {
  if (words == 1) {
    if (engine.OrRow(0, 0) > 0) engine.AddResults(CRepSrCls::kOrRow);
    return;
  }
  int previous = 0, entries = 0;
  // Each step intersects the result so far with the next word's row. For three words, rows 0 and 1
  // go to row 25, then rows 25 and 2 to kOrRow, so `entries` ends as the count of the last
  // intersection.
  for (int i = 0; i + 1 < words; ++i) {
    const int target = i + 2 == words ? CRepSrCls::kOrRow : kFirstAndRow + i;
    entries = engine.AndRows(previous, i + 1, 0, target);
    previous = target;
  }
  if (entries > 0) engine.AddResults(CRepSrCls::kOrRow);
}

void SearchWords(CRepSrCls& engine, const std::vector<std::string>& words, const std::string& postingFile, int column) {
  const int count = int(words.size());
  auto allHave = [&] {
    for (int row = 0; row < count; ++row)
      if (engine.Row(row).empty()) return false;
    return true;
  };
  for (int row = 0; row < count; ++row) {
    int position = 0;
    engine.FindWordPostings(words[std::size_t(row)], 0, row, position, postingFile, column);
  }
  if (allHave()) CombineWordRows(engine, count);
  // The second window is read whatever the first one gave, and its hits join the same results.
  engine.NextFileWindow();
  for (int row = 0; row < count; ++row) engine.ReadPostingsByFile(row, 0, postingFile, column);
  if (allHave()) CombineWordRows(engine, count);
}

}  // namespace

std::vector<std::string> SplitPathWords(std::string_view path) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < path.size() && words.size() < kMaxWords;) {
    if (!IsLetter(path[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < path.size() && IsLetter(path[end])) ++end;
    std::string word = platform::AsciiLowerCopy(path.substr(i, end - i));
    // Moving on before the filter keeps a skipped word from being read again without end. Skipped
    // words do not count towards the ten.
    i = end;
    if (word.size() < 2 || std::find(kStopWords.begin(), kStopWords.end(), word) != kStopWords.end()) continue;
    word.resize(std::min(word.size(), kMaxWordChars));
    words.push_back(std::move(word));
  }
  return words;
}

std::string WantedRubricText(std::string_view path) {
  // The order matters: "Mind: Fear;Dogs" becomes "Mind:Fear:Dogs", while a blank after ";" would
  // stay.
  return Replace(Replace(platform::Trim(path, " "), ": ", ":"), ";", ":");
}

std::string CandidateRubricText(std::string_view higherLevels, std::string_view ownText) {
  std::string own(ownText);
  // The digits go before the trim, so the blank behind a grade goes too: "Mind;" with "2 Fear "
  // gives "Mind:Fear".
  own.erase(std::remove_if(own.begin(), own.end(), [](char c) { return c >= '2' && c <= '6'; }), own.end());
  return platform::Trim(Replace(std::string(higherLevels), ";", ":") + platform::Trim(own, " "), " ");
}

int RepertoryOfFile(const std::vector<int>& rangeEnds, int fileNumber) {
  int start = 0;
  for (std::size_t i = 0; i < rangeEnds.size(); ++i) {
    // Each range runs from the previous end up to, but not including, its own, so the ends must
    // ascend. With ends 100 and 250, file 100 belongs to index 1 and file 250 to none.
    if (fileNumber >= start && fileNumber < rangeEnds[i]) return int(i);
    start = rangeEnds[i];
  }
  return -1;
}

std::optional<ComparedRubric> FindComparedRubric(CRepSrCls& engine, std::string_view path, int fileNumber,
                                                 std::string& refusal) {
  // The flags are not put back afterwards: the engine stays confined to this chapter until someone
  // sets them again.
  for (auto& [number, chapter] : engine.ChapterTable()) chapter.Enabled = number == fileNumber ? 1 : 0;
  const std::vector<std::string> words = SplitPathWords(path);
  engine.ClearWordLists();
  engine.ResetResults();
  for (std::size_t row = 0; row < words.size(); ++row) engine.LookupWord(int(row), words[row]);

  std::vector<std::string> names;
  std::vector<int> ends;
  engine.GetRepertoryFiles(names, ends);
  const int repertory = RepertoryOfFile(ends, fileNumber);
  if (!words.empty() && repertory >= 0) SearchWords(engine, words, names[std::size_t(repertory)] + ".idx", repertory);
  if (engine.ResultCount() == 0) {
    refusal = kNoRemediesListed;
    return std::nullopt;
  }

  const std::string wanted = WantedRubricText(path);
  for (int i = 0; i < engine.ResultCount(); ++i) {
    std::string higher, own, remedies;
    int file = 0, remedyCount = 0;
    if (!engine.PrevLevel(i, higher, file, own, remedies, remedyCount)) continue;
    if (CandidateRubricText(higher, own) != wanted) continue;
    ComparedRubric found;
    // A failure here leaves `refusal` as the caller passed it, so an empty result does not imply a
    // new message.
    if (!engine.GetRecInfo(found.record, found.text, i, found.fileNumber)) return std::nullopt;
    return found;
  }
  refusal = kNoExactRubric;
  return std::nullopt;
}

std::vector<std::string> RecordComparedRubric(RecordedCase& recordedCase, const ComparedRubric& rubric,
                                              const std::string& sourceCaption) {
  RubricToRecord record;
  record.text = rubric.text;
  record.remedyBytes = rubric.record.remedies;
  record.level = rubric.record.level;
  record.book = rubric.record.bookCode;
  record.kind = ClassOfFileNumber(rubric.fileNumber);
  record.sourceCaption = sourceCaption;
  RecordMessages messages;
  messages.alreadyRecorded = "Symptom Already recorded";
  messages.noRemedy = kNoRemediesListed;
  return RecordRubric(recordedCase, record, messages);
}

}  // namespace suite
