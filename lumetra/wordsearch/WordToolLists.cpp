/*
 * Turns dictionary entries into plain lists for display and finds a line in such a list by its
 * first letters.
 */
#include "lumetra/wordsearch/WordToolLists.h"

#include <algorithm>

#include "lumetra/wordsearch/RelatedWords.h"
#include "platform/base/Text.h"

namespace lumetra {

std::vector<HeadwordLine> ListHeadwords(const DictionarySet& set, int step,
                                        const std::function<void(std::size_t)>& progress) {
  std::vector<HeadwordLine> out;
  // A step of 0 or less counts as 1, which keeps the modulo below from dividing by zero. With step
  // 100 and 250 slots, progress is called for slots 0, 100 and 200.
  const std::size_t every = std::size_t(std::max(1, step));
  for (std::size_t slot = 0; slot < set.SlotCount(); ++slot) {
    if (auto headword = set.Headword(set.SlotOffset(slot))) out.push_back({slot, std::move(*headword)});
    if (progress && slot % every == 0) progress(slot);
  }
  return out;
}

std::vector<std::string> EntryListLines(const DictionarySet& set, std::size_t slot) {
  std::vector<std::string> lines;
  // Drops the first character of each line before the word marks; the min keeps substr from
  // throwing on an empty line.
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

}  // namespace lumetra
