/*
 * Builds the fixed layout of the case record screens: for each section, its caption, its frames
 * and its input boxes, each box tied to one index in the case entry table. Small helpers turn runs
 * of entry indices into fields by arithmetic, and CaseSections assembles their results once into a
 * shared constant list that FindCaseSection searches. All positions are in 800 by 600 design
 * units, which ScaleToScreen converts to the real screen size. Two text functions convert line
 * endings between stored entries and box text.
 */
#include "carnelio/clinical/CaseRecordSections.h"

#include "suite/caserecord/CaseRecordFile.h"

namespace carnelio {
using namespace suite;

namespace {

constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 600;
constexpr DesignRect kOuterFrame{5, 90, 565, 375};

constexpr int kLargeX = 15, kLargeWidth = 543;
// Both columns and a wide box end at the same right edge: 301 + 243 = 26 + 518 = 544. Change these
// values together to keep the edges flush.
constexpr int kLeftX = 26, kRightX = 301, kColumnWidth = 243, kWideWidth = 518;

// The entry number indexes the case entry table directly, so it must be a valid position there.
// The label's y is measured up from the top of the box.
CaseSectionField Field(int box, int entry, DesignRect rect, int labelAbove, bool multiLine = false) {
  return {box, CaseEntryTable()[entry].label, entry, rect, rect.y - labelAbove, multiLine};
}

// Large boxes one under the other: A, B, ... at the given tops.
std::vector<CaseSectionField> LargeBoxes(std::initializer_list<int> entries, std::initializer_list<int> tops,
                                         int height) {
  std::vector<CaseSectionField> fields;
  auto top = tops.begin();
  int box = kBoxA;
  // Tops are consumed in step with entries without a check, so the caller must pass at least as
  // many tops as entries.
  for (int entry : entries) fields.push_back(Field(box++, entry, {kLargeX, *top++, kLargeWidth, height}, 15, true));
  return fields;
}

// Grid boxes G1... for consecutive entries in two columns, row by row.
std::vector<CaseSectionField> TwoColumns(int firstEntry, int count, int firstY, int rowStep, int height,
                                         int labelAbove) {
  std::vector<CaseSectionField> fields;
  for (int i = 0; i < count; ++i) {
    // Even positions go left and odd ones right, and integer division gives the row. With firstY
    // 125 and rowStep 57, i = 3 lands at x 301, y 182.
    const DesignRect rect{i % 2 == 0 ? kLeftX : kRightX, firstY + rowStep * (i / 2), kColumnWidth, height};
    fields.push_back(Field(kBoxG1 + i, firstEntry + i, rect, labelAbove));
  }
  return fields;
}

// Boxes of consecutive entries in one wide column.
std::vector<CaseSectionField> OneColumn(int firstBox, int firstEntry, int count, int rowStep, int height) {
  std::vector<CaseSectionField> fields;
  for (int i = 0; i < count; ++i)
    fields.push_back(Field(firstBox + i, firstEntry + i, {kLeftX, 125 + rowStep * i, kWideWidth, height}, 15));
  return fields;
}

CaseSection LargeBoxSection(const char* name, const char* caption, const char* frame,
                            std::vector<CaseSectionField> fields) {
  return {name, caption, {{frame, kOuterFrame}}, std::move(fields)};
}

CaseSection Appearance() {
  std::vector<CaseSectionField> fields = TwoColumns(2, 6, 125, 57, 26, 15);
  // Continues both sequences after the six grid fields, which used entries 2 to 7. The last grid
  // row ends at y 265, leaving room for this label at 281.
  fields.push_back(Field(kBoxG1 + 6, 8, {kLeftX, 296, kWideWidth, 150}, 15, true));
  return {"APPEARANCE", "Case Record --- Appearance", {{"Appearance", kOuterFrame}}, std::move(fields)};
}

CaseSection General() {
  std::vector<CaseSectionField> fields = TwoColumns(9, 15, 125, 43, 24, 15);
  // Relies on the count being odd: field 15 has i = 14, so it starts at the left edge and can
  // widen without covering a neighbour.
  fields.back().rect.width = kWideWidth;  // "Others" alone in the last row
  return {"GENERAL", "Case Record --- General", {{"General", kOuterFrame}}, std::move(fields)};
}

CaseSection Thermal() {
  std::vector<CaseSectionField> fields = TwoColumns(39, 6, 133, 42, 24, 13);
  constexpr int kThirdColumns[] = {26, 216, 406};
  for (int i = 0; i < 9; ++i) {
    const DesignRect rect{kThirdColumns[i % 3], 259 + 42 * (i / 3), 138, 24};
    // Box numbers carry on after the first six, but the entries jump from 44 to 76. For i = 4 this
    // gives entry 80 at x 216, y 301.
    fields.push_back(Field(kBoxG1 + 6 + i, 76 + i, rect, 13));
  }
  return {"THERMAL",
          "Case Record --- Thermal",
          {{"Thermal", kOuterFrame},
           {"Reactions/Likings/References", {15, 105, 543, 270}},
           {"Conclusions", {15, 375, 543, 80}}},
          std::move(fields),
          true};
}

}  // namespace

const std::vector<CaseSection>& CaseSections() {
  // Built on the first call and never changed afterwards, so references and pointers into the list
  // stay valid between calls.
  static const std::vector<CaseSection> sections = [] {
    std::vector<CaseSection> list;
    list.push_back(
        LargeBoxSection("COMPLAINTS", "Case Record --- Complaints", "Complaints", LargeBoxes({0, 1}, {125, 300}, 150)));
    list.push_back(Appearance());
    // Stored A, B, C; shown A, C, B.
    list.push_back(
        {"MIND", "Case Record --- Mind", {{"Mind", kOuterFrame}}, LargeBoxes({36, 37, 38}, {125, 355, 240}, 90)});
    list.push_back({"MENTALSTATE",
                    "Case Record --- Mental State",
                    {{"Mental State", kOuterFrame}},
                    TwoColumns(64, 11, 135, 55, 26, 15)});
    list.push_back(General());
    list.push_back(
        {"SYSTEMIC", "Case Record --- Systemic", {{"Systemic", kOuterFrame}}, TwoColumns(24, 12, 125, 55, 26, 15)});
    list.push_back(Thermal());
    list.push_back({"FEVER", "Case Record --- Fever", {{"Fever", kOuterFrame}}, OneColumn(kBoxG1, 52, 5, 55, 26)});
    list.push_back({"FEMALE", "Case Record --- Female", {{"Female", kOuterFrame}}, OneColumn(kBoxF1, 45, 7, 50, 24)});
    list.push_back(
        LargeBoxSection("LIFESPACE", "Case Record --- LifeSpace", "Life Space", LargeBoxes({57, 58}, {125, 300}, 150)));
    list.push_back(
        LargeBoxSection("HISTORY", "Case Record --- History", "History", LargeBoxes({62, 63}, {125, 300}, 150)));
    list.push_back(LargeBoxSection("EXAMINATION", "Case Record --- Examination", "Examination",
                                   LargeBoxes({59, 60}, {125, 300}, 150)));
    list.push_back(LargeBoxSection("INVESTIGATION", "Case Record --- Investigation", "Investigation",
                                   LargeBoxes({61}, {125}, 320)));
    list.push_back(LargeBoxSection("NOTESOBS", "Case Record --- Notes/Observations", "Notes/Observations",
                                   LargeBoxes({75}, {125}, 320)));
    return list;
  }();
  return sections;
}

// Matches the exact, case-sensitive section name, not the caption, and returns null when there is
// none. The caller does not own the result.
const CaseSection* FindCaseSection(std::string_view name) {
  for (const CaseSection& section : CaseSections())
    if (name == section.name) return &section;
  return nullptr;
}

const std::vector<ScaleBox>& CaseScaleBoxes() {
  static const std::vector<ScaleBox> boxes = {
      {"C5H0", 46, 390},  {"C4H1", 236, 390}, {"C3H2", 426, 390}, {"C2H1", 46, 412},  {"CH", 236, 412},
      {"C1H2", 426, 412}, {"C2H3", 46, 434},  {"C1H4", 236, 434}, {"C0H5", 426, 434},
  };
  return boxes;
}

DesignRect ScaleToScreen(const DesignRect& design, int screenWidth, int screenHeight) {
  // Multiplying before dividing keeps the fraction that integer division would lose: on a 1024
  // wide screen, x 26 becomes 26624 / 800 = 33, whereas 1024 / 800 first would give a factor of 1.
  // Width and height scale independently, so proportions change on screens that are not 4:3.
  return {design.x * screenWidth / kDesignWidth, design.y * screenHeight / kDesignHeight,
          design.width * screenWidth / kDesignWidth, design.height * screenHeight / kDesignHeight};
}

std::string EntryToBoxText(std::string_view entry) {
  std::string text;
  for (std::size_t i = 0; i < entry.size(); ++i) {
    // Drops a carriage return only when a line feed follows; a lone one, even at the very end, is
    // kept.
    if (entry[i] == '\r' && i + 1 < entry.size() && entry[i + 1] == '\n') continue;
    text += entry[i];
  }
  return text;
}

std::string BoxTextToEntry(std::string_view text) {
  std::string entry;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Adds a carriage return only where the line feed lacks one, so existing pairs are not
    // doubled. The i == 0 test guards the look back at the previous character. An entry stored
    // with a bare line feed therefore comes back from a round trip with a pair.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) entry += '\r';
    entry += text[i];
  }
  return entry;
}

}  // namespace carnelio
