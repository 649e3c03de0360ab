#pragma once
// The one widener of the repertory word searches: a word's English forms that the word index holds (with its
// normal or American spelling), or its related words of the "symwords" set. Every search dialog widens
// through it, so a word is widened the same way wherever it is typed.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/dataroot/AppTables.h"

namespace suite {

class WordWidener {
 public:
  static constexpr std::size_t kMaxForms = 50;      // alternatives of one word, the word itself included
  static constexpr std::size_t kMaxFormChars = 49;  // a longer alternative is cut

  // Whether the word index holds a word (lower case).
  using InIndex = std::function<bool(std::string_view)>;

  WordWidener(InIndex inIndex, std::vector<AmericanWordPair> spellings, std::filesystem::path dataRoot);

  // The word followed by those of its forms that the index holds: plural and singular, "-ness", f/ves,
  // fe/ves, y/ies, oo/ee, man/men, ouse/ice, child/children, ox/oxen, and the other spelling of a pair.
  std::vector<std::string> WordForms(std::string_view word) const;

  // The word followed by its related words of the classes in `mask` (RelatedClass): Vital and Essential
  // words without stars, Rest words with at most one star; blanks removed, only the text after the last ">".
  // Throws LookupError when the set cannot be read ("Error opening File", the path as caption).
  std::vector<std::string> RelatedForms(std::string_view word, unsigned mask) const;

 private:
  bool Add(std::vector<std::string>& forms, std::string candidate) const;

  InIndex m_inIndex;
  std::vector<AmericanWordPair> m_spellings;
  std::filesystem::path m_dataRoot;
};

}  // namespace suite
