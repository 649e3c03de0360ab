/*
 * Builds HTML text in a fresh string; the line version escapes first, so the break tags it adds
 * afterwards are not escaped themselves.
 */
#include "platform/base/Html.h"

namespace platform {

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string EscapeHtmlLines(std::string_view text) {
  const std::string escaped = EscapeHtml(text);
  std::string html;
  html.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    if (c == '\r' || c == '\n') {
      html += "<BR>";
      // Skips the LF of a CR LF pair: "a\r\nb" gets one break, "a\n\rb" two.
      if (c == '\r' && i + 1 < escaped.size() && escaped[i + 1] == '\n') ++i;
    } else {
      html += c;
    }
  }
  return html;
}

}  // namespace platform
