/*
 * Keeps the full list of favourites beside the rows now shown, so that filters and sorts start
 * from the full list each time and do not build on one another. FindFavoriteTopic leads from a
 * stored favourite back to its topic number, through the catalogue's book code and the topic
 * table.
 */
#include "suite/materiamedica/FavoriteTable.h"

#include <algorithm>
#include <utility>

#include "suite/materiamedica/RemedyChoice.h"
#include "platform/base/Text.h"

namespace suite {

const std::string& FavoriteField(const FavoriteEntry& entry, FavoriteColumn column) {
  switch (column) {
    case FavoriteColumn::book: return entry.book;
    case FavoriteColumn::topic: return entry.topic;
    case FavoriteColumn::type: return entry.kind;
    case FavoriteColumn::author: break;
  }
  return entry.author;
}

FavoriteTable::FavoriteTable(std::vector<FavoriteEntry> entries, FavoriteTableStyle style)
    : style_(style), entries_(std::move(entries)), rows_(entries_) {
  if (style_ == FavoriteTableStyle::library) ascending_[int(FavoriteColumn::type)] = false;
}

void FavoriteTable::ShowAll() { rows_ = entries_; }

void FavoriteTable::Filter(FavoriteColumn column, std::string_view value) {
  rows_.clear();
  for (const FavoriteEntry& e : entries_)
    if (platform::EqualsNoCase(FavoriteField(e, column), value)) rows_.push_back(e);
  if (column != FavoriteColumn::book && style_ == FavoriteTableStyle::matMed)
    ascending_[int(FavoriteColumn::author)] = true;
}

std::string FavoriteTable::Sort(FavoriteColumn column) {
  // The test looks at the shown rows, though the sort takes all favourites: after a filter without
  // matches, Sort returns the message and leaves rows and direction as they are.
  if (rows_.empty())
    return column == FavoriteColumn::book || style_ == FavoriteTableStyle::library ? "No Topics Found"
                                                                                   : "NO Topics Found";
  bool& ascending = ascending_[int(column)];
  rows_ = entries_;
  // Stable, so favourites with equal values stay in file order in both directions.
  std::stable_sort(rows_.begin(), rows_.end(), [&](const FavoriteEntry& a, const FavoriteEntry& b) {
    const int order = platform::CompareNoCase(FavoriteField(a, column), FavoriteField(b, column));
    return ascending ? order < 0 : order > 0;
  });
  ascending = !ascending;
  return {};
}

std::vector<std::string> FavoriteTable::ColumnValues(FavoriteColumn column) const {
  std::vector<std::string> values;
  for (const FavoriteEntry& e : rows_) {
    const std::string& v = FavoriteField(e, column);
    // The first spelling met is the one kept: "Notes" followed by "NOTES" lists "Notes".
    if (std::none_of(values.begin(), values.end(), [&](const std::string& s) { return platform::EqualsNoCase(s, v); }))
      values.push_back(v);
  }
  return values;
}

std::optional<int> FindFavoriteTopic(const std::vector<MatMedBookInfo>& catalogue, const MatMedTables& tables,
                                     std::string_view book, std::string_view topic, std::string_view kind) {
  const MatMedBookInfo* entry = MatMedBookByTitle(catalogue, book, kind);
  if (!entry) return std::nullopt;
  // The map runs in rising topic number, so the lowest number wins when a title occurs twice in
  // the book.
  for (const auto& [number, t] : tables.topics)
    if (t.book == entry->code && t.topic == topic) return number;
  return std::nullopt;
}

}  // namespace suite
