#include <gtest/gtest.h>

#include <fstream>

#include "folvane/shell/BookIndex.h"
#include "platform/base/TempDir.h"

namespace folvane {
namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// 26 little-endian u32: letter i holds i * 0x100, 'b' has no words (0xFFFFFFFF).
std::string LetterTable() {
  std::string bytes;
  for (std::uint32_t i = 0; i < kLetterCount; ++i) {
    std::uint32_t v = i == 1 ? 0xFFFFFFFFu : i * 0x100;
    for (int b = 0; b < 4; ++b) bytes += char((v >> (8 * b)) & 0xFF);
  }
  return bytes;
}

// A kind of two books: "Alpha" holds topics 0 and 1, "Beta" topic 2; the last field is each topic's remedy.
void WriteKind(const platform::TempDir& dir) {
  Write(dir / "comb.cdx", LetterTable());
  Write(dir / "fnamemap.txt", "Alpha.idx:1\r\nBeta.idx:2\r\n");
  Write(dir / "filedesc.txt",
        "Alpha:Aconite - Mind:0:0:17\r\nAlpha:Bryonia - Head:1:40:4\r\nBeta:Calcarea-x - y:2:0:9\r\n");
}

TEST(BookIndex, LoadsBooksTopicsTheirBooksAndTheLetterTable) {
  platform::TempDir dir;
  WriteKind(dir);
  BookIndex index;
  std::vector<std::string> messages;
  LoadBookIndex(dir.Path(), index, messages);
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(index.BookCount(), 2);
  EXPECT_EQ(index.tables.books[1].name, "Beta");
  EXPECT_EQ(index.tables.books[1].lastTopic, 2);
  ASSERT_EQ(index.tables.topics.size(), 3u);
  EXPECT_EQ(index.tables.topics.at(1).topic, "Bryonia ");
  EXPECT_EQ(index.tables.topics.at(2).topic, "Calcarea-x ");  // cut at the last '-'
  EXPECT_EQ(index.tables.topics.at(1).indexPosition, 40u);
  // The book of a topic comes from its book code, whatever the last field says.
  EXPECT_EQ(index.topicBook[0], 0);
  EXPECT_EQ(index.topicBook[1], 0);
  EXPECT_EQ(index.topicBook[2], 1);
  EXPECT_EQ(index.letterIndex[0], 0u);
  EXPECT_EQ(index.letterIndex[1], 0xFFFFFFFFu);
  EXPECT_EQ(index.letterIndex[25], 25u * 0x100);
}

// A damaged list leaves the kind without the topics after it; a damaged word index only without its letter table.
TEST(BookIndex, ADamagedFileIsReportedAndLeavesTheKindWithoutWhatFollows) {
  struct Case {
    const char* file;
    std::string bytes;  // "" with `remove`: the file is missing
    bool remove;
    std::string message;
    std::size_t books, topics;
  } cases[] = {
      {"comb.cdx", "", true, kCombCdxOpenError, 2, 3},
      {"comb.cdx", LetterTable().substr(0, 50), false, kCombCdxOpenError, 2, 3},
      {"fnamemap.txt", "", true, kFnamemapOpenError, 0, 0},
      {"filedesc.txt", "", true, kFiledescOpenError, 2, 0},
      // A topic number past the table is skipped with a message; the other topics load.
      {"filedesc.txt", "Alpha:Aconite - Mind:0:0:17\r\nAlpha:Far - x:20000:0:1\r\nBeta:Calc - y:2:0:9\r\n", false,
       kTopicOutOfRange, 2, 2},
  };
  for (const Case& c : cases) {
    platform::TempDir dir;
    WriteKind(dir);
    if (c.remove)
      std::filesystem::remove(dir / c.file);
    else
      Write(dir / c.file, c.bytes);
    BookIndex index;
    std::vector<std::string> messages;
    LoadBookIndex(dir.Path(), index, messages);
    EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.file;
    EXPECT_EQ(index.tables.books.size(), c.books) << c.file;
    EXPECT_EQ(index.tables.topics.size(), c.topics) << c.file;
  }
}

TEST(BookIndex, MoreThanTwoHundredBooksStopsBeforeTheTopics) {
  platform::TempDir dir;
  WriteKind(dir);
  std::string books;
  for (int i = 0; i < 201; ++i) books += "B" + std::to_string(i) + ".idx:" + std::to_string(i) + "\r\n";
  Write(dir / "fnamemap.txt", books);
  BookIndex index;
  std::vector<std::string> messages;
  LoadBookIndex(dir.Path(), index, messages);
  EXPECT_EQ(messages, std::vector<std::string>{kTooManyBooks});
  EXPECT_EQ(index.tables.books.size(), 200u);
  EXPECT_TRUE(index.tables.topics.empty());
}

}  // namespace
}  // namespace folvane
