/*
 * Looks up a remedy's full name by reading the whole list into memory and scanning it line by
 * line; the first line whose text before the "*" matches wins.
 */
#include "suite/extraction/FullDrugList.h"

#include <string_view>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"

namespace suite {

std::optional<std::string> FindFullDrugName(const std::filesystem::path& folder, const std::string& abbreviation,
                                            std::string& error) {
  std::string text;
  try {
    text = platform::ReadFileText(platform::ResolveDataPath(folder, kFullDrugFile));
  } catch (const std::exception&) {
    error = "Error opening file";
    return std::nullopt;
  }
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t star = line.find('*');
    // Only the first star splits the line, so "Acon*Aconitum*x" yields "Aconitum*x"; a line
    // without a star is passed over.
    if (star != std::string_view::npos && line.substr(0, star) == abbreviation)
      return std::string(line.substr(star + 1));
  }
  return std::string();
}

}  // namespace suite
