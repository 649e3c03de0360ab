#include <gtest/gtest.h>

#include "bundora/shell/FollowupPage.h"

namespace bundora {
namespace {

// A follow-up file built byte by byte: six fields each ended by 0x8D, the record ended by 0x8E.
std::string Record(std::initializer_list<const char*> fields) {
  std::string bytes;
  for (const char* f : fields) bytes += std::string(f) + "\x8D";
  return bytes + "\x8E";
}

TEST(FollowupPage, FieldsShowEscapedWithTheirItemsOneALine) {
  const std::string file =
      Record({"5/11/2003", "Cough : fever", "Bell", "", "TDS", "<2>"}) + Record({"x", "", "", "", "", ""});
  const std::string html = WritePackedFollowupHtml(suite::ParseFollowUpFile(file));
  const char* fragments[] = {
      ">05 Nov, 2003</font>",
      "Cough<BR>fever</font>",
      "color=\"#800000\">--</font></td><td width=\"30%\"",
      "&lt;2&gt;",
      "face=\"Arial\">&nbsp;</font>",  // a date that names no day
  };
  for (const char* fragment : fragments) EXPECT_NE(html.find(fragment), std::string::npos) << fragment << "\n" << html;
  EXPECT_EQ(html.find("<2>"), std::string::npos);
}

TEST(FollowupPage, DatesAreDayMonthYear) {
  const std::pair<const char*, const char*> cases[] = {
      {"5/11/2003", "05 Nov, 2003"}, {"31/12/1999", "31 Dec, 1999"}, {"31/02/2004", ""}, {"2003", ""}, {"", ""}};
  for (const auto& [date, text] : cases) EXPECT_EQ(FollowupDateText(date), text) << date;
}

}  // namespace
}  // namespace bundora
