// The program's credits in the About box roll.
#include <gtest/gtest.h>

#include "controls/CreditsRoll.h"
#include "lumetra/shell/AboutCredits.h"

namespace lumetra {
namespace {

TEST(AboutCredits, StartWithThePictureAndEndWithSmallLines) {
  const std::vector<std::string>& lines = AboutCredits();
  // ASSERT ends the test on a wrong count; with EXPECT it would go on and index past the end of a
  // shorter list, up to lines[55].
  ASSERT_EQ(lines.size(), 56u);
  EXPECT_EQ(controls::StyleOfCredit(lines[0]), controls::CreditStyle::Picture);
  EXPECT_EQ(controls::CreditText(lines[0]), "IDB_BITMAP4");
  EXPECT_EQ(controls::CreditText(lines[53]), std::string(68, '-'));
  EXPECT_EQ(controls::StyleOfCredit(lines[55]), controls::CreditStyle::Small);
}

}  // namespace
}  // namespace lumetra
