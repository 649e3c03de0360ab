/*
 * Holds the choices by which a user widens the words of a query. The constructor splits the query
 * and loads the related words of the first word, ChooseWord loads those of another, and Add and
 * Remove edit the selected lists. Those lists are shared by all query words and outlast
 * ChooseWord, so Results looks up each word again to find which selections belong to it. Add and
 * Remove return a message when they refuse and an empty string on success.
 */
#include "suite/materiamedica/MoreSearchOptions.h"

#include <algorithm>
#include <sstream>

#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr std::size_t kWordLength = 49;
const char* const kClassTitles[] = {"Vital Word", "Essential Word", "Rest Word"};

// Blanks go before the cut, so the limit of 49 counts only characters that are kept.
std::string WithoutBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  if (s.size() > kWordLength) s.resize(kWordLength);
  return s;
}

bool Holds(const std::vector<std::string>& list, const std::string& word) {
  return std::any_of(list.begin(), list.end(),
                     [&word](const std::string& w) { return platform::EqualsNoCase(w, word); });
}

// Reduces a line to its word: a leading part up to the first '>' goes if the line has a '<', then
// the marks, then everything up to the last remaining '>'. With the mark '!', "<x>!b>pain*"
// becomes "!b>pain*", then "b>pain", then "pain".
std::string WordOfLine(std::string line, char mark) {
  if (line.find('<') != std::string::npos) {
    const std::size_t close = line.find('>');
    if (close != std::string::npos) line.erase(0, close + 1);
  }
  std::erase_if(line, [mark](char c) { return c == mark || c == '*'; });
  const std::size_t arrow = line.rfind('>');
  if (arrow != std::string::npos && arrow > 0) line = line.substr(arrow + 1);
  return line;
}

}  // namespace

std::array<std::vector<std::string>, 3> ClassifyRelatedLines(const std::vector<std::string>& lines) {
  std::array<std::vector<std::string>, 3> classes;
  for (const std::string& line : lines) {
    // A line with "**" is left out before its marks are looked at, so it reaches no class.
    if (line.find("**") != std::string::npos) continue;
    const bool vital = line.find('!') != std::string::npos, essential = line.find('~') != std::string::npos;
    if (vital) classes[kMoreVital].push_back(WordOfLine(line, '!'));
    if (essential) classes[kMoreEssential].push_back(WordOfLine(line, '~'));
    if (!vital && !essential) classes[kMoreRest].push_back(WordOfLine(line, '!'));
  }
  return classes;
}

std::vector<std::string> MoreOptionsQueryWords(std::string_view queryText) {
  // A single word returns here, before the lower-casing and the cut to 50 characters.
  if (queryText.find(' ') == std::string_view::npos) return {std::string(queryText)};
  std::string text = platform::AsciiLowerCopy(queryText);
  for (const char* op : {" and ", " or ", " not ", " ln ", " wd2 ", " wd4 ", " wd6 ", " adj ", " rem ", " pr ", " st "})
    for (std::size_t at = text.find(op); at != std::string::npos; at = text.find(op, at))
      text.replace(at, std::string_view(op).size(), " ");
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w.substr(0, 50));
  return words;
}

MoreSearchOptions::MoreSearchOptions(std::string_view queryText, RelatedLineSource related)
    : source_(std::move(related)), words_(MoreOptionsQueryWords(queryText)) {
  // Lookup needs source_ and words_, both of which are initialised before this body runs.
  ChooseWord(0);
}

std::array<std::vector<std::string>, 3> MoreSearchOptions::Lookup(const std::string& word) const {
  // A missing source and a word without an entry both end as three empty lists.
  const std::optional<std::vector<std::string>> lines = source_ ? source_(WithoutBlanks(word)) : std::nullopt;
  return lines ? ClassifyRelatedLines(*lines) : std::array<std::vector<std::string>, 3>{};
}

std::string MoreSearchOptions::ListTitle(int cls, std::size_t count) {
  return std::string(kClassTitles[cls]) + "(" + std::to_string(count) + ")";
}

void MoreSearchOptions::ChooseWord(int k) {
  // Cleared first, so an index out of range leaves the related lists empty; the selected lists are
  // not touched.
  related_ = {};
  if (k >= 0 && k < int(words_.size())) related_ = Lookup(words_[std::size_t(k)]);
}

// Only `entry` is range checked; `cls` indexes the arrays directly and must be 0 to 2.
std::string MoreSearchOptions::Add(int cls, int entry) {
  const std::vector<std::string>& related = Related(cls);
  if (entry < 0 || entry >= int(related.size())) return "Please select word to Add";
  const std::string& word = related[std::size_t(entry)];
  if (Holds(selected_[std::size_t(cls)], word)) return word + "  already added in Selected Words List";
  selected_[std::size_t(cls)].push_back(word);
  return {};
}

void MoreSearchOptions::AddAll(int cls) {
  for (const std::string& word : Related(cls))
    if (!Holds(selected_[std::size_t(cls)], word)) selected_[std::size_t(cls)].push_back(word);
}

std::string MoreSearchOptions::Remove(int cls, int entry) {
  // The class is tested first because Selected(cls) would index the array with it. Its upper bound
  // is left to the caller.
  if (cls < 0 || entry < 0 || entry >= int(Selected(cls).size()))
    return "Please select word to delete from Selected Words List";
  selected_[std::size_t(cls)].erase(selected_[std::size_t(cls)].begin() + entry);
  return {};
}

void MoreSearchOptions::RemoveAll(int cls) {
  if (cls >= 0) selected_[std::size_t(cls)].clear();
}

// Calls the source once per query word. The alternatives follow the order of the related words,
// not the order in which the user picked them, and a selection related to two query words appears
// under both.
std::vector<std::vector<std::string>> MoreSearchOptions::Results() const {
  std::vector<std::vector<std::string>> results;
  for (const std::string& word : words_) {
    std::vector<std::string>& alternatives = results.emplace_back();
    alternatives.push_back(WithoutBlanks(word));
    const auto related = Lookup(word);
    for (int cls = 0; cls < 3; ++cls)
      for (const std::string& r : related[std::size_t(cls)])
        for (const std::string& s : selected_[std::size_t(cls)])
          if (s == r) alternatives.push_back(WithoutBlanks(s));
  }
  return results;
}

}  // namespace suite
