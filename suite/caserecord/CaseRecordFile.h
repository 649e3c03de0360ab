#pragma once
// A patient's case record, the file <regno>.cas beside the patient database: 94 entries, each stored as its
// text, the separator 0x1F and CR LF, with no header and no count. Entries 0 to 84 are free text (multi-line
// text keeps its CR LF inside the entry); entries 85 to 93 are the thermal scale flags "TRUE" or "FALSE".
// Files of the older layout have 76 entries and are widened on reading.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Database.h"

namespace suite {

constexpr std::size_t kCaseRecordEntries = 94;
constexpr std::size_t kLegacyCaseRecordEntries = 76;
constexpr std::size_t kFirstCaseFlag = 85;  // entries 85 to 93
constexpr char kCaseEntrySeparator = '\x1F';

using CaseRecord = std::vector<std::string>;

// 85 empty entries, then nine times "FALSE".
CaseRecord DefaultCaseRecord();

// Only the exact text "TRUE" sets a flag.
inline bool IsCaseFlagSet(std::string_view entry) { return entry == "TRUE"; }
inline const char* CaseFlagText(bool set) { return set ? "TRUE" : "FALSE"; }

// The section that owns an entry and the caption the editor shows beside it.
struct CaseEntryInfo {
  const char* section;
  const char* label;
};
const std::array<CaseEntryInfo, kCaseRecordEntries>& CaseEntryTable();

// The entries as the file holds them: each text before a separator, the scan resuming after the separator
// and the CR LF that follows it; text after the last separator (or after a zero byte) is ignored. The scan
// stops after `limit` entries. The physician's resume frames its entries the same way.
std::vector<std::string> SplitCaseEntries(std::string_view bytes, std::size_t limit = SIZE_MAX);
// The 94 entries of a file's bytes: a 76-entry file is widened, any other count completed with empty text
// entries and "FALSE" flags, entries beyond 94 dropped.
CaseRecord ParseCaseRecord(std::string_view bytes);
// Completes a record of another length as ParseCaseRecord does.
void CompleteCaseRecord(CaseRecord& record);
// The file's bytes for a record (or any list of entries); a separator or zero byte typed into an entry is
// left out.
std::string FormatCaseRecord(const CaseRecord& record);

// Patdata/<regno>.cas on the data root, the number cut as case files are named by it; empty when the number
// does not make a plain file name.
std::filesystem::path CaseRecordPath(const std::filesystem::path& dataRoot, const std::string& regno);

// What reading the file found.
enum class CaseRecordFileState { Missing, Empty, Read };
struct CaseRecordLoad {
  CaseRecordFileState state = CaseRecordFileState::Missing;
  CaseRecord record = DefaultCaseRecord();  // the default record unless the file was read
};
// A file that cannot be opened counts as missing.
CaseRecordLoad ReadCaseRecordFile(const std::filesystem::path& path);
// The file can be read and is not empty.
bool CaseRecordExists(const std::filesystem::path& path);
// Replaces the file whole (temporary file and rename), readable by its owner only. Throws platform::IoError
// and leaves the old file as it was. With `withRows`, the file goes with the transaction open on it
// (platform::db::WriteFileWithRows): in its place after the commit, not at all without one.
void WriteCaseRecordFile(const std::filesystem::path& path, const CaseRecord& record,
                         platform::db::Database* withRows = nullptr);

}  // namespace suite
