// Saving a result list as a user repertory in the three modes, read back with the chapter reader.
#include <gtest/gtest.h>

#include "IndexFixture.h"
#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/RepSrCls.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

using suite::ChapterPaths;
using suite::ChapterReader;
using suite::CRepSrCls;

namespace {

constexpr const char* kSaved =
    "Search results successfully saved as User Repertory.\nUse My Repertory->User Repertory to access saved "
    "Repertory.";

// Each test gets its own folder with small books and their word index, so saved chapters never
// meet those of another test.
class UserRepertoryTest : public ::testing::Test {
 protected:
  UserRepertoryTest() {
    fixture::WriteSmallBooks(dir.Path());
    fixture::WriteSmallIndex(dir.Path());
  }
  // The hits of `word` in BOOKA.
  void Search(CRepSrCls& engine, const char* word) {
    // Both resets are needed when one engine searches twice: a word looked up for a row joins the
    // words already there, so the old word would bring its hits along.
    engine.ResetResults();
    engine.ClearWordLists();
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_EQ(engine.LookupWord(0, word), 1);
    int pos = 0;
    engine.FindWordPostings(word, 1, 0, pos, "booka.idx", 0);
    // Saving works from the result list, not from the row, so the postings of row 0 must be added
    // to it first.
    engine.AddResults(0);
  }
  // The name is given without an extension; the result holds the paths of all the files of that
  // chapter.
  ChapterPaths User(const char* name) {
    return ChapterPaths::Resolve(dir.Path(), std::string("repdata\\User\\") + name);
  }
  std::string Bytes(const std::filesystem::path& p) { return platform::ReadFileText(p); }

  platform::TempDir dir;
};

TEST_F(UserRepertoryTest, NewChapterOfOneMainRubric) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  Search(engine, "anger");
  std::string name = "mysearch.new";
  // Mode 1 makes a new chapter, 2 appends to one and 0 overwrites it. The name is changed in
  // place: its ".new" is gone afterwards.
  EXPECT_TRUE(engine.SaveAsUserRepertory(name, 1));
  EXPECT_EQ(name, "mysearch");
  EXPECT_EQ(suite::MessageTexts(engine.Messages()), std::vector<std::string>{kSaved});
  EXPECT_EQ(engine.GetProgress(), 100);

  ChapterReader chapter(User("mysearch"));
  ASSERT_EQ(chapter.RecordCount(), 1);
  auto r = chapter.ReadRecord(1);
  EXPECT_EQ(r.index, 0);
  // A main rubric names itself as parent. With one record at offset 2, all three links are
  // therefore 2.
  EXPECT_EQ(r.parent, 2u);
  EXPECT_EQ(r.previous, 2u);  // the first record of a user repertory has itself as previous
  EXPECT_EQ(r.next, 2u);
  // The source book and chapter are added to the text of the hit; its remedies are taken over
  // unchanged.
  EXPECT_EQ(r.text, "2 Anger-BOOKA->Mind:");
  EXPECT_EQ(r.remedies, fixture::Bytes({'3', 33, 34, '1', 34, 33}));
  ASSERT_EQ(chapter.ReadMainRubrics().size(), 1u);
  EXPECT_EQ(chapter.ReadMainRubrics()[0].number, 1);
}

// The hit is at level 4, so the rubrics above it must be written first to give it a parent. They
// come without remedies and without the source, which marks only the hit itself. Their parent
// links are the offsets in the new file, not those in the book.
TEST_F(UserRepertoryTest, DeepHitIsWrittenAfterItsAncestors) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  Search(engine, "night");
  std::string name = "deep";
  ASSERT_TRUE(engine.SaveAsUserRepertory(name, 1));
  auto records = ChapterReader(User("deep")).ReadAllInOrder();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].text, "2 Anger");
  EXPECT_TRUE(records[0].remedies.empty());
  EXPECT_EQ(records[1].text, "3 violent");
  EXPECT_EQ(records[1].parent, records[0].offset);
  EXPECT_EQ(records[2].text, "4 night-BOOKA->Mind:");
  EXPECT_EQ(records[2].level, 4);
  EXPECT_EQ(records[2].parent, records[1].offset);
  EXPECT_EQ(ChapterReader(User("deep")).ReadMainRubrics().size(), 1u);
}

TEST_F(UserRepertoryTest, AppendKeepsTheEarlierRecordsAndOverwriteReplacesThem) {
  fixture::WriteChapter(dir / "repdata" / "User" / "kept", fixture::FiveRecordChapter());
  // Kept as raw bytes, because a comparison of decoded records would miss changes that reading
  // hides.
  const std::string oldNdx = Bytes(User("kept").ndxFile), oldSym = Bytes(User("kept").symFile),
                    oldSec = Bytes(User("kept").secFile);
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  Search(engine, "ear");
  std::string name = "kept";
  ASSERT_TRUE(engine.SaveAsUserRepertory(name, 2));

  ChapterReader chapter(User("kept"));
  ASSERT_EQ(chapter.RecordCount(), 6);
  auto records = chapter.ReadAllInOrder();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[4].text, "4 morning");
  // The old last record has to be linked to the new one, or reading in order would stop before it.
  EXPECT_EQ(records[4].next, records[5].offset);
  EXPECT_EQ(records[5].index, 5);
  EXPECT_EQ(records[5].previous, records[4].offset);
  EXPECT_EQ(records[5].text, "2 Ear-BOOKA->Ear:");
  EXPECT_EQ(Bytes(User("kept").ndxFile).substr(0, oldNdx.size()), oldNdx);
  // The new key is the first 12 characters of "2Ear-BOOKA->Ear:".
  EXPECT_EQ(Bytes(User("kept").symFile), oldSym + "2Ear-BOOKA->");
  EXPECT_EQ(Bytes(User("kept").secFile).substr(0, oldSec.size()), oldSec);
  // An entry for a main rubric takes 14 bytes: the 12 of the key and a 16-bit record number.
  EXPECT_EQ(Bytes(User("kept").secFile).size(), oldSec.size() + 14);

  name = "kept";
  ASSERT_TRUE(engine.SaveAsUserRepertory(name, 0));
  ChapterReader overwritten(User("kept"));
  EXPECT_EQ(overwritten.RecordCount(), 1);
  // The first record is its own previous again, as in a new chapter, so no link to the replaced
  // records is left.
  EXPECT_EQ(overwritten.ReadRecord(1).previous, 2u);
}

TEST_F(UserRepertoryTest, AppendKeepsOldRecordsByteForByte) {
  // A chapter as the first save writes it (the first record's previous is its own offset), with a text longer
  // than readers take: appending must not shorten or relink the old records.
  const std::string longText = "2 " + std::string(3100, 'x') + ":";
  fixture::ChapterFiles old;
  fixture::Put16(old.newFile, 2);
  // The text has 3103 characters, which makes the record 3125 bytes long and puts the next one at
  // 3127.
  old.newFile += fixture::Record(3125, 0, 2, 2, 3127, 0, "", 2, longText);
  // This record takes 22 + 3 + 6 = 31 bytes and so ends at 3158, where the appended one must
  // begin. As the last record it has its own offset as next.
  old.newFile += fixture::Record(31, 1, 2, 2, 3127, 1, fixture::Bytes({'2', 33, 39}), 3, "3 sub:");
  fixture::Put32(old.ndxFile, 2);
  fixture::Put32(old.ndxFile, 3127);
  // This file holds a key for both records, the one below only for the main rubric.
  old.symFile = std::string("2xxxxxxxxxxx") + "3sub:       ";
  old.secFile = "2xxxxxxxxxxx";
  fixture::Put16(old.secFile, 1);
  fixture::WriteChapter(dir / "repdata" / "User" / "long", old);

  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  Search(engine, "ear");
  std::string name = "long";
  ASSERT_TRUE(engine.SaveAsUserRepertory(name, 2));

  std::string expected = old.newFile;
  // The record count at the start of the file goes from 2 to 3. This and the link below are the
  // only old bytes that may change.
  expected[0] = 3;
  // The next field lies 14 bytes into the record and is stored low byte first: 3158 is 0x0C56.
  expected.replace(3127 + 14, 4, std::string("\x56\x0C\x00\x00", 4));  // next of the old last record: 3158
  const std::string now = Bytes(User("long").newFile);
  EXPECT_EQ(now.substr(0, old.newFile.size()), expected);
  auto added = ChapterReader(User("long")).ReadRecord(3);
  EXPECT_EQ(added.offset, 3158u);
  EXPECT_EQ(added.previous, 3127u);
  EXPECT_EQ(added.index, 2);
  EXPECT_EQ(added.text, "2 Ear-BOOKA->Ear:");
  EXPECT_EQ(Bytes(User("long").secFile).substr(0, old.secFile.size()), old.secFile);
}

TEST_F(UserRepertoryTest, LongTextsAreCutTo3000AndAncestorsTo3004) {
  // Replaces the chapter that the constructor wrote, while the word index keeps pointing at the
  // same rubrics.
  fixture::WriteChapter(dir / "repdata" / "BOOKA" / "mind", fixture::OversizedChapter());
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  Search(engine, "anger");  // a text of 3205 characters
  std::string name = "long";
  ASSERT_TRUE(engine.SaveAsUserRepertory(name, 1));
  // The first message does not stop the save, which still succeeds. Taking the messages also
  // empties the list, so the second save below reports only its own.
  EXPECT_EQ(suite::MessageTexts(engine.TakeMessages()), (std::vector<std::string>{"Error in iSymSize", kSaved}));
  // A whole copy is needed because plain decoding cuts a text at 2999 characters and would hide
  // the limit tested here.
  auto hit = ChapterReader(User("long")).ReadRecord(1, suite::RecordCopy::Whole);
  // 7 + 2993 characters make 3000. The source is added after the cut, so it is never lost.
  EXPECT_EQ(hit.text, "2 Anger" + std::string(2993, 'a') + "-BOOKA->Mind:");

  Search(engine, "night");  // under ancestors of 3205 and 3109 characters, with 1000 remedies
  name = "deep";
  ASSERT_TRUE(engine.SaveAsUserRepertory(name, 1));
  EXPECT_EQ(suite::MessageTexts(engine.TakeMessages()), std::vector<std::string>{kSaved});
  ChapterReader deep(User("deep"));
  ASSERT_EQ(deep.RecordCount(), 3);
  // Ancestors have a limit of their own: 7 + 2997 here and 9 + 2995 in the next record both make
  // 3004.
  EXPECT_EQ(deep.ReadRecord(1, suite::RecordCopy::Whole).text, "2 Anger" + std::string(2997, 'a'));
  EXPECT_EQ(deep.ReadRecord(2, suite::RecordCopy::Whole).text, "3 violent" + std::string(2995, 'v'));
  auto night = deep.ReadRecord(3, suite::RecordCopy::Whole);
  EXPECT_EQ(night.text, "4 night-BOOKA->Mind:");
  EXPECT_EQ(night.RemedyCount(), 1000u);
}

TEST_F(UserRepertoryTest, RefusesNamesThatAreNotPlainFileNames) {
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  Search(engine, "anger");
  // ".new" is refused because nothing is left once the extension is taken off. The loop copies
  // each name, since the save may change the string it is given.
  for (std::string name : {"../escape", "sub/dir", "", ".new", "a\\b"}) {
    EXPECT_FALSE(engine.SaveAsUserRepertory(name, 1)) << name;
    EXPECT_EQ(suite::MessageTexts(engine.TakeMessages()), std::vector<std::string>{"Error opening file !"}) << name;
  }
  // From the User folder, "../escape" would have ended up here.
  EXPECT_FALSE(std::filesystem::exists(dir / "repdata" / "escape.new"));
  std::string name = "x";
  EXPECT_FALSE(engine.SaveAsUserRepertory(name, 3));  // no such mode
}

TEST_F(UserRepertoryTest, AFailedSaveLeavesTheOldChapterIntact) {
  fixture::WriteChapter(dir / "repdata" / "User" / "kept", fixture::FiveRecordChapter());
  const std::string oldNew = Bytes(User("kept").newFile);
  CRepSrCls engine(dir.Path(), fixture::kSmallRecordSize);
  Search(engine, "anger");
  // The search has already found the hit, but its text is read from the book only while saving, so
  // the failure comes in the middle of the save.
  std::filesystem::remove(dir / "repdata" / "BOOKA" / "mind.new");  // the hit cannot be read back
  for (int mode : {0, 2}) {
    std::string name = "kept";
    EXPECT_FALSE(engine.SaveAsUserRepertory(name, mode));
    suite::EngineMessages messages = engine.TakeMessages();
    ASSERT_EQ(suite::MessageTexts(messages), std::vector<std::string>{"Error opening file !"});
    // The caption names the book's chapter that could not be read, not the user chapter being
    // saved.
    EXPECT_NE(messages[0].caption.find("mind.new"), std::string::npos);
    // Neither overwriting nor appending may touch the old file before every hit has been read.
    EXPECT_EQ(Bytes(User("kept").newFile), oldNew);
  }
}

}  // namespace
