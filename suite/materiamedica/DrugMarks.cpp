/*
 * Loads, saves and edits the percentage limits that turn a remedy's share of the hits into a grade
 * from 1 to 5. Limits are kept as text and become numbers only where they are compared or stepped
 * on. For editing, EditsOf flattens the ranges into a chain of eight values, NextRangeStart
 * proposes the value after a changed one, IsValidRangeEdit checks the order and MarksOf puts the
 * outer "0" and "100" back.
 */
#include "suite/materiamedica/DrugMarks.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/base/BinaryIO.h"

namespace suite {

namespace {

constexpr std::size_t kFieldChars = 9;  // a field is read with at most 10 characters including its separator

std::string TrimRight(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// The next field of a line up to `separator` (consumed), at most kFieldChars characters.
std::string Field(std::string_view& line, char separator) {
  std::size_t end = line.find(separator);
  std::string_view field = line.substr(0, end);
  // The separator is searched in the whole line, before the cut to 9 characters, so the rest of an
  // overlong field does not spill into the next one.
  line = end == std::string_view::npos ? std::string_view{} : line.substr(end + 1);
  return TrimRight(std::string(field.substr(0, kFieldChars)));
}

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }
long Leading(std::string_view text) { return std::strtol(std::string(text).c_str(), nullptr, 10); }

}  // namespace

DrugMarks DefaultDrugMarks() { return {{{"0", "0.5"}, {"0.6", "15"}, {"16", "30"}, {"31", "70"}, {"71", "100"}}}; }

std::filesystem::path DrugMarksPath(const std::filesystem::path& dataRoot) {
  return dataRoot / "datfile" / "DrgMark.txt";
}

std::optional<DrugMarks> ReadDrugMarks(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  DrugMarks marks{};
  std::string text;
  for (DrugMarkRange& range : marks) {
    if (!std::getline(in, text)) break;
    std::string_view line = text;
    Field(line, ':');  // "dmK"
    range.min = Field(line, ':');
    // getline has already taken the line feed off, so this field is the rest of the line; the trim
    // drops a CR.
    range.max = Field(line, '\n');
  }
  return marks;
}

std::string FormatDrugMarks(const DrugMarks& marks) {
  std::string text;
  for (std::size_t k = 0; k < marks.size(); ++k) {
    const std::string& min = k == 0 ? std::string("0") : marks[k].min;
    const std::string& max = k + 1 == marks.size() ? std::string("100") : marks[k].max;
    text += "dm" + std::to_string(k + 1) + ":" + min + ":" + max + "\n";
  }
  return text;
}

DrugMarksWritten WriteDrugMarks(const std::filesystem::path& file, const DrugMarks& marks) {
  try {
    platform::AtomicWriteFile(file, std::string_view(FormatDrugMarks(marks)));
    return {};
  } catch (const std::exception& e) {
    return {e.what()};
  }
}

DrugMarkEdits EditsOf(const DrugMarks& m) {
  return {m[0].max, m[1].min, m[1].max, m[2].min, m[2].max, m[3].min, m[3].max, m[4].min};
}

DrugMarks MarksOf(const DrugMarkEdits& e) {
  return {{{"0", e[0]}, {e[1], e[2]}, {e[3], e[4]}, {e[5], e[6]}, {e[7], "100"}}};
}

std::optional<std::string> NextRangeStart(int index, std::string_view text) {
  // What each edit adds to its leading whole number to give the next edit: a range's end follows its start by
  // a fixed width, the next range starts one above.
  static constexpr int kStep[] = {1, 15, 1, 14, 1, 39, 1};
  if (index < 0 || index >= 7) return std::nullopt;
  // A fraction is kept only for the first end: "0.5" gives "0.6", and "0.9" gives "1", not "1.0".
  // A whole "2" gives "3". From the default "0.6" the later steps run 15, 16, 30, 31, 70, 71,
  // since "0.6" counts as 0 there.
  if (index == 0) {
    std::string max = text.empty() ? std::string("0.5") : std::string(text);
    if (max.find('.') == std::string::npos) return std::to_string(Leading(max) + 1);
    double next = Number(max) + 0.1;
    if (next == 1.0) return std::string("1");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", next);
    return std::string(buffer);
  }
  return std::to_string(Leading(text) + kStep[index]);
}

bool IsValidRangeEdit(int index, const DrugMarkEdits& edits) {
  if (index < 0 || index >= static_cast<int>(edits.size())) return false;
  double value = Number(edits[index]);
  if (index == 0) return value > 0 && value < 100;
  // An emptied edit reads as 0 and so fails against an earlier value of 0 or more; equal
  // neighbours fail too.
  bool aboveBefore = value > Number(edits[index - 1]);
  return index == 7 ? aboveBefore && value < 100 : aboveBefore;
}

int DrugMarkLevel(double coverage, const DrugMarks& marks) {
  // Only the upper ends count, so a gap between ranges belongs to the higher mark: with the
  // defaults 0.55 lies between 0.5 and 0.6 and gets 2.
  for (int k = 0; k < 4; ++k)
    if (coverage <= Number(marks[k].max)) return k + 1;
  return 5;
}

std::string CoverageText(double coverage) {
  if (coverage < 0.01) return "< 0.01";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", coverage);
  return buffer;
}

}  // namespace suite
