// A small book made byte by byte: the scrambling is written out here, independent of the book writer.
#include <gtest/gtest.h>

#include <fstream>

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/TopicCipher.h"
#include "suite/materiamedica/TopicText.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Scrambles in the direction a book is stored: XOR with 0xA5, then add 0x1D modulo 256. "$" is
// 0x24, which gives 0x81 and then 0x9E. The order of the two steps matters, since adding first
// would give other bytes.
std::string Scramble(std::string_view plain) {
  std::string out;
  for (char c : plain) out += char(((std::uint8_t(c) ^ 0xA5) + 0x1D) & 0xFF);
  return out;
}

// Appends v with its low byte first, whatever the byte order of the machine: 87 becomes 57 00 00
// 00 in hex.
void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// Four topics; Aconite has a General section and a Generalities section, Bryonia only Generalities, Silica no
// anchor at all, and Zincum, the last, ends without a line feed.
const std::string kTopics[] = {
    "$Aconite]\r\n+Monkshood\r\n#Mind\r\nFear of death.\r\n#General\r\nSudden.\r\n#Generalities\r\nCold.\r\n",
    "  $$Bryonia]\r\n#Generalities\r\nWorse motion.\r\n",
    "$Silica]\r\nNo sections here.\r\nJust text.\r\n",
    "$Zincum]\r\n+Zinc\r\n#Skin\r\nItching",
};

// Builds the book anew for each test. An index entry is four unscrambled bytes holding the offset
// of a line in the scrambled text file. `entry` holds positions in the index, `start` positions in
// the text: Bryonia has entry[1] = 32, after Aconite's eight lines, and start[1] = 87.
class TinyBook : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string mat, ndx;
    for (const std::string& topic : kTopics) {
      entry.push_back(std::uint32_t(ndx.size()));
      start.push_back(std::uint32_t(mat.size()));
      // Steps from line start to line start; the end of one line, plus one, is the start of the
      // next.
      for (std::size_t line = 0; line < topic.size(); line = topic.find('\n', line) + 1) {
        Put32(ndx, std::uint32_t(mat.size() + line));
        // Zincum's last line has no line feed, so find() returns npos and npos + 1 wraps to 0.
        // Without this break the loop would begin the topic again and never end.
        if (topic.find('\n', line) == std::string::npos) break;
      }
      mat += topic;
    }
    // The three entries that follow belong to no topic. They hold 0, one past the end of the text
    // (204) and 1, a place before the later topics, so that tests can use them as a start or a
    // next entry.
    matSize = std::uint32_t(mat.size());
    zeroEntry = std::uint32_t(ndx.size());
    Put32(ndx, 0);
    bigEntry = std::uint32_t(ndx.size());
    Put32(ndx, matSize + 1);
    backEntry = std::uint32_t(ndx.size());
    Put32(ndx, 1);
    Write("tiny.mat", Scramble(mat));
    Write("TINY.NDX", ndx);  // letter case on disk does not matter
  }
  void Write(const char* name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }

  platform::TempDir dir;
  std::vector<std::uint32_t> entry, start;
  std::uint32_t matSize = 0, zeroEntry = 0, bigEntry = 0, backEntry = 0;
};

TEST(TopicCipher, UnscramblesEachByteAndEndsTheTextAtAZero) {
  std::string buffer = {char(0x9E), char(0xFD), char(0xC2), char(0x9E), char(0x9E)};  // "$", "E", zero, ...
  // The result is the length up to the zero. The two bytes after it would unscramble to "$" but
  // come back as zeros, so nothing behind the zero survives in the buffer.
  EXPECT_EQ(Decrypt(buffer), 2u);
  EXPECT_EQ(buffer, std::string("$E\0\0\0", 5));
  std::string all(256, '\0');
  for (int i = 0; i < 256; ++i) all[i] = char(i);
  // All 256 byte values go through both versions, which covers the sums that pass 255: 0x5A
  // becomes 0xFF, then 0x1C.
  EXPECT_EQ(Encrypt(all), Scramble(all));
}

TEST_F(TinyBook, TopicRangesFollowTheEndRules) {
  struct Case {
    const char* what;
    std::uint32_t startEntry;
    std::optional<std::uint32_t> nextEntry;
    std::uint32_t start, end;
  };
  const Case cases[] = {
      {"next topic", entry[0], entry[1], start[0], start[1]},
      {"next topic of a middle one", entry[2], entry[3], start[2], start[3]},
      {"last topic", entry[3], std::nullopt, start[3], matSize},
      {"next entry holds 0", entry[2], zeroEntry, start[2], matSize},
      {"next entry lies earlier", entry[1], entry[0], start[1], matSize},
  };
  for (const Case& c : cases) {
    // The book is asked for as "Tiny" while the files are tiny.mat and TINY.NDX, so both look-ups
    // must ignore letter case.
    TopicRange r = ReadTopicRange(dir.Path(), "Tiny", c.startEntry, c.nextEntry);
    EXPECT_EQ(r.start, c.start) << c.what;
    EXPECT_EQ(r.end, c.end) << c.what;
  }
}

TEST_F(TinyBook, OffsetsOutsideTheFilesAreRefusedWithTheFileNamed) {
  struct Case {
    std::uint32_t startEntry;
    std::optional<std::uint32_t> nextEntry;
    std::string message;
  };
  // An index entry needs four bytes inside the file. The index is 84 bytes long, so an entry at 84
  // has none, and one at 81 lacks its last byte. The other cases read a proper entry whose value
  // does not fit the text: as an end, 204 runs past 203 bytes and 1 lies before Silica's start at
  // 131; as a start, 204 is past the end.
  const Case cases[] = {
      {backEntry + 4, std::nullopt, "The index entry at " + std::to_string(backEntry + 4) + " lies outside TINY.NDX"},
      {entry[2], backEntry + 1, "The index entry at " + std::to_string(backEntry + 1) + " lies outside TINY.NDX"},
      {entry[2], bigEntry, "The topic at " + std::to_string(start[2]) + " runs past the end of tiny.mat"},
      {entry[2], backEntry, "The topic at " + std::to_string(start[2]) + " of tiny.mat ends before it starts"},
      {bigEntry, std::nullopt, "The topic at " + std::to_string(matSize + 1) + " lies past the end of tiny.mat"},
  };
  for (const Case& c : cases) {
    try {
      ReadTopicRange(dir.Path(), "tiny", c.startEntry, c.nextEntry);
      ADD_FAILURE() << c.message;
    } catch (const BookFileError& e) {
      // Compares just the beginning, so a message may carry more after the expected words.
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
      EXPECT_FALSE(e.Missing());
    }
  }
  // ReadTopicText takes offsets directly, without the index, and has to check them itself: first
  // an end before the start, then an end one byte past the file.
  EXPECT_THROW(ReadTopicText(dir.Path(), "tiny.mat", 10, 5, 100, [](const TopicPiece&) {}), BookFileError);
  EXPECT_THROW(ReadTopicText(dir.Path(), "tiny.mat", 0, matSize + 1, 100, [](const TopicPiece&) {}), BookFileError);
}

TEST_F(TinyBook, MissingFilesAndNamesThatLeaveTheFolderCannotBeOpened) {
  for (const char* book : {"absent", "../tiny", ""}) {
    try {
      ReadTopicRange(dir.Path(), book, 0, std::nullopt);
      ADD_FAILURE() << book;
    } catch (const BookFileError& e) {
      EXPECT_TRUE(e.Missing()) << book;
      // The error names the index file, not the text file, though "absent" has neither. For a name
      // without a slash rfind gives npos, and npos + 1 is 0, so the whole name is kept; "../tiny"
      // gives "tiny.ndx".
      EXPECT_EQ(e.Path().filename(), std::string(book).substr(std::string(book).rfind('/') + 1) + ".ndx");
    }
  }
}

TEST_F(TinyBook, TopicsSplitAndFindTheirSections) {
  struct Case {
    std::string heading, subtitle;
    std::vector<std::string> sectionHeadings;
    std::vector<std::string_view> listed;
    std::optional<std::string> general;  // what "#General" finds
  };
  // Headings keep their line end but lose the "#". "#General" is listed first even where "#Mind"
  // precedes it in the text, and Bryonia's "#Generalities" is enough to have it listed and found.
  // A topic without anchors yields one section with an empty heading and lists nothing.
  const Case cases[] = {
      {"Aconite]",
       "Monkshood",
       {"Mind\r\n", "General\r\n", "Generalities\r\n"},
       {"#General", "#Mind", "#Generalities"},
       "General\r\nSudden.\r\n"},
      {"Bryonia]", "", {"Generalities\r\n"}, {"#General", "#Generalities"}, "Generalities\r\nWorse motion.\r\n"},
      {"Silica]", "", {""}, {}, std::nullopt},
      {"Zincum]", "Zinc", {"Skin\r\n"}, {"#Skin"}, std::nullopt},
  };
  for (std::size_t t = 0; t < std::size(kTopics); ++t) {
    const Case& c = cases[t];
    // The last topic passes 0 as its next entry. That is the first entry of the index, which holds
    // 0, so the range runs to the end of the text.
    TopicRange r = ReadTopicRange(dir.Path(), "tiny", entry[t], t + 1 < std::size(kTopics) ? entry[t + 1] : 0u);
    std::string text = ReadTopic(dir.Path(), "tiny.mat", r.start, r.end);
    ASSERT_EQ(text, kTopics[t]);
    TopicParts parts = SplitTopic(text);
    EXPECT_EQ(parts.heading, c.heading) << t;
    EXPECT_EQ(parts.subtitle, c.subtitle) << t;
    std::vector<std::string> headings;
    for (const auto& s : parts.sections) headings.push_back(s.heading);
    EXPECT_EQ(headings, c.sectionHeadings) << t;
    TopicSectionList list = ListTopicSections(text);
    EXPECT_EQ(list.anchors, c.listed) << t;
    EXPECT_EQ(list.hasMainSection, !c.listed.empty() && c.listed[0] == "#General") << t;
    std::optional<std::string_view> general = FindTopicSection(text, "#General");
    EXPECT_EQ(general ? std::optional<std::string>(*general) : std::nullopt, c.general) << t;
  }
  // The last section of a topic runs to its end; a topic without anchors is one body after its heading.
  EXPECT_EQ(SplitTopic(kTopics[3]).sections.back().body, "Itching");
  // The body begins right after the "]", so the line end of the heading line is part of it.
  EXPECT_EQ(SplitTopic(kTopics[2]).sections[0].body, "\r\nNo sections here.\r\nJust text.\r\n");
}

TEST_F(TinyBook, PiecesEndAtLineFeedsUnlessAFullPieceHasNone) {
  // Silica's text, "$Silica]\r\nNo sections here.\r\nJust text.\r\n", read in pieces of various sizes.
  struct Case {
    std::size_t pieceSize;
    std::vector<std::pair<std::uint32_t, std::string>> pieces;  // offset in the topic, text
  };
  // With 25 bytes the first read reaches into the second line and is cut back to the line feed at
  // 10, where the next read starts. With 5 bytes "$Sili" has no line feed and is passed on whole,
  // while "e.\r\nJ" is cut to four bytes and "J" is read again at 29.
  const Case cases[] = {
      {1000, {{0, kTopics[2]}}},
      {25, {{0, "$Silica]\r\n"}, {10, "No sections here.\r\n"}, {29, "Just text.\r\n"}}},
      {5,
       {{0, "$Sili"},
        {5, "ca]\r\n"},
        {10, "No se"},
        {15, "ction"},
        {20, "s her"},
        {25, "e.\r\n"},
        {29, "Just "},
        {34, "text."},
        {39, "\r\n"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::uint32_t, std::string>> got;
    ReadTopicText(dir.Path(), "tiny.mat", start[2], start[3], c.pieceSize, [&](const TopicPiece& p) {
      // Length and text agree here because the topic holds no zero byte.
      EXPECT_EQ(p.length, p.text.size());
      got.emplace_back(p.offset - start[2], std::string(p.text));
    });
    EXPECT_EQ(got, c.pieces) << c.pieceSize;
  }
}

TEST(TopicPieces, AZeroByteEmptiesTheRestOfItsPieceAndReadingGoesOn) {
  platform::TempDir dir;
  std::string plain = "ab\ncd\nef\ngh\n";
  std::string mat = Scramble(plain);
  mat[4] = char(0xC2);  // "d" unscrambles to zero
  std::ofstream(dir / "z.mat", std::ios::binary) << mat;
  std::vector<std::tuple<std::uint32_t, std::uint32_t, std::string>> got;
  ReadTopicText(dir.Path(), "z.mat", 0, std::uint32_t(mat.size()), 6,
                [&](const TopicPiece& p) { got.emplace_back(p.offset, p.length, std::string(p.text)); });
  using Piece = std::tuple<std::uint32_t, std::uint32_t, std::string>;
  // The cut is made after unscrambling. The first six bytes become "ab\nc" and zeros, so the last
  // line feed is at 2 and the piece has 3 bytes. The next read, from 3, gives "c" and zeros with
  // no line feed left, so it counts as a full piece: length 6, text "c". The length tells how far
  // reading moves on, which is why the third piece starts at 9.
  EXPECT_EQ(got, (std::vector<Piece>{{0, 3, "ab\n"}, {3, 6, "c"}, {9, 3, "gh\n"}}));
  // Read at once, the topic's text ends at the zero.
  EXPECT_EQ(ReadTopic(dir.Path(), "z.mat", 0, std::uint32_t(mat.size())), "ab\nc");
}

}  // namespace
}  // namespace suite
