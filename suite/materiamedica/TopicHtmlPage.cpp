/*
 * Turns a topic's raw text into one HTML table page and builds the frame page that opens it at a
 * search word. BuildTopicPage splits the topic, then sends each section body through
 * TopicBodyHtml, which first works out paragraph marks and word spans as positions in the raw body
 * and only then escapes the runs between them. Marked words become anchors named with
 * PercentEncode, and BuildSearchFramePage encodes its fragment the same way, so both must get the
 * same spelling of the word. The remaining functions choose page file names and help numbers.
 */
#include "suite/materiamedica/TopicHtmlPage.h"

#include <algorithm>
#include <cstdio>

#include "suite/materiamedica/TopicText.h"
#include "platform/base/Html.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

// The last entity carries its ";" so that every HTML renderer shows a blank, not the text "&nbsp".
constexpr std::string_view kParagraph = "<br><br>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
// Matches the blanks that end kParagraph, so the first paragraph of a body is indented like the
// later ones.
constexpr std::string_view kIndent = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

// Ends inside the open table; BuildTopicPage adds the rows and the closing tags.
// document.selection is Internet Explorer's selection object.
constexpr std::string_view kPageHead =
    "<HTML><HEAD>"
    "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
    "<TITLE>Haverell</TITLE><script language= 'javascript' src='temp.js'></script>"
    "<SCRIPT id='clientEventHandlersJS' language='javascript'>"
    "function document_onkeypress() {document.selection.empty();}"
    "function document_onmousepress() {alert('You can not copy the content');}"
    "function document_onkeydown() {document.selection.empty();}"
    "function document_onselectstart() {document.selection.empty();}"
    "function document_oncontextmenu() {document.selection.empty ();}"
    "</SCRIPT>"
    "<SCRIPT event='onkeypress' for='document' language='javascript'>document_onkeypress()</SCRIPT>"
    "<SCRIPT event='onkeydown' for='document' language='javascript'>document_onkeydown()</SCRIPT>"
    "<SCRIPT event='onselectstart' for='document' language='javascript'>document_onselectstart()</SCRIPT>"
    "<SCRIPT event='onmousepress' for='document' language='javascript'>document_onmousepress()</SCRIPT>"
    "<SCRIPT event='oncontextmenu' for='document' language='javascript'>document_oncontextmenu()</SCRIPT>"
    "</HEAD><BODY LANGUAGE='javascript' bgColor='#fffff0'>"
    "<TABLE align=center border=1 width=100% valign = topcellspacing=1 bgcolor=#FFFFFF>";

// `row` is handed to blow() in the frame named lt, which BuildSearchFramePage creates, so the
// frame name and these handlers belong together.
std::string TitleRow(int row, std::string_view text) {
  const std::string n = std::to_string(row);
  return "<TR bgColor=#336699><TD align = center><B><font SIZE=4 color=#FFF8F6 onmouseover=javascript:parent.lt.blow(" +
         n + ",1) onmouseOut=javascript:parent.lt.blow(" + n + ",0)>" + platform::EscapeHtml(text) +
         "</font></B></TD></TR>";
}

std::string BodyRow(const std::string& html) {
  return "<TR><TD STYLE=szstyle><font size=-1 face=szface>" + std::string(kIndent) + html + "</TD></TR>";
}

// Where the paragraph markers go: right after a line feed that another line feed follows at the second to
// fifth character after it.
std::vector<bool> ParagraphMarks(std::string_view body) {
  std::vector<bool> marks(body.size() + 1, false);
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\n') continue;
    // Starts two characters on, so "A\n\nB" gets no mark, while "A\r\n\r\nB" does: the line feed
    // at 2 finds the one at 4 and marks position 3.
    for (std::size_t k = i + 2; k <= i + 5 && k < body.size(); ++k)
      if (body[k] == '\n') {
        marks[i + 1] = true;
        break;
      }
  }
  return marks;
}

// `word` keeps the search word as it was given, not the form found, because the anchor name is
// made from it.
struct Marked {
  std::size_t at, length;
  std::string word;
};

// The occurrences of every form of every word, earlier ones first; a later form never marks text that an
// earlier one already marked.
std::vector<Marked> MarkedSpans(std::string_view body, const std::vector<std::string>& words) {
  std::vector<Marked> spans;
  // Half-open ranges: spans that only touch do not overlap. TopicBodyHtml relies on there being no
  // overlaps, since it consumes the spans in order.
  auto taken = [&](std::size_t at, std::size_t length) {
    return std::any_of(spans.begin(), spans.end(),
                       [&](const Marked& m) { return at < m.at + m.length && m.at < at + length; });
  };
  for (const std::string& word : words) {
    // An empty form would be found at the same position for ever, as the search below advances by
    // its length.
    if (word.empty()) continue;
    std::string capital = word;
    capital[0] = platform::AsciiUpper(capital[0]);
    std::vector<std::string> forms;
    // The word "mind" leaves three forms: mind, MIND and Mind.
    for (std::string form : {word, platform::AsciiLowerCopy(word), platform::AsciiUpperCopy(word), capital})
      if (std::find(forms.begin(), forms.end(), form) == forms.end()) forms.push_back(form);
    for (const std::string& form : forms)
      for (std::size_t at = body.find(form); at != std::string_view::npos; at = body.find(form, at + form.size()))
        if (!taken(at, form.size())) spans.push_back({at, form.size(), word});
  }
  std::sort(spans.begin(), spans.end(), [](const Marked& a, const Marked& b) { return a.at < b.at; });
  return spans;
}

}  // namespace

std::string TopicTemplateName(int page) {
  return page == 0 ? "Template.html" : "Template" + std::to_string(page) + ".html";
}

std::string TopicFrameName(int page) { return page == 0 ? "frame.html" : "frame" + std::to_string(page) + ".html"; }

TopicPageFiles PlanTopicPageFiles(int page, bool searchResult) {
  TopicPageFiles files{TopicTemplateName(page), TopicFrameName(page), page == 0};
  if (searchResult) {
    files.frameName = TopicFrameName(0);
    files.writeFrame = true;
  }
  return files;
}

std::vector<std::string> TopicTemplateNames() {
  std::vector<std::string> names;
  for (int page = 0; page <= kMaxTopicPages; ++page) names.push_back(TopicTemplateName(page));
  return names;
}

int BrowserHelpContext(int mode, std::string_view title) {
  if (mode == 0) return 42;
  if (mode == 1) return 41;
  // The first match wins, so the longer titles must precede those they contain: "Remedy Statistics
  // of Group Symptoms" also holds "Remedy Statistics of".
  const std::pair<std::string_view, int> byTitle[] = {{"Symptom Statistics of Group Symptoms", 36},
                                                      {"Remedy Statistics of Group Symptoms", 37},
                                                      {"Remedy Statistics of", 38},
                                                      {"Symptom Statistics of", 39},
                                                      {"MatMed Search Results of ", 40}};
  for (const auto& [part, context] : byTitle)
    if (title.find(part) != std::string_view::npos) return context;
  return 58;
}

std::string PercentEncode(std::string_view text) {
  std::string out;
  for (char c : text) {
    // As a signed char, a byte such as 0xE9 would be widened to a negative int and print as
    // FFFFFFE9; unsigned it gives %E9, which with the closing zero just fills hex.
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    }
  }
  return out;
}

std::string TopicBodyHtml(std::string_view body, const std::vector<std::string>& markWords) {
  // Trimmed before positions are taken, since marks and spans index the trimmed body. A body of
  // blanks alone becomes empty.
  std::size_t last = body.find_last_not_of(" \t\r\n");
  body = body.substr(0, last == std::string_view::npos ? 0 : last + 1);
  const std::vector<bool> marks = ParagraphMarks(body);
  const std::vector<Marked> spans = MarkedSpans(body, markWords);
  std::string html;
  std::size_t next = 0;  // the next span
  for (std::size_t at = 0; at < body.size();) {
    // Comes before the span test, so a marked word that opens a paragraph gets its break first.
    if (marks[at]) html += kParagraph;
    if (next < spans.size() && spans[next].at == at) {
      const Marked& m = spans[next++];
      html += "<b><font color=blue size=4><a name=" + PercentEncode(m.word) + ">" +
              platform::EscapeHtml(body.substr(at, m.length)) + "</a></font></b>";
      at += m.length;
      continue;
    }
    std::size_t stop = next < spans.size() ? spans[next].at : body.size();
    // A plain run ends at the next span or paragraph mark. The search starts at `at` + 1, so a
    // mark just handled is not found again and the loop moves on. In "A\r\n\r\nB mind" with "mind"
    // marked, the runs are 0 to 3 and 3 to 7, then comes the span at 7.
    std::size_t mark =
        std::find(marks.begin() + std::ptrdiff_t(at) + 1, marks.begin() + std::ptrdiff_t(stop), true) - marks.begin();
    html += platform::EscapeHtml(body.substr(at, mark - at));
    at = mark;
  }
  return html;
}

namespace {
std::string PercentAsPer(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '%' ? std::string_view("per ") : std::string_view(&c, 1);
  return out;
}
}  // namespace

std::string BuildTopicPage(std::string_view bookTitle, std::string_view topicText,
                           const std::vector<std::string>& markWords, bool percentAsPer) {
  TopicParts parts = SplitTopic(topicText);
  // Done on the raw text, before the markup exists, so the '%' of encoded anchors and table widths
  // stays; "5%" becomes "5per ". The words are then marked in the replaced text.
  if (percentAsPer)
    for (TopicSection& section : parts.sections) {
      section.heading = PercentAsPer(section.heading);
      section.body = PercentAsPer(section.body);
    }
  std::string page(kPageHead);
  page += TitleRow(0, bookTitle);
  page += TitleRow(1, ShownHeading(parts.heading));
  if (!parts.subtitle.empty()) page += BodyRow(platform::EscapeHtml(parts.subtitle));
  for (const TopicSection& section : parts.sections) {
    if (!section.heading.empty())
      page += "<TR><TD><B><font color=red>" + platform::EscapeHtml(section.heading) + "</font></B></TD></TR>";
    page += BodyRow(TopicBodyHtml(section.body, markWords));
  }
  return page + "</TABLE></BODY></HTML>";
}

std::string BuildSearchFramePage(std::string_view templateName, std::string_view firstWord) {
  return "<HTML><HEAD>"
         "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
         "<TITLE>Materia Medica</TITLE></HEAD><frameset rows='*,25' frameborder=0 border=0>"
         "<frame name=rt  src=" +
         std::string(templateName) + (firstWord.empty() ? std::string() : "#" + PercentEncode(firstWord)) +
         "  scrolling=yes border=0><frame name=lt src=left.htm scrolling=no border=0></frameset></HTML>";
}

}  // namespace suite
