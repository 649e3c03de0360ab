// Two small files of "datfile" the materia medica views keep: the drug marks "DrgMark.txt" (the coverage ranges
// that grade a remedy) and the favourites "Favorite.dat" shared with the library browser.
#include <array>
#include <cstdlib>

#include "fuzz/FuzzTarget.h"
#include "suite/materiamedica/DrugMarks.h"
#include "suite/materiamedica/FavoriteTable.h"

LUMETRA_FUZZ_TARGET(drug_marks) {
  const auto file = fuzz::FreshScratchFolder() / "datfile" / "DrgMark.txt";
  fuzz::WriteFile(file, fuzz::AsText(input));
  const std::optional<suite::DrugMarks> marks = suite::ReadDrugMarks(file);
  if (!marks) return;
  const suite::DrugMarkEdits edits = suite::EditsOf(*marks);
  for (int i = 0; i < int(edits.size()); ++i) {
    suite::NextRangeStart(i, edits[std::size_t(i)]);
    suite::IsValidRangeEdit(i, edits);
  }
  for (double coverage : {0.0, 0.5, 15.0, 50.0, 100.0}) suite::DrugMarkLevel(coverage, *marks);
  // The options page stores what it shows; what it stored reads back to the same edits.
  if (!suite::WriteDrugMarks(file, suite::MarksOf(edits))) return;
  const std::optional<suite::DrugMarks> again = suite::ReadDrugMarks(file);
  if (!again || suite::EditsOf(*again) != edits) std::abort();
}

LUMETRA_FUZZ_TARGET(favorites) {
  const auto file = fuzz::FreshScratchFolder() / "Datfile" / "Favorite.dat";
  fuzz::WriteFile(file, fuzz::AsText(input));
  std::vector<suite::FavoriteEntry> all = suite::LoadAllFavorites(file);
  suite::LoadMatMedFavorites(file);
  for (auto style : {suite::FavoriteTableStyle::matMed, suite::FavoriteTableStyle::library}) {
    suite::FavoriteTable table(all, style);
    for (auto column : {suite::FavoriteColumn::book, suite::FavoriteColumn::topic, suite::FavoriteColumn::author,
                        suite::FavoriteColumn::type}) {
      table.Sort(column);
      const std::vector<std::string> values = table.ColumnValues(column);
      if (!values.empty()) table.Filter(column, values.front());
      table.ShowAll();
    }
  }
  fuzz::Answered([&] {
    if (!all.empty()) suite::DeleteFavorite(file, all.front());
    suite::AddMatMedFavorite(file, "Mind", "Keynotes", "Author");
  });
}
