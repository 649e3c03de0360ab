/*
 * Checks that CP1252 bytes, the euro sign 0x80 among them, survive conversion both ways.
 */
#include <gtest/gtest.h>

#include "platform/gui/QtText.h"

TEST(QtText, ConvertsCp1252ToTheScreenAndBack) {
  QString s = platform::ToQString("\x80 5 caf\xE9");
  EXPECT_EQ(s, QString::fromUtf8("\xE2\x82\xAC 5 caf\xC3\xA9"));
  EXPECT_EQ(platform::FromQString(s), "\x80 5 caf\xE9");
}
