/*
 * Advances the credits one pixel per Tick and keeps the state a painter needs, without drawing.
 * Ticks are counted against the current line's height, and the next line is taken when they are
 * used up. While a picture scrolls, that count stands still and m_rowsIn alone decides the end.
 */
#include "controls/CreditsRoll.h"

namespace controls {

CreditStyle StyleOfCredit(std::string_view line) {
  if (line.empty()) return CreditStyle::Normal;
  switch (line.back()) {
    case '\b': return CreditStyle::Picture;
    case '\t': return CreditStyle::Heading;
    case '\n': return CreditStyle::Title;
    case '\r': return CreditStyle::Subtitle;
    case 'w': return CreditStyle::Link;
    case 'z': return CreditStyle::Small;
    // An unknown last character still counts as the style: "abc." is Normal and CreditText gives
    // "abc".
    default: return CreditStyle::Normal;
  }
}

int CreditHeight(CreditStyle style) {
  switch (style) {
    case CreditStyle::Heading: return 17;
    case CreditStyle::Title: return 21;
    case CreditStyle::Subtitle: return 19;
    case CreditStyle::Small: return 12;
    default: return 15;
  }
}

std::string CreditText(std::string_view line) {
  return line.empty() ? std::string() : std::string(line.substr(0, line.size() - 1));
}

CreditsRoll::CreditsRoll(std::vector<std::string> lines, int pictureHeight)
    : m_lines(std::move(lines)), m_pictureHeight(pictureHeight) {}

void CreditsRoll::TakeNextLine() {
  // Wraps to 0 after the last line; an empty list also gives 0, with an empty m_current.
  m_index = m_index + 1 < int(m_lines.size()) ? m_index + 1 : 0;
  m_current = m_lines.empty() ? std::string() : m_lines[m_index];
  m_counter = 1;
  m_rowsIn = 0;
  m_newLine = true;
  const CreditStyle style = StyleOfCredit(m_current);
  if (style == CreditStyle::Picture)
    m_picture = true;
  else if (!m_current.empty())
    m_lineHeight = CreditHeight(style);  // an empty line keeps the earlier height
}

void CreditsRoll::Tick() {
  if (!m_picture) {
    const int before = m_counter++;
    // With height 17 the counter runs from 1, so the 17th tick after a line was taken takes the
    // next.
    if (before % m_lineHeight == 0) TakeNextLine();
  }
  ++m_rowsIn;
  if (m_picture && m_rowsIn > m_pictureHeight) {
    m_picture = false;
    m_rowsIn = 0;
    m_current.clear();
    // Restarting the count leaves a blank gap of the last text line's height after the picture.
    m_counter = 1;
  }
}

}  // namespace controls
