#pragma once
// "datfile\DrgMark.txt": the five coverage ranges that grade a remedy (drug mark 1 to 5) when materia medica
// search results are saved as a repertory. Five lines "dmK:min:max" ended by a line feed; mark 1 always starts at
// "0" and mark 5 always ends at "100". Values are kept as the user typed them.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace suite {

struct DrugMarkRange {
  std::string min;
  std::string max;
};
using DrugMarks = std::array<DrugMarkRange, 5>;

// The ranges of "Set Default": 0-0.5, 0.6-15, 16-30, 31-70, 71-100.
DrugMarks DefaultDrugMarks();

std::filesystem::path DrugMarksPath(const std::filesystem::path& dataRoot);
// Reads the first five lines; missing lines leave their range empty. nullopt when the file cannot be read.
std::optional<DrugMarks> ReadDrugMarks(const std::filesystem::path& file);
// The file's text for the ranges; the fixed "0" and "100" are written whatever the ranges hold.
std::string FormatDrugMarks(const DrugMarks& marks);
// Whether the file was written, and why not.
struct [[nodiscard]] DrugMarksWritten {
  std::string failure;  // the system's reason; empty when written
  explicit operator bool() const { return failure.empty(); }
};
// Replaces the file whole.
DrugMarksWritten WriteDrugMarks(const std::filesystem::path& file, const DrugMarks& marks);

// The eight values the options page edits, in chain order: max 1, min 2, max 2, min 3, max 3, min 4, max 4, min 5.
using DrugMarkEdits = std::array<std::string, 8>;
DrugMarkEdits EditsOf(const DrugMarks& marks);
DrugMarks MarksOf(const DrugMarkEdits& edits);
// What edit `index` + 1 is filled with when edit `index` changes to `text`; nullopt for the last edit.
std::optional<std::string> NextRangeStart(int index, std::string_view text);
// Whether edit `index` holds a valid value against the one before it.
bool IsValidRangeEdit(int index, const DrugMarkEdits& edits);

// The grade of a remedy with `coverage` per cent of all hits: 1 up to max 1, ... 5 above max 4.
int DrugMarkLevel(double coverage, const DrugMarks& marks);
// The coverage as shown: two decimals, or "< 0.01".
std::string CoverageText(double coverage);

}  // namespace suite
