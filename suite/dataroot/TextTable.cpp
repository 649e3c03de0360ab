/*
 * Breaks text tables into lines and fields. The lines and fields are views into the caller's text,
 * which has to outlive them; only ReadTextFile returns text of its own.
 */
#include "suite/dataroot/TextTable.h"

#include "platform/base/BinaryIO.h"
#include "platform/base/Text.h"

namespace suite {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  try {
    // Only an IoError becomes nullopt; other exceptions pass on to the caller.
    return platform::ReadFileText(path);
  } catch (const platform::IoError&) {
    return std::nullopt;
  }
}

void ForEachLine(std::string_view text, const std::function<void(std::string_view)>& fn) {
  ForEachNumberedLine(text, [&](std::string_view line) {
    // A line of CR LF alone counts as empty here, its CR being already removed.
    if (!line.empty()) fn(line);
  });
}

void ForEachNumberedLine(std::string_view text, const std::function<void(std::string_view)>& fn) {
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    fn(line);
  }
}

std::optional<std::vector<std::string_view>> SplitFields(std::string_view line, char delimiter, std::size_t count) {
  std::vector<std::string_view> fields;
  fields.reserve(count);
  // Looks for count - 1 delimiters: "a:b:c" with a count of 2 gives "a" and "b:c".
  while (fields.size() + 1 < count) {
    std::size_t at = line.find(delimiter);
    if (at == std::string_view::npos) return std::nullopt;
    fields.push_back(line.substr(0, at));
    line.remove_prefix(at + 1);
  }
  fields.push_back(line);
  return fields;
}

std::optional<int> ParseDecimal(std::string_view text) { return platform::ParseInteger<int>(text); }

}  // namespace suite
