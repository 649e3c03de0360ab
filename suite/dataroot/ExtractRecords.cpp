/*
 * Loads the records of one chapter file into memory by following their links from the first
 * record, and reports progress over a job of several files. LoadExtractRecords opens the reader,
 * lets ReadRecords walk the chain and turns the errors it catches into a message and false.
 */
#include "suite/dataroot/ExtractRecords.h"

#include <optional>
#include <unordered_set>

#include "suite/repertory/ChapterReader.h"
#include "platform/base/Prompt.h"

namespace suite {
namespace {

void Report(const std::string& text, const std::filesystem::path& path) {
  platform::Prompt(text, platform::PromptButtons::Ok, platform::PromptIcon::None, path.string());
}

// The progress rises to this file's share of the job times the part of its records loaded; it never falls.
void StepProgress(ExtractProgress& progress, int recordCount) {
  if (progress.fileCount <= 0) return;
  // With 4 files and 50 of 200 records loaded, this is 25 * 0.25 = 6.25. The count cannot be 0
  // here, as the caller steps only after storing a record.
  float p = 100.0f / float(progress.fileCount) * (float(progress.recordsLoaded) / float(recordCount));
  if (p > progress.percent && p > 0 && p <= 100) progress.percent = p;
}

void ReadRecords(const ChapterReader& reader, std::vector<RubricRecord>& records, ExtractProgress& progress) {
  const int count = reader.RecordCount();
  std::unordered_set<std::uint32_t> visited;
  std::uint32_t at = kFirstRecordOffset;
  while (int(records.size()) < count) {
    // Skipped records do not bring the loop nearer to count, so a ring of them would run forever
    // without this check.
    if (!visited.insert(at).second)
      throw platform::FormatError("the records of the chapter link back to the record at offset " + std::to_string(at));
    RubricRecord r = reader.ReadRecordAt(at);
    if (r.mark != kSkippedRecordMark) {
      // The index is the position in the list, so skipped records leave no gap.
      r.index = std::uint16_t(records.size());
      records.push_back(r);
      if (++progress.recordsLoaded % kProgressStep == 0) StepProgress(progress, count);
    }
    // A record that links to itself ends the chain; this must be tested before moving on, or the
    // check above would report it as an error.
    if (r.next == r.offset) break;
    at = r.next;
  }
}

}  // namespace

bool LoadExtractRecords(const std::filesystem::path& path, std::vector<RubricRecord>& records,
                        ExtractProgress& progress) {
  // Emptied first, because ReadRecords compares the size of the list with the chapter's record
  // count.
  FreeExtractRecords(records);
  std::optional<ChapterReader> reader;
  try {
    reader.emplace(ChapterPaths{path, {}, {}, {}});
  } catch (const platform::IoError&) {
    Report("Error opening file", path);
    return false;
  } catch (const platform::FormatError& e) {
    Report(e.what(), path);
    return false;
  }
  try {
    ReadRecords(*reader, records, progress);
  } catch (const platform::FormatError& e) {
    // Drops the records read so far, so a damaged chapter leaves an empty list, not half of one.
    FreeExtractRecords(records);
    Report(e.what(), path);
    return false;
  }
  return true;
}

}  // namespace suite
