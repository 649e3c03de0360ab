/*
 * Finds a rubric in a chapter by its path and builds the texts shown for its sub-rubrics.
 * RubricPathComponents turns a rubric line into the components that FindSubRubrics matches against
 * the records in one forward pass; both sides lose the level number and outer blanks first, so
 * that they can compare equal. SubRubricSymptomText puts the rubric texts behind a caption such as
 * BookChapterCaption makes.
 */
#include "suite/repertory/SubRubrics.h"

#include <algorithm>

#include "suite/repertory/BookPage.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {

namespace {

// The blank itself stays in the result, so callers trim it; a text without a blank gives an empty
// view, not the whole text.
std::string_view FromFirstBlank(std::string_view text) {
  const std::size_t blank = text.find(' ');
  return blank == std::string_view::npos ? std::string_view() : text.substr(blank);
}

// A record's text as the path compares it: from its first blank on, trimmed, without a trailing ":".
std::string PathTextOf(const RubricRecord& record) {
  std::string_view text = platform::TrimView(FromFirstBlank(platform::TrimView(record.text, " ")), " ");
  if (!text.empty() && text.back() == ':') text.remove_suffix(1);
  return std::string(text);
}

std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  // n separators give n + 1 parts, empty ones included, so the result holds at least one part.
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1))
    parts.emplace_back(text.substr(0, at));
  parts.emplace_back(text);
  return parts;
}

}  // namespace

std::vector<std::string> RubricPathComponents(std::string_view rubricLine) {
  std::string line(rubricLine);
  std::replace(line.begin(), line.end(), ';', ':');
  std::vector<std::string> parts = SplitAt(platform::TrimView(FromFirstBlank(line), " "), ':');
  // "3 ANGER:violent:" splits into "ANGER", "violent" and an empty part, which goes here; a line
  // without ":" leaves no components.
  parts.pop_back();  // the text after the last ":"
  for (std::string& part : parts) {
    part = platform::Trim(part, " ");
    if (!part.empty() && part.back() == '#') part.pop_back();
  }
  return parts;
}

std::vector<RubricRecord> FindSubRubrics(const std::vector<RubricRecord>& chapterInOrder,
                                         const std::vector<std::string>& components, int rubricLevel) {
  std::vector<RubricRecord> found;
  std::size_t matched = 0;
  int expectedLevel = 2;
  for (const RubricRecord& record : chapterInOrder) {
    // Component i is looked for at level 2 + i only. The `continue` also keeps the matched rubric
    // itself out of the result.
    if (matched < components.size()) {
      if (record.level == expectedLevel && platform::EqualsNoCase(PathTextOf(record), components[matched])) {
        ++matched;
        ++expectedLevel;
      }
      continue;
    }
    if (record.level <= rubricLevel) break;
    found.push_back(record);
  }
  return found;
}

std::string SubRubricListText(const RubricRecord& record) {
  std::string_view text = record.text;
  if (!text.empty() && text.back() == ':') text.remove_suffix(1);
  return std::string(text) + " (" + std::to_string(record.RemedyCount()) + ")";
}

std::string BookChapterCaption(std::string_view label) {
  std::string_view trimmed = label;
  if (!trimmed.empty() && trimmed.back() == ':') trimmed.remove_suffix(1);
  std::string caption;
  bool first = true;
  for (const std::string& part : SplitAt(trimmed, ':')) {
    caption += "[" + part + (first ? " ]" : "]") + " ";
    first = false;
  }
  return platform::Trim(caption, " ");
}

std::string SubRubricSymptomText(const ChapterReader& reader, const RubricRecord& record, std::string_view caption) {
  std::string text(caption);
  for (const RubricRecord& ancestor : reader.ReadAncestors(record))
    text += WithoutLevelPrefix(ancestor.text, ancestor.level);
  return text + WithoutLevelPrefix(record.text, record.level);
}

std::optional<std::filesystem::path> ChapterFileOnRoot(const std::filesystem::path& root, std::string_view relative) {
  std::string normal(relative);
  std::replace(normal.begin(), normal.end(), '/', '\\');
  bool anyPart = false;
  // The split serves the check alone; the path handed on is `relative` as given. Empty parts, as
  // from a doubled separator, are skipped, and a path with no other parts gives nothing.
  for (const std::string& part : SplitAt(normal, '\\')) {
    if (part.empty()) continue;
    if (!platform::IsPlainFileName(part)) return std::nullopt;
    anyPart = true;
  }
  if (!anyPart) return std::nullopt;
  return platform::ResolveDataPath(root, relative);
}

}  // namespace suite
