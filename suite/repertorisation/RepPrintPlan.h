#pragma once
// The printed repertorisation table: which remedies and symptoms go on which page, the range and page texts of
// each page, and the checks of the range the user typed. Pages hold at most 15 remedy columns by 20 symptom
// rows; the remedy pages run outside, the symptom pages inside them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr int kPrintColumns = 15;
inline constexpr int kPrintRows = 20;

// What to print: remedies FROM..TO counted from 1 in the display order, or a screen print of the 15 columns
// from the remedy scroll position.
struct RepPrintRange {
  int from = 1;
  int to = kPrintColumns;
  bool screenPrint = false;
  int scrollPosition = 0;  // the first visible remedy column (from 0), read for a screen print
};

struct RepPrintPage {
  int number = 0;       // from 1
  int firstRemedy = 0;  // index in the display order
  int remedyColumns = 0;
  int firstSymptom = 0;  // working-symptom index
  int symptomRows = 0;
  std::string symptomRange;  // "Symptoms 1 to 20"
  std::string remedyRange;   // "Remedies 1 to 15" or "Screen Print"
  std::string pageText;      // "page 1 of 4"
};

struct RepPrintPlan {
  std::vector<RepPrintPage> pages;
  std::string totalSymptoms;  // "Total Symptoms :  21"
  std::string totalRemedies;  // "Total Remedies :  16"
};

// The pages for `symptoms` working symptoms and `remedies` results; the range is taken as valid.
RepPrintPlan PlanRepPrint(const RepPrintRange& range, int symptoms, int remedies);

// A refused range: the message, the box it names and whether that box is emptied.
struct RangeRefusal {
  enum Box { From, To };
  std::string message;
  Box box = To;
  bool clear = true;
  bool operator==(const RangeRefusal&) const = default;
};
// Checks the FROM and TO texts against `total` remedies, in the order the user is told of them. FROM = 0 is
// refused like a negative number: there is no remedy 0.
std::optional<RangeRefusal> CheckPrintRange(std::string_view fromText, std::string_view toText, int total);

}  // namespace suite
