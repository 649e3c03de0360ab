/*
 * Collects dictionary entries for the words of a text by scanning a fixed-width slot image. Lookup
 * opens a DictionarySet of its own, skips repeated words and hands each remaining one to
 * SearchWord, which gets hits from FindWordFrom and asks ConcernsOtherWord whether a later hit
 * belongs. entries_ and takenSlots_ grow together over one look-up and are cleared together at the
 * start of the next, so results must be read or taken before then.
 */
#include "suite/wordsearch/CrossRefFile.h"

#include <algorithm>

#include "suite/wordsearch/RubricWords.h"
#include "platform/base/Text.h"

namespace suite {
std::string NotAvailableText(int mode) {
  switch (mode) {
    case kCrossReferenceTool: return "Cross reference for this Symptom not available.";
    case kThemesTool: return "Theme for this Symptom not available.";
    case kSynonymsTool: return "Synonym for this Symptom not available.";
    case kSimilarWordsTool: return "Similar word(s) for this word not available.";
    default: return {};
  }
}

CCrossRefFile::CCrossRefFile(std::string_view rubricText, StopWordTest isStopWord)
    : words_(SplitRubricWords(rubricText, isStopWord)) {}

int CCrossRefFile::Lookup(const std::filesystem::path& dataRoot, std::string_view setName) {
  entries_.clear();
  takenSlots_.clear();
  std::optional<DictionarySet> set;
  try {
    set.emplace(dataRoot, setName);
  } catch (const DictionaryFileError& e) {
    throw LookupError{"Error opening File", e.Path().string()};
  }
  if (set->SrcImage().empty()) throw LookupError{"Error reading sym file", {}};
  int found = 0;
  std::vector<std::string> done;
  for (const auto& word : words_) {
    // A word that occurs again in the rubric would only find the same entries.
    if (std::any_of(done.begin(), done.end(), [&](const auto& d) { return platform::EqualsNoCase(d, word); })) continue;
    done.push_back(word);
    // Words are counted here, not entries: two words that match the same slot both count, though
    // the slot is stored once.
    if (SearchWord(*set, word) > 0) ++found;
  }
  return found;
}

std::optional<std::size_t> CCrossRefFile::FindWordFrom(const std::string& image, std::string_view word,
                                                       std::size_t from) {
  if (word.empty()) return std::nullopt;
  // Since a hit must start on an upper-case letter, a `word` that begins in lower case gets no
  // match.
  for (auto pos = image.find(word, from); pos != std::string::npos; pos = image.find(word, pos + 1))
    if (image[pos] >= 'A' && image[pos] <= 'Z') return pos;
  return std::nullopt;
}

int CCrossRefFile::SearchWord(const DictionarySet& set, std::string_view word) {
  const std::string key = SlotWord(word);
  const std::string& image = set.SrcImage();
  int taken = 0;
  std::size_t pos = 0;
  while (taken < kMaxEntriesPerWord && pos < image.size()) {
    auto match = FindWordFrom(image, key, pos);
    if (!match) break;
    // A hit at byte 27 lies in slot 27 / 12 = 2, and the scan goes on at byte 36.
    const std::size_t slot = *match / kSlotSize;
    pos = (slot + 1) * kSlotSize;  // resume at the next slot, so that no adjacent slot is passed over
    auto headword = set.Headword(set.SlotOffset(slot));
    if (!headword) continue;
    // The first hit with a readable headword is taken without this test. For a one-word text the
    // test cannot succeed, so such a look-up yields at most one entry.
    if (taken > 0 && !ConcernsOtherWord(*headword, key)) continue;
    // Counting comes before the duplicate check, so a slot taken for an earlier word still uses up
    // one of the 99 and still makes this word count as found.
    ++taken;
    if (std::find(takenSlots_.begin(), takenSlots_.end(), slot) != takenSlots_.end()) continue;
    takenSlots_.push_back(slot);
    entries_.push_back({set.SlotOffset(slot), set.EntryEnd(slot), std::move(*headword)});
  }
  return taken;
}

bool CCrossRefFile::IsOtherRubricWord(std::string_view rubricWord, std::string_view searched) const {
  // The key is blank filled; the searched word is passed over whatever its length.
  return !platform::EqualsNoCase(platform::TrimView(MakeWordKey(rubricWord), " "), searched);
}

bool CCrossRefFile::ConcernsOtherWord(const std::string& headword, std::string_view searched) const {
  // The words after the first are tried, as the dictionaries were made for.
  for (std::size_t i = 1; i < words_.size(); ++i)
    if (IsOtherRubricWord(words_[i], searched) && platform::FindNoCase(headword, words_[i]) != std::string::npos)
      return true;
  return false;
}

}  // namespace suite
