/*
 * Builds the list of alternatives for one word, with the lower-cased word itself in first place.
 * WordForms makes candidates by spelling rules and passes each through Add, which keeps those the
 * index holds; RelatedForms takes words from the dictionary set and filters them by stars, without
 * asking the index. Neither call changes the object.
 */
#include "suite/wordsearch/WordWidener.h"

#include <algorithm>

#include "suite/wordsearch/RelatedWords.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

// Only a longer word counts, so DropTail behind this test never leaves an empty stem.
bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t at = 0;
  // Searching resumes behind each hit, so a replacement that holds `from`, as in "child" to
  // "children", is not replaced again. `from` must not be empty, or the loop would not advance.
  for (std::size_t hit; (hit = s.find(from, at)) != std::string_view::npos; at = hit + from.size())
    out.append(s.substr(at, hit - at)).append(to);
  out.append(s.substr(at));
  return out;
}

std::string DropTail(std::string_view s, std::size_t n) { return std::string(s.substr(0, s.size() - n)); }

// A related word as the searches take it: without blanks, and only the text after the last ">" (the line
// names the way to the word, "Spasm>Cramp").
std::string RelatedSearchWord(std::string_view word) {
  std::string out;
  std::copy_if(word.begin(), word.end(), std::back_inserter(out), [](char c) { return c != ' '; });
  const std::size_t arrow = out.rfind('>');
  if (arrow != std::string::npos && arrow > 0) out.erase(0, arrow + 1);
  return out;
}

}  // namespace

WordWidener::WordWidener(InIndex inIndex, std::vector<AmericanWordPair> spellings, std::filesystem::path dataRoot)
    : m_inIndex(std::move(inIndex)), m_spellings(std::move(spellings)), m_dataRoot(std::move(dataRoot)) {}

// True means the index holds the candidate, even when it was listed before; WordForms relies on
// this to try a second ending only when the first fails. A full list or an unset index function
// gives false.
bool WordWidener::Add(std::vector<std::string>& forms, std::string candidate) const {
  if (candidate.empty() || forms.size() >= kMaxForms) return false;
  candidate.resize(std::min(candidate.size(), kMaxFormChars));
  if (!m_inIndex || !m_inIndex(candidate)) return false;
  if (std::find(forms.begin(), forms.end(), candidate) == forms.end()) forms.push_back(std::move(candidate));
  return true;
}

std::vector<std::string> WordWidener::WordForms(std::string_view typed) const {
  const std::string w = platform::AsciiLowerCopy(typed.substr(0, std::min(typed.size(), kMaxFormChars)));
  std::vector<std::string> forms{w};
  auto contains = [&](std::string_view part) { return w.find(part) != std::string::npos; };
  if (!Add(forms, w + "s")) Add(forms, w + "es");
  Add(forms, w + "ness");
  if (EndsWith(w, "f")) Add(forms, DropTail(w, 1) + "ves");
  if (EndsWith(w, "fe")) Add(forms, DropTail(w, 2) + "ves");
  if (EndsWith(w, "y")) Add(forms, DropTail(w, 1) + "ies");
  static constexpr std::pair<std::string_view, std::string_view> kGrowing[] = {
      {"oo", "ee"}, {"man", "men"}, {"ouse", "ice"}, {"child", "children"}, {"ox", "oxen"}};
  // The part may stand anywhere in the word, so "box" also produces "boxen"; the index check in
  // Add decides whether it stays.
  for (auto [from, to] : kGrowing)
    if (contains(from)) Add(forms, ReplaceAll(w, from, to));
  // "boxes" tries "boxe" first and, if the index lacks it, "box".
  if (EndsWith(w, "s") && !Add(forms, DropTail(w, 1)) && EndsWith(w, "es")) Add(forms, DropTail(w, 2));
  // "knives" tries "knif", then "knife".
  if (contains("ves") && !Add(forms, ReplaceAll(w, "ves", "f"))) Add(forms, ReplaceAll(w, "ves", "fe"));
  static constexpr std::pair<std::string_view, std::string_view> kShrinking[] = {
      {"ies", "y"}, {"ee", "oo"}, {"men", "man"}, {"ice", "ouse"}, {"children", "child"}, {"oxen", "ox"}};
  for (auto [from, to] : kShrinking)
    if (contains(from)) Add(forms, ReplaceAll(w, from, to));
  for (const AmericanWordPair& pair : m_spellings) {
    const std::string normal = platform::AsciiLowerCopy(pair.normal);
    const std::string american = platform::AsciiLowerCopy(pair.american);
    if (normal == w) Add(forms, american);
    if (american == w) Add(forms, normal);
  }
  return forms;
}

std::vector<std::string> WordWidener::RelatedForms(std::string_view typed, unsigned mask) const {
  const std::string w = platform::AsciiLowerCopy(typed.substr(0, std::min(typed.size(), kMaxFormChars)));
  std::vector<std::string> forms{w};
  for (const RelatedWord& related : RelatedWordsOf(m_dataRoot, w, mask).words) {
    // The comparison is exact: a word whose classes hold more than Rest is allowed no star.
    const int starsAllowed = related.classes == kRestWords ? 1 : 0;
    if (related.stars > starsAllowed || forms.size() >= kMaxForms) continue;
    std::string word = RelatedSearchWord(related.word);
    if (word.empty()) continue;
    word.resize(std::min(word.size(), kMaxFormChars));
    forms.push_back(std::move(word));
  }
  return forms;
}

}  // namespace suite
