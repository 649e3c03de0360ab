// The plant and animal code tables: name lists, code files built byte by byte, and the match rule.
#include <gtest/gtest.h>

#include "suite/remedies/KingdomCodes.h"
#include "suite/dataroot/ReportedError.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Type t is bit t - 1, so these are types 1, 2 and 4, the numbers used in the selections below.
constexpr std::uint32_t kRoots = 1, kStem = 2, kLeaves = 8;

TEST(KingdomCodes, NameListKeepsAnEmptyLastLine) {
  // The line break that ends a line adds no entry of its own; the empty name comes from the extra
  // break.
  EXPECT_EQ(ParseNameList("Rosaceae\r\nSolanaceae\r\n\r\n"), (std::vector<std::string>{"Rosaceae", "Solanaceae", ""}));
  EXPECT_EQ(ParseNameList("Ranunculaceae\r\n"), std::vector<std::string>{"Ranunculaceae"});
  EXPECT_EQ(StripMnemonic("S&eeds"), "Seeds");
  EXPECT_EQ(StripMnemonic("&Roots"), "Roots");
  EXPECT_EQ(StripMnemonic(TablesOf(KingdomKind::Animal).typeCaptions[9]), "Snakes");
}

TEST(KingdomCodes, CodeFileReadsOneWordPerRemedy) {
  // Remedy 0: family 2, Roots + Leaves; remedy 1: family 0x0102, Stem; the file ends where remedy 2's word starts.
  const std::string bytes(
      "\x09\x00\x02\x00"
      "\x02\x00\x02\x01",
      8);
  // Words are stored low byte first: 09 00 02 00 is 0x00020009, with the types in the low half (1
  // + 8) and the family in the high half. The explicit length 8 keeps the zero bytes, which would
  // otherwise end the string.
  const auto codes = CodesOf(bytes, {1, 0, 2}, "plcode.dat");
  EXPECT_EQ(codes.at(0), (2u << 16) | kRoots | kLeaves);
  EXPECT_EQ(codes.at(1), (0x0102u << 16) | kStem);
  // Remedy 2's word would start at offset 8, exactly the file's end, and reads as 0. Remedy 3's
  // would start at 12, past the end, and is an error.
  EXPECT_EQ(codes.at(2), 0u);
  try {
    CodesOf(bytes, {3}, "plcode.dat");
    FAIL();
  } catch (const ReportedError& e) {
    EXPECT_EQ(e.Box().text, "Error in file plcode.dat");
  }
}

TEST(KingdomCodes, MissingOrEmptyFilesAreReported) {
  platform::TempDir tmp;
  std::filesystem::create_directories(tmp / "datfile");
  // The animal list exists but is empty, while no plant list is created, so both failures are
  // covered.
  platform::AtomicWriteFile(tmp / "datfile" / "animals.dat", std::string_view{});
  try {
    LoadNameList(tmp.Path(), KingdomKind::Plant);
    FAIL();
  } catch (const ReportedError& e) {
    EXPECT_EQ(e.Box().text, "Error reading File");
    EXPECT_NE(e.Box().caption.find("plants.dat"), std::string::npos);
  }
  EXPECT_THROW(LoadNameList(tmp.Path(), KingdomKind::Animal), ReportedError);
}

// A selection is {family, types}, where family 0 accepts any family. Each chosen type must be
// present, but further types in the code do no harm: types 1 and 4 match a code that also has
// Stem.
TEST(KingdomCodes, MatchNeedsEveryChosenTypeAndTheFamily) {
  const struct {
    KingdomSelection choice;
    std::uint32_t code;
    bool matches;
  } cases[] = {
      {{}, 0, true},
      {{}, (3u << 16) | kStem, true},
      {{0, {1, 4}}, kRoots | kStem | kLeaves, true},
      {{0, {1, 4}}, kRoots, false},
      {{2, {}}, (2u << 16) | kRoots, true},
      {{2, {}}, (3u << 16) | kRoots, false},
      {{2, {}}, 0, false},
      {{1, {2}}, (3u << 16) | kStem, false},  // family 3 holds family 1's bit: still another family
  };
  for (const auto& c : cases) EXPECT_EQ(c.choice.Matches(c.code), c.matches) << c.code;
}

}  // namespace
}  // namespace suite
