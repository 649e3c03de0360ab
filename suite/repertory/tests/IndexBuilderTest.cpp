// The index builder writes, byte for byte, the hand-made index of the hand-made books.
#include <gtest/gtest.h>

#include "IndexFixture.h"
#include "suite/repertory/IndexBuilder.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace {

std::string Read(const std::filesystem::path& p) { return platform::ReadFileText(p); }

// The order matters: chapters are numbered straight through the books, giving files 0 and 1 to
// BOOKA and 2 to MERVALE, as in the hand-made index.
std::vector<suite::IndexBookSource> SmallBooks() {
  return {{"BOOKA", "", {{"mind.new", "Mind"}, {"ear.new", "Ear"}}}, {"MERVALE", "", {{"mind.new", "Mind"}}}};
}

TEST(IndexBuilder, WritesTheDocumentedLayout) {
  platform::TempDir dir;
  fixture::WriteSmallBooks(dir.Path());
  auto summary = suite::BuildWordIndex(dir.Path(), SmallBooks());
  EXPECT_EQ(summary.recordSize, fixture::kSmallRecordSize);
  // Words are counted once across both books, although five of the six occur in each.
  EXPECT_EQ(summary.words, 6u);
  EXPECT_EQ(summary.chapters, 3);

  fixture::SmallIndex expected = fixture::SmallIndexFiles();
  auto repdata = dir / "repdata";
  EXPECT_EQ(Read(repdata / "comb.sdx"), expected.sdx);
  EXPECT_EQ(Read(repdata / "comb.cdx"), expected.cdx);
  EXPECT_EQ(Read(repdata / "fnamemap.txt"), expected.fnamemap);
  EXPECT_EQ(Read(repdata / "filedesc.txt"), expected.filedesc);
  EXPECT_EQ(Read(repdata / "booka.idx"), expected.bookaIdx);
  EXPECT_EQ(Read(repdata / "mervale.idx"), expected.mervaleIdx);
}

TEST(IndexBuilder, PadsLargerRecordsAndRefusesWhatTheIndexCannotHold) {
  platform::TempDir dir;
  fixture::WriteSmallBooks(dir.Path());
  auto summary = suite::BuildWordIndex(dir.Path(), SmallBooks(), 100);
  EXPECT_EQ(summary.recordSize, 100);
  std::string sdx = Read(dir / "repdata" / "comb.sdx");
  ASSERT_EQ(sdx.size(), 600u);
  // Reads the offsets of "ear", the second record. The unused third column must hold the marker
  // for no postings, since 0 would be a valid offset.
  EXPECT_EQ(sdx.substr(100 + 25, 12), fixture::WordRecord("", {10, fixture::kNone, fixture::kNone}).substr(25));

  // Two books need 25 + 2 * 4 = 33 bytes, so 32 is one too few.
  EXPECT_THROW(suite::BuildWordIndex(dir.Path(), SmallBooks(), 32), std::invalid_argument);
  auto bad = SmallBooks();
  // A colon separates the fields of filedesc.txt, so a description containing one could not be
  // read back.
  bad[0].chapters[0].description = "Mind: and body";
  EXPECT_THROW(suite::BuildWordIndex(dir.Path(), bad), std::invalid_argument);
  bad = SmallBooks();
  bad[1].folder = "..";
  EXPECT_THROW(suite::BuildWordIndex(dir.Path(), bad), std::invalid_argument);
}

// Words come out in lower case and in order of first appearance, with the second "pain" dropped.
// Digits separate words, so "10h" yields "h".
TEST(IndexBuilder, WordsAreRunsOfLettersCutTo25) {
  EXPECT_EQ(suite::IndexWordsOfText("3 Pain, HEAD-pain (morning) 10h"),
            (std::vector<std::string>{"pain", "head", "morning", "h"}));
  EXPECT_EQ(suite::IndexWordsOfText("2 abcdefghijklmnopqrstuvwxyzab"),
            std::vector<std::string>{"abcdefghijklmnopqrstuvwxy"});
  // A byte outside the plain letters ends the word and is left out.
  EXPECT_EQ(suite::IndexWordsOfText("2 caf\xE9 au"), (std::vector<std::string>{"caf", "au"}));
  EXPECT_TRUE(suite::IndexWordsOfText("12 ... 34").empty());
}

}  // namespace
