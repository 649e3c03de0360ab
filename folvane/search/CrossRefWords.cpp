/*
 * Finds the related words of a search text: splits it with Folvane's stop words, opens the
 * cross-reference set and turns the first word's first entry into item lines. File trouble leaves
 * as a LookupError.
 */
#include "folvane/search/CrossRefWords.h"

#include "folvane/shell/StopWords.h"
#include "suite/wordsearch/CrossRefFile.h"

namespace folvane {

std::optional<CrossRefEntry> ReadCrossRefEntry(const std::filesystem::path& dataRoot, std::string_view text) {
  suite::CCrossRefFile lookup(text, &IsStopWord);
  // Tested before the set is opened, so a text without usable words never raises a file error.
  if (lookup.Words().empty()) return std::nullopt;
  std::optional<suite::DictionarySet> set;
  try {
    set.emplace(dataRoot, kCrossRefSet);
  } catch (const suite::DictionaryFileError& e) {
    throw suite::LookupError{"Error opening File", e.Path().string()};
  }
  if (set->SrcImage().empty()) throw suite::LookupError{"Error reading sym file", {}};
  // Only the first word counts, and of its slots only the first with a head line.
  if (lookup.SearchWord(*set, lookup.Words().front()) == 0) return std::nullopt;
  CrossRefEntry entry{lookup.Entries().front(), {}, false};
  suite::EntryLines lines = set->ItemLines(entry.hit.begin, entry.hit.end);
  entry.lines = std::move(lines.lines);
  entry.emptyLine = lines.emptyLine;
  return entry;
}

}  // namespace folvane
