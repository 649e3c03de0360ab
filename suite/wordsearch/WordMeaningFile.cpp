/*
 * Finds the dictionary entries for the words of a text and reads an entry's meaning line. A
 * look-up scans the slot image for each word, confirms a hit against the entry's headword, and
 * collects records together with the slots taken; both lists start empty at each Lookup. A record
 * holds offsets and the headword but no meaning, so ReadMeaning needs an open set as well.
 */
#include "suite/wordsearch/WordMeaningFile.h"

#include <algorithm>

#include "suite/wordsearch/RubricWords.h"
#include "platform/base/Text.h"

namespace suite {

DictionarySet OpenWordMeanings(const std::filesystem::path& dataRoot) {
  try {
    return DictionarySet(dataRoot, kWordMeaningSet, ".dat", false);
  } catch (const DictionaryFileError& e) {
    switch (e.File()) {
      case DictionaryFile::Src: throw LookupError{"Error opening src file", e.Path().string()};
      case DictionaryFile::Ndx: throw LookupError{"Error opening index file", e.Path().string()};
      default: throw LookupError{"Error opening data file", e.Path().string()};
    }
  }
}

CWordMeaningFile::CWordMeaningFile(std::string_view text) : m_words(SplitRubricWords(text)) {}

int CWordMeaningFile::Lookup(const std::filesystem::path& dataRoot) {
  m_wordMeanings.clear();
  m_takenSlots.clear();
  DictionarySet set = OpenWordMeanings(dataRoot);
  if (set.SrcImage().empty()) throw LookupError{"Error reading sym file", {}};
  int added = 0;
  for (const auto& word : m_words) added += FindWord(set, word);
  return added;
}

int CWordMeaningFile::FindWord(const DictionarySet& set, std::string_view word) {
  const std::string key = SlotWord(word);
  const std::string& image = set.SrcImage();
  int added = 0;
  int slots = 0;
  for (auto match = CCrossRefFile::FindWordFrom(image, key, 0); match && slots < kMaxSlotsPerWord;
       match = CCrossRefFile::FindWordFrom(image, key, *match + 1)) {
    // Only a whole slot holding the word matches: it starts the slot and a blank or the slot's end follows.
    const std::size_t after = *match + key.size();
    // A hit must start a slot and end with it or before a blank, so "fear" is refused inside
    // "fearful"; the size test keeps image[after] in bounds.
    if (*match % kSlotSize != 0 || (after % kSlotSize != 0 && (after >= image.size() || image[after] != ' '))) continue;
    // Counted before the checks below, so slots already taken or with another headword use up the
    // limit of 101 too.
    ++slots;
    const std::size_t slot = *match / kSlotSize;
    if (std::find(m_takenSlots.begin(), m_takenSlots.end(), slot) != m_takenSlots.end()) continue;
    auto headword = set.Headword(set.SlotOffset(slot));
    if (!headword || platform::FindNoCase(*headword, word) == std::string::npos) continue;
    m_takenSlots.push_back(slot);
    m_wordMeanings.push_back({set.SlotOffset(slot), set.EntryEnd(slot), std::move(*headword)});
    ++added;
  }
  return added;
}

WordMap LookupWordMeanings(const std::filesystem::path& dataRoot, std::string_view text) {
  CWordMeaningFile lookup(text);
  lookup.Lookup(dataRoot);
  return lookup.TakeWordMeanings();
}

std::optional<std::string> ReadMeaning(const DictionarySet& meanings, const CWordEntry& entry) {
  const std::string head = meanings.ReadText(entry.begin);
  const auto lf = head.find('\n');
  if (lf == std::string::npos) return std::string();
  const std::uint64_t at = std::uint64_t(entry.begin) + lf + 1;
  // The meaning would start behind the headword's line feed; from the entry's end on, the bytes no
  // longer belong to this entry.
  if (at >= entry.end) return std::string();
  const std::string text = meanings.ReadText(at);
  const auto end = text.find('\n');
  if (end == std::string::npos) return std::nullopt;
  if (end == 0) return std::string();
  std::string meaning = text.substr(1, end - 1);
  // For white space alone find_last_not_of gives npos, npos + 1 wraps to 0, and everything is
  // erased.
  meaning.erase(std::min(meaning.size(), meaning.find_last_not_of(" \t\r\n") + 1));
  return meaning;
}

}  // namespace suite
