// The pages of the section comparison.
#include <gtest/gtest.h>

#include "suite/materiamedica/SectionCompare.h"

namespace suite {
namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

constexpr const char* kMissing = "<font>Section for this Remedy not available</font>";

// Builds a topic with a heading, a subtitle, an optional Mind section and a Head section. An empty
// `mind` leaves the Mind section out entirely, which is how the tests get a topic lacking the
// compared section.
ComparedTopic Topic(std::string book, std::string title, std::string mind) {
  std::string text = "$" + title + "]\n+sub\n";
  if (!mind.empty()) text += "#Mind of " + title + "\n" + mind + "\n";
  text += "#Head\nAches.\n";
  return {std::move(book), std::move(title), std::move(text)};
}

// Slots alternate between the two pages, the first on page one and the second on page two. With a
// single topic page two has nothing to show, so it carries the notice instead of being left empty.
TEST(SectionCompare, OneTopicFillsSlotOneAndPageTwoSaysNotAvailable) {
  const auto pages = BuildSectionComparison({Topic("Lectures", "Arnica", "Fear of <touch>.")}, "Mind");
  EXPECT_EQ(
      pages.page1.rfind("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                        "<TITLE></TITLE><SCRIPT LANGUAGE='javascript' src='temp.js'>",
                        0),
      0u);
  EXPECT_NE(pages.page1.find("blow(0,1,1,1) onmouseOut=javascript:parent.tp.blow(0,0,1,1)><A name=1>Lectures</A>"),
            std::string::npos);
  // The section row names the section, not its "#" marker.
  EXPECT_NE(pages.page1.find("blow(2,0,3,1)>Mind of Arnica</font></b></TD></TR><TR bgcolor=#ffffff>"),
            std::string::npos);
  // Topic text is escaped before it goes into the page, so "<touch>" shows as text and does not
  // become a tag.
  EXPECT_NE(pages.page1.find("color=#000000>Fear of &lt;touch&gt;.</font></TD></TR></TABLE></TD></TR></TABLE>"),
            std::string::npos);
  EXPECT_EQ(pages.page1.find(kMissing), std::string::npos);
  EXPECT_TRUE(pages.page2.ends_with(std::string(kMissing) + "</TABLE></BODY></HTML>"));
}

// Bryonia has no Mind section and is passed over, so Calcarea moves up to slot two, the first
// place on page two. The anchor numbers start again on each page, hence name 1 for both.
TEST(SectionCompare, TopicsLackingTheSectionTakeNoSlot) {
  const auto pages = BuildSectionComparison(
      {Topic("A", "Arnica", "Fear."), Topic("B", "Bryonia", ""), Topic("C", "Calcarea", "Anxiety.")}, "Mind");
  EXPECT_NE(pages.page1.find("<A name=1>A</A>"), std::string::npos);
  EXPECT_NE(pages.page2.find("blow(0,1,1,2)"), std::string::npos);
  EXPECT_NE(pages.page2.find("<A name=1>C</A>"), std::string::npos);
  EXPECT_EQ(pages.page1.find("Bryonia"), std::string::npos);
  EXPECT_EQ(pages.page2.find(kMissing), std::string::npos);

  // If no topic has the section, each page shows the notice once.
  const auto none = BuildSectionComparison({Topic("B", "Bryonia", "")}, "Mind");
  EXPECT_EQ(Count(none.page1, kMissing), 1);
  EXPECT_EQ(Count(none.page2, kMissing), 1);
}

TEST(SectionCompare, FourSlotsAtMostAndSelectionMessages) {
  std::vector<ComparedTopic> five;
  for (const char* t : {"T1", "T2", "T3", "T4", "T5"}) five.push_back(Topic("Book", t, std::string("Body ") + t));
  const auto pages = BuildSectionComparison(five, "Mind");
  // T3 takes slot three, which is the second entry of page one and so gets anchor 2.
  EXPECT_NE(pages.page1.find("blow(4,1,6,1) onmouseOut=javascript:parent.tp.blow(4,0,6,1) ><A name=2>"),
            std::string::npos);
  // T4 takes slot four on page two. T5 finds no slot and is left out without an error; the
  // selection message below is what tells the user about the limit.
  EXPECT_NE(pages.page2.find("blow(6,0,8,2) >Mind of T4</font>"), std::string::npos);
  EXPECT_EQ(Count(pages.page1 + pages.page2, "Body T5"), 0);
  EXPECT_EQ(CompareSelectionMessage(0), "Please select the Topics.");
  EXPECT_EQ(CompareSelectionMessage(4), "");
  EXPECT_EQ(CompareSelectionMessage(5), "Please select upto 4 Topics To Compare.");
}

TEST(SectionCompare, ATopicWithoutAnchorsShowsItsHeadingLineAsTitle) {
  // Without anchors there is no Mind section to pick, so the text after the heading line becomes
  // the body and the section heading stays empty. A text that lacks even the "$" line is taken
  // whole.
  const ComparedSection s = ExtractComparedSection({"B", "Arnica", "$ARNICA MONTANA]\nBruised.\n"}, "Mind");
  EXPECT_EQ(s.title, "ARNICA MONTANA");  // without the "]" that closes the heading
  EXPECT_EQ(s.heading, "");
  EXPECT_EQ(s.body, "Bruised.\n");
  EXPECT_EQ(ExtractComparedSection({"B", "Arnica", "Plain text."}, "Mind").body, "Plain text.");
}

TEST(SectionCompare, ListEntriesSplitIntoBookAndTopic) {
  // Composing and splitting an entry must agree on the separator, so the pair is tested as a round
  // trip.
  const CompareChoice c = ParseCompareListEntry(CompareListEntry("Lectures", "Arnica"));
  EXPECT_EQ(c.book, "Lectures");
  EXPECT_EQ(c.topic, "Arnica");
}

}  // namespace
}  // namespace suite
