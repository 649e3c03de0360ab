/*
 * Checks the three-byte form of a remedy entry: a digit character, then the number in two bytes
 * that count in base 222 from 33 up. Encoding and decoding are compared with fixed bytes first,
 * then with each other over the whole range. The rest covers bytes the encoder does not produce,
 * values it refuses and lists with a cut-off end.
 */
#include <gtest/gtest.h>

#include "suite/repertory/RemedyEntry.h"

using suite::RemedyEntry;

TEST(RemedyEntry, EncodesTheDocumentedBytes) {
  struct Case {
    int number;
    int b1, b2;
  };
  // The number is 222 * b1 + b2 - 7360: 33 and 254 give 220, then b2 starts again at 33 and b1
  // moves up, so 34 and 33 give 221.
  for (Case c : {Case{0, 33, 34}, Case{220, 33, 254}, Case{221, 34, 33}, Case{49504, 255, 254}}) {
    std::string bytes;
    suite::AppendRemedyEntry(bytes, RemedyEntry{3, c.number});
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], '3');
    EXPECT_EQ(std::uint8_t(bytes[1]), c.b1) << c.number;
    EXPECT_EQ(std::uint8_t(bytes[2]), c.b2) << c.number;
    EXPECT_EQ(suite::DecodeRemedyNumber(std::uint8_t(c.b1), std::uint8_t(c.b2)), c.number);
  }
}

TEST(RemedyEntry, EveryNumberSurvivesTheRoundTrip) {
  for (int n = 0; n <= suite::kMaxRemedyNumber; ++n) {
    std::string bytes;
    suite::AppendRemedyEntry(bytes, RemedyEntry{2, n});
    ASSERT_EQ(suite::DecodeRemedyEntry(bytes), (RemedyEntry{2, n}));
  }
}

TEST(RemedyEntry, DecodesTheAbsoluteValueOfBytesNoWriterMakes) {
  // 222*33 + 33 - 7360 = -1: the smallest codes decode to positive numbers as the formula says.
  EXPECT_EQ(suite::DecodeRemedyNumber(33, 33), 1);
  EXPECT_EQ(suite::DecodeRemedyNumber(0, 0), 7360);
}

TEST(RemedyEntry, RefusesWhatTheCodeCannotHold) {
  std::string bytes;
  EXPECT_THROW(suite::AppendRemedyEntry(bytes, RemedyEntry{1, 49505}), std::out_of_range);
  EXPECT_THROW(suite::AppendRemedyEntry(bytes, RemedyEntry{1, -1}), std::out_of_range);
  EXPECT_THROW(suite::AppendRemedyEntry(bytes, RemedyEntry{300, 1}), std::out_of_range);
  // A refused entry must leave no bytes behind, or later entries in the list would be out of step.
  EXPECT_TRUE(bytes.empty());
}

TEST(RemedyEntry, ListsDecodeWholeEntriesOnly) {
  std::string bytes = suite::EncodeRemedyEntries(std::vector<RemedyEntry>{{1, 7}, {4, 300}});
  bytes += "2!";  // a part entry at the end
  EXPECT_EQ(suite::DecodeRemedyEntries(bytes), (std::vector<RemedyEntry>{{1, 7}, {4, 300}}));
}
