/*
 * Checks how one rubric record turns from bytes into fields and back, along with the key and level
 * derived from its text. Most cases build a record by hand, with a stated length that may disagree
 * with its contents, and decode it. The limits appear from both sides: decoding cuts or refuses
 * oversized parts, while encoding refuses a record whose length decoding would reject.
 */
#include <gtest/gtest.h>

#include "ChapterFixture.h"
#include "suite/repertory/RubricRecord.h"

namespace {

suite::RubricRecord Decode(const std::string& bytes, std::uint32_t offset = 2) {
  // The bytes start at the record itself. The offset only says where it would stand in a chapter
  // file, where 2 is the first place behind the 16-bit record count.
  return suite::DecodeRubricRecord(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), offset);
}

}  // namespace

TEST(MakeSymKey, FollowsTheKeyRule) {
  struct Case {
    const char* text;
    const char* key;
  };
  // Keys have 12 characters, without blanks and padded with spaces. In the second case J, the 21st
  // character of the text, is left out although the key still has room.
  for (Case c : {Case{"2 Ear", "2Ear        "}, Case{"2 A B C D E F G H I J K", "2ABCDEFGHI  "},
                 Case{"2 Abdomen, pain, cramping", "2Abdomen,pai"}, Case{"", "            "},
                 Case{"12Sleeplessness", "12Sleeplessn"}}) {
    EXPECT_EQ(suite::MakeSymKey(c.text), c.key) << c.text;
  }
}

TEST(LevelOfText, ReadsTheLeadingNumber) {
  EXPECT_EQ(suite::LevelOfText("2 Anger"), 2);
  EXPECT_EQ(suite::LevelOfText("12 deep"), 12);
  EXPECT_EQ(suite::LevelOfText("Anger"), 0);
}

TEST(RubricRecord, DecodesAHandMadeRecord) {
  // The length 35 is 22 fixed bytes, two entries of 3 bytes and 7 characters of text. From offset
  // 2 the next record is therefore at 37.
  std::string bytes = fixture::Record(35, 0, 2, 0, 37, 2, fixture::Bytes({'3', 33, 34, '1', 34, 33}), 2, "2 Anger", 7);
  auto r = Decode(bytes);
  EXPECT_EQ(r.length, 35);
  EXPECT_EQ(r.mark, 7);
  EXPECT_EQ(r.next, 37u);
  EXPECT_EQ(r.level, 2);
  EXPECT_EQ(r.text, "2 Anger");
  EXPECT_EQ(r.Entries(), (std::vector<suite::RemedyEntry>{{3, 0}, {1, 221}}));
}

TEST(RubricRecord, AppliesTheReadersLimits) {
  // Length 10000 is refused, whatever follows.
  std::string tooLong = fixture::Record(10000, 0, 2, 0, 2, 0, "", 2, std::string(9978, 'x'));
  EXPECT_THROW(Decode(tooLong), suite::RecordTooLongError);

  // 1001 entries (3003 bytes) are refused; 1000 entries are cut to 999.
  std::string entries1001;
  for (int i = 0; i < 1001; ++i) entries1001 += fixture::Bytes({'1', 33, 34});
  EXPECT_THROW(Decode(fixture::Record(22 + 3003 + 3, 0, 2, 0, 2, 1001, entries1001, 2, "2 X")),
               suite::RemedyListTooLongError);
  std::string entries1000 = entries1001.substr(3);
  auto cut = Decode(fixture::Record(22 + 3000 + 3, 0, 2, 0, 2, 1000, entries1000, 2, "2 X"));
  // One entry is dropped, yet the text is still found behind all 1000 stored entries.
  EXPECT_EQ(cut.RemedyCount(), 999u);
  EXPECT_EQ(cut.text, "2 X");

  // The text is cut to 2999 characters.
  std::string text = "2 " + std::string(3500, 'a');
  auto longText = Decode(fixture::Record(std::uint16_t(22 + text.size()), 0, 2, 0, 2, 0, "", 2, text));
  EXPECT_EQ(longText.text, text.substr(0, 2999));
}

TEST(RubricRecord, RefusesALengthThatCannotHoldItsFields) {
  // A length below the fixed fields, and a remedy count that runs past the length.
  EXPECT_THROW(Decode(fixture::Record(21, 0, 2, 0, 2, 0, "", 2, "")), platform::FormatError);
  // Five entries need 15 bytes, but a length of 27 leaves only 5 behind the fixed 22.
  EXPECT_THROW(Decode(fixture::Record(27, 0, 2, 0, 2, 5, "", 2, "2 Ear")), platform::FormatError);
}

TEST(RubricRecord, EncodingRefusesRecordsReadersRefuse) {
  suite::RubricRecord r;
  r.text = std::string(9977, 'a');  // 22 + 9977 = 9999 bytes: accepted
  platform::ByteWriter out;
  EXPECT_NO_THROW(suite::EncodeRubricRecord(r, out));
  r.text.push_back('a');  // 10000 bytes
  EXPECT_THROW(suite::EncodeRubricRecord(r, out), suite::RecordTooLongError);
  r.text = "2 X";
  // Two bytes are not a whole number of 3-byte entries.
  r.remedies = "12";
  EXPECT_THROW(suite::EncodeRubricRecord(r, out), std::invalid_argument);
}
