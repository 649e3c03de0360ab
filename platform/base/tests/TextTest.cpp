#include <gtest/gtest.h>

#include "platform/base/Text.h"

using namespace platform;

TEST(Text, Cp1252RoundTripsEveryDefinedByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += char(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Text, Cp1252SpecialBytes) {
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(Cp1252ToUtf8("\xE9"), "\xC3\xA9");      // e acute
  EXPECT_EQ(Cp1252ToUtf8("\x93q\x94"), "\xE2\x80\x9Cq\xE2\x80\x9D");
  EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?");  // not in the code page
  EXPECT_EQ(Utf8ToCp1252("a\xC3"), "a?");        // cut sequence
}

TEST(Text, AsciiOnlyCaseFolding) {
  EXPECT_TRUE(EqualsNoCase("Mind", "MIND"));
  EXPECT_FALSE(EqualsNoCase("\xE9", "\xC9"));  // accented letters are not folded
  EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
  EXPECT_EQ(CompareNoCase("Abc", "aBC"), 0);
  EXPECT_LT(CompareNoCase("ab", "abc"), 0);
  EXPECT_LT(CompareNoCase("z", "\xE9"), 0);  // high bytes sort after ASCII
  EXPECT_EQ(FindNoCase("Fear of DARKNESS", "darkness"), 8u);
  EXPECT_EQ(FindNoCase("abc", "x"), std::string::npos);
  EXPECT_EQ(Trim("  a b \r\n"), "a b");
}
