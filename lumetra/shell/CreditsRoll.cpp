/*
 * Holds the text of the About roll and steps through it one pixel row per tick. The last character
 * of a line picks its style, which sets how many ticks the line lasts. Tick() counts rows and
 * calls TakeNextLine() when a line is used up; a picture pauses that count until its own height
 * has passed. After the last line the roll starts again.
 */
#include "lumetra/shell/CreditsRoll.h"

namespace lumetra {

CreditStyle StyleOfCredit(std::string_view line) {
  if (line.empty()) return CreditStyle::Normal;
  switch (line.back()) {
    case '\b': return CreditStyle::Picture;
    case '\t': return CreditStyle::Heading;
    case '\n': return CreditStyle::Title;
    case '\r': return CreditStyle::Subtitle;
    case 'w': return CreditStyle::Link;
    case 'z': return CreditStyle::Small;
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

// Drops the style character whatever it is, so "Wexmoor." shows without its dot, and a line meant
// to end in a full stop needs two.
std::string CreditText(std::string_view line) {
  return line.empty() ? std::string() : std::string(line.substr(0, line.size() - 1));
}

const std::vector<std::string>& AboutCredits() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::string> lines = {
      "IDB_BITMAP4\b",
      "Kestrom Lumetra 8.0 is free software of its contributors.z",
      "It comes with no warranty; use it at your own judgement.z",
      "Remedy and repertory data belong to their authors.z",
      "",
      "https://lumetra.example.orgw",
      "support@lumetra.example.orgw",
      "",
      "A repertory workbench for the practitioner:\r",
      "books of rubrics to browse and search,.",
      "symptoms recorded for every visit,.",
      "repertorisation with many methods,.",
      "materia medica beside the repertory,.",
      "patients and their cases in one place,.",
      "and a case viewer to take along..",
      "",
      "Concept and Ownership\t",
      "The Kestrom contributors.",
      "",
      "Project Leader\t",
      "Zentrick.",
      "",
      "Consulting Doctors\t",
      "Dr.Lormesby.",
      "Dr.Yellander.",
      "",
      "Programmers \t",
      "Wexmoor.",
      "Vantorrel.",
      "Ulverdine.",
      "Tarvolle.",
      "Belvadro.",
      "Sennifer.",
      "Rostavel.",
      "Quimbrel.",
      "",
      "Management & Sales Promotion\t",
      "Pellavine.",
      "Lormesby.",
      "Dovrell.",
      "Castimer.",
      "Jorvath.",
      "Istervane.",
      "",
      "Graphic Designers\t",
      "Hollenby.",
      "Gastrevel.",
      "Embervast.",
      "",
      "Data Mining\t",
      "Dovrell.",
      "Castimer.",
      "Farrowden.",
      std::string(68, '-') + ".",
      "Thank you for using Kestrom Lumetra.z",
      "All names in this roll are the project's own.z",
  };
  return lines;
}

CreditsRoll::CreditsRoll(std::vector<std::string> lines, int pictureHeight)
    : m_lines(std::move(lines)), m_pictureHeight(pictureHeight) {}

void CreditsRoll::TakeNextLine() {
  // Wraps from the last line to 0. An empty list also gives 0, and the next line then avoids
  // indexing it.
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
    // The counter is raised before TakeNextLine(), which sets it back to 1. A line of height 15
    // thus lasts 15 ticks: the counter runs from 1 to 15, and 15 % 15 == 0 takes the next line.
    const int before = m_counter++;
    if (before % m_lineHeight == 0) TakeNextLine();
  }
  ++m_rowsIn;
  // The tick that takes the picture already counts as row 1, so a height of 100 ends it 100 ticks
  // later, at row 101. The cleared text then leaves a blank gap of the earlier line height before
  // the next line.
  if (m_picture && m_rowsIn > m_pictureHeight) {
    m_picture = false;
    m_rowsIn = 0;
    m_current.clear();
    m_counter = 1;
  }
}

}  // namespace lumetra
