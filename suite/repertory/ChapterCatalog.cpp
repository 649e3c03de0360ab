/*
 * Turns the two catalogue texts into the chapter list. Parse cuts its text into lines and fields,
 * counts and drops the lines it cannot use and numbers the books as it goes; AddCrossReferences
 * runs afterwards, since it only matches names against chapters already stored. Lines and fields
 * are views into the caller's text, which must outlive them, while the catalogue keeps string
 * copies.
 */
#include "suite/repertory/ChapterCatalog.h"

#include <optional>

#include "platform/base/Text.h"

namespace suite {
namespace {

// The first `count` - 1 fields up to their ':' and the rest of the line as the last; nullopt when short.
std::optional<std::vector<std::string_view>> Fields(std::string_view line, std::size_t count) {
  std::vector<std::string_view> fields;
  while (fields.size() + 1 < count) {
    std::size_t at = line.find(':');
    if (at == std::string_view::npos) return std::nullopt;
    fields.push_back(line.substr(0, at));
    line.remove_prefix(at + 1);
  }
  // The rest may hold more colons: with `count` 4, "a:b:c:d:e" gives "d:e" as the last field.
  fields.push_back(line);
  return fields;
}

}  // namespace

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

ChapterCatalog ChapterCatalog::Parse(std::string_view filedesc) {
  ChapterCatalog catalog;
  std::string previousFolder;
  for (std::string_view line : TextLines(filedesc)) {
    auto f = Fields(line, 4);
    if (!f) {
      ++catalog.linesWithoutFields_;
      continue;
    }
    auto number = platform::ParseInteger<int>((*f)[3]);
    if (!number) {
      ++catalog.linesWithoutNumber_;
      continue;
    }
    int bookIndex = 0;
    // Dropped lines do not touch previousFolder, so they start no new book. Folders A, a, B, A get
    // the indexes 0, 0, 1, 2.
    if (!catalog.chapters_.empty())
      bookIndex = catalog.chapters_.back().bookIndex + (platform::EqualsNoCase((*f)[1], previousFolder) ? 0 : 1);
    previousFolder = std::string((*f)[1]);
    catalog.chapters_.push_back(
        {platform::AsciiLowerCopy((*f)[0]), std::string((*f)[1]), std::string((*f)[2]), *number, bookIndex, {}});
  }
  return catalog;
}

void ChapterCatalog::AddCrossReferences(std::string_view crosdesc) {
  for (std::string_view line : TextLines(crosdesc)) {
    auto f = Fields(line, 2);
    if (!f) continue;
    const std::string name = platform::AsciiLowerCopy((*f)[0]);
    for (std::size_t i = chapters_.size(); i-- > 0;) {
      if (chapters_[i].fileName != name) continue;
      chapters_[i].crossRefDescription = std::string((*f)[1]);
      // A name listed twice leaves its later description in the chapter but both entries in
      // crossRefs_.
      crossRefs_.push_back({i, chapters_[i].crossRefDescription});
      break;
    }
  }
}

}  // namespace suite
