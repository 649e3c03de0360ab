/*
 * Treats a query as blank-separated tokens in which even positions are words and odd positions are
 * operators. MmQueryLine keeps only the text and parses it again for each edit, then joins it
 * back. PrepareMmSearch picks one of three ways to widen the words (word forms, related words, or
 * none for exact and partial lines), checks the shape of the line and fills one expansion list per
 * word. MmWordNotInIndex then tests that result against the index before a search. The rest are
 * small rules for the dialog's check boxes, pages and partial forms.
 */
#include "suite/materiamedica/MmQueryBuilder.h"

#include <algorithm>
#include <sstream>

#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr std::size_t kExpansionLength = 49;
constexpr int kMmWordPage = 45;
const char* const kOperators[] = {"or", "ln", "wd2", "wd4", "wd6", "adj", "pr", "st", "rem"};

std::vector<std::string> SplitBlanks(std::string_view text) {
  std::vector<std::string> tokens;
  std::istringstream in{std::string(text)};
  for (std::string token; in >> token;) tokens.push_back(token);
  return tokens;
}

// Any two equal non-empty words, ignoring case.
bool HasSameWords(const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i)
    for (std::size_t j = i + 1; j < words.size(); ++j)
      if (!words[i].empty() && platform::EqualsNoCase(words[i], words[j])) return true;
  return false;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty, since an empty text is found at every position and
  // the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

void Append(std::vector<std::string>& expansions, std::string word) {
  // Expansions past the limit are dropped without a message, so the order of the Append calls
  // decides which ones survive.
  if (int(expansions.size()) >= kMmMaxExpansions) return;
  if (word.size() > kExpansionLength) word.resize(kExpansionLength);
  expansions.push_back(std::move(word));
}

std::vector<std::string> WordForms(const std::string& word, const WordList& index, const MmWordSources& sources) {
  std::vector<std::string> candidates = sources.wordForms ? sources.wordForms(word) : std::vector<std::string>{};
  // "restlessness" also offers "restless". Like the other candidates, the stem is kept only when
  // the index holds it.
  if (word.find("ness") != std::string::npos) {
    std::string stem = word;
    ReplaceAll(stem, "ness", "");
    candidates.push_back(stem);
  }
  std::vector<std::string> kept;
  for (const std::string& c : candidates)
    if (!c.empty() && index.FindWord(c)) kept.push_back(c);
  return kept;
}

// The query words and the operators after them; at most `maxWords` words.
void ParseSearchText(MmPreparedQuery& q, int maxWords) {
  const std::vector<std::string> tokens = SplitBlanks(q.searchText);
  // Position alone decides what a token is. Reading stops once `maxWords` words are taken, so
  // whatever follows the last one, its operator included, is ignored without a message.
  for (std::size_t i = 0; i < tokens.size() && int(q.words.size()) < maxWords; ++i)
    (i % 2 == 0 ? q.words : q.operators).push_back(tokens[i]);
  if (q.operators.size() > q.words.size()) q.operators.resize(q.words.size());
}

}  // namespace

bool IsMmOperator(std::string_view token) {
  return std::any_of(std::begin(kOperators), std::end(kOperators),
                     [token](const char* op) { return platform::EqualsNoCase(token, op); });
}

// ---- The query line

MmQueryLine::Tokens MmQueryLine::Parse() const {
  Tokens t;
  const std::vector<std::string> tokens = SplitBlanks(text_);
  for (std::size_t i = 0; i < tokens.size(); ++i) (i % 2 == 0 ? t.words : t.operators).push_back(tokens[i]);
  return t;
}

void MmQueryLine::Join(const Tokens& t) {
  text_.clear();
  for (std::size_t i = 0; i < t.words.size(); ++i) {
    text_ += t.words[i];
    if (i < t.operators.size()) text_ += " " + t.operators[i] + " ";
  }
}

// The word after the last operator is the one being built.
void MmQueryLine::SetCurrentWord(std::string_view word) {
  Tokens t = Parse();
  // Equal counts mean the line is empty or ends in an operator, so the word is new; otherwise the
  // last word is replaced. "fever or ch" with "chill" becomes "fever or chill". An empty word
  // removes the one being built and leaves the operator waiting.
  if (t.operators.size() == t.words.size())
    t.words.emplace_back(word);
  else
    t.words.back() = std::string(word);
  if (t.words.back().empty()) t.words.pop_back();
  Join(t);
}

std::optional<std::size_t> MmQueryLine::FindPrefix(const WordList& index, std::string_view prefix) {
  if (prefix.empty()) {
    SetCurrentWord({});
    return std::nullopt;
  }
  const std::optional<std::size_t> record = index.FindPrefix(prefix);
  if (record) {
    SetCurrentWord(index.WordAt(*record));
    return record;
  }
  // The query keeps what was typed, not the word an earlier letter found; with no word at all for the first
  // letter the typed word goes too.
  const auto [first, end] = index.LetterRange(prefix.front());
  SetCurrentWord(first < end ? prefix : std::string_view());
  return std::nullopt;
}

std::string MmQueryLine::ChooseWord(std::string_view word) {
  // The test runs on a parsed copy, so a refused word leaves the line unchanged.
  Tokens t = Parse();
  if (t.operators.size() < t.words.size()) t.words.pop_back();  // the word being built is replaced
  t.words.emplace_back(word);
  if (HasSameWords(t.words)) return kMmSameWord;
  SetCurrentWord(word);
  return {};
}

std::string MmQueryLine::AddOperator(std::string_view op) {
  Tokens t = Parse();
  if (t.words.empty()) return {};
  if (HasSameWords(t.words)) return kMmSameWord;
  // An operator already waiting is swapped before the word limit is looked at: "fever or " with
  // "Ln" becomes "fever Ln ". Built with buttons, a line ends at seven words and six operators.
  if (t.operators.size() == t.words.size())
    t.operators.back() = std::string(op);
  else if (int(t.words.size()) >= kMmButtonWords)
    return kMmNotAllowed;
  else
    t.operators.emplace_back(op);
  Join(t);
  return {};
}

// ---- The prepared search

std::vector<std::string> RelatedExpansions(const std::vector<std::string>& lines, const MmWordClasses& classes) {
  struct Class {
    bool checked;
    char mark;
    bool (*takes)(std::string_view line);
  };
  // A line containing "**" is taken by none of the classes.
  const Class kinds[] = {
      {classes.vital, '!', [](std::string_view l) { return l.find('!') != l.npos && l.find("**") == l.npos; }},
      {classes.essential, '~', [](std::string_view l) { return l.find('~') != l.npos && l.find("**") == l.npos; }},
      {classes.rest, '!', [](std::string_view l) { return l.find_first_of("!~") == l.npos && l.find("**") == l.npos; }},
  };
  std::vector<std::string> words;
  for (const std::string& line : lines)
    for (const Class& kind : kinds) {
      if (!kind.checked || !kind.takes(line)) continue;
      std::string word;
      // With the vital class, "Fear > !Dread" is reduced to "Fear>Dread", and the part after the
      // last '>' gives "Dread". Blanks go too, so a term of several words becomes one word.
      for (char c : line)
        if (c != kind.mark && c != ' ' && c != '*') word += c;
      const std::size_t arrow = word.rfind('>');
      if (arrow != std::string::npos && arrow > 0) word = word.substr(arrow + 1);
      words.push_back(word);
    }
  return words;
}

MmPrepareResult PrepareMmSearch(std::string_view line, const MmWordClasses& classes, const WordList& index,
                                const MmWordSources& sources, const std::vector<std::vector<std::string>>& partialForms,
                                const MmPrepareOptions& options) {
  MmPreparedQuery q;
  std::string reduced;
  for (const std::string& token : SplitBlanks(line)) reduced += (reduced.empty() ? "" : " ") + token;
  q.queryLine = reduced;
  if (reduced.empty()) return {std::nullopt, kMmSelectQuery};
  // A star anywhere but in the very first position makes the whole line partial, which turns off
  // widening for its other words as well.
  const bool partial = reduced.find('*', 1) != std::string::npos;
  const bool related = !classes.normal && !classes.exact && !partial;
  const bool forms = classes.normal && !partial;

  if (related || forms) {
    for (std::string token : SplitBlanks(platform::AsciiLowerCopy(reduced))) {
      // The star marks a widened word in the search text; operators must stay bare to be
      // recognised. "Fever Ln chill" becomes "fever* ln chill*".
      if (!IsMmOperator(token) && !(options.artOperator && token == "art")) token += "*";
      q.searchText += (q.searchText.empty() ? "" : " ") + token;
    }
  } else {
    q.searchText = reduced;
  }
  ParseSearchText(q, options.maxWords);
  if (HasSameWords(q.words)) return {std::nullopt, kMmSameWord};
  const auto filled = std::count_if(q.words.begin(), q.words.end(), [](const std::string& w) { return !w.empty(); });
  // A valid line has one word more than operators. "fever or" has one of each and is refused, and
  // so is "fever chill", whose second token counts as an operator.
  if (std::size_t(filled) != q.operators.size() + 1) return {std::nullopt, kMmWordMissing};

  // Picks are handed out in the order of the starred words: in "fever or chil* or pal*", entry 0
  // belongs to "chil*" and entry 1 to "pal*". Words without a star get an empty list here.
  std::size_t nextPartial = 0;
  for (const std::string& token : q.words) {
    std::vector<std::string>& expansions = q.expansions.emplace_back();
    if (!related && !forms) {
      if (token.find('*') != std::string::npos && nextPartial < partialForms.size())
        for (const std::string& form : partialForms[nextPartial++]) Append(expansions, form);
      continue;
    }
    std::string word = token;
    word.erase(std::remove(word.begin(), word.end(), '*'), word.end());
    // The word itself goes in first, so it cannot be crowded out by the limit and counts as one of
    // the fifty.
    Append(expansions, word);
    std::vector<std::string> more;
    if (forms) {
      more = WordForms(word, index, sources);
    } else if (sources.relatedLines) {
      if (const auto lines = sources.relatedLines(word)) more = RelatedExpansions(*lines, classes);
    }
    for (std::string& m : more) Append(expansions, std::move(m));
  }
  return {std::move(q), {}};
}

std::string MmWordNotInIndex(const MmPreparedQuery& query, const WordList& index) {
  for (std::size_t i = 0; i < query.words.size(); ++i) {
    const std::string& token = query.words[i];
    const bool starred = token.find('*') != std::string::npos;
    std::vector<std::string> candidates = i < query.expansions.size() ? query.expansions[i] : std::vector<std::string>{};
    if (candidates.empty() && starred) continue;  // a partial word whose forms were not picked
    std::string word = token;
    std::erase(word, '*');
    // Exact words have no expansions, so the word itself is looked up. One candidate found in the
    // index is enough for the word to pass.
    if (candidates.empty()) candidates.push_back(word);
    if (std::none_of(candidates.begin(), candidates.end(),
                     [&index](const std::string& c) { return index.FindWord(c).has_value(); }))
      return "The word \"" + word + "\" is not in the index.";
  }
  return {};
}

// ---- The dialog's choices

MmWordClasses ClickWordClass(MmWordClasses c, MmClassBox box) {
  switch (box) {
    case MmClassBox::Normal: return MmWordClasses{};
    case MmClassBox::Exact: return MmWordClasses{false, true};
    case MmClassBox::Vital: c.vital = !c.vital; break;
    case MmClassBox::Essential: c.essential = !c.essential; break;
    case MmClassBox::Rest: c.rest = !c.rest; break;
  }
  // Only the three class boxes get here; Normal and Exact have already returned a complete choice.
  c.exact = false;
  c.normal = !c.vital && !c.essential && !c.rest;
  return c;
}

int LastPage(int records) { return std::max(0, records - kMmWordPage); }

int MovePage(int first, int delta, int records) {
  const int moved = first + delta;
  // A move too far is refused, not shortened: with 100 records the last page starts at 55, so 50
  // plus 45 stays at 50.
  return moved < 0 || moved > LastPage(records) ? first : moved;
}

std::string MoreOptionsSearchText(std::string_view line) {
  std::string text;
  for (std::string token : SplitBlanks(platform::AsciiLowerCopy(line))) {
    if (!text.empty()) text += ' ';
    if (IsMmOperator(token)) {
      text += token;
      continue;
    }
    // Typed stars are removed first, so "fev*" does not end up with two.
    token.erase(std::remove(token.begin(), token.end(), '*'), token.end());
    text += token + "*";
  }
  return text;
}

// ---- Partial forms and the remedy choice

std::string MmPartialPattern(std::string_view word) {
  std::string pattern = platform::AsciiLowerCopy(word);
  // "chilly" gives "chil", while "flu" stays as it is.
  if (pattern.size() > 3) pattern.resize(4);
  return pattern;
}

std::vector<std::string> MmPartialForms(const WordList& index, std::string_view pattern) {
  std::vector<std::string> forms;
  if (pattern.empty()) return forms;
  // Only records under the pattern's first letter are scanned; the empty pattern had to return
  // earlier because it has no first character.
  const auto [first, end] = index.LetterRange(pattern.front());
  for (std::size_t r = first; r < end; ++r) {
    std::string word = index.WordAt(r);
    if (platform::StartsWithNoCase(word, pattern)) forms.push_back(std::move(word));
  }
  return forms;
}

std::string CheckPartialPick(int selected) { return selected > kMmMaxPartialForms ? kMmTenForms : std::string(); }

std::vector<bool> MmFilterMenuEnabled(int filterKind) {
  // With the plant filter (1) the result is true, false, false, true: only the applied kingdom and
  // More Filters stay open.
  return {filterKind == 0 || filterKind == 1, filterKind == 0 || filterKind == 2, filterKind == 0 || filterKind == 3,
          true};
}

std::vector<std::string> MmSearchRemedyNames(bool addDrugs, const std::vector<std::string>& selected) {
  return addDrugs ? selected : std::vector<std::string>{};
}

}  // namespace suite
