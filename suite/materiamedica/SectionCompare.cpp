/*
 * Builds two HTML pages that set one section of several topics side by side, and handles the texts
 * of the list the topics are chosen from. BuildSectionComparison passes each topic through
 * ExtractComparedSection, drops those with an empty body and gives the others to AppendBlock,
 * alternating between the pages. The slot number ties this together: it advances only for topics
 * shown, and it decides the page, the row and cell numbers of the hover handlers, and whether a
 * table is opened or continued.
 */
#include "suite/materiamedica/SectionCompare.h"

#include <algorithm>
#include <optional>

#include "suite/materiamedica/TopicHtmlPage.h"
#include "suite/materiamedica/TopicText.h"
#include "platform/base/Html.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

constexpr std::size_t kMaxLineChars = 200;
// The closing table tag belongs to the outer table that the first block of a page opens;
// AppendBlock leaves that one open so that a second block can follow in it.
constexpr std::string_view kPageEnd = "</TABLE></BODY></HTML>";
constexpr std::string_view kPageHead =
    "<HTML><HEAD>"
    "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<TITLE></TITLE><SCRIPT LANGUAGE='javascript' src='temp.js'></script></HEAD><style>"
    "td.a1{color:white;background-color:#336699;font-family:arial;font-size:13}"
    "td.a2{color:navy;background-color:#ccddee;font-family:arial;font-size:13}"
    "td.a3{color:navy;background-color:#faefa3;font-family:arial;font-size:13}"
    "td.b{color:maroon;background-color:white;font-family:verdana;font-size:12;line-height:150%}</style>"
    "<BODY marginwidth=0 marginheight=0 leftmargin=0 rightmargin=0 topmargin=0 onClick='parent.tp.activ8(this)'>";

std::string RemoveAll(std::string text, std::string_view what) {
  // The text to remove must not be empty: an empty one is found at every position, and the loop
  // would never end.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
  return text;
}

// The line starting at `at`, with its line feed, at most kMaxLineChars characters.
std::string_view LineAt(std::string_view text, std::size_t at, std::size_t* next) {
  // The next position lies after the whole line even when the returned piece is cut to the limit,
  // so the rest of an overlong heading does not slip into the body.
  const std::size_t lf = text.find('\n', at);
  *next = lf == std::string_view::npos ? text.size() : lf + 1;
  return text.substr(at, std::min(*next - at, kMaxLineChars));
}

// onmouseover/onmouseOut handlers of a row: blow(row,1,cell,page) and blow(row,0,cell,page).
std::string Hover(int row, int cell, int page) {
  const std::string tail = "," + std::to_string(cell) + "," + std::to_string(page) + ")";
  return "onmouseover=javascript:parent.tp.blow(" + std::to_string(row) + ",1" + tail +
         " onmouseOut=javascript:parent.tp.blow(" + std::to_string(row) + ",0" + tail;
}

void AppendBlock(std::string& page, std::size_t slot, const std::string& book, const ComparedSection& s) {
  // Slots 0 and 1 are the first blocks of their pages and open the outer table; slots 2 and 3 add
  // a row to it. The page number follows from the parity, so slot 2 is on page 1 again, with rows
  // 4 to 6 where slot 0 had 0 to 2.
  const bool first = slot < 2;
  const int pageNo = int(slot % 2) + 1;
  const std::string close = first ? ">" : " >";
  page += first ? "<TABLE border=1 cellPadding=0 cellSpacing=0 height=3000 width=90% align=center "
                  "bordercolor=white><TR ><TD height=33% valign=top>"
                : "<TR><TD height=33% valign=top>";
  page += "<TABLE  border=1 cellPadding=0 cellSpacing=0 width=100% bordercolor=white>";
  page += "<TR bgcolor=#336699><TD><b><font face=arial size=2 id=1 color=#fff8f6 " +
          Hover(first ? 0 : 4, first ? 1 : 6, pageNo) + close;
  page +=
      std::string("<A name=") + (first ? "1" : "2") + ">" + platform::EscapeHtml(book) + "</A></font></b></TD></TR>";
  page += std::string("<TR bgcolor=#ccddee><TD><b><font face=arial size=2 id=1 color=") +
          (first ? "000000 " : "#000000 ") + Hover(first ? 1 : 5, first ? 2 : 7, pageNo) + ">" +
          platform::EscapeHtml(s.title) + (first ? "</font></b>  </TD></TR>" : "</font></b></TD></TR>");
  page += "<TR bgcolor=#faefa3><TD><b><font face=arial size=2 id=1 color=#000000 " +
          Hover(first ? 2 : 6, first ? 3 : 8, pageNo) + close + platform::EscapeHtml(s.heading) +
          (slot == 0 ? "</font></b></TD></TR>" : "</font></b></TD></TR><TR><TD>");
  page += first ? "<TR bgcolor=#ffffff><TD><font size=2 face=verdana id=1 color=#000000>"
                : "<font size=2 face=verdana id=1 color=#000000>";
  // ExtractComparedSection lets a body run up to and including the "#" of the next section, and
  // that mark is taken off here.
  std::string_view body = s.body;
  while (!body.empty() && body.back() == '#') body.remove_suffix(1);
  page += TopicBodyHtml(body, {});
  page += "</font></TD></TR></TABLE></TD></TR>";
}

}  // namespace

std::string CompareListEntry(std::string_view book, std::string_view topic) {
  return std::string(book) + " : " + std::string(topic);
}

CompareChoice ParseCompareListEntry(std::string_view entry) {
  const std::size_t colon = entry.find(':');
  if (colon == std::string_view::npos) return {RemoveAll(std::string(entry), " :"), {}};
  std::string_view rest = entry.substr(colon + 1);
  // The topic ends at the next colon or at the length limit, whichever comes first; a missing
  // colon yields npos, which leaves the limit to decide.
  rest = rest.substr(0, std::min(rest.find(':'), kMaxLineChars));
  std::string topic = RemoveAll(std::string(rest), " :");
  topic.erase(0, topic.find_first_not_of(' ') == std::string::npos ? topic.size() : topic.find_first_not_of(' '));
  // The cut includes the colon so that the blank and colon go together as one separator: "Book A :
  // Aconite" gives "Book A" and, from the part after the colon, "Aconite".
  return {RemoveAll(std::string(entry.substr(0, colon + 1)), " :"), topic};
}

std::string CompareSelectionMessage(std::size_t count) {
  if (count == 0) return "Please select the Topics.";
  if (count > kMaxComparedTopics) return "Please select upto 4 Topics To Compare.";
  return {};
}

ComparedSection ExtractComparedSection(const ComparedTopic& topic, std::string_view section) {
  const std::string_view text = topic.text;
  ComparedSection s;
  // A "#" anywhere means the text is divided into sections, and a topic without the wanted one
  // returns an empty result. Texts without "#" ignore the section name and show everything after
  // their "$" line, or the whole text if there is no "$".
  if (text.find('#') != std::string_view::npos) {
    const std::string anchor = "#" + std::string(section);
    const std::optional<std::string_view> found = FindTopicSection(text, anchor);
    if (!found) return s;
    // The subtraction needs the view found to point into this same text, starting right after the
    // "#".
    const std::size_t at = std::size_t(found->data() - text.data()) - 1;  // its "#"
    std::size_t next = 0;
    s.title = topic.title;
    // The section's name as a reader knows it: its line without the "#" that marks it.
    s.heading = platform::Trim(LineAt(text, at + 1, &next));
    // For "#Mind\nfear\n#Head\n" and the section "Mind", the heading is "Mind" and the body is
    // "fear\n#". The last section has no following mark and runs to the end of the text.
    const std::size_t end = text.find('#', next);
    s.body = std::string(text.substr(next, end == std::string_view::npos ? end : end + 1 - next));
    return s;
  }
  const std::size_t dollar = text.find('$');
  if (dollar == std::string_view::npos) {
    s.body = std::string(text);
    return s;
  }
  // The title is the whole line holding the first "$", wherever the mark stands in it; lines
  // before it are not shown.
  const std::size_t lineStart = text.rfind('\n', dollar) == std::string_view::npos ? 0 : text.rfind('\n', dollar) + 1;
  std::size_t next = 0;
  std::string title = platform::Trim(LineAt(text, lineStart, &next));
  // Leading "$" marks are stripped, and a title of nothing else becomes empty.
  title.erase(0, title.find_first_not_of('$') == std::string::npos ? title.size() : title.find_first_not_of('$'));
  s.title = ShownHeading(title);
  s.body = std::string(text.substr(next));
  return s;
}

ComparisonPages BuildSectionComparison(const std::vector<ComparedTopic>& topics, std::string_view section,
                                       std::string_view notAvailable) {
  const std::string notAvailableHtml = "<font>" + platform::EscapeHtml(notAvailable) + "</font>";
  ComparisonPages pages{std::string(kPageHead), std::string(kPageHead)};
  std::size_t slot = 0;
  for (const ComparedTopic& topic : topics) {
    if (slot == kMaxComparedTopics) break;
    const ComparedSection s = ExtractComparedSection(topic, section);
    // A skipped topic uses up no slot, so if only the first and third topics have the section,
    // they still land on different pages.
    if (s.body.empty()) continue;
    AppendBlock(slot % 2 == 0 ? pages.page1 : pages.page2, slot, topic.book, s);
    ++slot;
  }
  // With no topic shown both pages carry the notice; with exactly one, only the second page does.
  if (slot == 0) pages.page1 += notAvailableHtml;
  if (slot <= 1) pages.page2 += notAvailableHtml;
  pages.page1 += kPageEnd;
  pages.page2 += kPageEnd;
  return pages;
}

}  // namespace suite
