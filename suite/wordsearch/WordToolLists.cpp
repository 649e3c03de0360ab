/*
 * Prepares dictionary data for the word-tool lists, reading headwords and item lines from a
 * DictionarySet and cleaning or filtering the lines and entries it is handed, with no state kept
 * between calls.
 */
#include "suite/wordsearch/WordToolLists.h"

#include <algorithm>

#include "suite/wordsearch/RelatedWords.h"
#include "platform/base/Text.h"

namespace suite {

std::vector<HeadwordLine> ListHeadwords(const DictionarySet& set, int step,
                                        const std::function<void(std::size_t)>& progress) {
  std::vector<HeadwordLine> out;
  // A step of 0 or less would break the modulo below, so it counts as 1.
  const std::size_t every = std::size_t(std::max(1, step));
  for (std::size_t slot = 0; slot < set.SlotCount(); ++slot) {
    if (auto headword = set.Headword(set.SlotOffset(slot))) out.push_back({slot, std::move(*headword)});
    if (progress && slot % every == 0) progress(slot);
  }
  return out;
}

std::vector<std::string> EntryListLines(const DictionarySet& set, std::size_t slot) {
  std::vector<std::string> lines;
  // The min lets an empty line give an empty string, where substr(1) would throw.
  for (const auto& line : set.ItemLines(set.SlotOffset(slot), set.EntryEnd(slot)).lines)
    lines.push_back(StripWordMarks(std::string_view(line).substr(std::min<std::size_t>(1, line.size()))));
  std::stable_sort(lines.begin(), lines.end(),
                   [](const std::string& a, const std::string& b) { return platform::CompareNoCase(a, b) < 0; });
  return lines;
}

int FindFirstWithPrefix(const std::vector<std::string>& lines, std::string_view prefix) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (platform::StartsWithNoCase(lines[i], prefix)) return int(i);
  return -1;
}

std::string CleanResultLine(int mode, std::string_view line) {
  std::string out(line);
  if (mode == kSimilarWordsTool) {
    auto dropLeading = [&](std::string_view chars) {
      out.erase(0, std::min(out.size(), out.find_first_not_of(chars)));
    };
    dropLeading(" \t\r\n");
    // One pass in this order: "!~*fear" becomes "fear", but "*!fear" loses only the star and keeps
    // "!fear".
    for (const char* sign : {"!", "~", "*"}) dropLeading(sign);
  } else if (mode == kSynonymsTool) {
    std::erase(out, '*');
  }
  return out;
}

std::vector<std::size_t> WordsBoxRecords(int mode, const WordMap& entries) {
  std::vector<std::size_t> listed;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The new headword is tested as the beginning of the listed ones, so order matters: "Fear"
    // after "Fearful" is left out, while "Fearful" after "Fear" is listed.
    const bool beginsListed = std::any_of(listed.begin(), listed.end(), [&](std::size_t k) {
      return platform::StartsWithNoCase(entries[k].headword, entries[i].headword);
    });
    if (mode != kSynonymsTool || !beginsListed) listed.push_back(i);
  }
  return listed;
}

}  // namespace suite
