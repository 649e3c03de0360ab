/*
 * Turns a sheet's text into one HTML table. The text is escaped and its line feeds replaced before
 * markers are looked for, so positions and lengths here count page text, not sheet text. One
 * position then moves forward through the main heading and the bodies and sub-headings after it.
 * Headings and bodies are views into the converted string, which has to live until the page is
 * built.
 */
#include "carnelio/clinical/InstructionPage.h"

#include "carnelio/clinical/InstructionSheet.h"
#include "platform/base/Html.h"

namespace carnelio {
namespace {

constexpr std::string_view kBreak = "<BR>";
// Measured on page text, where a line feed counts as the four characters of "<BR>": two line feeds
// alone make 8 and are dropped, three make 12 and are shown.
constexpr std::size_t kShortestMiddleBody = 10;

struct PageStyle {
  const char* font;
  const char* headingSize;
  const char* textSize;
};

PageStyle StyleOf(InstructionLanguage language) {
  if (language == InstructionLanguage::Marathi) return {kMarathiInstructionFont, "5", "4"};
  return {kEnglishInstructionFont, "4", "3"};
}

// The text escaped, each line feed written "<BR>" (a CR stays and shows as white space).
std::string PageText(std::string_view text) {
  // Escaping comes first; done afterwards it would turn the inserted "<BR>" into visible text.
  std::string escaped = platform::EscapeHtml(text), out;
  out.reserve(escaped.size());
  for (char c : escaped)
    if (c == '\n')
      out.append(kBreak);
    else
      out.push_back(c);
  return out;
}

// A heading from just after its marker up to and including the "<BR>" that ends its line (or to the end).
std::string_view TakeHeading(std::string_view page, std::size_t& pos) {
  std::size_t end = page.find(kBreak, pos);
  // The break stays in the heading, so the body after it does not begin with an empty line.
  end = end == std::string_view::npos ? page.size() : end + kBreak.size();
  std::string_view heading = page.substr(pos, end - pos);
  pos = end;
  return heading;
}

void AppendBody(std::string& html, const PageStyle& style, std::string_view body) {
  html.append("<TR name=b><TD name=bodybg><FONT name=bodytxt COLOR=\"MAROON\" SIZE=\"")
      .append(style.textSize)
      .append("\" FACE=\"")
      .append(style.font)
      .append("\">")
      .append(body)
      .append("</FONT></TD></TR>");
}

void AppendSubHeading(std::string& html, const PageStyle& style, std::string_view subHeading) {
  html.append("<TR name=c><TD BGCOLOR=\"#C0C0C0\" name=subheading><FONT name=subheading SIZE=\"")
      .append(style.textSize)
      .append("\" FACE=\"")
      .append(style.font)
      .append("\"><B>")
      .append(subHeading)
      .append("</B></FONT></TD></TR>");
}

}  // namespace

std::string BuildInstructionPage(std::string_view text, InstructionLanguage language) {
  const PageStyle style = StyleOf(language);
  const std::string page = PageText(text);
  const std::string_view view = page;

  std::size_t pos = view.find(kConditionMarker);
  std::string_view heading;
  if (pos == std::string_view::npos) {
    pos = 0;
  } else {
    // Steps over the marker byte, so that the search for the next one does not find it again.
    ++pos;
    heading = TakeHeading(view, pos);
  }

  std::string html =
      "<HTML><HEAD><META content=\"text/html;charset=x-user-defined\" http-equiv=Content-Type>"
      "<TITLE>Patient Instructions</TITLE></HEAD>"
      "<BODY><TABLE border=1 width=100% bordercolor=\"#C0C0C0\">"
      "<TR name=a><TD HEIGHT=50 ALIGN=\"CENTER\" BGCOLOR=\"#C0C0C0\" name=mainheading><FONT COLOR=\"MAROON\" SIZE=\"";
  html.append(style.headingSize)
      .append("\" FACE=\"")
      .append(style.font)
      .append("\" name=\"mainheading\"><B>")
      .append(heading)
      .append("</B></FONT></TD></TR>");

  // Each round takes the body before the next marker, then the sub-heading after it. A body too
  // short to show is still passed over, and its sub-heading keeps its row.
  for (std::size_t marker; (marker = view.find(kConditionMarker, pos)) != std::string_view::npos;) {
    std::string_view body = view.substr(pos, marker - pos);
    if (body.size() > kShortestMiddleBody) AppendBody(html, style, body);
    pos = marker + 1;
    AppendSubHeading(html, style, TakeHeading(view, pos));
  }
  // No length test here, so a text that ends with a heading still gets an empty last row.
  AppendBody(html, style, view.substr(pos));
  html.append("</TABLE></BODY></HTML>");
  return html;
}

}  // namespace carnelio
