/*
 * Keeps a list of chosen entries and a parallel list of the numbers behind them in step with the
 * marks in the caller's topic table. The constructor saves and clears those marks, choosing and
 * removing change them, and RestoreMarks puts the saved ones back. Accept and AllTopics hand every
 * book over by list position, so after Accept it is the marks that narrow the search. The table is
 * held by reference and must outlive the object.
 */
#include "suite/materiamedica/MmBookChoice.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace suite {

namespace {
constexpr const char* kSelectTopic = "Please Select a Topic";
}

MmBookChoice::MmBookChoice(std::vector<MatMedBookName> books, std::map<int, MatMedTopic>& topics,
                           MmBookChoiceTexts texts)
    : books_(std::move(books)), topics_(topics), texts_(std::move(texts)) {
  for (auto& [number, topic] : topics_) {
    marksBefore_[number] = topic.chosen;
    topic.chosen = false;
  }
}

void MmBookChoice::RestoreMarks() {
  for (auto& [number, topic] : topics_)
    if (auto it = marksBefore_.find(number); it != marksBefore_.end()) topic.chosen = it->second;
}

bool MmBookChoice::HasAllTopics(int book) const {
  if (book < 0 || book >= int(books_.size())) return false;
  return std::find(chosenNumbers_.begin(), chosenNumbers_.end(), kAllTopicsBase + book) != chosenNumbers_.end();
}

std::pair<int, int> MmBookChoice::Range(int book) const {
  if (book < 0 || book >= int(books_.size())) return {0, 0};
  // Each range starts right after the previous book's last number. With lastTopic 10 and 25, book
  // 0 is [1, 11) and book 1 is [11, 26).
  return {(book == 0 ? 0 : books_[std::size_t(book) - 1].lastTopic) + 1, books_[std::size_t(book)].lastTopic + 1};
}

std::vector<int> MmBookChoice::TopicsOf(int book) const {
  const auto [first, end] = Range(book);
  std::vector<int> numbers;
  // Numbers missing from the table are skipped, so a position in this result is not an offset from
  // `first`.
  for (auto it = topics_.lower_bound(first); it != topics_.end() && it->first < end; ++it) numbers.push_back(it->first);
  return numbers;
}

bool MmBookChoice::IsChosen(const std::string& entry) const {
  return std::any_of(chosen_.begin(), chosen_.end(),
                     [&entry](const std::string& c) { return platform::EqualsNoCase(c, entry); });
}

std::string MmBookChoice::Choose(int book, int topic) {
  if (selectAll_) return "All remedies Selected";
  if (book < 0 || book >= int(books_.size())) return texts_.noBook;
  const std::vector<int> topics = TopicsOf(book);
  if (topic < 0 || topic >= int(topics.size())) return texts_.noTopic;
  const int number = topics[std::size_t(topic)];
  // The joined text is what identifies an entry: duplicates are found by comparing it without
  // case, not by topic number.
  const std::string entry = books_[std::size_t(book)].name + "->" + topics_.at(number).topic;
  if (IsChosen(entry)) return "Topic Already Selected!";
  chosen_.push_back(entry);
  chosenNumbers_.push_back(number);
  topics_.at(number).chosen = true;
  return {};
}

void MmBookChoice::Mark(int book, bool on) {
  for (int number : TopicsOf(book)) topics_.at(number).chosen = on;
}

void MmBookChoice::SelectAll(int book) {
  if (book < 0 || book >= int(books_.size())) return;
  // Set before the duplicate test, so the box stays checked when the book's entry is already in
  // the list.
  selectAll_ = true;
  const std::string entry = books_[std::size_t(book)].name + "->All Topics";
  if (IsChosen(entry)) return;
  chosen_.push_back(entry);
  chosenNumbers_.push_back(kAllTopicsBase + book);
  Mark(book, true);
}

std::string MmBookChoice::Remove(int entry) {
  if (entry < 0 || entry >= int(chosen_.size())) return kSelectTopic;
  const int number = chosenNumbers_[std::size_t(entry)];
  chosen_.erase(chosen_.begin() + entry);
  chosenNumbers_.erase(chosenNumbers_.begin() + entry);
  // 65002 stands for all topics of book 2; this works only while real topic numbers stay below
  // kAllTopicsBase.
  if (number >= kAllTopicsBase) {
    // Topics also chosen one by one keep their marks.
    for (int topic : TopicsOf(number - kAllTopicsBase))
      topics_.at(topic).chosen = std::find(chosenNumbers_.begin(), chosenNumbers_.end(), topic) != chosenNumbers_.end();
    selectAll_ = false;
  } else if (auto it = topics_.find(number); it != topics_.end()) {
    it->second.chosen = false;
  }
  return {};
}

MmBookListResult MmBookChoice::Listed(bool allTopics) const {
  MmBookListResult result;
  result.allTopics = allTopics;
  for (std::size_t i = 0; i < books_.size(); ++i) {
    result.names.push_back(books_[i].name);
    result.numbers.push_back(int(i));
  }
  return result;
}

std::string MmBookChoice::Accept(MmBookListResult& result) const {
  // On refusal `result` is left as the caller passed it.
  if (chosen_.empty()) return kSelectTopic;
  result = Listed(false);
  return {};
}

MmBookListResult MmBookChoice::AllTopics() {
  for (int book = 0; book < int(books_.size()); ++book) Mark(book, true);
  return Listed(true);
}

int FindLineStarting(const std::vector<std::string>& lines, std::string text) {
  if (text.empty()) text = "A";
  // Letters past the seventh do not count: "Aconitum" looks for "Aconitu".
  if (text.size() > 7) text.resize(7);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (platform::StartsWithNoCase(lines[i], text)) return int(i);
  return -1;
}

}  // namespace suite
