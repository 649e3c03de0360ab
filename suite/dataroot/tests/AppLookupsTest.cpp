/*
 * Checks the lookups for stop words, keynotes, remedy pictures and drug relations. Apart from the
 * stop words, each test works in its own temporary data root and fills it through Write with just
 * the files its lookups need. Several expectations concern near misses, such as a name that is
 * only the beginning of a listed one, because a lookup has to match whole names.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "suite/dataroot/AppLookups.h"
#include "suite/dataroot/ReportedError.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  // Binary mode keeps CR LF and the index bytes as given; text mode on Windows would expand each
  // line feed.
  std::ofstream(p, std::ios::binary) << bytes;
  // Forgets paths resolved earlier, so that a lookup made before the file existed does not decide
  // what is found now.
  platform::ClearDataPathCache();
}

// Four bytes, the lowest first: 16 becomes the bytes 16, 0, 0, 0.
std::string U32(std::uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

TEST(StopWords, FifteenWordsIgnoringCase) {
  for (const char* w : {"The", "WITH", "a", "of", "she"}) EXPECT_TRUE(IsStopWord(w)) << w;
  // "them" and "without" begin with stop words, so a match has to cover the whole word.
  for (const char* w : {"them", "an.", "", "without"}) EXPECT_FALSE(IsStopWord(w)) << w;
}

TEST(Keynotes, IndexLinesGiveOffsetAndLengthByNormalName) {
  platform::TempDir root;
  EXPECT_FALSE(KeynoteIndex::Load(root.Path()));
  // Two lines are there to be passed over: "broken" has no fields, and the length of "Arn" is not
  // a number.
  Write(root / "datfile" / "keynote.idx", "Acon-f:0:10\r\nAcon:10:250\r\nbroken\r\nArn:260:x\r\nBell:300:40\r\n");
  auto index = KeynoteIndex::Load(root.Path());
  ASSERT_TRUE(index);
  EXPECT_EQ(NormalRemedyName("ACON"), "Acon");
  auto acon = index->Find(NormalRemedyName("ACON"));
  ASSERT_TRUE(acon);  // a longer name listed first does not hide it
  EXPECT_EQ(acon->offset, 10u);
  EXPECT_EQ(acon->length, 250u);
  EXPECT_FALSE(index->Find("Arn"));
  EXPECT_TRUE(index->Find("Bell"));
  EXPECT_FALSE(index->Find("Bel"));
}

TEST(RemedyPictures, FileOfTheLowerCaseNameInAnyCase) {
  platform::TempDir root;
  Write(root / "MetMad" / "Remedy" / "acon.jpg", "jpg");
  Write(root / "MetMad" / "Remedy" / "ARN.JPG", "jpg");
  // Compared again at the end: the lookups must leave the current directory alone.
  auto before = std::filesystem::current_path();
  RemedyPictures pictures(root.Path());
  EXPECT_TRUE(pictures.Has("Acon"));
  EXPECT_TRUE(pictures.Has("arn"));
  EXPECT_FALSE(pictures.Has("Bell"));
  // Simply joined to the picture folder, this name would reach the existing acon.jpg; a name with
  // path parts must still not count.
  EXPECT_FALSE(pictures.Has("../Remedy/acon"));
  EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(DrugRelations, WholeNamesFindTheirOwnText) {
  platform::TempDir root;
  platform::ScriptedPrompter prompter;
  try {
    DrugRelations::Load(root.Path());
    ADD_FAILURE() << "a missing file is reported";
  } catch (const ReportedError& e) {
    EXPECT_EQ(e.Box().text, "Error opening file");
    EXPECT_EQ(e.Box().caption, (root / "datfile" / "drgrel.sym").string());
  }
  EXPECT_TRUE(prompter.Texts().empty()) << "the engine shows nothing itself";

  // Records of 10 bytes; "Sulph" first occurs inside "Kali-sulph".
  Write(root / "datfile" / "drgrel.sym", "Acon      Kali-sulphSulph     ");
  const std::string texts[] = {"Acon: Arn, Bell.", "Kali-s: Puls.", "Sulph: Calc, Lyc, Sep."};
  std::string dat, ndx;
  for (const auto& t : texts) {
    dat += t;
    // The texts are 16, 13 and 22 bytes long, so the ends are 16, 29 and 51, and the second text
    // runs from 16 to 29.
    ndx += U32(std::uint32_t(dat.size()));  // where each record's text ends
  }
  Write(root / "datfile" / "drgrel.ndx", ndx);
  Write(root / "datfile" / "drgrel.dat", dat);
  std::optional<DrugRelations> rel = DrugRelations::Load(root.Path());
  ASSERT_TRUE(rel);
  EXPECT_EQ(rel->Find("Acon"), texts[0]);  // the first record starts at 0
  // Case, a trailing stop and a trailing blank make no difference to the name.
  EXPECT_EQ(rel->Find("SULPH. "), texts[2]);
  EXPECT_EQ(rel->Find("kali-sulph"), texts[1]);
  EXPECT_FALSE(rel->Find("Sul"));
  EXPECT_FALSE(rel->Find("Bell"));

  // An index without the last record's end: that text runs to the end of the file.
  Write(root / "datfile" / "drgrel.ndx", ndx.substr(0, 8));
  rel = DrugRelations::Load(root.Path());
  ASSERT_TRUE(rel);
  EXPECT_EQ(rel->Find("Sulph"), texts[2]);
  EXPECT_EQ(rel->Find("Kali-sulph"), texts[1]);
  // Only the end 16 is left. It still gives the start of the second text, but the third would
  // start at the second's end, 29, which is gone.
  Write(root / "datfile" / "drgrel.ndx", ndx.substr(0, 4));
  rel = DrugRelations::Load(root.Path());
  ASSERT_TRUE(rel);
  EXPECT_FALSE(rel->Find("Sulph")) << "its start is not listed";
}

}  // namespace
}  // namespace suite
