#pragma once
// What the favourites table shows: every favourite, those matching one filter value, or all of them sorted by
// one column. Each column's sort direction flips with every sort by it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "suite/materiamedica/BookTables.h"
#include "suite/materiamedica/Favorites.h"

namespace suite {

enum class FavoriteColumn { book = 0, topic = 1, author = 2, type = 3 };

// The main program's table of materia medica favourites, or the library browser's of every kind: there the type
// column sorts descending first, a filter leaves the sort directions alone and an empty table always says
// "No Topics Found".
enum class FavoriteTableStyle { matMed, library };

class FavoriteTable {
 public:
  explicit FavoriteTable(std::vector<FavoriteEntry> entries = {},
                         FavoriteTableStyle style = FavoriteTableStyle::matMed);

  const std::vector<FavoriteEntry>& Rows() const { return rows_; }
  const std::vector<FavoriteEntry>& All() const { return entries_; }

  void ShowAll();
  // The favourites, in file order, whose field in `column` equals `value` ignoring case. A topic or author
  // filter makes the next sort by author ascending again.
  void Filter(FavoriteColumn column, std::string_view value);
  // Every favourite (whatever the filter) sorted by `column` ignoring case, then flips that column's direction.
  // Returns the message to show instead when the table shows no rows.
  std::string Sort(FavoriteColumn column);

  // The distinct values (ignoring case) of a column in the shown rows, in row order: the filter combo's list.
  std::vector<std::string> ColumnValues(FavoriteColumn column) const;

 private:
  FavoriteTableStyle style_;
  std::vector<FavoriteEntry> entries_;
  std::vector<FavoriteEntry> rows_;
  std::array<bool, 4> ascending_{true, true, true, true};
};

const std::string& FavoriteField(const FavoriteEntry& entry, FavoriteColumn column);

// The topic number of a favourite: the book code of the first catalogue entry of the kind ("Materia Medica"
// unless given) whose title equals the favourite's book ignoring case, then the first topic of that book with
// exactly its title. nullopt when the book or topic is no longer there.
std::optional<int> FindFavoriteTopic(const std::vector<MatMedBookInfo>& catalogue, const MatMedTables& tables,
                                     std::string_view book, std::string_view topic,
                                     std::string_view kind = kMatMedBookKind);

}  // namespace suite
