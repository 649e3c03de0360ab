/*
 * Joins the drug list with the property records of FullProp.txt, numbering each record by its
 * place in the file so that a drug's number also finds its properties. Construction does all the
 * reading and collects the messages; the look-ups afterwards only read.
 */
#include "folvane/shell/RemedyTable.h"

#include "suite/dataroot/AppTables.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace folvane {

namespace {

std::filesystem::path MatMedOf(const std::filesystem::path& dataRoot) {
  return platform::ResolveDataPath(dataRoot, "matmed");
}

}  // namespace

// The temporary FileSetReading lives until the delegated constructor returns, so it covers the
// reading of the drug files and of FullProp.txt alike.
CRemedyTable::CRemedyTable(const std::filesystem::path& dataRoot)
    : CRemedyTable(dataRoot, platform::FileSetReading(suite::PropertyFilesOf(dataRoot, MatMedOf(dataRoot)).Set())) {}

CRemedyTable::CRemedyTable(const std::filesystem::path& dataRoot, const platform::FileSetReading&)
    : drugs_(dataRoot, false) {
  // This assignment replaces the whole list, so it must come before LoadFullProperties, which
  // appends to it.
  messages_ = drugs_.LoadMessages();
  LoadFullProperties(dataRoot);
}

void CRemedyTable::LoadFullProperties(const std::filesystem::path& dataRoot) {
  const std::filesystem::path matMed = MatMedOf(dataRoot);
  std::vector<suite::FullPropEntry> entries;
  if (!suite::LoadFullProp(matMed, entries).empty()) {
    messages_.push_back({"Error reading File", platform::ResolveDataPath(matMed, "FullProp.txt").string()});
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    RemedyPropertyRecord record{int(i), std::move(entries[i].fields)};
    if (record.fields[kAbbreviation].size() > suite::kDrugRecordSize)
      record.fields[kAbbreviation].resize(suite::kDrugRecordSize);
    records_.emplace(record.number, std::move(record));
  }
  CheckOrder(platform::ResolveDataPath(matMed, "FullProp.txt"));
}

// A record is found by its drug.dat position: with the two files out of step every look-up would give another
// remedy's properties, so the first difference is reported once.
void CRemedyTable::CheckOrder(const std::filesystem::path& path) {
  if (drugs_.DrugCount() == 0) return;  // drug.dat was not read; its own message says so
  bool same = drugs_.DrugCount() == RecordCount();
  // Equal counts are established first, so `n` stays valid on both sides; with 3 drugs and 2
  // records the loop is skipped and the mismatch reported. The records stay loaded either way.
  for (int n = 0; same && n < RecordCount(); ++n)
    same = platform::EqualsNoCase(suite::TrimAbbreviation(records_.at(n)[kAbbreviation]), drugs_.DrugAbbreviation(n));
  if (!same) messages_.push_back({kRemedyOrderMismatch, path.string()});
}

int CRemedyTable::FindByAbbreviation(int& number, std::string& abbreviation) const {
  return drugs_.FindByAbbreviation(number, abbreviation);
}

const RemedyPropertyRecord* CRemedyTable::Find(int number) const {
  auto found = records_.find(number);
  return found == records_.end() ? nullptr : &found->second;
}

}  // namespace folvane
