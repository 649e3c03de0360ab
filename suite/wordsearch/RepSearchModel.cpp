/*
 * Carries a query composed in the dialog from text to a form ready to search. SplitQuerySlots
 * assigns words and operators by position, CheckQuerySlots judges the result, and ComposedQuery
 * splits again and adds each word's alternatives. FindPrefix and PartialWords work on the index
 * words, which must already be sorted without regard to case. MarkQueryWords and MatmedQuery
 * rewrite the text itself and keep no slots.
 */
#include "suite/wordsearch/RepSearchModel.h"

#include <algorithm>

#include "suite/wordsearch/WordWidener.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

std::vector<std::string> Tokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    // Without a further blank, find gives npos and min turns it into the text's end; blanks in a
    // row give empty pieces, which are dropped.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) tokens.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return tokens;
}

bool LessNoCase(std::string_view a, std::string_view b) {
  return platform::AsciiLowerCopy(a) < platform::AsciiLowerCopy(b);
}

// Setting bit 0x20 folds upper case onto lower case, so one range test covers both.
bool IsLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

std::string WithoutStars(std::string_view text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != '*'; });
  return out;
}

}  // namespace

QuerySlots SplitQuerySlots(std::string_view query) {
  QuerySlots slots;
  bool wordNext = true;
  for (const std::string& token : Tokens(query.substr(0, std::min(query.size(), kMaxQueryChars)))) {
    if (wordNext) {
      // A 51st word stops the split after the 50th operator was stored, so CheckQuerySlots then
      // reports a missing word.
      if (slots.words.size() >= std::size_t(kMaxWordSlots)) break;
      slots.words.push_back(token);
    } else {
      slots.operators.push_back(token);
    }
    // Only the position decides the kind: in "pain burning and", "burning" lands among the
    // operators.
    wordNext = !wordNext;
  }
  return slots;
}

std::string CheckQuerySlots(const QuerySlots& slots) {
  // Duplicates are tested before the counts, so a query with both faults gets the same-word
  // message.
  const std::size_t compared = std::min<std::size_t>(slots.words.size(), kComparedSlots);
  for (std::size_t i = 0; i < compared; ++i)
    for (std::size_t j = i + 1; j < compared; ++j)
      if (!slots.words[i].empty() && platform::EqualsNoCase(slots.words[i], slots.words[j])) return kSameWordText;
  if (slots.words.empty() || slots.words.size() != slots.operators.size() + 1) return kWordMissingText;
  return {};
}

std::optional<std::size_t> FindPrefix(const std::vector<std::string>& sortedWords, std::string_view prefix) {
  if (prefix.empty() || !IsLetter(prefix.front())) return std::nullopt;
  const std::string wanted = platform::AsciiLowerCopy(prefix);
  // Words sharing a prefix stand together in the sorted list, and lower_bound stops at the first
  // word not less than the prefix. If that word does not begin with it, no word does.
  auto it = std::lower_bound(sortedWords.begin(), sortedWords.end(), wanted,
                             [](const std::string& word, const std::string& w) { return LessNoCase(word, w); });
  if (it == sortedWords.end() || !platform::StartsWithNoCase(*it, wanted)) return std::nullopt;
  return std::size_t(it - sortedWords.begin());
}

std::vector<std::string> PartialWords(const std::vector<std::string>& sortedWords, std::string_view searchWord) {
  const std::string prefix = platform::AsciiLowerCopy(searchWord.substr(0, kPartialPrefixChars));
  std::vector<std::string> out;
  std::optional<std::size_t> first = FindPrefix(sortedWords, prefix);
  // Without a first match the index starts at the list's end and the loop does not run. "headache"
  // looks up "head" and collects words until one no longer begins with it.
  for (std::size_t i = first.value_or(sortedWords.size()); i < sortedWords.size(); ++i) {
    if (!platform::StartsWithNoCase(sortedWords[i], prefix)) break;
    out.push_back(sortedWords[i]);
  }
  return out;
}

std::string MarkQueryWords(std::string_view query) {
  const std::vector<std::string> tokens = Tokens(query);
  // A single token is a word even when it reads "and" or "or", so it is starred without the
  // operator test.
  if (tokens.size() == 1) return tokens.front() + "*";
  std::string out;
  for (const std::string& token : tokens) {
    if (!out.empty()) out += ' ';
    const std::string lower = platform::AsciiLowerCopy(token);
    out += OperatorOfToken(lower).empty() ? lower + "*" : lower;
  }
  return out;
}

ParsedQuery ComposedQuery(std::string_view query, const QueryOptions& options, const WordWidener& widener,
                          const std::vector<std::vector<std::string>>& picked) {
  ParsedQuery q;
  // The title is cut first and the slots are split from it, so both cover the same text.
  q.title = std::string(query.substr(0, std::min(query.size(), kMaxQueryChars)));
  const QuerySlots slots = SplitQuerySlots(q.title);
  for (const std::string& op : slots.operators) q.Opr.push_back(platform::AsciiUpperCopy(op));
  const unsigned related = options.RelatedMask();
  for (std::size_t k = 0; k < slots.words.size(); ++k) {
    const bool typedStar = slots.words[k].find('*') != std::string::npos;
    const std::string word = platform::AsciiLowerCopy(WithoutStars(slots.words[k]));
    std::vector<std::string> forms{word};
    bool star = false;
    if (typedStar) {  // a Partial pick: the words picked for it, else the word itself
      // Only a word with picks gets its star back; GroupRows then searches the picks. Without
      // picks the bare word is searched as it stands.
      if (k < picked.size() && !picked[k].empty()) forms = picked[k], star = true;
    } else if (!options.exact && k < kMaxQueryTokens) {  // alternatives are kept for the first ten words
      forms = options.normal || related == 0 ? widener.WordForms(word) : widener.RelatedForms(word, related);
      star = true;
    }
    q.strWord.push_back(star ? word + "*" : word);
    // Every word adds an entry, widened or not, so index k means the same word in both lists.
    q.strParWords.push_back(std::move(forms));
  }
  return q;
}

std::string MatmedQuery(std::string_view query) {
  std::vector<std::string> tokens = Tokens(WithoutStars(query));
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (platform::EqualsNoCase(tokens[i], "not")) {
      // The extra step may pass the end when Not is the last token; the loop test then ends the
      // scan.
      ++i;  // the word after Not goes with it
      continue;
    }
    kept.push_back(platform::EqualsNoCase(tokens[i], "and") ? "Ln" : tokens[i]);
  }
  std::string out;
  for (const std::string& token : kept) {
    if (!out.empty()) out += ' ';
    out += token == "Ln" || token == "Or" ? token : token + "*";
  }
  return out;
}

}  // namespace suite
