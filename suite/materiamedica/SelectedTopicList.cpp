/*
 * Keeps a capped, duplicate-free list of "book : topic" strings and answers what a dialog needs to
 * know about it. The entry text is the only record of a selection: Add builds it with
 * CompareListEntry, and FindEntryTopic and FavoriteOfEntry take it apart again with
 * ParseCompareListEntry, so the two formats must stay in step. The section functions work on topic
 * text instead and filter or rename what ListTopicSections reports.
 */
#include "suite/materiamedica/SelectedTopicList.h"

#include <algorithm>

#include "suite/materiamedica/FavoriteTable.h"
#include "suite/materiamedica/Favorites.h"
#include "suite/materiamedica/RemedyChoice.h"
#include "suite/materiamedica/SectionCompare.h"
#include "suite/materiamedica/SectionText.h"
#include "suite/materiamedica/TopicText.h"
#include "platform/base/Text.h"

namespace suite {

std::string SelectedTopicList::Add(std::string_view book, std::string_view topic) {
  // Tested before the duplicate check, so a full list answers with the full message even for a
  // topic it already holds.
  if (entries_.size() >= capacity_) return fullMessage_;
  std::string entry = CompareListEntry(book, topic);
  for (const std::string& e : entries_)
    if (platform::EqualsNoCase(e, entry)) return kTopicAlreadySelected;
  entries_.push_back(std::move(entry));
  return {};
}

std::optional<std::size_t> SelectedTopicList::Remove(std::size_t index) {
  // An index past the end removes nothing but still yields the last entry to highlight; with three
  // entries, removing index 2 gives 1.
  if (index < entries_.size()) entries_.erase(entries_.begin() + std::ptrdiff_t(index));
  if (entries_.empty()) return std::nullopt;
  return std::min(index, entries_.size() - 1);
}

SelectedTopicButtons SelectedButtons(std::size_t entries, bool highlighted) {
  SelectedTopicButtons b;
  if (entries == 0) return b;
  b.openAll = b.clearAll = true;
  b.compare = entries > 1;
  b.open = b.favorite = b.clear = b.sections = highlighted;
  return b;
}

std::optional<int> FindEntryTopic(const std::vector<MatMedBookInfo>& catalogue, const MatMedTables& tables,
                                  std::string_view entry, std::string_view kind) {
  const CompareChoice choice = ParseCompareListEntry(entry);
  return FindFavoriteTopic(catalogue, tables, choice.book, choice.topic, kind);
}

std::vector<std::string> TopicSectionNames(std::string_view text) {
  std::vector<std::string> names;
  for (std::string_view anchor : ListTopicSections(text).anchors) names.push_back(SectionName(anchor));
  return names;
}

std::vector<std::string> MainSectionAnchors(std::string_view text) {
  std::vector<std::string> anchors;
  // Only the first kMainTopicSections elements of kTopicSections count as main, so the order of
  // that table decides what gets through here.
  for (std::string_view anchor : ListTopicSections(text).anchors)
    if (std::find(kTopicSections.begin(), kTopicSections.begin() + kMainTopicSections, anchor) !=
        kTopicSections.begin() + kMainTopicSections)
      anchors.emplace_back(anchor);
  return anchors;
}

std::string SectionMenuCaption(std::string_view anchor) {
  const std::string name = SectionName(anchor);
  return name == "Amelioration" ? name : name + " Section";
}

EntryFavorite FavoriteOfEntry(const std::vector<MatMedBookInfo>& catalogue, std::string_view entry,
                              std::string_view kind) {
  CompareChoice choice = ParseCompareListEntry(entry);
  // Cuts trailing blanks and colons: "Book One :" keeps 8 characters. When nothing else is there,
  // npos + 1 wraps to 0 and the title becomes empty.
  choice.book.erase(std::min(choice.book.size(), choice.book.find_last_not_of(" :") + 1));
  EntryFavorite favorite{FavoriteStoredText(choice.book), FavoriteStoredText(choice.topic), {}};
  if (const MatMedBookInfo* book = MatMedBookByTitle(catalogue, choice.book, kind)) favorite.author = book->author;
  return favorite;
}

std::string FavoriteAddedMessage(const EntryFavorite& favorite, bool added) {
  return " ' " + favorite.book + " ' " + " with " + favorite.topic +
         (added ? " \n successfully added to your Favorites." : " \n is already added in Favorites.");
}

}  // namespace suite
