// The index builder against the hand-made index of the same books, and the word rule both share.
#include "suite/materiamedica/MatIndexBuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MatIndexFixture.h"
#include "MatQueryProtocol.h"
#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/MatSrCls.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

using ::testing::ElementsAre;

// Builds indexes from books written to a temporary folder and compares the files byte by byte with
// a hand-made index, then searches a built index through the engine. The word splitter is tested
// on its own with short lines.
std::string Bytes(const std::filesystem::path& path) { return platform::ReadFileText(path); }

TEST(MatIndexBuilder, WritesTheHandMadeIndexOfTheSameBooks) {
  platform::TempDir tmp;
  WriteMatMedBooks(tmp.Path(), matfixture::SmallBooks());
  MatIndexSummary summary = MatIndexBuilder::Build(tmp.Path());
  matfixture::SmallIndex expected = matfixture::SmallIndexFiles();
  EXPECT_EQ(Bytes(tmp / "comb.sdx"), expected.sdx);
  EXPECT_EQ(Bytes(tmp / "comb.cdx"), expected.cdx);
  EXPECT_EQ(Bytes(tmp / "Alpha.idx"), expected.alphaIdx);
  EXPECT_EQ(Bytes(tmp / "Beta.idx"), expected.betaIdx);
  EXPECT_EQ(summary.recordSize, matfixture::kSmallRecordSize);
  EXPECT_EQ(summary.books, 2);
  EXPECT_EQ(summary.words, 10u);
  // "fear" has three postings, one for each topic, and the nine other words have one each, giving
  // 12.
  EXPECT_EQ(summary.postings, 12u);
}

TEST(MatIndexBuilder, WiderRecordsPositionsPastAPageAndRefusedInput) {
  platform::TempDir tmp;
  std::string line;
  for (int i = 0; i < 300; ++i) line += (i == 257 ? "rare " : "word ");
  WriteMatMedBooks(tmp.Path(), {{"Long", {{"Topic", "T", 1, "$T]\r\n" + line + "\r\n"}}}});
  // A record holds 25 bytes for the word and 4 for each book, so one book needs at least 29. A
  // size of 40 is accepted and leaves spare bytes.
  EXPECT_THROW(MatIndexBuilder::Build(tmp.Path(), 28), std::invalid_argument);
  EXPECT_EQ(MatIndexBuilder::Build(tmp.Path(), 40).recordSize, 40);

  MatSearchSetup setup{tmp.Path(), 40, {ReadMatMedBookList(tmp.Path()), ReadMatMedTopicList(tmp.Path())}, {}};
  CMatSrCls engine(setup);
  ASSERT_EQ(testing::RunMatQuery(engine, {{"rare"}}), 1);
  // The position is kept in one byte, so word 257 of the line is stored as 1.
  EXPECT_EQ(engine.Hit(0).position, 257 % 256);
  EXPECT_EQ(engine.Hit(0).line, 1);

  std::filesystem::remove(tmp / "Long.mat");
  EXPECT_THROW(MatIndexBuilder::Build(tmp.Path()), BookFileError);
}

TEST(MatWords, SplitWordsByTheDelimiterRule) {
  struct Case {
    const char* text;
    const char* sought;
    std::vector<std::string> words;
    int index;
  };
  // A word counts once a delimiter follows it, so the last word of a line without an end is left
  // out and can't be the sought one. Digits and "/" vanish without splitting ("a/b" gives "ab",
  // "2nd" gives "nd"), and a long word is cut to 24 letters.
  const Case cases[] = {
      {"fear of death\r\n", "death", {"fear", "of", "death"}, 2},
      {"#Mind $ACON] 2nd x-ray", "RAY", {"Mind", "ACON", "nd", "x"}, -1},  // "ray" is still open at the end
      {"a(b)c*d,e.f:g;h<i=j>k?l[m]n_o!p\"q'r\tz\n",
       "z",
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "z"},
       18},
      {"abcdefghijklmnopqrstuvwxyzab and", "and", {"abcdefghijklmnopqrstuvwx"}, -1},
      {"fear fear Fear ", "fear", {"fear", "fear", "Fear"}, 2},  // the last one wins
      {"a/b 1&2 ", "", {"ab"}, -1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    int index = -1;
    EXPECT_EQ(CMatSrCls::SplitWords(c.text, words, c.sought, index), int(c.words.size())) << c.text;
    EXPECT_EQ(words, c.words) << c.text;
    EXPECT_EQ(index, c.index) << c.text;
  }
  std::string many;
  for (int i = 0; i < 70; ++i) many += "w ";
  std::vector<std::string> words;
  int index = 0;
  // 70 words are offered, and the splitter stops at 60.
  EXPECT_EQ(CMatSrCls::SplitWords(many, words, "", index), 60);
}

}  // namespace
}  // namespace suite
