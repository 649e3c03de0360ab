// The chapter catalogue from "filedesc.txt" and "crosdesc.txt" texts written byte by byte here.
#include <gtest/gtest.h>

#include "suite/repertory/ChapterCatalog.h"

namespace suite {
namespace {

TEST(ChapterCatalog, ParsesChaptersAndNumbersEachChangeOfBook) {
  ChapterCatalog catalog = ChapterCatalog::Parse(
      "MIND.new:Haverell:Mind:0\r\n"
      "hvhead.new:HAVERELL:Head: 1 \r\n"
      "mind.new:Mervale:Mind:2\r\n"
      "broken line without fields\r\n"
      "hvback.new:Haverell:Back:x\r\n"
      "\r\n"
      "hvskin.new:Haverell:Skin:3\r\n"
      "last.new:Mervale:Last:4");  // the last line may lack its line end
  const auto& c = catalog.Chapters();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].fileName, "mind.new");
  EXPECT_EQ(c[0].folder, "Haverell");
  EXPECT_EQ(c[0].description, "Mind");
  EXPECT_EQ(c[1].number, 1);
  std::vector<int> books;
  for (const auto& chapter : c) books.push_back(chapter.bookIndex);
  EXPECT_EQ(books, (std::vector<int>{0, 0, 1, 2, 3}));  // a folder that comes back gets a new index
  EXPECT_EQ(catalog.LinesWithoutFields(), 1);
  EXPECT_EQ(catalog.LinesWithoutNumber(), 1);
}

TEST(ChapterCatalog, CrossReferencesGoToTheLastChapterOfTheirName) {
  ChapterCatalog catalog =
      ChapterCatalog::Parse("mind.new:BOOKA:Mind:0\r\near.new:BOOKA:Ear:1\r\nmind.new:B:Mind:2\r\n");
  catalog.AddCrossReferences("MIND.NEW:Mind and will\r\nnothere.new:Ignored\r\nno colon\r\near.new:Ear: hearing\r\n");
  ASSERT_EQ(catalog.CrossReferences().size(), 2u);
  EXPECT_EQ(catalog.CrossReferences()[0].chapter, 2u);
  EXPECT_EQ(catalog.CrossReferences()[1].description, "Ear: hearing");  // the rest of the line
  EXPECT_EQ(catalog.Chapters()[0].crossRefDescription, "");
  EXPECT_EQ(catalog.Chapters()[2].crossRefDescription, "Mind and will");
}

}  // namespace
}  // namespace suite
