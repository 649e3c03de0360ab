/*
 * Turns a patient's case record between its list of entries and the bytes of its file, and finds,
 * reads and writes that file. Reading splits the bytes at the separators and then completes the
 * list to its full length, so code that indexes a loaded record can rely on 94 entries. Writing
 * frames the entries as they are given and hands the bytes over to be stored, with a database
 * transaction if there is one. An entry's position is its only identity: neither file nor list
 * holds names.
 */
#include "suite/caserecord/CaseRecordFile.h"

#include <algorithm>

#include "suite/cases/CaseStore.h"
#include "suite/patients/PatientDetailsRules.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/db/FilesWithRows.h"

namespace suite {

namespace fs = std::filesystem;

namespace {

// What follows each separator in the file; the reader skips it without looking.
constexpr std::size_t kLineEndLength = 2;

}  // namespace

// The constructor makes entries 0 to 84 empty and the resize fills 85 to 93 with "FALSE".
CaseRecord DefaultCaseRecord() {
  CaseRecord record(kFirstCaseFlag);
  record.resize(kCaseRecordEntries, CaseFlagText(false));
  return record;
}

// A row's position is the entry's number in the file, so moving or inserting a row would relabel
// the data of existing files. That is why THERMAL stands in two runs, 39 to 44 and 76 to 93: the
// second lies past the 76 entries of the older layout. A missing row would still compile and leave
// null pointers at the end.
const std::array<CaseEntryInfo, kCaseRecordEntries>& CaseEntryTable() {
  // Grouped by the order in which the sections gained their fields, not by their order on screen.
  static const std::array<CaseEntryInfo, kCaseRecordEntries> table = {{
      {"COMPLAINTS", "Chief Complaints"},  // 0
      {"COMPLAINTS", "Associated Complaints"},
      {"APPEARANCE", "Height"},
      {"APPEARANCE", "Weight"},
      {"APPEARANCE", "Built"},
      {"APPEARANCE", "Hair"},
      {"APPEARANCE", "Gait"},
      {"APPEARANCE", "Skin/Nails"},
      {"APPEARANCE", "Comments"},
      {"GENERAL", "Appetite"},
      {"GENERAL", "Thirst"},  // 10
      {"GENERAL", "Habits"},
      {"GENERAL", "Craving"},
      {"GENERAL", "Aversion"},
      {"GENERAL", "Aggravation"},
      {"GENERAL", "Flatulence/Intestinal"},
      {"GENERAL", "Eructations"},
      {"GENERAL", "Stool"},
      {"GENERAL", "Urine"},
      {"GENERAL", "Perspiration"},
      {"GENERAL", "Sleep"},  // 20
      {"GENERAL", "Dreams"},
      {"GENERAL", "Sexual Functions"},
      {"GENERAL", "Others"},
      {"SYSTEMIC", "Head"},
      {"SYSTEMIC", "Face"},
      {"SYSTEMIC", "Eyes/Vision"},
      {"SYSTEMIC", "Ears/Hearing"},
      {"SYSTEMIC", "Nose"},
      {"SYSTEMIC", "Mouth/Tongue"},
      {"SYSTEMIC", "Teeth/Gums"},  // 30
      {"SYSTEMIC", "GIT"},
      {"SYSTEMIC", "Respiratory"},
      {"SYSTEMIC", "Urinary"},
      {"SYSTEMIC", "Extremities"},
      {"SYSTEMIC", "Genitalia"},
      {"MIND", "Emotional"},
      {"MIND", "Intellectual"},
      {"MIND", "Subconscious"},
      {"THERMAL", "Weather/Season"},
      {"THERMAL", "Sun"},  // 40
      {"THERMAL", "Fan/AirCondition"},
      {"THERMAL", "Bath"},
      {"THERMAL", "Covering"},
      {"THERMAL", "Getting Wet"},
      {"FEMALE", "Menses:Menarche/LMP/Menopause/Cycle"},
      {"FEMALE", "Menses Before"},
      {"FEMALE", "Menses During"},
      {"FEMALE", "Menses After"},
      {"FEMALE", "Leucorrhoea"},
      {"FEMALE", "Pregnancy, Labour, Puerperium"},  // 50
      {"FEMALE", "Others"},
      {"FEVER", "Chill"},
      {"FEVER", "Heat"},
      {"FEVER", "Sweat"},
      {"FEVER", "Thirst"},
      {"FEVER", "Periodicity"},
      {"LIFESPACE", "Developmental Landmarks"},
      {"LIFESPACE", "Life Situation"},
      {"EXAMINATION", "General"},
      {"EXAMINATION", "Systemic"},  // 60
      {"INVESTIGATION", "Investigation"},
      {"HISTORY", "Past History"},
      {"HISTORY", "Family History"},
      {"MENTALSTATE", "Anger"},
      {"MENTALSTATE", "Sadness"},
      {"MENTALSTATE", "Love"},
      {"MENTALSTATE", "Hate"},
      {"MENTALSTATE", "Fear"},
      {"MENTALSTATE", "Fright"},
      {"MENTALSTATE", "Anxiety Agitation"},  // 70
      {"MENTALSTATE", "Anxiety Anticipatory"},
      {"MENTALSTATE", "Anxiety Depression"},
      {"MENTALSTATE", "Guilt"},
      {"MENTALSTATE", "Conflict"},
      {"NOTESOBS", "Notes/Observations."},
      {"THERMAL", "Ice"},
      {"THERMAL", "Ice Cream"},
      {"THERMAL", "Cold Drinks"},
      {"THERMAL", "Cold Water"},
      {"THERMAL", "Cold Food"},  // 80
      {"THERMAL", "Warm Food"},
      {"THERMAL", "Hot Food"},
      {"THERMAL", "Hot Drink"},
      {"THERMAL", "Hot Water"},
      {"THERMAL", "C5H0"},
      {"THERMAL", "C4H1"},
      {"THERMAL", "C3H2"},
      {"THERMAL", "C2H1"},
      {"THERMAL", "CH"},
      {"THERMAL", "C1H2"},  // 90
      {"THERMAL", "C2H3"},
      {"THERMAL", "C1H4"},
      {"THERMAL", "C0H5"},
  }};
  return table;
}

std::vector<std::string> SplitCaseEntries(std::string_view bytes, std::size_t limit) {
  // When there is no zero byte, find gives npos and substr keeps everything.
  bytes = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string> entries;
  std::size_t start = 0;
  // Example: "ab", 1F, CR LF, "cd", 1F, CR LF, "xy" gives "ab" and "cd"; start moves from 0 to 5
  // to 10, and "xy" is dropped for want of a separator. If the file ends right after a separator,
  // start lies past the end and this test stops the loop before substr could throw.
  while (start < bytes.size() && entries.size() < limit) {
    const std::size_t separator = bytes.find(kCaseEntrySeparator, start);
    if (separator == std::string_view::npos) break;
    entries.emplace_back(bytes.substr(start, separator - start));
    start = separator + 1 + kLineEndLength;
  }
  return entries;
}

CaseRecord ParseCaseRecord(std::string_view bytes) {
  CaseRecord record = SplitCaseEntries(bytes);
  CompleteCaseRecord(record);
  return record;
}

void CompleteCaseRecord(CaseRecord& record) {
  // A 76-entry file (the older layout) and a damaged one are completed alike from the default record.
  const CaseRecord defaults = DefaultCaseRecord();
  if (record.size() > kCaseRecordEntries) record.resize(kCaseRecordEntries);
  // A 76-entry record gains empty texts at 76 to 84 and "FALSE" at 85 to 93. An empty list becomes
  // the default record.
  for (std::size_t i = record.size(); i < kCaseRecordEntries; ++i) record.push_back(defaults[i]);
}

std::string FormatCaseRecord(const CaseRecord& record) {
  std::string bytes;
  for (const std::string& entry : record) {
    // A separator left in a text would split it and shift all later entries, and a zero byte would
    // make the reader stop there. A CR LF inside a text is kept, since the reader looks only for
    // the separator.
    std::remove_copy_if(entry.begin(), entry.end(), std::back_inserter(bytes),
                        [](char c) { return c == kCaseEntrySeparator || c == '\0'; });
    // The last entry gets its separator too; without it the reader would drop that entry.
    bytes += kCaseEntrySeparator;
    bytes += "\r\n";
  }
  return bytes;
}

fs::path CaseRecordPath(const fs::path& dataRoot, const std::string& regno) {
  const std::string name = suite::CaseFileRegno(regno);
  // The empty path is the sign for an unusable number: CaseRecordExists answers false to it and
  // WriteCaseRecordFile throws.
  if (!platform::IsPlainFileName(name)) return {};
  return platform::ResolveDataPath(dataRoot, "patdata\\" + name + ".cas");
}

CaseRecordLoad ReadCaseRecordFile(const fs::path& path) {
  CaseRecordLoad load;
  std::string bytes;
  try {
    bytes = platform::ReadFileText(path);
  } catch (const std::exception&) {
    return load;
  }
  if (bytes.empty()) {
    load.state = CaseRecordFileState::Empty;
    return load;
  }
  // Read says only that there were bytes: a file without a single separator also gets this state,
  // with the default record.
  load.state = CaseRecordFileState::Read;
  load.record = ParseCaseRecord(bytes);
  return load;
}

bool CaseRecordExists(const fs::path& path) {
  // Reads and parses the whole file, so its cost is that of loading the record.
  return !path.empty() && ReadCaseRecordFile(path).state == CaseRecordFileState::Read;
}

void WriteCaseRecordFile(const fs::path& path, const CaseRecord& record, platform::db::Database* withRows) {
  // Refused before anything is written. The record itself is not completed here: a shorter list is
  // stored as it is.
  if (path.empty()) throw platform::IoError("The case record has no file name.");
  platform::db::WriteFileWithRows(withRows, path, FormatCaseRecord(record), suite::kCaseFileMode);
}

}  // namespace suite
