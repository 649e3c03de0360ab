#pragma once
// The rubrics of one repertory chapter, loaded for an extraction run (m_mapExtractRecords), and the progress
// of the run that the progress dialog shows.
#include <filesystem>
#include <vector>

#include "suite/repertory/RubricRecord.h"

namespace suite {

// Records with this mark are passed over: they neither count nor are kept.
inline constexpr std::uint16_t kSkippedRecordMark = 3;
// The progress is worked out again each time this many more records are loaded.
inline constexpr int kProgressStep = 250;

struct ExtractProgress {
  float percent = 0;      // of the whole job, 0 to 100
  int recordsLoaded = 0;  // by the job so far
  int fileCount = 0;      // chapter files of the job
};

// Replaces `records` by the chapter ".new" file at `path`: from offset 2 along each record's next offset until
// as many records are kept as the count at offset 0 says, or a record links to itself. Records of mark 3 are
// passed over. Each kept record's index is its position in `records`; it carries no case fields. A
// file that cannot be opened is reported as "Error opening file" (the path as caption), a damaged one with
// what is wrong; both leave `records` empty and return false.
bool LoadExtractRecords(const std::filesystem::path& path, std::vector<RubricRecord>& records,
                        ExtractProgress& progress);
inline void FreeExtractRecords(std::vector<RubricRecord>& records) { records.clear(); }

}  // namespace suite
