/*
 * Reads the four index files of "repdata" into an object that answers word lookups from memory.
 * The constructor reads all four before it parses any, then builds the word list, the repertory
 * table and the chapter table in turn. A file that cannot be read and a layout that fails a check
 * both end as WordIndexError, the first with a message for that file, the second with one common
 * text. Load only gathers the file paths and leaves sharing to LoadSharedIndex.
 */
#include "suite/repertory/WordIndex.h"

#include <algorithm>

#include "suite/repertory/ChapterCatalog.h"
#include "suite/repertory/SharedIndex.h"
#include "suite/repertory/WordIndexFormat.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr const char* kIndexErrorText = "Error in index files";

platform::Bytes ReadOrThrow(const std::filesystem::path& path, const std::string& message) {
  try {
    return platform::ReadFileBytes(path);
  } catch (const std::exception&) {
    throw WordIndexError(message);
  }
}

// The decimal digits at the start of `text`, like atoi (no sign, stops at the first non-digit).
int LeadingNumber(std::string_view text) {
  // Text without a leading digit gives 0. The value is capped after each digit, so the next
  // multiplication by ten stays far inside 64 bits and the final cast to int cannot overflow.
  long long v = 0;
  for (char c : platform::TrimView(text, " ")) {
    if (c < '0' || c > '9') break;
    v = std::min<long long>(v * 10 + (c - '0'), 0x7FFFFFFF);
  }
  return int(v);
}

std::string_view TextOf(const platform::Bytes& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

std::shared_ptr<const RepWordIndex> RepWordIndex::Load(const std::filesystem::path& dataRoot, int recordSize) {
  std::vector<std::filesystem::path> files;
  for (const char* name : {kWordListFile, kLetterFile, kRepertoryListFile, kChapterListFile})
    files.push_back(platform::ResolveDataPath(dataRoot, std::string("repdata\\") + name));
  return LoadSharedIndex<RepWordIndex>(dataRoot, recordSize, files);
}

// postingFiles_ is built from repdata_, so repdata_ must stay declared before it: members are
// initialised in declaration order.
RepWordIndex::RepWordIndex(const std::filesystem::path& dataRoot, int recordSize)
    : repdata_(platform::ResolveDataPath(dataRoot, "repdata")), postingFiles_(repdata_) {
  auto path = [&](const char* name) { return platform::ResolveDataPath(repdata_, name); };
  platform::Bytes sdx = ReadOrThrow(path(kWordListFile), "Error Opening File Comb.sdx!");
  platform::Bytes cdx = ReadOrThrow(path(kLetterFile), "Error Opening File Comb.cdx!");
  platform::Bytes fnamemap = ReadOrThrow(path(kRepertoryListFile), "Error Opening File fnamemap.txt!");
  platform::Bytes filedesc = ReadOrThrow(path(kChapterListFile), "Error Opening File filedesc.txt!");

  try {
    words_ = WordList(std::move(sdx), cdx, recordSize, LetterRangeEnd::NextLetterWithWords);
  } catch (const platform::FormatError&) {
    throw WordIndexError(kIndexErrorText);
  }
  LoadRepertories(fnamemap);
  LoadChapters(filedesc);
}

void RepWordIndex::LoadRepertories(const platform::Bytes& text) {
  for (std::string_view line : TextLines(TextOf(text))) {
    // This test comes before the colon check, so lines past the limit are ignored even when they
    // are malformed.
    if (repertories_.size() == std::size_t(kMaxRepertories)) break;
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) throw WordIndexError(kIndexErrorText);
    repertories_.push_back({std::string(line.substr(0, colon)), LeadingNumber(line.substr(colon + 1))});
  }
}

void RepWordIndex::LoadChapters(const platform::Bytes& text) {
  ChapterCatalog catalog = ChapterCatalog::Parse(TextOf(text));
  if (catalog.LinesWithoutFields() > 0) throw WordIndexError(kIndexErrorText);
  // When a chapter number occurs twice, the later line replaces the earlier one. Every chapter
  // starts out not selected.
  for (const CatalogChapter& c : catalog.Chapters())
    chapters_[c.number] = ChapterEntry{c.fileName, c.folder, c.description, 0};
}

}  // namespace suite
