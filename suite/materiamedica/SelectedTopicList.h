#pragma once
// What the open materia medica dialog keeps and decides without a screen: the list of up to ten selected topics
// ("book title : topic title"), the enabling of its buttons, the topic an entry names, the sections a topic
// offers and the favourite an entry makes. The library browser keeps its own selection with the same rules.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "suite/materiamedica/BookTables.h"

namespace suite {

inline constexpr std::size_t kMaxSelectedTopics = 10;
inline constexpr const char* kTooManyTopics = "Only ten Remedies can be selected";
inline constexpr const char* kTopicAlreadySelected = "Remedy already selected.";

class SelectedTopicList {
 public:
  // At most `capacity` entries; `fullMessage` refuses one more.
  explicit SelectedTopicList(std::size_t capacity = kMaxSelectedTopics, std::string fullMessage = kTooManyTopics)
      : capacity_(capacity), fullMessage_(std::move(fullMessage)) {}

  // Appends "book : topic"; returns the message to show instead when the list is full or already holds the same
  // text (ignoring case), empty when the entry was appended.
  std::string Add(std::string_view book, std::string_view topic);
  // Removes entry `index`; returns the entry to highlight next (the one that took its place, the previous one
  // after the last), nullopt when the list is empty.
  std::optional<std::size_t> Remove(std::size_t index);
  void Clear() { entries_.clear(); }

  const std::vector<std::string>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }
  std::size_t Capacity() const { return capacity_; }

 private:
  std::size_t capacity_;
  std::string fullMessage_;
  std::vector<std::string> entries_;
};

// Which buttons of the selected list are enabled.
struct SelectedTopicButtons {
  bool open = false, openAll = false, favorite = false, clear = false, clearAll = false, sections = false,
       compare = false;
};
SelectedTopicButtons SelectedButtons(std::size_t entries, bool highlighted);

// The topic number an entry names: the first topic with exactly its topic title in the book of the kind
// ("Materia Medica" unless given) with its book title (ignoring case). nullopt when there is none.
std::optional<int> FindEntryTopic(const std::vector<MatMedBookInfo>& catalogue, const MatMedTables& tables,
                                  std::string_view entry, std::string_view kind = kMatMedBookKind);

// The names ("Mind") of the sections a topic holds, in the order the section list offers them.
std::vector<std::string> TopicSectionNames(std::string_view text);
// The main sections ("#Mind") a topic holds, in the order of the sections menu: General, Mind, Aggravation,
// Amelioration, Introduction, Relation.
std::vector<std::string> MainSectionAnchors(std::string_view text);
// The sections menu's caption of a main section: "Mind Section", but "Amelioration".
std::string SectionMenuCaption(std::string_view anchor);

// The favourite an entry makes: its book and topic titles, and the author of the first book of the kind
// ("Materia Medica" unless given) of the catalogue with that title (empty when there is none).
struct EntryFavorite {
  std::string book, topic, author;
};
EntryFavorite FavoriteOfEntry(const std::vector<MatMedBookInfo>& catalogue, std::string_view entry,
                              std::string_view kind = kMatMedBookKind);
// " ' book '  with topic \n successfully added to your Favorites." or "... is already added in Favorites.".
std::string FavoriteAddedMessage(const EntryFavorite& favorite, bool added);

}  // namespace suite
