/*
 * Cuts a topic's text at its markers into heading, subtitle and sections, and looks up one section
 * by its anchor. SplitTopic moves one position forward: past the first "]" if there is one, then
 * from anchor to anchor; Subtitle searches from that position without moving it. The cutting is
 * done on views, and SplitTopic copies what it keeps into strings. FindTopicSection returns a view
 * into the caller's text, so that text has to outlive the result.
 */
#include "suite/materiamedica/TopicText.h"

#include <algorithm>

namespace suite {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr auto npos = std::string_view::npos;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string_view DropLeading(std::string_view s, std::string_view chars) {
  std::size_t first = s.find_first_not_of(chars);
  return first == npos ? std::string_view() : s.substr(first);
}

std::string_view DropTrailing(std::string_view s, std::string_view chars) {
  std::size_t last = s.find_last_not_of(chars);
  return last == npos ? std::string_view() : s.substr(0, last + 1);
}

// The text from `from` up to `to` (npos: the end), at most `limit` characters.
std::string_view Span(std::string_view text, std::size_t from, std::size_t to, std::size_t limit) {
  // Callers pass a `to` found at or after `from`, so the unsigned difference below cannot wrap. A
  // `from` equal to the text's size gives an empty view.
  std::size_t end = to == npos ? text.size() : to;
  return text.substr(from, std::min(end - from, limit));
}

std::string Subtitle(std::string_view text, std::size_t from) {
  std::size_t plus = text.find('+', from);
  std::size_t anchor = text.find('#', from);
  // A "+" belongs to the subtitle only before the first anchor; later ones are inside sections.
  if (plus == npos || (anchor != npos && plus > anchor)) return {};
  std::string_view s = Span(text, plus, text.find('#', plus), kMaxSubtitleChars);
  s = DropLeading(s, "+");
  s = DropTrailing(s, "#");
  return std::string(DropTrailing(s, kWhiteSpace));
}

}  // namespace

TopicParts SplitTopic(std::string_view text) {
  TopicParts parts;
  std::size_t scan = 0;
  if (std::size_t close = text.find(']'); close != npos) {
    std::string_view heading = Span(text, 0, close + 1, kMaxHeadingChars);
    parts.heading = std::string(DropLeading(DropLeading(heading, kWhiteSpace), "$"));
    // The position follows the real "]", even when the heading kept was cut at its limit.
    scan = close + 1;
  }
  parts.subtitle = Subtitle(text, scan);

  std::size_t anchor = text.find('#', scan);
  if (anchor == npos) {
    // The subtitle was not skipped: in "$A]+sub" without any "#", "sub" is the subtitle and "+sub"
    // the body.
    parts.sections.push_back({{}, std::string(text.substr(scan))});
    return parts;
  }
  while (anchor != npos && parts.sections.size() < kMaxTopicSections) {
    std::size_t lineFeed = text.find('\n', anchor);
    std::size_t bodyStart = lineFeed == npos ? text.size() : lineFeed + 1;
    // Searching from the body leaves a "#" within the heading line alone. In
    // "#Mind\nFear\n#Head\n" the anchor is 0, the body starts at 6 and the next anchor is 11.
    std::size_t next = text.find('#', bodyStart);
    std::string_view heading = Span(text, anchor, bodyStart, kMaxSectionHeadingChars);
    parts.sections.push_back(
        {std::string(DropLeading(heading, "#")), std::string(Span(text, bodyStart, next, kMaxSectionBodyChars))});
    anchor = next;
  }
  return parts;
}

std::string ShownHeading(std::string_view heading) {
  const std::size_t close = heading.find(']');
  if (close == npos) return std::string(heading);
  return std::string(DropTrailing(heading.substr(0, close), kWhiteSpace)) + std::string(heading.substr(close + 1));
}

std::optional<std::string_view> FindTopicSection(std::string_view text, std::string_view anchor) {
  // An empty anchor would match at position 0 of any text.
  if (anchor.empty()) return std::nullopt;
  std::size_t at = npos;
  // With "#General" in "#Generalities\nx\n#General\ny", the hit at 0 is passed over because "i"
  // follows it, and the hit at 16 is taken.
  for (std::size_t p = text.find(anchor); p != npos; p = text.find(anchor, p + 1)) {
    std::size_t after = p + anchor.size();
    bool lineStart = p == 0 || text[p - 1] == '\n';
    if (lineStart && (after == text.size() || !IsAsciiLetter(text[after]))) {
      at = p;
      break;
    }
  }
  if (at == npos) at = text.find(anchor);
  if (at == npos) return std::nullopt;
  // Starting one past the "#" keeps the search for the end from finding this anchor itself.
  return Span(text, at + 1, text.find('#', at + 1), npos);
}

TopicSectionList ListTopicSections(std::string_view text) {
  TopicSectionList list;
  for (std::size_t i = 0; i < kTopicSections.size(); ++i) {
    // A hit anywhere counts, as in FindTopicSection's fallback: a topic with only "#Generalities"
    // lists "#General" too and so has a main section.
    if (text.find(kTopicSections[i]) == npos) continue;
    list.anchors.push_back(kTopicSections[i]);
    if (i < kMainTopicSections) list.hasMainSection = true;
  }
  return list;
}

}  // namespace suite
