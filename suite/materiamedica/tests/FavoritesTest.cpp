// The favourites file shared with the library browser and the table the favourites dialog shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "suite/materiamedica/FavoriteTable.h"
#include "suite/materiamedica/Favorites.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Binary mode keeps a CR LF in `bytes` as it is. The stream is a temporary, so the file is closed
// and complete when the function returns.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Several books, a kind in lower case, another kind, a CR line end, trailing blanks and no final line feed.
const std::string kFile =
    "Arnica:Lectures:Mervale:Materia Medica\n"
    "Sulphur:Keynotes:Yarlow:materia medica\r\n"
    "Poem:Verses::Book\n"
    "Bryonia:Lectures:Mervale:Materia Medica   \n"
    "Apis:Clinical Notes:Ostley:Materia Medica";

// Four of the five lines are loaded, in file order, and the one of kind "Book" is left out. The
// kind keeps its own spelling, but the carriage return of the Sulphur line and the blanks after
// the Bryonia line are cut. The last line counts without a line feed.
TEST(Favorites, LoadsEveryMatMedLineInAnyCaseAndSkipsOtherKinds) {
  platform::TempDir dir;
  const auto file = FavoritesPath(dir.Path());
  EXPECT_TRUE(LoadMatMedFavorites(file).empty());  // missing file: no favourites, no error
  WriteBytes(file, kFile);
  const auto loaded = LoadMatMedFavorites(file);
  ASSERT_EQ(loaded.size(), 4u);
  EXPECT_EQ(loaded[1].topic, "Sulphur");
  EXPECT_EQ(loaded[1].kind, "materia medica");
  EXPECT_EQ(loaded[2].kind, "Materia Medica");
  EXPECT_EQ(loaded[3].book, "Clinical Notes");
}

TEST(Favorites, DeletesMatchingLinesWhateverTheirLineEndTrailingBlanksOrCase) {
  struct Case {
    FavoriteEntry entry;
    std::size_t removed;
  } cases[] = {
      {{"Apis", "Clinical Notes", "Ostley", "Materia Medica"}, 1},  // last line without a line feed
      {{"Bryonia", "Lectures", "Mervale", "Materia Medica"}, 1},    // kind with trailing blanks
      {{"SULPHUR", "keynotes", "YARLOW", "Materia Medica"}, 1},     // CR line end, other case
      {{"Nux", "Lectures", "Mervale", "Materia Medica"}, 0},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case keeps one deletion from changing the count of the next.
    platform::TempDir dir;
    const auto file = FavoritesPath(dir.Path());
    WriteBytes(file, kFile);
    EXPECT_EQ(DeleteFavorite(file, c.entry), c.removed) << c.entry.topic;
    // ParseFavorites returns lines of all kinds, unlike LoadMatMedFavorites, so the count starts
    // from five and the "Book" line can be looked for.
    const auto all = ParseFavorites(platform::ReadFileText(file));
    EXPECT_EQ(all.size(), 5 - c.removed) << c.entry.topic;
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const FavoriteEntry& e) { return e.kind == "Book"; }), 1)
        << c.entry.topic;  // the browser's line is kept
  }
}

TEST(Favorites, LinesDifferingOnlyInCaseAreRemovedTogether) {
  platform::TempDir dir;
  const auto file = FavoritesPath(dir.Path());
  WriteBytes(file, "Arnica:Lectures:Mervale:Materia Medica\nARNICA:LECTURES:MERVALE:MATERIA MEDICA\nPoem:V::Book\n");
  // The result is the number of lines removed, not just success. The spelling asked for matches
  // neither line exactly, yet both go.
  EXPECT_EQ(DeleteFavorite(file, {"arnica", "lectures", "mervale", "Materia Medica"}), 2u);
  EXPECT_EQ(platform::ReadFileText(file), "Poem:V::Book\n");
}

TEST(Favorites, AddStoresApostrophesAsGraveAccentsAndRefusesDuplicatesInAnyCase) {
  platform::TempDir dir;
  const auto file = FavoritesPath(dir.Path());
  EXPECT_EQ(AddMatMedFavorite(file, "Haverell's Arnica", "Mervale's Lectures", "Mervale"), AddFavoriteResult::added);
  // The duplicate check has to compare the stored form: the grave accent typed here matches the
  // apostrophe given in the first add, because both end up as a grave accent.
  EXPECT_EQ(AddMatMedFavorite(file, "HAVERELL'S ARNICA", "mervale`s lectures", "mervale"),
            AddFavoriteResult::duplicate);
  // An empty author is allowed and is written as an empty field, which keeps the four fields in
  // place.
  EXPECT_EQ(AddMatMedFavorite(file, "Bryonia", "Mervale's Lectures", ""), AddFavoriteResult::added);
  EXPECT_EQ(
      platform::ReadFileText(file),
      "Haverell`s Arnica:Mervale`s Lectures:Mervale:Materia Medica\nBryonia:Mervale`s Lectures::Materia Medica\n");
}

// The library browser adds favourites of its other kinds; a line of another kind is not a duplicate.
TEST(Favorites, AddTakesTheKindOfTheBook) {
  platform::TempDir dir;
  const std::filesystem::path file = dir / "Favorite.dat";
  EXPECT_EQ(AddMatMedFavorite(file, "Aphorisms", "Orgwise's Cure", "L. Orgwise", "Philosophy"),
            AddFavoriteResult::added);
  // Without a kind argument the line gets "Materia Medica". Topic, book and author equal those of
  // the first line, so only the kind makes this a new favourite.
  EXPECT_EQ(AddMatMedFavorite(file, "Aphorisms", "Orgwise's Cure", "L. Orgwise"), AddFavoriteResult::added);
  // The kind is compared without regard to case as well, and an apostrophe again equals a grave
  // accent.
  EXPECT_EQ(AddMatMedFavorite(file, "APHORISMS", "orgwise`s cure", "L. Orgwise", "PHILOSOPHY"),
            AddFavoriteResult::duplicate);
  EXPECT_EQ(platform::ReadFileText(file),
            "Aphorisms:Orgwise`s Cure:L. Orgwise:Philosophy\nAphorisms:Orgwise`s Cure:L. Orgwise:Materia Medica\n");
}

// What is not a favourite is skipped and marks the file damaged; a blank line does neither. A change of the file
// keeps its favourites and leaves the damaged lines out.
TEST(Favorites, DamagedLinesAreSkippedAndLeftOutOfTheNextSave) {
  // The first line is 39 characters long with its line feed; the cases are inserted at that point,
  // between the two good lines.
  const std::string good = "Arnica:Lectures:Mervale:Materia Medica\nPoem:Verses::Book\r\n";
  const struct Case {
    const char* what;
    std::string line;
  } cases[] = {
      {"binary bytes", std::string("\x01\x02\xff\x00:b:c:Materia Medica", 23)},
      {"no colons", "Arnica Lectures Mervale Materia Medica"},
      {"a field missing", "Arnica:Lectures:Materia Medica"},
      {"a colon too many", "Arnica:Lectures:Mervale:Materia Medica:x"},
      {"an empty topic", ":Lectures:Mervale:Materia Medica"},
      {"an empty kind", "Arnica:Lectures:Mervale:  "},
      {"a control character inside", "Arn\tica:Lectures:Mervale:Materia Medica"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second line feed adds a blank line after the damaged one, and a good line follows, so
    // reading must go on past both.
    const std::string text = good.substr(0, 39) + c.line + "\n\n" + good.substr(39);
    const FavoritesRead read = ReadFavoriteText(text);
    EXPECT_TRUE(read.damaged);
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[1].kind, "Book");

    platform::TempDir dir;
    const auto file = FavoritesPath(dir.Path());
    WriteBytes(file, text);
    // The add rewrites the whole file. The damaged line and the blank line disappear, the Poem
    // line keeps its CR LF, and the new line ends in a plain line feed.
    EXPECT_EQ(AddMatMedFavorite(file, "Bryonia", "Lectures", "Mervale"), AddFavoriteResult::added);
    EXPECT_EQ(platform::ReadFileText(file),
              "Arnica:Lectures:Mervale:Materia Medica\nPoem:Verses::Book\r\nBryonia:Lectures:Mervale:Materia Medica\n");
  }
  // Empty lines and lines of blanks alone do not mark the file as damaged.
  EXPECT_FALSE(ReadFavoriteText(good + "\n  \n").damaged);
}

TEST(Favorites, AFaultBeforeTheRenameLeavesTheFileIntact) {
  platform::TempDir dir;
  const auto file = FavoritesPath(dir.Path());
  WriteBytes(file, kFile);
  // The return type of the callback is spelled out because a body that only throws would otherwise
  // be deduced as void.
  EXPECT_THROW(RewriteFavoriteLines(file,
                                    [](std::vector<std::string>& lines) -> bool {
                                      // The lines are emptied before the throw, so the comparison
                                      // below would show it if the changed lines had reached the
                                      // file.
                                      lines.clear();
                                      throw std::runtime_error("injected");
                                    }),
               std::runtime_error);
  EXPECT_EQ(platform::ReadFileText(file), kFile);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(file.parent_path())) ++files;
  EXPECT_EQ(files, 2u);  // the file and its lock file, no temporary left
}

TEST(Favorites, AFileThatCannotBeWrittenIsReported) {
  platform::TempDir dir;
  WriteBytes(dir / "Datfile", "");  // a file where the folder should be
  const auto file = FavoritesPath(dir.Path());
  // EXPECT_THROW checks only the type of the exception. The inner catch therefore tests the
  // message and throws the same exception on.
  EXPECT_THROW(
      {
        try {
          DeleteFavorite(file, {"a", "b", "c", "Materia Medica"});
        } catch (const FavoritesError& e) {
          EXPECT_TRUE(std::string(e.what()).starts_with("Could not Delete Topic\n")) << e.what();
          throw;
        }
      },
      FavoritesError);
  // An add says why, not only that it failed.
  try {
    (void)AddMatMedFavorite(file, "Bryonia", "Lectures", "Mervale");
    // Reached only when the add returns normally, which would hide the failure from the user.
    ADD_FAILURE() << "added";
  } catch (const FavoritesError& e) {
    const std::string text = e.what();
    EXPECT_TRUE(text.starts_with("Could not add Favorite\n")) << text;
    // The first line alone would pass the check before this one; a longer text shows that a reason
    // follows it.
    EXPECT_GT(text.size(), std::string("Could not add Favorite\n").size()) << "no reason";
  }
}

std::vector<std::string> Column(const FavoriteTable& t, FavoriteColumn c) {
  std::vector<std::string> out;
  for (const auto& e : t.Rows()) out.push_back(FavoriteField(e, c));
  return out;
}

// The library browser's table: every kind, four columns, Type sorting descending first, each filter over all
// favourites, and a missing file or a CR LF line read cleanly.
TEST(FavoriteTable, TheLibraryTableFiltersAndSortsEveryKind) {
  platform::TempDir dir;
  // A missing file is an empty list here too, not an error.
  EXPECT_TRUE(LoadAllFavorites(dir / "none.dat").empty());
  const std::filesystem::path file = dir / "Favorite.dat";
  platform::AtomicWriteFile(file, std::string("Bry:Mervale:R. M.:Materia Medica\n"
                                              "Fevers:Callow:B. C.:Therapeutics\r\n"
                                              "Acon:Haverell:T. H.:materia medica\n"
                                              "Aphorisms:Orgwise:L. O.:Philosophy\n"));
  FavoriteTable table(LoadAllFavorites(file), FavoriteTableStyle::library);
  ASSERT_EQ(table.Rows().size(), 4u);
  // Before any sort the rows stand in file order. The kind of this row would end in a carriage
  // return if the CR LF were not handled.
  EXPECT_EQ(table.Rows()[1].kind, "Therapeutics");
  // Joins the column in the order shown, with a comma after each value and so also after the last,
  // as in the expected strings below.
  auto column = [&](FavoriteColumn c) {
    std::string joined;
    for (const FavoriteEntry& e : table.Rows()) joined += FavoriteField(e, c) + ",";
    return joined;
  };
  struct Case {
    FavoriteColumn sort;
    std::string firstOrder, secondOrder;  // the sorted column after one and after two sorts
  };
  // "Materia Medica" and "materia medica" compare as equal and stand in file order in both
  // directions, although the author sorts before them leave the two rows the other way round. A
  // sort therefore must not build on the order of the one before.
  const Case cases[] = {
      {FavoriteColumn::book, "Callow,Haverell,Mervale,Orgwise,", "Orgwise,Mervale,Haverell,Callow,"},
      {FavoriteColumn::topic, "Acon,Aphorisms,Bry,Fevers,", "Fevers,Bry,Aphorisms,Acon,"},
      {FavoriteColumn::author, "B. C.,L. O.,R. M.,T. H.,", "T. H.,R. M.,L. O.,B. C.,"},
      {FavoriteColumn::type, "Therapeutics,Philosophy,Materia Medica,materia medica,",
       "Materia Medica,materia medica,Philosophy,Therapeutics,"},
  };
  // Each column has its own direction: book ends in descending order, and topic still starts
  // ascending. An empty result from Sort means that there is nothing to report.
  for (const Case& c : cases) {
    EXPECT_EQ(table.Sort(c.sort), "");
    EXPECT_EQ(column(c.sort), c.firstOrder) << int(c.sort);
    table.Sort(c.sort);
    EXPECT_EQ(column(c.sort), c.secondOrder) << int(c.sort);
  }
  // The value is matched without regard to case: "r. m." finds "R. M.".
  table.Filter(FavoriteColumn::author, "r. m.");
  EXPECT_EQ(column(FavoriteColumn::book), "Mervale,");
  table.Filter(FavoriteColumn::type, "MATERIA MEDICA");  // over all favourites, not the rows shown
  EXPECT_EQ(column(FavoriteColumn::book), "Mervale,Haverell,");
  // The values come from the rows shown, so Therapeutics and Philosophy, which the filter hides,
  // are missing. The two spellings of the kind count as one, and the first is given.
  EXPECT_EQ(table.ColumnValues(FavoriteColumn::type), std::vector<std::string>{"Materia Medica"});
  table.Filter(FavoriteColumn::type, "Pharmacy");
  EXPECT_EQ(table.Sort(FavoriteColumn::author), "No Topics Found");  // nothing shown, whatever the column
  // A table built from no favourites answers like one whose filter found nothing.
  EXPECT_EQ(FavoriteTable({}, FavoriteTableStyle::library).Sort(FavoriteColumn::topic), "No Topics Found");
}

TEST(FavoriteTable, SortsFlipDirectionAndAlwaysShowEveryFavorite) {
  // Without a style argument the table differs from the library's in its messages, as the end of
  // this test shows.
  FavoriteTable t({{"Sulphur", "keynotes", "Yarlow", "Materia Medica"},
                   {"Arnica", "Lectures", "Mervale", "Materia Medica"},
                   {"Apis", "Clinical", "ostley", "Materia Medica"}});
  using V = std::vector<std::string>;
  EXPECT_EQ(t.Sort(FavoriteColumn::book), "");
  // Case is ignored: by character codes "keynotes" would come after "Lectures", since small
  // letters follow capitals.
  EXPECT_EQ(Column(t, FavoriteColumn::book), (V{"Clinical", "keynotes", "Lectures"}));
  t.Sort(FavoriteColumn::book);
  EXPECT_EQ(Column(t, FavoriteColumn::book), (V{"Lectures", "keynotes", "Clinical"}));

  t.Sort(FavoriteColumn::author);  // ascending, next one descending
  // Filtering by a column also resets the direction of its next sort, so the descending turn that
  // was due is dropped.
  t.Filter(FavoriteColumn::author, "MERVALE");
  EXPECT_EQ(Column(t, FavoriteColumn::topic), (V{"Arnica"}));
  t.Sort(FavoriteColumn::author);  // the author filter made it ascending again, and it lists all
  EXPECT_EQ(Column(t, FavoriteColumn::author), (V{"Mervale", "ostley", "Yarlow"}));

  t.Filter(FavoriteColumn::book, "none");
  // A sort brings back all favourites only while some row is shown. After a filter without a match
  // it returns a message and leaves the table empty, so the next call meets the same state.
  EXPECT_EQ(t.Sort(FavoriteColumn::book), "No Topics Found");
  // In this style the message depends on the column: topic has "NO" in capitals, while the library
  // style uses one text.
  EXPECT_EQ(t.Sort(FavoriteColumn::topic), "NO Topics Found");
  // ShowAll drops the filter and is the way out of the empty state, where a sort does not help.
  t.ShowAll();
  EXPECT_EQ(t.Rows().size(), 3u);
}

TEST(FavoriteTable, ColumnValuesAreDistinctIgnoringCase) {
  FavoriteTable t({{"Arnica", "Lectures", "Mervale", "Materia Medica"},
                   {"Bryonia", "LECTURES", "Mervale", "Materia Medica"},
                   {"Apis", "Clinical", "", "Materia Medica"}});
  // The first spelling met is kept, and "LECTURES" adds nothing to it. The values stand in the
  // order of their first appearance, not sorted: "Lectures" comes before "Clinical".
  EXPECT_EQ(t.ColumnValues(FavoriteColumn::book), (std::vector<std::string>{"Lectures", "Clinical"}));
}

}  // namespace
}  // namespace suite
