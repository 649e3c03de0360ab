/*
 * Checks the pieces a preview page is built from: escaping typed text, joining a patient's name,
 * and framing the rows of a page. The last test runs them together, handing a row text that
 * HtmlText has already escaped and reading the whole document from Finish. Most expectations are
 * exact markup, so a change of layout has to be repeated here.
 */
#include <gtest/gtest.h>

#include "suite/caserecord/PreviewPage.h"

using suite::HtmlText;
using suite::PatientDisplayName;

// A CR LF pair gives one break, not two, while a lone CR or LF gives one each.
TEST(PreviewPage, ValuesShowAsTypedWithTheirLineBreaks) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain", "plain"},         {"<b>bold</b> & co", "&lt;b&gt;bold&lt;/b&gt; &amp; co"},
      {"a\r\nb", "a<BR>b"},       {"a\nb\rc", "a<BR>b<BR>c"},
      {"\"q\"", "&quot;q&quot;"}, {"", ""},
  };
  for (const auto& [value, html] : cases) EXPECT_EQ(HtmlText(value), html) << value;
}

TEST(PreviewPage, MiddleNameOnlyWhenThereIsOne) {
  EXPECT_EQ(PatientDisplayName("Mr.", "Aldo", "", "Venn"), "Mr. Aldo Venn");
  EXPECT_EQ(PatientDisplayName("Mrs.", "Ida", "K.", "Morrow"), "Mrs. Ida K. Morrow");
}

TEST(PreviewPage, FrameHoldsBannerAndRowsInOrderAndIsClosed) {
  suite::PreviewPage page("Patient Information", 430, 4);
  page.LabelRow("PHYSICIAN", HtmlText("Dr. <X>"));
  const std::string html = page.Finish();
  const auto banner = html.find(
      "background=\"WMark.jpg\" height=\"55\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
      "&nbsp;&nbsp;<b><i><font size=\"5\">Patient Information</font>");
  const auto row = html.find(
      "PHYSICIAN</font></td><td><font size=\"2\">:</font></td><td colspan=\"2\">"
      "<font size=\"2\">Dr. &lt;X&gt;</font>");
  // Stops the test here, since a missing row is npos, the largest value, and would pass the order
  // check below.
  ASSERT_NE(banner, std::string::npos) << html;
  ASSERT_NE(row, std::string::npos) << html;
  EXPECT_LT(banner, row);
  EXPECT_NE(html.find("<table border=\"0\" width=\"430\">"), std::string::npos);
  EXPECT_TRUE(html.ends_with("</table>\n</center></div></body></html>\n"));
  EXPECT_EQ(html.find("FrontPage"), std::string::npos);
}
