// Missing, truncated and corrupt index files, and input beyond the limits: a message or nothing found, never
// a read outside a file.
#include <gtest/gtest.h>

#include "IndexFixture.h"
#include "suite/repertory/RepSrCls.h"
#include "platform/base/TempDir.h"

using suite::CRepSrCls;
using suite::MessageTexts;

namespace {

// Every test starts with a sound index and then damages files. Damage meant for an engine is
// written before that engine is constructed.
class CorruptIndexTest : public ::testing::Test {
 protected:
  CorruptIndexTest() {
    fixture::WriteSmallBooks(dir.Path());
    fixture::WriteSmallIndex(dir.Path());
  }
  std::filesystem::path Repdata(const char* name) { return dir / "repdata" / name; }
  platform::TempDir dir;
};

TEST_F(CorruptIndexTest, MissingOrUnreadableFilesLeaveAnEngineThatFindsNothing) {
  struct Case {
    const char* file;
    std::string content;  // "" removes the file
    const char* message;
  };
  // The last three cases are present but malformed: 100 bytes where 26 letter offsets need 104, a
  // map line without its colon, and a description line with two of its four fields.
  const Case cases[] = {
      {"comb.sdx", "", "Error Opening File Comb.sdx!"},
      {"comb.cdx", "", "Error Opening File Comb.cdx!"},
      {"fnamemap.txt", "", "Error Opening File fnamemap.txt!"},
      {"filedesc.txt", "", "Error Opening File filedesc.txt!"},
      {"comb.cdx", std::string(100, '\0'), "Error in index files"},
      {"fnamemap.txt", "booka.idx 2\r\n", "Error in index files"},
      {"filedesc.txt", "mind.new:BOOKA\r\n", "Error in index files"},
  };
  for (const auto& c : cases) {
    // Restores the whole index first, so each case has just one damaged file and gives just one
    // message.
    fixture::WriteSmallIndex(dir.Path());
    if (c.content.empty())
      std::filesystem::remove(Repdata(c.file));
    else
      fixture::WriteFile(Repdata(c.file), c.content);
    CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
    EXPECT_FALSE(engine.HasIndex()) << c.file;
    EXPECT_EQ(MessageTexts(engine.Messages()), std::vector<std::string>{c.message}) << c.file;
    EXPECT_EQ(engine.LookupWord(0, "anger"), 0);
    std::vector<std::string> words;
    EXPECT_EQ(engine.DispWords(words, 0, 0, 0), 0);
    EXPECT_TRUE(words.empty());
  }
}

// A record is 25 bytes of word plus 4 per column. Size 25 leaves no room for a column, and 25 + 4
// * 101 = 429 would mean 101 columns, which is over the limit.
TEST_F(CorruptIndexTest, RecordSizesTheIndexCannotHaveAreRefused) {
  for (int size : {0, 25, 25 + 4 * 101}) {
    CRepSrCls engine(dir.Path(), size);
    EXPECT_FALSE(engine.HasIndex()) << size;
    EXPECT_EQ(MessageTexts(engine.Messages()), std::vector<std::string>{"Error in index files"}) << size;
  }
}

TEST_F(CorruptIndexTest, TruncatedWordListAndLetterOffsetsPastItsEnd) {
  std::string sdx = fixture::SmallIndexFiles().sdx;
  // Keeps five whole records of 33 bytes and 10 bytes of the sixth. "sudden" at 132 is still
  // complete; "violent" at 165 is not and counts as absent.
  fixture::WriteFile(Repdata("comb.sdx"), sdx.substr(0, 33 * 5 + 10));  // "violent" cut off
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  EXPECT_EQ(engine.LookupWord(0, "sudden"), 1);
  EXPECT_EQ(engine.LookupWord(0, "violent"), 0);

  // Both large offsets lie far past the 175 bytes of the word list. Adding a record size of 33 to
  // them passes the signed 32-bit limit for 'v' and wraps to 17 for 'w', so a bounds check done in
  // 32 bits would be fooled. The entry for 'a' must go on working.
  fixture::WriteFile(Repdata("comb.cdx"), fixture::LetterTable({{'a', 0}, {'v', 0x7FFFFFF0}, {'w', 0xFFFFFFF0}}));
  CRepSrCls wild(dir.Path(), fixture::kSmallRecordSize);
  EXPECT_EQ(wild.LookupWord(0, "violent"), 0);
  EXPECT_EQ(wild.LookupWord(0, "anger"), 1);
  EXPECT_TRUE(engine.Messages().empty());
  EXPECT_TRUE(wild.Messages().empty());
}

TEST_F(CorruptIndexTest, RunsOutsideThePostingFileAreReportedNotRead) {
  // anger's BOOKA run points past the end; ear's run claims more postings than the file holds.
  std::string sdx = fixture::WordRecord("anger", {5000, 0}) + fixture::WordRecord("ear", {0, fixture::kNone});
  std::string idx;
  // Claims 500 postings, which would take 4000 bytes, and then appends a single one; substr(2)
  // drops the true count that Run put in front.
  fixture::Put16(idx, 500);
  idx += fixture::Run({{1, 1, 1, 1}}).substr(2);
  fixture::WriteFile(Repdata("comb.sdx"), sdx);
  fixture::WriteFile(Repdata("comb.cdx"), fixture::LetterTable({{'a', 0}, {'e', 33}}));
  fixture::WriteFile(Repdata("booka.idx"), idx);
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  for (const char* word : {"anger", "ear"}) {
    // Empties the messages and word rows of the previous word, so that row 0 and the message
    // checked below belong to this one.
    engine.TakeMessages();
    engine.ClearWordLists();
    ASSERT_EQ(engine.LookupWord(0, word), 1);
    int pos = 0;
    EXPECT_EQ(engine.ReadPostings(0, 1, pos, "booka.idx", 0), 0) << word;
    EXPECT_EQ(MessageTexts(engine.TakeMessages()), std::vector<std::string>{"Error in index files"}) << word;
    std::vector<std::vector<int>> counts;
    // No result is compared here; the call only has to get through the same broken run.
    engine.CountWordHits(1, {"booka.idx"}, {0}, counts);
  }
}

TEST_F(CorruptIndexTest, PostingsThatDoNotMatchTheChapterAreReported) {
  fixture::WriteFile(Repdata("booka.idx"),
                     fixture::Run({{0, 99, 99, 99}}));  // "anger" in rubric 99 of a 5-record chapter
  fixture::WriteFile(Repdata("mervale.idx"), fixture::Run({{4, 1, 1, 1}}));  // a file number filedesc.txt lacks
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  ASSERT_EQ(engine.LookupWord(0, "anger"), 1);
  int pos = 0;
  engine.ReadPostings(0, 1, pos, "booka.idx", 0);
  engine.AddResults(0);
  std::string text;
  // The rubric number is compared with the chapter only when the symptom text is fetched, so the
  // lookup and the posting read before it give no message.
  EXPECT_EQ(engine.ReadSymptoms(0, text), 0);
  EXPECT_EQ(MessageTexts(engine.Messages()), std::vector<std::string>{"Error in index files"});

  engine.ResetResults();
  // The numbers are the ends of consecutive file ranges. Raising the second from 3 to 8 gives
  // mervale.idx files 2 to 7, so file 4 passes the range, yet filedesc.txt describes only 0 to 2.
  fixture::WriteFile(Repdata("fnamemap.txt"), "booka.idx:2\r\nmervale.idx:8\r\n");
  CRepSrCls wide(dir.Path(), fixture::kSmallRecordSize);
  wide.LookupWord(0, "anger");
  pos = 0;
  wide.ReadPostings(0, 1, pos, "mervale.idx", 1);
  ASSERT_EQ(wide.AddResults(0), 1);
  EXPECT_EQ(wide.ReadSymptoms(0, text), 0);
  EXPECT_EQ(MessageTexts(wide.Messages()), std::vector<std::string>{"Error in Lookup table m_Fnamemap !"});
}

TEST_F(CorruptIndexTest, OverlongWordsAndPostingFileNames) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  EXPECT_EQ(engine.LookupWord(0, std::string(100000, 'a')), 0);
  // The full word counts, so a known word with extra letters is not taken for "anger".
  EXPECT_EQ(engine.LookupWord(0, "anger" + std::string(30, 'x')), 0);
  EXPECT_EQ(engine.LookupWord(60, "anger"), 0);  // no such row
  ASSERT_EQ(engine.LookupWord(0, "anger"), 1);
  int pos = 0;
  EXPECT_EQ(engine.FindWordPostings(std::string(500, 'q'), 1, 0, pos, "booka.idx", 0), 0);
  // The row keeps a searched word cut to 49 characters, even when nothing was found.
  EXPECT_EQ(engine.RowWord(0).size(), 49u);
  // Only a bare file name is accepted: the first one would lead back to an existing file and is
  // still refused. The return value stays 1 because the word itself was found.
  for (const char* name : {"../repdata/booka.idx", "/etc/passwd", "missing.idx"}) {
    pos = 0;
    EXPECT_EQ(engine.FindWordPostings("anger", 1, 0, pos, name, 0), 1) << name;
    EXPECT_EQ(MessageTexts(engine.TakeMessages()), std::vector<std::string>{"Eror Opening File *.idx"}) << name;
  }
  pos = 0;
  EXPECT_EQ(engine.FindWordPostings("anger", 1, 0, pos, "booka.idx", 7), 1);  // no such column
}

// A word of 25 letters leaves no room for a closing zero in its field. The displayed list cuts it
// to 24 characters with a message, while the lookup still compares all 25.
TEST_F(CorruptIndexTest, AWordFillingAll25BytesIsCutInTheWordList) {
  std::string word(25, 'z');
  fixture::WriteFile(Repdata("comb.sdx"), fixture::WordRecord(word, {fixture::kNone, fixture::kNone}));
  fixture::WriteFile(Repdata("comb.cdx"), fixture::LetterTable({{'z', 0}}));
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  std::vector<std::string> words;
  engine.DispWords(words, 0, 0, 0);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0], "Z" + std::string(23, 'z'));
  EXPECT_EQ(MessageTexts(engine.Messages()), std::vector<std::string>{"Exceeds array memory in DispWords"});
  EXPECT_EQ(engine.LookupWord(0, word), 1);
  EXPECT_EQ(engine.LookupWord(0, word + "zzz"), 1);  // only the first 25 characters count
}

}  // namespace
