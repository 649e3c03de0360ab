#pragma once
// The chapters a word search is limited to, as the List of Repertories dialog gathers them: entries
// "repertory->chapter" or "repertory->All Chapters", each with the chapter positions (file numbers of the
// search engine's chapter table) it stands for. The chosen positions are the union of the entries' positions,
// each once, so adding, removing and choosing again never leaves a position behind or counts it twice.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "suite/repertory/WordIndex.h"

namespace suite {

inline constexpr const char* kAllChaptersText = "All Chapters";
inline constexpr const char* kChoiceSeparator = "->";

// A repertory and its chapter positions [first, end).
struct RepertoryChapters {
  std::string name;
  int first = 0;
  int end = 0;
};

// The ranges of the engine's repertory table: each begins where the one before it ends, the first at 0.
std::vector<RepertoryChapters> RepertoryChapterRanges(const std::vector<std::string>& names,
                                                      const std::vector<int>& rangeEnds);
// The range named `name` (letter case ignored), or nullptr.
const RepertoryChapters* FindRepertory(const std::vector<RepertoryChapters>& ranges, std::string_view name);
// The positions of the range that the chapter table holds, in order.
std::vector<int> HeldPositions(const std::map<int, ChapterEntry>& table, const RepertoryChapters& range);

// The first item that begins with the first 7 characters of `typed` (letter case ignored); -1 when none does or
// `typed` is empty.
int FindByPrefix(const std::vector<std::string>& items, std::string_view typed);

class ChosenChapters {
 public:
  struct Entry {
    std::string text;  // repertory "->" chapter, or repertory "->All Chapters"
    std::string repertory;
    bool allChapters = false;
    std::vector<int> positions;
  };

  // Adds repertory "->" chapter with its position (none when the chapter table lacks it). Returns the index of
  // the entry, which is the existing one when the same text is already chosen.
  int AddChapter(const std::string& repertory, const std::string& chapter, const std::vector<int>& positions);
  // Adds repertory "->All Chapters" with every position of the repertory, unless it is there already. Returns the
  // index of the entry.
  int AddAllChapters(const std::string& repertory, const std::vector<int>& positions);
  // The index of the repertory's "All Chapters" entry, -1 when there is none.
  int FindAllChapters(std::string_view repertory) const;
  // Removes the entry and with it exactly its positions (others that hold the same position keep it).
  void Remove(int index);

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Empty() const { return entries_.empty(); }
  // Every position of every entry, each once, in the order the entries were chosen.
  std::vector<int> ChosenPositions() const;

 private:
  int Find(std::string_view text) const;
  std::vector<Entry> entries_;
};

}  // namespace suite
