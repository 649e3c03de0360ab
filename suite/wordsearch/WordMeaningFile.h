#pragma once
// The word-meaning dictionary in "crosref": "wordmean.src" and "wordmean.ndx" laid out like a dictionary
// set, and "wordmean.dat", the entries in plain text (a headword line, then the meaning line, CR LF each;
// the meaning line's first byte is a lead byte that is not shown).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/DictionarySet.h"
#include "suite/wordsearch/WordEntry.h"

namespace suite {

inline constexpr const char* kWordMeaningSet = "wordmean";
inline constexpr const char* kMeaningNotFound = "Meaning not found";

// Looks the words of a text up in the word-meaning dictionary. A word (split as for every dictionary look-up)
// matches a slot whose headword is the word, written as the headwords are; twelve-letter headwords fill their
// slot. Each match whose headword line contains the word adds one record, in slot order; a slot already taken
// for an earlier word is not taken again.
class CWordMeaningFile {
 public:
  static constexpr int kMaxSlotsPerWord = 101;

  explicit CWordMeaningFile(std::string_view text);

  const std::vector<std::string>& Words() const { return m_words; }

  // Looks every word up; returns the number of records added. Throws LookupError ("Error opening data file",
  // "Error opening index file", "Error opening src file", "Error reading sym file").
  int Lookup(const std::filesystem::path& dataRoot);
  // Adds the records of one word of the opened dictionary; returns how many it added.
  int FindWord(const DictionarySet& set, std::string_view word);

  // The records found, the one owner of them until taken.
  const WordMap& WordMeanings() const { return m_wordMeanings; }
  WordMap TakeWordMeanings() { return std::move(m_wordMeanings); }

 private:
  std::vector<std::string> m_words;
  WordMap m_wordMeanings;
  std::vector<std::size_t> m_takenSlots;
};

// The records of the words of `text` (CWordMeaningFile::Lookup). Throws LookupError.
WordMap LookupWordMeanings(const std::filesystem::path& dataRoot, std::string_view text);

// The word-meaning dictionary as a set whose entries are read from "wordmean.dat". Throws LookupError as above.
DictionarySet OpenWordMeanings(const std::filesystem::path& dataRoot);

// The meaning of an entry: its second line from the second byte on, trailing white space trimmed; empty when
// the entry has no meaning line. Nothing when the line has no line end within the bytes read (the caller
// tells the user kMeaningNotFound).
std::optional<std::string> ReadMeaning(const DictionarySet& meanings, const CWordEntry& entry);

}  // namespace suite
