/*
 * Builds a page as one growing string: the constructor writes the head, opens the table and adds
 * the banner row and an empty row, later calls add further rows, and Finish closes what the
 * constructor opened. Names, titles and labels are escaped here, while a row's value must arrive
 * as finished page text.
 */
#include "suite/caserecord/PreviewPage.h"

#include "platform/base/Html.h"

namespace suite {

namespace {

constexpr std::string_view kFont2 = "<font size=\"2\">";

// Empty for one column or fewer: a label row on a 3-column page asks for 3 - 2 = 1 and gets a
// plain cell, while a 6-column page gets a span of 4.
std::string ColSpan(int columns) {
  return columns > 1 ? " colspan=\"" + std::to_string(columns) + "\"" : std::string();
}

}  // namespace

std::string HtmlText(std::string_view value) { return platform::EscapeHtmlLines(value); }

// The result is plain text and still has to pass through HtmlText.
std::string PatientDisplayName(std::string_view title, std::string_view first, std::string_view middle,
                               std::string_view last) {
  std::string name(title);
  name += ' ';
  name += first;
  if (!middle.empty()) {
    name += ' ';
    name += middle;
  }
  name += ' ';
  name += last;
  return name;
}

PreviewPage::PreviewPage(std::string_view pageName, int width, int columns, std::string_view banner,
                         std::string_view title)
    : columns_(columns) {
  const std::string name = HtmlText(pageName);
  html_ =
      "<html><head>\n"
      "<meta http-equiv=\"Content-Language\" content=\"en-us\">\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
      "<title>" +
      (title.empty() ? name : HtmlText(title)) + "</title>\n</head>\n<body><div align=\"center\">\n<center>\n";
  html_ += "<table border=\"0\" width=\"" + std::to_string(width) + "\">\n";
  html_ += "<tr><td" + ColSpan(columns) + " background=\"" + std::string(banner) + "\" height=\"55\">";
  for (int i = 0; i < 9; ++i) html_ += "&nbsp;";
  html_ += "<b><i><font size=\"5\">" + name + "</font></i></b></td></tr>\n";
  html_ += "<tr><td" + ColSpan(columns) + ">&nbsp;</td></tr>\n";
}

void PreviewPage::LabelRow(std::string_view label, std::string_view valueHtml) {
  html_ += "<tr><td>";
  html_ += kFont2;
  html_ += HtmlText(label);
  html_ += "</font></td><td>";
  html_ += kFont2;
  html_ += ":</font></td><td" + ColSpan(columns_ - 2) + ">";
  html_ += kFont2;
  html_ += valueHtml;
  html_ += "</font></td></tr>\n";
}

std::string PreviewPage::Finish() {
  html_ += "</table>\n</center></div></body></html>\n";
  // Returning a member would copy it, so the move hands the buffer over; the page must not be used
  // afterwards.
  return std::move(html_);
}

}  // namespace suite
