// The book view's page model on small chapters built in the test: page fill, paging, line moves, the scroll
// positions, level search, type-ahead, the remedy search and go-to requests.
#include "suite/repertory/BookPage.h"

#include <gtest/gtest.h>

#include "suite/repertory/ChapterWriter.h"
#include "suite/repertory/RemedyEntry.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

std::string Remedies(int count, char grade = '1') {
  std::string bytes;
  for (int i = 0; i < count; ++i) AppendRemedyEntry(bytes, {grade - '0', i});
  return bytes;
}

// A chapter of `count` rubrics: main rubrics "2 Main<k>" each followed by two sub-rubrics, unless `flat`.
class Chapter {
 public:
  explicit Chapter(int count) {
    ChapterWriter w;
    for (int i = 0; i < count; ++i) w.Add(2, "2 RUBRIC" + std::to_string(i), Remedies(1));
    Write(w);
  }
  explicit Chapter(ChapterWriter& w) { Write(w); }

  BookPage Open(const std::string& caption = "[Test ] [Mind]") {
    BookPage page;
    EXPECT_TRUE(page.Open(paths, "chap", nullptr, caption));
    return page;
  }

  platform::TempDir tmp;
  ChapterPaths paths;

 private:
  void Write(ChapterWriter& w) {
    paths = ChapterPaths::FromBase(tmp / "chap");
    w.WriteFiles(paths);
  }
};

std::vector<std::string> Texts(BookPage& page) { return MessageTexts(page.TakeMessages()); }

TEST(BookPage, PageFillAndScrollRange) {
  struct Case {
    int rubrics, visible, lastText;
  };
  for (Case c : {Case{5, 5, 4}, Case{24, 24, 23}, Case{100, 24, 23}}) {
    Chapter chapter(c.rubrics);
    BookPage page = chapter.Open();
    EXPECT_EQ(page.RubricCount(), c.rubrics);
    EXPECT_EQ(page.VisibleCount(), c.visible);
    ASSERT_EQ(int(page.Page().size()), c.visible);
    EXPECT_EQ(page.Page().back().text, "2 RUBRIC" + std::to_string(c.lastText));
    EXPECT_EQ(page.CurrentLine(), 0);
    EXPECT_EQ(page.CompSymp(), "[Test ] [Mind]RUBRIC0");
    EXPECT_TRUE(Texts(page).empty());
  }
}

TEST(BookPage, PagingIn100Rubrics) {
  Chapter chapter(100);
  BookPage page = chapter.Open();
  // Page Down: 0 -> 24 -> 48 -> 72 -> 76 (the last page, not beyond it).
  for (int top : {24, 48, 72, 76, 76}) {
    page.PageDown();
    EXPECT_EQ(page.TopIndex(), top);
    EXPECT_EQ(page.ScrollPos(), top);
    EXPECT_EQ(page.Page().front().index, top);
  }
  page.Home();
  EXPECT_EQ(page.TopIndex(), 0);
  // From top 70 Page Down goes to 76.
  ASSERT_TRUE(page.GoTo(94));
  page.ThumbTrack(70);
  page.ThumbEnd();
  EXPECT_EQ(page.TopIndex(), 70);
  page.PageDown();
  EXPECT_EQ(page.TopIndex(), 76);

  // Page Up from top 10 with line 5: top 0 and line 0.
  page.ThumbTrack(10);
  page.ThumbEnd();
  page.ClickLine(5);
  page.PageUp();
  EXPECT_EQ(page.TopIndex(), 0);
  EXPECT_EQ(page.CurrentLine(), 0);
  // On the first page Page Up keeps the line.
  page.ClickLine(5);
  EXPECT_FALSE(page.PageUp());
  EXPECT_EQ(page.CurrentLine(), 5);

  // End: the last page, last line, scroll position the rubric count; on the last page End does nothing.
  EXPECT_TRUE(page.End());
  EXPECT_EQ(page.TopIndex(), 76);
  EXPECT_EQ(page.CurrentLine(), 23);
  EXPECT_EQ(page.ScrollPos(), 100);
  EXPECT_EQ(page.SelectedRubric()->text, "2 RUBRIC99");
  EXPECT_FALSE(page.End());
  EXPECT_TRUE(page.Home());
  EXPECT_EQ(page.ScrollPos(), 0);
  EXPECT_FALSE(page.Home());
}

TEST(BookPage, ThumbBeyondTheLastPage) {
  Chapter chapter(100);
  BookPage page = chapter.Open();
  page.ThumbTrack(90);
  EXPECT_EQ(page.TopIndex(), 0);  // nothing moves while the thumb is dragged
  EXPECT_TRUE(page.ThumbEnd());
  EXPECT_EQ(page.TopIndex(), 76);
  EXPECT_EQ(page.ScrollPos(), 100);
  EXPECT_FALSE(page.ThumbEnd());
}

TEST(BookPage, LineMovesAndChapterEnds) {
  Chapter chapter(100);
  BookPage page = chapter.Open();
  // Up on line 0 of the first page.
  page.UpKey();
  EXPECT_EQ(Texts(page), std::vector<std::string>{"This is first symptom in the Chapter"});
  // Down on line 23 scrolls one rubric.
  page.ClickLine(23);
  EXPECT_TRUE(page.DownKey());
  EXPECT_EQ(page.TopIndex(), 1);
  EXPECT_EQ(page.CurrentLine(), 23);
  EXPECT_EQ(page.SelectedRubric()->text, "2 RUBRIC24");
  // And back up from line 0.
  page.ClickLine(0);
  EXPECT_TRUE(page.LineUp());
  EXPECT_EQ(page.TopIndex(), 0);
  // Down on the last line of the last page.
  page.End();
  page.LineDown();
  EXPECT_EQ(Texts(page), std::vector<std::string>{"This is last symptom in the Chapter"});
  EXPECT_EQ(page.TopIndex(), 76);

  // A chapter shorter than a page: nothing moves and nothing is said.
  Chapter small(10);
  BookPage shortPage = small.Open();
  shortPage.LineUp();
  shortPage.ClickLine(9);
  shortPage.LineDown();
  EXPECT_EQ(shortPage.CurrentLine(), 9);
  EXPECT_TRUE(Texts(shortPage).empty());
}

TEST(BookPage, LeftAndRightBetweenColumns) {
  Chapter fifteen(15), full(30);
  BookPage a = fifteen.Open(), b = full.Open();
  a.ClickLine(3);
  a.Right();  // line 15 is empty
  EXPECT_EQ(a.TakeBeeps(), 1);
  EXPECT_EQ(a.CurrentLine(), 3);
  a.Left();  // left column
  EXPECT_EQ(a.TakeBeeps(), 1);
  b.ClickLine(3);
  b.Right();
  EXPECT_EQ(b.CurrentLine(), 15);
  EXPECT_EQ(b.ScrollPos(), 15);
  b.Left();
  EXPECT_EQ(b.CurrentLine(), 3);
  EXPECT_EQ(b.TakeBeeps(), 0);
}

TEST(BookPage, GoToTargets) {
  Chapter chapter(100);
  BookPage page = chapter.Open();
  struct Case {
    int target, top, line, scroll;
  };
  for (Case c : {Case{30, 24, 5, 24}, Case{90, 76, 13, 90 - 18}, Case{48, 24, 23, 24}, Case{5, 0, 4, 0},
                 Case{0, 0, -1, 0}, Case{150, 76, 23, 100 - 4}, Case{-3, 0, -1, 0}}) {
    SCOPED_TRACE(c.target);
    ASSERT_TRUE(page.GoTo(c.target));
    EXPECT_EQ(page.TopIndex(), c.top);
    EXPECT_EQ(page.Page().front().index, c.top);
    EXPECT_EQ(page.CurrentLine(), c.line);
    EXPECT_EQ(page.ScrollPos(), c.scroll);
  }
  EXPECT_EQ(page.SelectedRubric(), nullptr);  // target 0 selects nothing
}

TEST(BookPage, RemediesOfTheSelectedRubric) {
  ChapterWriter w;
  w.Add(2, "2 SEVENTEEN", Remedies(17));
  w.Add(2, "2 EIGHTEEN", Remedies(18));
  w.Add(2, "2 THIRTY", Remedies(30, '2'));
  std::string odd;
  AppendRemedyEntry(odd, {7, 1});
  AppendRemedyEntry(odd, {4, 2});
  w.Add(2, "2 ODD", odd);
  Chapter chapter(w);
  BookPage page = chapter.Open();
  struct Case {
    int line;
    bool shown;
    int max;
  };
  for (Case c : {Case{0, false, 17}, Case{1, true, 0}, Case{2, true, 12}}) {
    page.ClickLine(c.line);
    EXPECT_EQ(page.RemedyScrollShown(), c.shown);
    EXPECT_EQ(page.RemedyScrollMax(), c.max);
  }
  page.RemedyPageDown();
  EXPECT_EQ(page.RemedyScrollPos(), 10);
  page.RemedyPageDown();
  EXPECT_EQ(page.RemedyScrollPos(), 12);
  page.RemedyLineDown();
  EXPECT_EQ(page.RemedyScrollPos(), 12);
  page.RemedyPageUp();
  EXPECT_EQ(page.RemedyScrollPos(), 2);
  // Grade "7" is an error of the book, drawn as grade 3.
  page.ClickLine(3);
  EXPECT_EQ(Texts(page), std::vector<std::string>{"Error In Level"});
  EXPECT_EQ(page.Remedies()[0].grade, 3);
  EXPECT_EQ(page.Remedies()[1].grade, 4);
}

TEST(BookPage, FullSymptomTextFollowsTheAncestors) {
  ChapterWriter w;
  w.Add(2, "2 ANGER");
  w.Add(3, "3  violent");
  w.Add(4, "4   night");
  Chapter chapter(w);
  BookPage page = chapter.Open("[Haverell ] [Mind]");
  page.ClickLine(2);
  EXPECT_EQ(page.CompSymp(), "[Haverell ] [Mind]ANGERviolentnight");
}

TEST(BookPage, LineTextsByLevel) {
  struct Case {
    std::string text;
    int level;
    std::string shown, hidden;
  };
  for (const Case& c : std::vector<Case>{
           {"2 Abdomen", 2, "2 Abdomen", " Abdomen"},
           {"3  anger", 3, "  3  anger", "    anger"},
           {"4   night", 4, "    4   night", "      night"},
           {"5    x", 5, "      5    x", "        x"},
           {"10         y", 10, std::string(15, ' ') + "10         y", std::string(17, ' ') + " y"},
           {"11 z", 11, "", ""},
       }) {
    EXPECT_EQ(LineText(c.text, c.level, false), c.shown) << c.text;
    EXPECT_EQ(LineText(c.text, c.level, true), c.hidden) << c.text;
  }
  EXPECT_EQ(RemedyCellText({"Acon.", 4}), "4: ACON.");
  EXPECT_EQ(RemedyCellText({"Acon.", 2}), "2: Acon.");
  EXPECT_EQ(RemedyCellText({"Acon.", 0}), "6: Acon.");
  EXPECT_EQ(RemedyStyleOfGrade(0).font, BookFont::Unchanged);
}

// Main rubrics ABSCESS, HEADACHE (with sub-rubrics), PAIN, WEAKNESS: keys in upper case as installed books
// have them, sub-rubric keys capitalised.
Chapter LevelChapter() {
  ChapterWriter w;
  w.Add(2, "2 ABSCESS");
  w.Add(2, "2 HEADACHE");
  w.Add(3, "3  Morning");
  w.Add(4, "4   Waking");
  w.Add(3, "3  Night");
  w.Add(4, "4   Midnight");
  w.Add(4, "4   Waking");
  w.Add(2, "2 PAIN");
  w.Add(3, "3  Burning");
  w.Add(2, "2 WEAKNESS");
  w.Add(3, "3  Evening");
  return Chapter(w);
}

TEST(BookPage, LevelSearch) {
  Chapter chapter = LevelChapter();
  BookPage page = chapter.Open();
  // The refusals before a 2nd-level search.
  page.SearchField(3, "night");
  page.SearchField(4, "waking");
  EXPECT_EQ(Texts(page), (std::vector<std::string>{"Please search for 2nd level symptom",
                                                   "Please search for 2nd and 3rd level symptom"}));
  // "head" finds HEADACHE by the upper-case retry; its section runs to PAIN.
  page.SearchField(2, "head");
  EXPECT_EQ(page.SectionBase(), 1);
  EXPECT_EQ(page.SectionKeys().size(), 6 * kSymKeySize);
  EXPECT_EQ(page.SelectedRubric()->text, "2 HEADACHE");
  page.SearchField(4, "waking");
  EXPECT_EQ(Texts(page), std::vector<std::string>{"Please search for 2nd and 3rd level symptom"});
  page.SearchField(3, "night");
  EXPECT_EQ(page.SelectedRubric()->text, "3  Night");
  // The 4th level searches within the 3rd-level rubric found: the Waking under Night, not under Morning.
  page.SearchField(4, "waking");
  EXPECT_EQ(page.SelectedRubric()->index, 6);
  // Not found under Night: stays on Night.
  page.SearchField(4, "xyz");
  EXPECT_EQ(page.SelectedRubric()->text, "3  Night");
  // The last main rubric's section runs to the end of the chapter.
  page.SearchField(2, "weak");
  EXPECT_EQ(page.SectionKeys().size(), 2 * kSymKeySize);
  EXPECT_EQ(page.SelectedRubric()->text, "2 WEAKNESS");
  EXPECT_TRUE(Texts(page).empty());
}

TEST(BookPage, TypeAheadAndReset) {
  Chapter chapter = LevelChapter();
  BookPage page = chapter.Open();
  page.TypeAhead('P');
  EXPECT_EQ(page.SelectedRubric()->text, "2 PAIN");
  page.TypeAhead('a');
  // The upper-case retry left its form in the buffer.
  EXPECT_EQ(page.TypeAheadBuffer(), "2PA");
  page.ResetTypeAhead();
  EXPECT_EQ(page.TypeAheadBuffer(), "2");
  page.TypeAhead('w');
  EXPECT_EQ(page.SelectedRubric()->text, "2 WEAKNESS");
  for (int i = 0; i < 60; ++i) page.TypeAhead('x');
  EXPECT_EQ(page.TypeAheadBuffer().size(), kMaxTypeAhead + 1);
}

TEST(BookPage, FindKeyNeedsACapitalAfterTheLevel) {
  Chapter chapter = LevelChapter();
  BookPage page = chapter.Open();
  std::string key = "2Pain";
  EXPECT_EQ(page.FindKey(key, 0, BookPage::KeyArea::MainRubrics), 2 * int(kSymKeySize));
  EXPECT_TRUE(page.Found());
  EXPECT_EQ(key, "2PAIN");
  key = "2zzz";
  EXPECT_EQ(page.FindKey(key, 0, BookPage::KeyArea::MainRubrics), 0);
  EXPECT_FALSE(page.Found());
}

TEST(BookPage, RemedySearch) {
  const std::string line = "Acon.     Ars.      Bell.     ";
  EXPECT_EQ(FindRemedySlot(line, "ars"), 1);
  EXPECT_EQ(FindRemedySlot(line, "BELL"), 2);
  EXPECT_EQ(FindRemedySlot(line, ""), 0);  // "A"
  EXPECT_EQ(FindRemedySlot(line, "zinc"), 0);
  EXPECT_EQ(FindRemedySlot(line, " ars"), -1);
  // Near the end of a long list the last 18 remedies are shown; further in, the remedy leads the cells.
  EXPECT_EQ(PlaceRemedy(1, 3), (RemedyPlace{0, 1}));
  EXPECT_EQ(PlaceRemedy(25, 30), (RemedyPlace{12, 13}));
  EXPECT_EQ(PlaceRemedy(20, 60), (RemedyPlace{20, 0}));
  EXPECT_EQ(PlaceRemedy(17, 60), (RemedyPlace{0, 17}));
}

}  // namespace
}  // namespace suite
