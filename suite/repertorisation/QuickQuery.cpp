/*
 * Cleans a typed query into words, expands a word into singular and plural forms that an index
 * confirms, and maps chapter files to a kind letter. The form rules are rough spelling patterns
 * that also produce non-words; the caller's `found` weeds these out, so a pattern may be broad.
 */
#include "suite/repertorisation/QuickQuery.h"

#include <array>

#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr std::array<std::string_view, 10> kStopWords = {"a", "an", "the", "is", "are", "on", "and", "in", "of", "for"};
constexpr std::size_t kWordLimit = 49;  // longer letter runs are cut into words of this length

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsStopWord(std::string_view word) {
  for (std::string_view stop : kStopWords)
    if (platform::EqualsNoCase(word, stop)) return true;
  return false;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text; otherwise replacing "child" by "children" would
  // find "child" again without end.
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

}  // namespace

std::string CleanQueryWords(std::string_view text) {
  std::string words;
  std::string word;
  const auto finish = [&] {
    if (word.size() >= 2 && !IsStopWord(word)) words += word + " ";
    word.clear();
  };
  for (char c : text) {
    if (!IsLetter(c)) {
      finish();
      continue;
    }
    // A run of 60 letters becomes words of 49 and 11 letters.
    if (word.size() == kWordLimit) finish();
    word += c;
  }
  finish();
  if (!words.empty()) words.pop_back();
  return words;
}

// The word itself comes first, without being asked of `found`. The rules compare lower-case
// letters exactly, while `CleanQueryWords` keeps the typed case, so the endings apply to
// lower-case words only.
std::vector<std::string> QueryWordForms(const std::string& x, const std::function<bool(const std::string&)>& found) {
  std::vector<std::string> forms = {x};
  // Tries the candidates in turn and keeps the first one the index knows.
  const auto tryFirst = [&](std::initializer_list<std::string> candidates) {
    for (const std::string& c : candidates)
      if (found(c)) {
        forms.push_back(c);
        return;
      }
  };
  const auto contains = [&x](std::string_view part) { return x.find(part) != std::string::npos; };
  const std::string stem = x.empty() ? x : x.substr(0, x.size() - 1);

  tryFirst({x + "s", x + "es"});
  if (EndsWith(x, "f")) tryFirst({stem + "ves"});
  // The added blank marks the end of the word, so that only a final "f" is replaced: "knife" gives
  // "knif ", then "knives".
  if (EndsWith(x, "e")) tryFirst({ReplaceAll(stem + " ", "f ", "ves")});
  if (EndsWith(x, "y")) tryFirst({stem + "ies"});
  const std::pair<std::string_view, std::string_view> growing[] = {
      {"oo", "ee"}, {"man", "men"}, {"ouse", "ice"}, {"child", "children"}, {"ox", "oxen"}};
  // The patterns match anywhere in the word: "foot" gives "feet", but "box" also gives "boxen",
  // which is kept only if the index knows it.
  for (auto [from, to] : growing)
    if (contains(from)) tryFirst({ReplaceAll(x, from, to)});
  // "eyes" gives "eye" if the index knows it. For "boxes", where "boxe" is not known, the "e" goes
  // too and "box" is tried.
  if (EndsWith(x, "s")) {
    if (found(stem))
      forms.push_back(stem);
    else if (EndsWith(stem, "e"))
      tryFirst({stem.substr(0, stem.size() - 1)});
  }
  if (contains("ves")) tryFirst({ReplaceAll(x, "ves", "f"), ReplaceAll(x, "ves", "e")});
  const std::pair<std::string_view, std::string_view> shrinking[] = {
      {"ies", "y"}, {"ee", "oo"}, {"men", "man"}, {"ice", "ouse"}, {"children", "child"}, {"oxen", "ox"}};
  for (auto [from, to] : shrinking)
    if (contains(from)) tryFirst({ReplaceAll(x, from, to)});
  return forms;
}

char KindOfChapterFile(int fileNumber) {
  if (fileNumber == 0) return 'M';
  if (fileNumber == 15 || fileNumber == 24 || fileNumber == 25) return 'G';
  return 'F';
}

}  // namespace suite
