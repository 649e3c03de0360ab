#include "folvane/search/CrossRefWords.h"

#include "folvane/shell/StopWords.h"
#include "lumetra/wordsearch/CrossRefFile.h"

namespace folvane {

std::optional<CrossRefEntry> ReadCrossRefEntry(const std::filesystem::path& dataRoot, std::string_view text) {
  lumetra::CCrossRefFile lookup(text, &IsStopWord);
  if (lookup.Words().empty()) return std::nullopt;
  std::optional<lumetra::DictionarySet> set;
  try {
    set.emplace(dataRoot, kCrossRefSet);
  } catch (const lumetra::DictionaryFileError& e) {
    throw lumetra::LookupError{"Error opening File", e.Path().string()};
  }
  if (set->SrcImage().empty()) throw lumetra::LookupError{"Error reading sym file", {}};
  // Only the first word counts, and of its slots only the first with a head line.
  if (lookup.SearchWord(*set, lookup.Words().front()) == 0) return std::nullopt;
  CrossRefEntry entry{lookup.Entries().front(), {}, false};
  lumetra::EntryLines lines = set->ItemLines(entry.hit.begin, entry.hit.end);
  entry.lines = std::move(lines.lines);
  entry.emptyLine = lines.emptyLine;
  return entry;
}

}  // namespace folvane
