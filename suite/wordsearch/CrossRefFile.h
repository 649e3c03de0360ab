#pragma once
// CCrossRefFile: looks the words of a rubric text up in one dictionary set and collects the entries found.
//
// Each word is cut to twelve characters and written as the ".src" headwords are (first letter upper case,
// the rest lower case), then every slot that begins with it is a match: a search for "Pain" also finds
// "Painful" and "Pains". A word's first match takes its entry; a further match is taken only when its
// headword line contains another word of the rubric (one of the words after the first, other than the
// searched word). At most 99 entries are taken per word and an entry is never taken twice.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/wordsearch/DictionarySet.h"
#include "suite/wordsearch/RubricWords.h"
#include "suite/wordsearch/WordEntry.h"

namespace suite {

// The word tools that a look-up serves.
enum WordToolMode : int {
  kCrossReferenceTool = 0,
  kThemesTool = 1,
  kSynonymsTool = 2,
  kSearchWidening = 3,  // entries only, nothing shown
  kSimilarWordsTool = 4,
};

// The message shown when no word of a rubric has an entry; empty for search widening.
std::string NotAvailableText(int mode);

// A failure of a look-up: the message and the caption of its message box.
struct LookupError {
  std::string text;
  std::string caption;
};

class CCrossRefFile {
 public:
  static constexpr int kMaxEntriesPerWord = 99;

  // The words of `rubricText` without the stop words of `isStopWord` (nullptr: the main program's).
  explicit CCrossRefFile(std::string_view rubricText, StopWordTest isStopWord = nullptr);

  const std::vector<std::string>& Words() const { return words_; }

  // Looks every word up in the set `setName` under the data root. Returns the number of words that took at
  // least one entry; the entries are in Entries(). Throws LookupError when a file of the set cannot be read.
  int Lookup(const std::filesystem::path& dataRoot, std::string_view setName);
  const WordMap& Entries() const { return entries_; }
  WordMap TakeEntries() { return std::move(entries_); }

  // Single steps, on the set loaded by Lookup or given here.
  int SearchWord(const DictionarySet& set, std::string_view word);
  // The position of the next match of `word` at or after `from` in the ".src" image whose first character is
  // an upper-case letter; nothing when there is none.
  static std::optional<std::size_t> FindWordFrom(const std::string& image, std::string_view word, std::size_t from);

 private:
  bool IsOtherRubricWord(std::string_view rubricWord, std::string_view searched) const;
  bool ConcernsOtherWord(const std::string& headword, std::string_view searched) const;

  std::vector<std::string> words_;
  WordMap entries_;
  std::vector<std::size_t> takenSlots_;
};

}  // namespace suite
