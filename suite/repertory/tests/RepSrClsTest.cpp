// Reading hits back: texts, remedies, ancestor paths and the display path, through chapters opened once.
#include <gtest/gtest.h>

#include "IndexFixture.h"
#include "suite/repertory/RepSrCls.h"
#include "platform/base/TempDir.h"

using suite::CRepSrCls;

namespace {

// Every test gets its own folder with fresh books and index, so a test may overwrite or rename
// chapter files without touching the others.
class ResultsTest : public ::testing::Test {
 protected:
  ResultsTest() {
    fixture::WriteSmallBooks(dir.Path());
    fixture::WriteSmallIndex(dir.Path());
  }
  // Adds the hits of `word` in both books: BOOKA's first, then MERVALE's.
  void Search(CRepSrCls& engine, const char* word) {
    // Clears the words only. Results of earlier searches stay, so a test that wants its hits to
    // start at 0 calls ResetResults first.
    engine.ClearWordLists();
    ASSERT_EQ(engine.LookupWord(0, word), 1);
    int pos = 0;
    engine.FindWordPostings(word, 1, 0, pos, "booka.idx", 0);
    engine.AddResults(0);
    // Back to 0 so that the second index fills the row from its start. BOOKA's hits are already in
    // the results by then and must not be added twice.
    pos = 0;
    engine.FindWordPostings(word, 1, 0, pos, "mervale.idx", 1);
    engine.AddResults(0);
  }
  platform::TempDir dir;
};

TEST_F(ResultsTest, ReadsTextRemediesAndPaths) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  Search(engine, "night");
  ASSERT_EQ(engine.ResultCount(), 2);

  std::string text;
  EXPECT_EQ(engine.ReadSymptoms(0, text), 1);
  EXPECT_EQ(text, "4 night");

  std::string path = "unchanged", remedies;
  int file = -1, count = -1;
  // Each path element loses the last character of its text, which is a letter here because these
  // texts have no closing colon: in GetRecInfo's path below, "4 night" becomes "nigh". PrevLevel
  // lists the ancestors only, GetRecInfo the rubric itself as well.
  EXPECT_EQ(engine.PrevLevel(0, path, file, text, remedies, count), 1);
  EXPECT_EQ(path, " Ange;violen;");
  EXPECT_EQ(file, 0);
  EXPECT_EQ(count, 0);

  suite::RubricRecord record;
  // Result 1 is MERVALE's hit. Its file number 2 is the place in the chapter table, after BOOKA's
  // two chapters.
  EXPECT_EQ(engine.GetRecInfo(record, path, 1, file), 1);
  EXPECT_EQ(path, "[MERVALE ] [Mind]Ange:violen:nigh:");
  EXPECT_EQ(file, 2);
  EXPECT_EQ(record.bookCode, 1);
  EXPECT_EQ(record.level, 4);
  EXPECT_EQ(record.offset, 71u);
  EXPECT_EQ(record.parent, 37u);
  EXPECT_EQ(record.text, "4 night");

  engine.ResetResults();
  Search(engine, "anger");
  path = "unchanged";
  EXPECT_EQ(engine.PrevLevel(0, path, file, text, remedies, count), 1);
  EXPECT_EQ(path, "unchanged");  // a main rubric has no ancestors
  EXPECT_EQ(count, 2);
  // Two entries of three bytes: 33 and 34 stand for remedy 0, 34 and 33 for remedy 221.
  EXPECT_EQ(remedies, fixture::Bytes({'3', 33, 34, '1', 34, 33}));
  EXPECT_TRUE(engine.Messages().empty());
}

TEST_F(ResultsTest, OversizedRecordsAreRefusedWithTheReadersOwnMessages) {
  // Replaces BOOKA's first chapter only, so result 0, always BOOKA's hit, is the one that meets
  // the limits.
  fixture::WriteChapter(dir / "repdata" / "BOOKA" / "mind", fixture::OversizedChapter());
  struct Case {
    const char* word;  // "sudden": 1001 remedies; "morning": a record of 10011 bytes
    const char* readSymptoms;
    const char* prevLevel;
    // PrevLevel has a limit of its own for remedies: 1001 entries of 3 bytes are 3003, over 3000.
    const char* getRecInfo;
  } cases[] = {
      {"sudden", "ReadSymptoms : Exceeds memory limits 10000", "Exceeds memory limits 3000 remedy",
       "GetRecInfo : Exceeds memory limits 10000"},
      {"morning", "ReadSymptoms : Exceeds memory limits 10000", "PrevLevel : Exceeds memory limits 10000",
       "GetRecInfo : Exceeds memory limits 10000"},
  };
  for (const Case& c : cases) {
    // A new engine for each case, since messages pile up. The three calls then leave exactly
    // three, in the order of the calls.
    CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
    Search(engine, c.word);
    std::string text, path, remedies;
    int file = 0, count = 0;
    suite::RubricRecord record;
    EXPECT_EQ(engine.ReadSymptoms(0, text), 0);
    EXPECT_EQ(engine.PrevLevel(0, path, file, text, remedies, count), 0);
    EXPECT_EQ(engine.GetRecInfo(record, path, 0, file), 0);
    EXPECT_EQ(suite::MessageTexts(engine.Messages()),
              (std::vector<std::string>{c.readSymptoms, c.prevLevel, c.getRecInfo}))
        << c.word;
  }
}

// The count alone must come out as PrevLevel's, failures and their messages included.
TEST_F(ResultsTest, RemedyCountOfAgreesWithPrevLevel) {
  struct Case {
    bool oversized;
    const char* word;
  } cases[] = {{false, "night"}, {false, "anger"}, {true, "night"}, {true, "sudden"}, {true, "morning"}};
  for (const Case& c : cases) {
    // The small chapter is not put back afterwards, so the cases that need it have to stand first
    // in the list.
    if (c.oversized) fixture::WriteChapter(dir / "repdata" / "BOOKA" / "mind", fixture::OversizedChapter());
    // One engine for each way of counting keeps their messages apart, so the two lists can be
    // compared at the end.
    CRepSrCls full(dir.Path(), fixture::kSmallRecordSize), counted(dir.Path(), fixture::kSmallRecordSize);
    Search(full, c.word);
    Search(counted, c.word);
    // Without hits the loop below would check nothing and still pass.
    ASSERT_GT(full.ResultCount(), 0) << c.word;
    for (int i = 0; i < full.ResultCount(); ++i) {
      std::string text, path, remedies;
      int file = 0, expected = -1, count = -1;
      const int ok = full.PrevLevel(i, path, file, text, remedies, expected);
      EXPECT_EQ(counted.RemedyCountOf(i, count), ok) << c.word << " " << i;
      if (ok) {
        EXPECT_EQ(count, expected) << c.word << " " << i;
      }
    }
    EXPECT_EQ(counted.Messages(), full.Messages()) << c.word;
  }
}

// Counting every result at once gives what counting them one at a time gives, messages included, over chapters
// with several hits each: one readable, one that cannot be opened, one whose records break the readers' limits.
TEST(RemedyCounts, AgreeWithCountingEachResult) {
  platform::TempDir dir;
  // No chapter is written for file 1, so both of its hits fail to open. Files 0 and 2 get
  // five-record chapters, in which the last number of a hit is the end of its rubric's span.
  fixture::WriteRunIndex(dir.Path(), 3,
                         {{"every", fixture::Run({{0, 1, 1, 5},
                                                  {0, 2, 2, 3},
                                                  {0, 3, 3, 3},
                                                  {0, 4, 4, 5},
                                                  {0, 5, 5, 5},
                                                  {0, 9, 9, 9},  // not in the chapter's ".ndx"
                                                  {1, 1, 1, 1},
                                                  {1, 2, 2, 2},
                                                  {2, 1, 1, 5},
                                                  {2, 3, 3, 3},
                                                  {2, 4, 4, 5},
                                                  {2, 5, 5, 5}})}});
  fixture::WriteChapter(dir / "repdata" / "WIN" / "c0", fixture::FiveRecordChapter());
  fixture::WriteChapter(dir / "repdata" / "WIN" / "c2", fixture::OversizedChapter());
  // The results are gathered in two steps, first with ReadPostings and then, after NextFileWindow,
  // with ReadPostingsByFile. Together they must give the twelve hits once each, in file order.
  auto search = [&](CRepSrCls& engine) {
    ASSERT_EQ(engine.LookupWord(0, "every"), 1);
    int pos = 0;
    engine.ReadPostings(0, 1, pos, "win.idx", 0);
    engine.AddResults(0);
    engine.NextFileWindow();
    engine.ReadPostingsByFile(0, 1, "win.idx", 0);
    engine.AddResults(0);
  };
  CRepSrCls together(dir.Path(), 29), oneByOne(dir.Path(), 29);
  search(together);
  search(oneByOne);
  ASSERT_EQ(together.ResultCount(), 12);
  std::vector<int> expected;
  for (int i = 0; i < oneByOne.ResultCount(); ++i)
    if (int count = 0; oneByOne.RemedyCountOf(i, count))
      expected.push_back(count);
    else
      expected.push_back(0);
  // The first six are file 0's, where rubric 9 is missing; the next two are file 1's; the last
  // four are file 2's, with 1000 remedies in rubric 3. A 0 can mean no remedies or a failed read,
  // and only the messages tell which.
  EXPECT_EQ(expected, (std::vector<int>{2, 1, 0, 0, 1, 0, 0, 0, 0, 1000, 0, 0}));
  EXPECT_EQ(together.RemedyCounts(), expected);
  EXPECT_EQ(together.Messages(), oneByOne.Messages());
  // One for rubric 9, two for the chapter that does not open and two for the records over the
  // limits.
  EXPECT_EQ(together.Messages().size(), 5u);
}

TEST_F(ResultsTest, LongTextsAndRemedyListsAreCopiedUpToTheReadersLimits) {
  fixture::WriteChapter(dir / "repdata" / "BOOKA" / "mind", fixture::OversizedChapter());
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  Search(engine, "night");  // 1000 remedies under two ancestors of over 3000 characters
  std::string text, path, remedies;
  int file = 0, count = 0;
  ASSERT_EQ(engine.PrevLevel(0, path, file, text, remedies, count), 1);
  EXPECT_EQ(count, 1000);
  // 1000 entries are 3000 bytes, just within the limit, but at most 2999 are copied. The last
  // entry therefore lacks its third byte, while the count still says 1000.
  EXPECT_EQ(remedies.size(), 2999u);
  EXPECT_EQ(remedies.substr(0, 6), fixture::Bytes({'1', 33, 34, '1', 33, 34}));
  EXPECT_EQ(text, "4 night");
  // Each ancestor's text is first cut to 2999 characters and then loses its last one: "2 Anger"
  // and 2992 times "a" make 2999, of which 2991 "a" are left.
  EXPECT_EQ(path, " Anger" + std::string(2991, 'a') + ";violent" + std::string(2989, 'v') + ";");

  engine.ResetResults();
  Search(engine, "anger");
  ASSERT_EQ(engine.ReadSymptoms(0, text), 1);
  EXPECT_EQ(text, "2 Anger" + std::string(2992, 'a'));
  ASSERT_EQ(engine.PrevLevel(0, path, file, text, remedies, count), 1);
  EXPECT_EQ(text.size(), 2999u);
  EXPECT_TRUE(engine.Messages().empty());
}

TEST_F(ResultsTest, KeepsChaptersOpenAcrossHitsAndReportsMissingOnes) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  Search(engine, "night");
  std::string text;
  ASSERT_EQ(engine.ReadSymptoms(0, text), 1);
  std::filesystem::rename(dir / "repdata" / "BOOKA" / "mind.new", dir / "repdata" / "BOOKA" / "gone.new");
  EXPECT_EQ(engine.ReadSymptoms(0, text), 1);  // read through the file opened for the first hit
  EXPECT_TRUE(engine.Messages().empty());

  // This engine has no chapter open yet, so it must look for the renamed file by name and fails.
  // The message's caption carries the path.
  CRepSrCls fresh(dir.Path(), fixture::kSmallRecordSize);
  Search(fresh, "night");
  suite::RubricRecord record;
  std::string path;
  int file = 0;
  EXPECT_EQ(fresh.GetRecInfo(record, path, 0, file), 0);
  ASSERT_EQ(fresh.Messages().size(), 1u);
  EXPECT_EQ(fresh.Messages()[0].text, "Error Opening File !");
  EXPECT_NE(fresh.Messages()[0].caption.find("mind.new"), std::string::npos);

  EXPECT_EQ(fresh.ReadSymptoms(7, text), 0);  // no such result
}

TEST_F(ResultsTest, ChapterTablesAreTheEnginesOwn) {
  CRepSrCls first(dir.Path(), fixture::kSmallRecordSize);
  CRepSrCls second(dir.Path(), fixture::kSmallRecordSize);
  // A write through one engine's table must not show in the other, so each engine needs a copy of
  // its own.
  first.ChapterTable().at(0).Enabled = 1;
  EXPECT_EQ(second.ChapterTable().at(0).Enabled, 0);
  EXPECT_EQ(first.ChapterTable().at(2).Folder, "MERVALE");
  EXPECT_EQ(first.ChapterTable().at(1).FileName, "ear.new");
}

TEST_F(ResultsTest, CountsResultGroupsAndFiles) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  // The second search adds to the first, so the results run through files 0, 2 and 1. Groups are
  // counted as runs of neighbouring results from one book, which makes the order matter.
  Search(engine, "anger");  // files 0 and 2
  Search(engine, "ear");    // file 1
  int groups = 0, files = 0;
  engine.CountResultsByRepertory(groups, files);
  EXPECT_EQ(groups, 3);  // BOOKA, MERVALE, BOOKA again
  EXPECT_EQ(files, 3);
}

}  // namespace
