#pragma once
// The rules of the Convert Repertory To Materia Medica and Group Symptom dialogs that need no screen: the grade
// mask of the mark boxes, the modes the option boxes ask for, the Group With minimum, the limits on selected
// remedies, the chapter list and the remedy search. Each refusal carries the text the dialog shows.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

inline constexpr std::uint32_t kAllGradesMask = 127;  // grades 1 to 7

// The mark boxes "1" to "5" and "All". "All" is checked exactly when none of the five is; with "All" (or
// nothing) checked every grade 1 to 7 counts.
struct MarkBoxes {
  std::array<bool, 5> grades{};
  bool all = true;
};
// After a click on one of "1" to "5": "All" follows the five.
void MarkClicked(MarkBoxes& boxes);
// The mask of the grades that count: the sum of 2^(g-1); checks "All" when nothing is checked.
std::uint32_t StoreMarkMask(MarkBoxes& boxes);

// The option boxes of the Convert dialog, and the Selected Remedy list as it stands.
struct OptionBoxes {
  bool complete = false;       // mode 2
  bool compare = false;        // mode 1
  bool differentiate = false;  // mode 0
  bool pqrs = false;           // mode 4, "Single Remedy Rubrics"
  bool oneRemedy = false;      // mode 6
  bool create = false;         // mode 5
};
struct CollectedModes {
  std::vector<int> modes;
  int chosenRemedy = 0;  // index into the selected remedies of the remedy of modes 4, 5 and 6
  int singleMode = 0;    // the single-remedy mode asked last
  std::string refusal;   // not empty: the message, and the Convert ends
};
// The modes in the order the boxes are read, with the chosen remedy of the single-remedy modes. `selectedRow` is
// the selected entry of Selected Remedy (-1: none); `chosenRemedy` and `singleMode` are the values before.
CollectedModes CollectModes(const OptionBoxes& boxes, int selectedCount, int selectedRow, int chosenRemedy,
                            int singleMode);
// The refusal of checking Compare or Differentiate with fewer than two selected remedies.
std::optional<std::string> TwoRemedyRefusal(bool compare, int selectedCount);

inline constexpr int kMaxGroupRemedies = 250;
inline constexpr std::string_view kTooManyRemedies = "SORRY!!! Maximum 250 Remedies can be selected.";
// The Group With text as a number: its first 9 characters read as a decimal (0 when they do not start with one).
int GroupMinimumOf(std::string_view text);
// The refusal of a Group With minimum outside 1 to the selected count.
std::optional<std::string> GroupMinimumRefusal(int minimum, int selectedCount);
// Add refuses at 250 selected; Add All when the list's count plus the selected count exceeds 250 (remedies
// already selected count twice).
bool GroupAddAllowed(int selectedCount);
bool GroupAddAllAllowed(int listCount, int selectedCount);

// Removes chapter `index` from both chapter lists; the later ones move up one place.
void RemoveExtractChapter(std::vector<std::string>& paths, std::vector<std::string>& titles, std::size_t index);
// The entries of Selected Chapter: each title (at most 199 characters) unless an entry begins with it.
std::vector<std::string> ChapterListEntries(const std::vector<std::string>& titles);

// The remedy list's order: ASCII letters without regard to case.
bool RemedyNameLess(std::string_view a, std::string_view b);
// The first name that begins with the first 9 characters of `typed`, letters without regard to case; -1 when
// none does or `typed` is empty.
int FindRemedyPrefix(const std::vector<std::string>& names, std::string_view typed);
// The index of `name` in `names`, compared whole without regard to case; -1 when absent.
int FindRemedyName(const std::vector<std::string>& names, std::string_view name);

// The filter line's parts: `text` is appended to `line` unless `line` holds it already, preceded by `separator`
// when the line is not empty and followed by two blanks.
void AppendFilterPart(std::string& line, const std::string& text, std::string_view separator = "  ");
// The chosen names of a filter dialog's name text ("Acid,Nervine,"): split at ",", each piece without trailing
// blanks and at most 50 characters; a piece after the last "," is not taken.
std::vector<std::string> FilterNames(std::string_view text);
// The drug filter over a remedy's property record: kingdom and basic properties (case-sensitive containment).
// With kingdoms chosen the kingdom text must contain the record's kingdom and the properties every chosen one;
// without, properties must have been chosen and all be present.
bool DrugFilterMatches(const std::string& kingdomText, const std::vector<std::string>& properties,
                       const std::string& recordKingdom, const std::string& recordProperties);

}  // namespace suite
