// The full remedy list of a remedy string: records, orders, search and the two texts written from it.
#include <gtest/gtest.h>

#include "suite/remedies/FullRemedyList.h"
#include "suite/repertory/RemedyEntry.h"

namespace suite {
namespace {

// The lower-case "ars" tells a case-ignoring order from a plain byte order, which would put it
// after "Bell". "Hyos-nig-x" is exactly ten characters long, the width the export pads to.
std::string Abbreviation(int number) {
  static const char* names[] = {"", "Acon", "ars", "Bell", "Calc", "Hyos-nig-x"};
  return number >= 0 && number < 6 ? names[number] : "?";
}
std::string FullName(const std::string& abbreviation) { return "Full " + abbreviation; }

// Entries are written as {mark, remedy number}: {3, 1} is Acon with mark 3.
std::string Bytes(std::vector<RemedyEntry> entries) { return EncodeRemedyEntries(entries); }

TEST(FullRemedyList, RecordsCountAndOrders) {
  struct Case {
    const char* name;
    std::string bytes;
    FullRemedyOrder order;
    std::vector<std::string> items;
    int entries;
  };
  // In the first case Bell comes with mark 2 and later with mark 1. It is listed once, with mark
  // 1, and stands before ars, which has the same mark but occurs once.
  const Case cases[] = {
      {"duplicate listed once with the last mark, before a single of that mark",
       Bytes({{2, 3}, {1, 2}, {3, 1}, {1, 3}, {1, 4}}),
       FullRemedyOrder::ByMark,
       {"3: Acon", "1: Bell", "1: ars", "1: Calc"},
       5},
      {"by remedy ignoring case",
       Bytes({{2, 3}, {1, 2}, {3, 1}}),
       FullRemedyOrder::ByRemedy,
       {"3: Acon", "1: ars", "2: Bell"},
       3},
      {"a trailing part entry is not counted", Bytes({{2, 1}}) + "2!", FullRemedyOrder::ByMark, {"2: Acon"}, 1},
      {"empty", "", FullRemedyOrder::ByMark, {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<FullRemedyRecord> records = BuildFullRemedyRecords(c.bytes, Abbreviation);
    SortFullRemedyRecords(records, c.order);
    std::vector<std::string> items;
    for (const FullRemedyRecord& r : records) items.push_back(FullRemedyItemText(r));
    EXPECT_EQ(items, c.items) << c.name;
    // The count is taken from the bytes, not from the records, so the repeated Bell counts twice:
    // five entries, four records.
    EXPECT_EQ(FullRemedyEntryCount(c.bytes), c.entries) << c.name;
  }
}

// The last argument is the position found before, and it is returned when nothing matches. The
// records stand as Acon, ars, Bell, so "AR" finds 1 whatever its case, and "zz" gives back the 2
// or 0 passed in.
TEST(FullRemedyList, SearchKeepsTheLastFoundWhenNothingMatches) {
  std::vector<FullRemedyRecord> records = BuildFullRemedyRecords(Bytes({{1, 1}, {1, 2}, {1, 3}}), Abbreviation);
  EXPECT_EQ(FindFullRemedy(records, "AR", 0), 1);
  EXPECT_EQ(FindFullRemedy(records, "b", 1), 2);
  EXPECT_EQ(FindFullRemedy(records, "zz", 2), 2);
  EXPECT_EQ(FindFullRemedy(records, "zz", 0), 0);
}

TEST(FullRemedyList, ExportPadsTheAbbreviationToTenCharacters) {
  // Acon occurs twice but gets one line. The total printed is the number passed in, 3, and not the
  // two records listed. Acon is padded with six blanks, Hyos-nig-x with none.
  std::vector<FullRemedyRecord> records = BuildFullRemedyRecords(Bytes({{2, 1}, {1, 5}, {2, 1}}), Abbreviation);
  EXPECT_EQ(FullRemedyListText("Mind - fear", 3, records, FullName),
            "Mind - fear\nTotal Drugs\t:3\n\n2 Acon      :Full Acon\n1 Hyos-nig-x:Full Hyos-nig-x\n");
}

// The five entries carry marks 1 to 5 in turn, so the cells show the style of each: plain black,
// italic blue, bold red, bold black and, seen here on a full name, bold red again.
TEST(FullRemedyList, PageEscapesTextsAndMarksByGrade) {
  std::vector<FullRemedyRecord> records =
      BuildFullRemedyRecords(Bytes({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}), Abbreviation);
  const std::string page = FullRemedyListHtml("Pain <sharp> & dull", 5, records, FullName);
  EXPECT_NE(page.find("<b>Pain &lt;sharp&gt; &amp; dull</b>"), std::string::npos);
  // Looks for the raw tag anywhere in the page, which the check for the escaped title alone would
  // not rule out.
  EXPECT_EQ(page.find("<sharp>"), std::string::npos);
  EXPECT_NE(page.find("Total Drugs   : 5"), std::string::npos);
  for (const char* cell :
       {"<td width='20%' align='left'><font size='2' color='black'>Acon</font></td>",
        "<td width='20%' align='left'><i><font size='2' color='blue'>ars</font></i></td>",
        "<td width='20%' align='left'><b><font size='2' color='red'>Bell</font></b></td>",
        "<td width='20%' align='left'><b><font size='2' color='black'>Calc</font></b></td>",
        "<td width='60%' align='left'><b><font size='2' color='red'>Full Hyos-nig-x</font></b></td>"})
    EXPECT_NE(page.find(cell), std::string::npos) << cell;
  EXPECT_EQ(page.find('\n'), std::string::npos);
  EXPECT_TRUE(page.ends_with("</table> </body> </html>"));
}

}  // namespace
}  // namespace suite
