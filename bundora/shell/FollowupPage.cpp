/*
 * Builds the follow-up page as one HTML string in a single pass over the records. Each record
 * gives a heading row with its date and a nested table with its other five fields. Those fields
 * pass through ValueCell and FieldHtml, so trimming, escaping and the mark for an empty value are
 * done in one place. The date goes its own way through FollowupDateText, and its raw text never
 * reaches the page.
 */
#include "bundora/shell/FollowupPage.h"

#include "platform/base/Html.h"
#include "platform/base/Text.h"
#include "platform/db/DateFormat.h"

namespace bundora {

namespace {

// A field as the page shows it: trimmed, escaped, "--" when empty, its lines and " : " items one a line.
std::string FieldHtml(const std::string& field) {
  const std::string text = platform::Trim(field);
  if (text.empty()) return "--";
  // Escaping comes before the line breaks are put in; the other way round the added tags would be
  // escaped too and show as text.
  std::string html = platform::EscapeHtmlLines(text);
  // The search goes on behind the four characters of the tag just put in: "a : b : c" becomes
  // "a<BR>b<BR>c".
  for (std::size_t at = html.find(" : "); at != std::string::npos; at = html.find(" : ", at + 4))
    html.replace(at, 3, "<BR>");
  return html;
}

std::string ValueCell(const std::string& field, const char* width, const char* extra = "") {
  return std::string("<td width=\"") + width + "\" valign=\"top\" align=\"left\"" + extra +
         "><font face=\"Times New Roman\" color=\"#800000\">" + FieldHtml(field) + "</font></td>";
}

}  // namespace

std::string FollowupDateText(const std::string& date) {
  const std::size_t first = date.find('/'), last = date.rfind('/');
  // No slash or a single one is no full date. In "5/11/2003" the slashes are at 1 and 4, so the
  // month is the two characters from 2.
  if (first == std::string::npos || first == last) return {};
  const auto day = platform::ParseInteger<int>(date.substr(0, first));
  const auto month = platform::ParseInteger<int>(date.substr(first + 1, last - first - 1));
  const auto year = platform::ParseInteger<int>(date.substr(last + 1));
  if (!day || !month || !year) return {};
  const platform::db::DateTime value = platform::db::DateTime::Date(*year, *month, *day);
  // Three numbers may still name no day: "31/02/2004" parses but is not valid, and gives an empty
  // text.
  return value.IsValid() ? platform::db::FormatDate(value, "%d %b, %Y") : std::string();
}

std::string WritePackedFollowupHtml(const std::vector<suite::FollowUpFields>& followUps) {
  std::string html =
      "<html><head>"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
      "<title>Patient Followup</title></head><body>\n<table border=\"0\" width=\"100%\">\n"
      "<tr><td align=\"center\"><b><u><i><font size=\"5\">Patient Followup</font></i></u></b></td></tr>\n"
      "<tr><td width=\"100%\">&nbsp;</td></tr>\n";
  for (const suite::FollowUpFields& f : followUps) {
    // A record with fewer than six fields reads as empty values instead of past its end.
    auto field = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    const std::string date = FollowupDateText(platform::Trim(field(0)));
    html +=
        "<tr><td width=\"100%\" bgcolor=\"#C8C8C8\" align=\"left\"><b><i>"
        "<font size=\"4\" name=\"subheading\" face=\"Arial\">" +
        (date.empty() ? std::string("&nbsp;") : date) + "</font></i></b></td></tr>\n";
    html += "<tr><td><table border=\"1\" width=\"100%\" bordercolor=\"#C0C0C0\" cellspacing=\"0\">\n";
    // The value spans three columns because the rows below have four; its 85% is their 15, 30 and
    // 40 together.
    html += "<tr><td width=\"15%\"><b>Complaints :</b></td>" + ValueCell(field(1), "85%", " colspan=\"3\"");
    html +=
        "</tr>\n<tr><td width=\"15%\"><b>Rx</b></td><td width=\"15%\"><b>Potency</b></td>"
        "<td width=\"30%\"><b>Repetition</b></td><td width=\"40%\"><b>Evaluation</b></td></tr>\n<tr>";
    html += ValueCell(field(2), "15%") + ValueCell(field(3), "15%") + ValueCell(field(4), "30%") +
            ValueCell(field(5), "40%");
    html += "</tr>\n</table></td></tr>\n<tr><td width=\"100%\">&nbsp;</td></tr>\n";
  }
  return html + "</table></body></html>\n";
}

}  // namespace bundora
