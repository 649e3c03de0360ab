/*
 * Loads the remedy table in its constructor and afterwards answers lookups from memory. Loading
 * has a fixed order: the drug records and property values first, then the index from abbreviation
 * to record position, then the name lines, which are compared with the drug records and at last
 * sorted. Lookups by key go through the sorted names, while a lookup by abbreviation starts from
 * the index. Read errors caught on the way become messages, and a drug file that cannot be read
 * ends the load.
 */
#include "suite/repertory/RemedyTable.h"

#include <algorithm>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/FileSet.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

constexpr std::size_t kMaxFieldChars = 200;  // longest abbreviation field and name line of "fulldrug.txt"

// The text from `pos` up to and including `stop`, at most kMaxFieldChars characters; `pos` moves past it.
std::string_view TakeField(std::string_view text, std::size_t& pos, char stop) {
  // The limit counts from pos and includes the stop character. Where no stop lies within it, the
  // field ends at the limit and the next call goes on from there, so an overlong line is split
  // into several fields.
  std::size_t limit = std::min(text.size(), pos + kMaxFieldChars);
  std::size_t at = text.substr(0, limit).find(stop, pos);
  std::size_t end = at == std::string_view::npos ? limit : at + 1;
  std::string_view field = text.substr(pos, end - pos);
  pos = end;
  return field;
}

}  // namespace

std::string TrimAbbreviation(std::string_view text) {
  auto end = text.find_last_not_of("\r\n .:");
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

RemedyPropertyFiles PropertyFilesOf(const std::filesystem::path& dataRoot, const std::filesystem::path& matMedPath) {
  return {platform::ResolveDataPath(matMedPath, "FullProp.txt"),
          platform::ResolveDataPath(dataRoot, "datfile\\drugl.dat")};
}

CRemedyTable::CRemedyTable(const std::filesystem::path& dataRoot, bool readFullNames)
    : CRemedyTable(platform::FileLocator::UnderDataRoot(dataRoot), readFullNames) {}

CRemedyTable::CRemedyTable(const platform::FileLocator& files, bool readFullNames) {
  if (!LoadDrugFiles(files)) return;
  IndexDrugRecords();
  if (!readFullNames) return;
  LoadFullNames(files);
  SortByAbbreviation();
}

bool CRemedyTable::LoadDrugFiles(const platform::FileLocator& files) {
  auto drugPath = files.Locate("datfile\\drug.dat");
  try {
    drug_ = platform::ReadFileText(drugPath);
  } catch (const platform::IoError&) {
    Report("Error opening file", drugPath);
    return false;
  }
  // Sized and zeroed before the property file is opened, so GetDrugLValue gives 0 for each remedy
  // when that file cannot be read.
  drugL_.assign(std::size_t(DrugCount()), 0);
  auto drugLPath = files.Locate("datfile\\drugl.dat");
  platform::CompleteFileSetOf(drugLPath);
  try {
    platform::Bytes bytes = platform::ReadFileBytes(drugLPath);
    platform::ByteReader in(bytes);
    for (auto& value : drugL_) {
      if (in.Remaining() < 4) {
        // Remedies past the end of a short file keep the value 0.
        Report("Error reading File", drugLPath);
        break;
      }
      value = in.U32();
    }
  } catch (const platform::IoError&) {
    Report("Error opening file", drugLPath);
  }
  return true;
}

void CRemedyTable::Report(const std::string& text, const std::filesystem::path& path) {
  messages_.push_back({text, path.string()});
}

std::string CRemedyTable::DrugRecordText(std::size_t position) const {
  if (position >= std::size_t(DrugCount())) return {};
  return drug_.substr(position * kDrugRecordSize, kDrugRecordSize);
}

void CRemedyTable::LoadFullNames(const platform::FileLocator& files) {
  auto path = files.Locate("datfile\\fulldrug.txt");
  std::string text;
  try {
    text = platform::ReadFileText(path);
  } catch (const platform::IoError&) {
    Report("Error reading File", path);
    return;
  }
  std::size_t pos = 0;
  // Each pass moves pos on by at least one character, so the loop ends; a single leftover byte
  // starts no record.
  while (pos + 1 < text.size()) {
    // The count of records so far is the position of this line, so it is compared with the drug
    // record at the same position; past the last one that text is empty.
    std::string drugAbbreviation = TrimAbbreviation(DrugRecordText(records_.size()));
    std::string_view field = TakeField(text, pos, '*');
    if (!field.empty() && field.back() == '*') field.remove_suffix(1);
    std::string_view line = TakeField(text, pos, '\n');
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    RemedyData data{std::string(field.substr(0, kDrugRecordSize)), int(records_.size()), std::string(line)};
    // A mismatch is only reported. The line is still stored with its position as number, since
    // dropping it would shift the numbers of the lines after it.
    bool mismatch = !platform::EqualsNoCase(drugAbbreviation, data.abbreviation);
    records_.push_back(std::move(data));
    if (mismatch) messages_.push_back({"Mismatch", {}});
  }
}

void CRemedyTable::SortByAbbreviation() {
  // Stable, so that abbreviations that differ only in letter case keep their file order and with it their
  // numbers as keys.
  std::stable_sort(records_.begin(), records_.end(), [](const RemedyData& a, const RemedyData& b) {
    return platform::CompareNoCase(a.abbreviation, b.abbreviation) < 0;
  });
}

const RemedyData* CRemedyTable::Find(int key) const {
  if (key < 0 || key >= RecordCount()) return nullptr;
  return &records_[std::size_t(key)];
}

int CRemedyTable::GetRemedyNumber(int key) const {
  const RemedyData* r = Find(key);
  return r ? r->number : 0;
}

int CRemedyTable::GetAbbreviation(int key, std::string& abbreviation) const {
  const RemedyData* r = Find(key);
  if (!r) return 0;
  abbreviation = r->abbreviation;
  return r->number;
}

void CRemedyTable::IndexDrugRecords() {
  positionByAbbreviation_.reserve(std::size_t(DrugCount()));
  for (std::size_t i = 0; i < std::size_t(DrugCount()); ++i) {
    std::string record = DrugRecordText(i);
    // Without a blank, find gives npos, which min turns into the full length. "Nat-mur" padded
    // with three blanks is indexed as "Nat-mur".
    record.resize(std::min(record.find(' '), record.size()));
    // emplace keeps the first position when two records compare equal.
    positionByAbbreviation_.emplace(TrimAbbreviation(record), i);
  }
}

int CRemedyTable::FindByAbbreviation(int& number, std::string& abbreviation) const {
  // The caller's string is rewritten before the search, so it can change even when 0 is returned,
  // while number is set only on a match.
  abbreviation = platform::AsciiLowerCopy(abbreviation);
  if (!abbreviation.empty()) abbreviation[0] = platform::AsciiUpper(abbreviation[0]);
  auto found = positionByAbbreviation_.find(abbreviation);
  if (found == positionByAbbreviation_.end()) return 0;
  std::size_t i = found->second;
  // A "drug.dat" position without a name line is still that remedy's number.
  const RemedyData* r = Find(int(i));
  number = r ? r->number : int(i);
  return 1;
}

std::uint32_t CRemedyTable::GetDrugLValue(int number) const {
  if (number < 0 || std::size_t(number) >= drugL_.size()) return 0;
  return drugL_[std::size_t(number)];
}

}  // namespace suite
