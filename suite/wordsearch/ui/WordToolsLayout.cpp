/*
 * Keeps the word tools view's fixed data in constant tables and answers questions about them with
 * small functions that hold no state. Tools are found by number or by the button that chooses
 * them, and controls are handed out as a pointer to the whole design table. Rectangles stay in 800
 * x 600 design units until ScaleDesignRect converts them for a real screen. Returned references
 * and pointers lead into static tables, so they stay valid for the life of the program and must
 * not be freed.
 */
#include "suite/wordsearch/ui/WordToolsLayout.h"

#include <array>
#include <iterator>

#include "platform/gui/QtText.h"

namespace suite {
namespace {

using namespace wordtools;

// A row's position must equal its tool number, because WordToolOf indexes by that number without
// comparing the field.
constexpr std::array<WordToolSpec, kWordToolCount> kTools = {{
    {0, kThemes, "Themes", "themes", "Themes", "Words", "Themes", 100, 55},
    {1, kWordMean, "WordMeaning", "Wordmean", "WordMeaning", "Words", "WordMeaning", 500, 52},
    {2, kSimilarWord, "SimilarWords", "symwords", "Similar Words", "Words", "Intelligent Search Words", 6000, 53},
    {3, kSynonyms, "Synonyms", "synonyms", "Synonyms", "Words", "Synonyms", 500, 56},
    {4, kCrossRef, "Cross Reference", "xrmind", "Cross Reference", "Words (Mind)", "Cross References", 100, 54},
}};

constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 600;

// The form as designed, relative to the hidden origin static; x, y, width, height.
const DesignedControl kControls[] = {
    {kWordsList, QRect(10, 34, 240, 330)},    {kEntryList, QRect(260, 34, 420, 330)},
    {kThemes, QRect(690, 34, 100, 28)},       {kCrossRef, QRect(690, 66, 100, 28)},
    {kWordMean, QRect(690, 98, 100, 28)},     {kSynonyms, QRect(690, 130, 100, 28)},
    {kSimilarWord, QRect(690, 162, 100, 28)}, {kOpenRep, QRect(690, 304, 100, 28)},
    {kRecord, QRect(690, 272, 100, 28)},      {kSearchWordLabel, QRect(10, 9, 80, 18)},
    {kSearchWord, QRect(92, 6, 158, 22)},     {kSearchEntryLabel, QRect(260, 9, 50, 18)},
    {kSearchEntry, QRect(312, 6, 200, 22)},   {kSymptoms, QRect(10, 400, 670, 120)},
    {kRepTable, QRect(690, 400, 100, 28)},    {kSymptomList, QRect(690, 432, 100, 28)},
    {kRecordFrom, QRect(690, 196, 100, 70)},  {kComplete, QRect(698, 214, 88, 20)},
    {kAll, QRect(698, 238, 88, 20)},          {kSymptomCount, QRect(10, 372, 240, 22)},
    {kStarNote, QRect(260, 372, 420, 22)},    {kMMSearch, QRect(690, 336, 100, 28)},
};

}  // namespace

// at() throws std::out_of_range outside 0 to 4; a negative number turns into a huge index and
// throws as well.
const WordToolSpec& WordToolOf(int tool) { return kTools.at(std::size_t(tool)); }

const WordToolSpec* WordToolOfButton(int button) {
  for (const auto& spec : kTools)
    if (spec.button == button) return &spec;
  return nullptr;
}

// Scales the edges, not the width and height, so controls that touch in the design still touch
// after rounding down. Multiplying before dividing keeps the fraction. QRect's two-point form
// counts its bottom right corner as inside, hence the - 1. On 1024 x 768 the Themes button (690,
// 34, 100, 28) has its edges at 883, 43, 1011 and 79, so it is 128 wide and 36 high.
QRect ScaleDesignRect(const QRect& design, QSize screen) {
  auto x = [&](int v) { return v * screen.width() / kDesignWidth; };
  auto y = [&](int v) { return v * screen.height() / kDesignHeight; };
  const int right = design.x() + design.width(), bottom = design.y() + design.height();
  return QRect(QPoint(x(design.x()), y(design.y())), QPoint(x(right) - 1, y(bottom) - 1));
}

const DesignedControl* DesignedControls(int& count) {
  count = int(std::size(kControls));
  return kControls;
}

QString FillingText(std::string_view setName) {
  // The prefix decides, so "xrmind" gives "Filling Cross Reference Data Wait" while "themes" gives
  // "Filling themes Data Wait". An empty name is harmless to substr(0, 2).
  const bool crossRef = setName.substr(0, 2) == "xr";
  return "Filling " + (crossRef ? QString("Cross Reference") : platform::ToQString(setName)) + " Data Wait";
}

std::string RecordedSymptomText(int number, std::string_view text, int remedyCount) {
  // Number 3, text "Grief" and 12 remedies give "3. Grief (12)". The view is copied to a
  // std::string because operator+ does not join the two types.
  return std::to_string(number) + ". " + std::string(text) + " (" + std::to_string(remedyCount) + ")";
}

}  // namespace suite
