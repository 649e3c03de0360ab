/*
 * Finds the dictionary entries for the words of a rubric by scanning the slots of the src image,
 * then confirming each hit against the headword line of the entry itself. The set is opened afresh
 * for each lookup, and a dictionary file that cannot be opened surfaces as a LookupError that
 * carries its path.
 */
#include "lumetra/wordsearch/WordMeaningFile.h"

#include <algorithm>
#include <optional>

#include "lumetra/wordsearch/DictionarySet.h"
#include "lumetra/wordsearch/RubricWords.h"
#include "platform/base/Text.h"

namespace lumetra {
namespace {}  // namespace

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

namespace {

bool SlotHoldsWord(const std::string& image, std::size_t slot, std::string_view word) {
  std::string_view headword(image.data() + slot * kSlotSize, kSlotSize);
  // Compares no more than the first kWordKeyChars characters of the word, so longer words that
  // share them match here too; the headword check in LookupWordMeanings tells them apart.
  return platform::EqualsNoCase(platform::TrimView(headword, " "), word.substr(0, kWordKeyChars));
}

}  // namespace

WordMap LookupWordMeanings(const std::filesystem::path& dataRoot, std::string_view rubricText) {
  DictionarySet set = OpenWordMeanings(dataRoot);
  if (set.SrcImage().empty()) throw LookupError{"Error reading sym file", {}};
  WordMap entries;
  std::vector<std::size_t> taken;
  for (const auto& word : SplitRubricWords(rubricText)) {
    for (std::size_t slot = 0; slot < set.SlotCount(); ++slot) {
      if (!SlotHoldsWord(set.SrcImage(), slot, word)) continue;
      // A slot listed for an earlier word is passed over, so entries stay in the order of the word
      // that first reached them.
      if (std::find(taken.begin(), taken.end(), slot) != taken.end()) continue;
      auto headword = set.Headword(set.SlotOffset(slot));
      if (!headword || platform::FindNoCase(*headword, word) == std::string::npos) continue;
      taken.push_back(slot);
      entries.push_back({set.SlotOffset(slot), set.EntryEnd(slot), std::move(*headword)});
    }
  }
  return entries;
}

}  // namespace lumetra
