/*
 * Reads symptom texts from a hand-over file into items and later appends one outcome line per item
 * to a patient's data file. ReadRepTotalityFile loads the bytes and ParseRepTotalityLines cuts
 * them up; the caller sets each item's found value before AppendRepTotalityResults formats and
 * writes the list. Failures come back as message strings.
 */
#include "suite/repertorisation/RepTotality.h"

#include <fstream>
#include <iterator>

#include "platform/base/AppendedLines.h"
#include "platform/base/DataPath.h"

namespace suite {

namespace {

std::string TrimTrailingSpace(std::string_view line) {
  std::size_t end = line.size();
  while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r' || line[end - 1] == '\n' ||
                     line[end - 1] == '\v' || line[end - 1] == '\f'))
    --end;
  return std::string(line.substr(0, end));
}

}  // namespace

// A blank line becomes an item with empty text: "a\r\n\nb" gives the three items "a", "" and "b".
std::vector<RepTotalityItem> ParseRepTotalityLines(std::string_view bytes) {
  std::vector<RepTotalityItem> items;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    items.push_back({TrimTrailingSpace(bytes.substr(start, end - start))});
    // After a final LF start equals the size, so the loop ends without adding an extra empty item.
    start = end + 1;
  }
  return items;
}

RepTotalityFile ReadRepTotalityFile(const std::filesystem::path& dataRoot) {
  std::ifstream in(platform::ResolveDataPath(dataRoot, "Patdata\\temp.dat"), std::ios::binary);
  if (!in) return {{}, "Error Opening RepTotal file !"};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return {ParseRepTotalityLines(bytes), {}};
}

std::string RepTotalityResultLines(const std::vector<RepTotalityItem>& items, std::string_view date) {
  std::string lines;
  for (const RepTotalityItem& item : items)
    lines += item.text + ":" + std::string(date) + ":" + std::to_string(item.found) + "\n";
  return lines;
}

std::string AppendRepTotalityResults(const std::filesystem::path& dataRoot, std::string_view regno,
                                     const std::vector<RepTotalityItem>& items, std::string_view date) {
  // The number becomes part of the path, so it is checked before the path is built; a refusal
  // returns the same empty string as a success.
  if (!platform::IsPlainFileName(regno)) return {};
  const std::filesystem::path path = platform::ResolveDataPath(dataRoot, "Patdata\\" + std::string(regno) + ".dat");
  if (!platform::AppendLines(path, RepTotalityResultLines(items, date), 0600))
    return "Error writing file " + path.string();
  return {};
}

}  // namespace suite
