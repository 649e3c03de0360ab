/*
 * Checks that stop words are recognised in any letter case, and that longer words, other words and
 * an empty one are not.
 */
#include <gtest/gtest.h>

#include "folvane/shell/StopWords.h"

namespace folvane {
namespace {

TEST(StopWords, FolvanesFourteenWordsInAnyLetterCase) {
  for (const char* w : {"The", "FOR", "a", "she"}) EXPECT_TRUE(IsStopWord(w)) << w;
  for (const char* w : {"there", "with", "or", ""}) EXPECT_FALSE(IsStopWord(w)) << w;
}

}  // namespace
}  // namespace folvane
