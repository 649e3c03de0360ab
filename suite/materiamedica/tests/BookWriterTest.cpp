// The book writer against the readers, and the lists it writes.
#include <gtest/gtest.h>

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/BookTables.h"
#include "suite/materiamedica/BookWriter.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Topics are numbered on through all books: Alpha holds 1 and 2, beta holds 3. The number after
// each book in fnamemap.txt is that of its last topic.
TEST(BookWriter, WritesBooksTheReadersReadBack) {
  platform::TempDir dir;
  std::vector<BookSource> books = {
      {"Alpha", {{"Aconitum", "Acon", 3, "$Aconitum]\r\n#Mind\r\nFear\r\n"}, {"Bryonia", "Bry", 7, "$Bryonia]"}}},
      {"beta", {{"Calcarea-ars", "Calc", 9, "$Calcarea]\n\n\nlast\n"}}},
  };
  std::vector<WrittenTopic> written = WriteMatMedBooks(dir.Path(), books);
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(platform::ReadFileText(dir / "fnamemap.txt"), "Alpha.idx:2\r\nbeta.idx:3\r\n");
  // The number before the last is the topic's byte position in its book's index, which has four
  // bytes for each line of text. The first Alpha topic has three lines, so Bryonia starts at 12;
  // beta has its own index and starts again at 0.
  EXPECT_EQ(platform::ReadFileText(dir / "filedesc.txt"),
            "Alpha:Aconitum - Acon:1:0:3\r\nAlpha:Bryonia - Bry:2:12:7\r\nbeta:Calcarea-ars - Calc:3:0:9\r\n");
  // The topic list gives back each title as written (a "-" inside it too), with the blank before the suffix.
  std::vector<std::string> titles;
  for (const auto& [number, topic] : ReadMatMedTopicList(dir.Path())) titles.push_back(topic.topic);
  EXPECT_EQ(titles, (std::vector<std::string>{"Aconitum ", "Bryonia ", "Calcarea-ars "}));
  // These are the starts of the four lines, low byte first: "$Calcarea]" and its line feed fill 0
  // to 10, the two empty lines start at 11 and 12, and "last" at 13.
  EXPECT_EQ(platform::ReadFileBytes(dir / "beta.ndx"),
            (platform::Bytes{0, 0, 0, 0, 11, 0, 0, 0, 12, 0, 0, 0, 13, 0, 0, 0}));

  const std::string* texts[] = {&books[0].topics[0].text, &books[0].topics[1].text, &books[1].topics[0].text};
  for (std::size_t i = 0; i < written.size(); ++i) {
    const WrittenTopic& w = written[i];
    std::optional<std::uint32_t> next;
    // A next position is passed only within the same book, since positions of another book refer
    // to another index. The last topic of a book must find its end without one.
    if (i + 1 < written.size() && written[i + 1].book == w.book) next = written[i + 1].indexPosition;
    TopicRange r = ReadTopicRange(dir.Path(), w.book, w.indexPosition, next);
    EXPECT_EQ(r.start, w.start);
    EXPECT_EQ(r.end, w.end);
    EXPECT_EQ(ReadTopic(dir.Path(), w.book + ".mat", r.start, r.end), *texts[i]);
  }
}

// The list covers a name that leaves the folder, a name of ten letters, a colon or carriage return
// that would break up a line of filedesc.txt, an empty text and a text with a zero byte.
TEST(BookWriter, RefusesWhatTheFilesCannotHold) {
  platform::TempDir dir;
  const std::vector<BookSource> bad[] = {
      {{"../up", {{"T", "t", 1, "x"}}}},
      {{"tenletters", {{"T", "t", 1, "x"}}}},
      {{"ok", {{"A:B", "t", 1, "x"}}}},
      {{"ok", {{"T", "t\r", 1, "x"}}}},
      {{"ok", {{"T", "t", 1, ""}}}},
      {{"ok", {{"T", "t", 1, std::string("a\0b", 3)}}}},
      {{"ok", {{"Nux vomica", "Nux-v", 1, "x"}}}},  // read back as the title "Nux vomica - Nux"
  };
  for (const auto& books : bad) EXPECT_THROW(WriteMatMedBooks(dir.Path(), books), std::invalid_argument);
  // A refusal has to come before the first file is created, so no half-written set of books is
  // left.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace suite
