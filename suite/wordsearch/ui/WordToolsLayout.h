#pragma once
// The plain rules of the word tools view: its five tools, the scaling of its 800 x 600 design to the screen,
// its column widths and its texts.
#include <QRect>
#include <QSize>
#include <QString>
#include <string>
#include <string_view>

namespace suite {

// Control ids of the word tools form.
namespace wordtools {
constexpr int kWordsList = 2034, kEntryList = 2035, kSearchWord = 2037, kSearchEntry = 2038;
constexpr int kSearchWordLabel = 2051, kSearchEntryLabel = 2052;
constexpr int kThemes = 1778, kCrossRef = 1779, kWordMean = 1773, kSynonyms = 1774, kSimilarWord = 1775;
constexpr int kRecord = 1526, kComplete = 2053, kAll = 2054, kRecordFrom = 2055, kOpenRep = 1;
constexpr int kRepTable = 1529, kSymptomList = 1530, kMMSearch = 1531;
constexpr int kSymptoms = 1951, kSymptomCount = 2056, kOrigin = 2050, kStarNote = 2058;
}  // namespace wordtools

struct WordToolSpec {
  int tool;                 // 0 Themes, 1 Word Mean, 2 Similar Word, 3 Synonyms, 4 Cross Ref.
  int button;               // the button that chooses it
  const char* toolName;     // the name the button stores
  const char* setName;      // the dictionary set it browses
  const char* title;        // the document title
  const char* wordsColumn;  // the headings of the two lists
  const char* entryColumn;
  int progressStep;  // words between two progress reports
  int helpTopic;
};

inline constexpr int kWordToolCount = 5;
const WordToolSpec& WordToolOf(int tool);
// The tool of a tool button; nullptr for any other id.
const WordToolSpec* WordToolOfButton(int button);

// A control's design rectangle (relative to the form's origin, for a screen of 800 x 600) on a screen of
// `screen`: x scaled by width / 800, y by height / 600.
QRect ScaleDesignRect(const QRect& design, QSize screen);
// The controls in layout order with their design rectangles.
struct DesignedControl {
  int id;
  QRect design;
};
const DesignedControl* DesignedControls(int& count);

// The progress text while a set is listed.
QString FillingText(std::string_view setName);
// A recorded symptom in the list: "<n>. <text> (<remedy count>)", n from 1.
std::string RecordedSymptomText(int number, std::string_view text, int remedyCount);

}  // namespace suite
