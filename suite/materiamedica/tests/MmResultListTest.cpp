// The results view's plain parts: pages, excerpts, the remedy filter and the printed page.
#include <gtest/gtest.h>

#include "suite/materiamedica/MmResultList.h"

namespace suite {
namespace {

using Move = MmResultPager::Move;

TEST(MmResultPager, PagesNeverPassTheHits) {
  // N = 50, P = 23.
  MmResultPager p(50, 23);
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(0, 23));
  EXPECT_TRUE(p.ScrollBarShown());
  p.PageDown();
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(23, 46));
  p.PageDown();  // less than two pages left: the last page
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(27, 50));
  p.PageDown();
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(27, 50));
  p.PageUp();
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(4, 27));
  p.PageUp();
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(0, 23));
  p.ToEnd();
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(27, 50));
  p.Home();
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(0, 23));

  // The thumb: 0 Home, N End, else the page before the position, moved down one page.
  p.Thumb(30);
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(27, 50));
  p.Thumb(10);
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(10, 33));
  p.Thumb(0);
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(0, 23));
  p.LineDown();
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(1, 24));
  p.LineUp();
  p.LineUp();
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(0, 23));
}

TEST(MmResultPager, FewerHitsThanAPageStayOnOnePage) {
  MmResultPager p(5, 23);
  EXPECT_FALSE(p.ScrollBarShown());
  for (void (MmResultPager::*move)() :
       {&MmResultPager::Home, &MmResultPager::ToEnd, &MmResultPager::PageUp, &MmResultPager::PageDown}) {
    (p.*move)();
    EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(0, 5));
  }
  EXPECT_EQ(p.Down(4), Move::Selection);
}

TEST(MmResultPager, LineMovesShiftThePageAtItsEdges) {
  MmResultPager p(30, 23);
  EXPECT_EQ(p.Up(3), Move::Selection);
  EXPECT_EQ(p.Up(0), Move::AtStart);  // the first hit: the page stays
  EXPECT_EQ(p.Start(), 0);
  EXPECT_EQ(p.Down(21), Move::Selection);
  EXPECT_EQ(p.Down(22), Move::Page);  // a following Down still works
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(1, 24));
  EXPECT_EQ(p.Up(0), Move::Page);
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(0, 23));

  // Down on the last row of the last full page moves on one hit; the end stays at the hit count.
  p.ToEnd();
  EXPECT_EQ(p.Down(22), Move::Page);
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(8, 30));
  EXPECT_EQ(p.Down(21), Move::Selection);
}

TEST(MmResultPager, APageAsLongAsTheListKeepsItsFirstHit) {
  // The rows that fill the list, never fewer than the layout's page.
  EXPECT_EQ(MmPageRows(1000, 20, 23), 50);
  EXPECT_EQ(MmPageRows(300, 20, 23), 23);
  EXPECT_EQ(MmPageRows(300, 0, 23), 23);

  MmResultPager p(100, 23);
  p.PageDown();
  p.SetPageSize(50);
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(23, 73));
  p.ToEnd();
  p.SetPageSize(60);  // would end short: starts earlier and stays full
  EXPECT_EQ(std::pair(p.Start(), p.End()), std::pair(40, 100));
  MmResultPager few(10, 23);
  few.SetPageSize(40);
  EXPECT_EQ(std::pair(few.Start(), few.End()), std::pair(0, 10));
  EXPECT_FALSE(few.ScrollBarShown());
}

TEST(MmResultList, ExcerptStartsThreeWordsBeforeTheFoundWord) {
  const std::vector<std::string> words = {"one", "two", "three", "four", "five", "six", "seven"};
  EXPECT_EQ(MmExcerpt(words, 5, 85), "... three four five six seven ... ");
  EXPECT_EQ(MmExcerpt(words, 1, 85), "... one two three four five six seven ... ");
  // Words are taken while fewer than the limit's characters are taken.
  EXPECT_EQ(MmExcerpt(words, 0, 6), "... one two ... ");
  EXPECT_EQ(MmExcerpt({}, 0, 85), "... ... ");
}

TEST(MmResultList, LayoutFollowsTheScreenWidth) {
  EXPECT_EQ(MmResultLayoutFor(1024).pageSize, 32);
  EXPECT_EQ(MmResultLayoutFor(1024).excerptLimit, 125);
  EXPECT_EQ(MmResultLayoutFor(800).excerptLimit, 100);
  EXPECT_EQ(MmResultLayoutFor(800).pageSize, 23);
  EXPECT_EQ(MmResultLayoutFor(640).widths[0], 330);
  EXPECT_EQ(MmResultLayoutFor(1280).widths[0], 250);
  EXPECT_FALSE(MmResultLayoutFor(1280).placed);
}

TEST(MmResultList, RemedyFilterMatchesTheBeginningInAnyCase) {
  const std::vector<SearchResultEntry> rows = {
      {"", "Acon", "", "", 0}, {"", "Bell", "", "", 1}, {"", "aconitum", "", "", 2}, {"", "Ars", "", "", 3}};
  struct Case {
    const char* text;
    std::vector<std::size_t> rows;
  };
  const Case cases[] = {
      {"", {0, 1, 2, 3}}, {"  ACON ", {0, 2}}, {"b", {1}}, {"Zinc", {}}, {"Aconitum napellus", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterByRemedy(rows, c.text), c.rows) << c.text;
  EXPECT_EQ(MmResultTitle("fever", 4, 4), "fever (4/4)");
  EXPECT_EQ(MmResultTitle("fever", 12), "fever (12)");
}

TEST(MmResultList, PrintedPageHoldsTheRowsEscaped) {
  const std::vector<SearchResultEntry> rows = {{"... fear <of> death ... ", "Acon", "Mind", "Haverell", 4},
                                               {"... alone & sad ... ", "Ars", "", "Haverell", 5}};
  const std::string page = BuildSymStatPage(rows, 11, 12, "fear & death");
  EXPECT_EQ(page.rfind("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                       "<title>Materia Medica Search Results</title></head><body>",
                       0),
            0u);
  EXPECT_NE(page.find("<b>MatMed Search Results From 11 To 12 of fear &amp; death</b>"), std::string::npos);
  EXPECT_NE(page.find("... fear &lt;of&gt; death ... </font>"), std::string::npos);
  EXPECT_NE(page.find("<font color= #800040>     </font>"), std::string::npos);  // an empty topic
  std::size_t rowsFound = 0;
  for (std::size_t at = page.find("<tr><td width= 54% height= 16"); at != std::string::npos;
       at = page.find("<tr><td width= 54% height= 16", at + 1))
    ++rowsFound;
  EXPECT_EQ(rowsFound, rows.size());
  EXPECT_EQ(page.substr(page.size() - 24), "</table> </body> </html>");
}

}  // namespace
}  // namespace suite
