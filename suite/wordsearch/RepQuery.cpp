/*
 * Turns typed text into a checked query and then into the word rows a search runs on. The text is
 * collapsed, cut into lower-case letter runs and sorted into words and operators by count alone;
 * each word then gets its alternatives. The trailing "*" and the index shared by strWord and
 * strParWords carry the result to GroupRows, which picks the alternatives by them.
 */
#include "suite/wordsearch/RepQuery.h"

#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/RelatedWords.h"
#include "suite/wordsearch/WordWidener.h"
#include "platform/base/Text.h"

namespace suite {

unsigned QueryOptions::RelatedMask() const {
  return (vital ? kVitalWords : 0u) | (essential ? kEssentialWords : 0u) | (rest ? kRestWords : 0u);
}

std::string CollapseBlanks(std::string_view text) {
  std::string out;
  // A blank is skipped only when the last character kept is a blank, so leading or trailing blanks
  // shrink to one and do not vanish.
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

std::vector<std::string> SplitQueryWords(std::string_view text) {
  std::vector<std::string> tokens;
  std::string run;
  auto flush = [&] {
    if (run.size() >= 2) tokens.push_back(run.substr(0, kMaxTokenChars));
    run.clear();
  };
  for (char c : text) {
    if (tokens.size() >= kMaxQueryTokens) break;
    const char lower = platform::AsciiLower(c);
    if (lower >= 'a' && lower <= 'z')
      run += lower;
    else
      flush();
  }
  if (tokens.size() < kMaxQueryTokens) flush();
  return tokens;
}

std::string OperatorOfToken(std::string_view token) {
  for (const char* op : {"AND", "OR", "NOT"})
    if (platform::EqualsNoCase(token, op)) return op;
  return {};
}

ParseOutcome ParseRepQuery(std::string_view typed, const QueryOptions& options, const WordWidener& widener) {
  ParseOutcome out;
  ParsedQuery& q = out.query;
  q.title = CollapseBlanks(typed.substr(0, std::min(typed.size(), kMaxTypedQueryChars)));
  if (platform::TrimView(q.title).empty()) {
    out.message = kEmptyQueryText;
    return out;
  }
  for (const std::string& token : SplitQueryWords(q.title)) {
    std::string op = OperatorOfToken(token);
    if (!op.empty())
      q.Opr.push_back(std::move(op));
    else
      q.strWord.push_back(token);
  }
  // Operators use up the ten tokens too, so the longest query that passes has five words and four
  // operators.
  if (q.strWord.empty() || q.Opr.size() + 1 != q.strWord.size()) {
    out.message = kOperatorsText;
    return out;
  }
  const unsigned related = options.RelatedMask();
  for (std::string& word : q.strWord) {
    std::vector<std::string> forms{word};
    try {
      // Exact leaves the word as its own single form, so strParWords still gets one entry per
      // word.
      if (options.exact) {
      } else if (options.normal || related == 0) {
        forms = widener.WordForms(word);
      } else {
        forms = widener.RelatedForms(word, related);
      }
    } catch (const LookupError& e) {
      out.message = e.text;
      out.caption = e.caption;
      return out;
    }
    // The star is added after the look-up, which needs the bare word.
    if (!options.exact) word += '*';
    q.strParWords.push_back(std::move(forms));
  }
  out.ok = true;
  return out;
}

std::string QueryTitle(std::string_view query) {
  std::string plain;
  for (char c : query)
    if (c != '*') plain += c;
  std::string out;
  std::size_t start = 0;
  // The bound is inclusive so that an empty piece after a closing blank is still visited; the last
  // piece sets start to size + 1, which ends the loop.
  while (start <= plain.size()) {
    std::size_t end = plain.find(' ', start);
    if (end == std::string::npos) end = plain.size();
    std::string_view word = std::string_view(plain).substr(start, end - start);
    const std::string op = OperatorOfToken(word);
    // The first and last pieces cannot join two words, so an "or" there keeps its case.
    const bool between = start > 0 && end < plain.size();
    out += between && !op.empty() ? op : std::string(word);
    if (end < plain.size()) out += ' ';
    start = end + 1;
  }
  return out;
}

std::vector<WordRowSpec> GroupRows(const ParsedQuery& query) {
  std::vector<WordRowSpec> rows;
  bool open = false;
  for (std::size_t k = 0; k < query.strWord.size(); ++k) {
    if (!open) rows.emplace_back();
    WordRowSpec& row = rows.back();
    const std::string& word = query.strWord[k];
    const bool widened = !word.empty() && word.back() == '*';
    if (widened && k < query.strParWords.size() && !query.strParWords[k].empty())
      row.words.insert(row.words.end(), query.strParWords[k].begin(), query.strParWords[k].end());
    else
      row.words.push_back(widened ? word.substr(0, word.size() - 1) : word);
    const std::string op = k < query.Opr.size() ? platform::AsciiUpperCopy(query.Opr[k]) : std::string();
    // For "pain or ache and cold" without stars, OR after "pain" keeps the row open for "ache";
    // AND then closes {pain, ache}, and {cold} follows with an empty closing.
    open = op == "OR" && k + 1 < query.strWord.size();
    if (!open) row.closing = op;
  }
  return rows;
}

}  // namespace suite
