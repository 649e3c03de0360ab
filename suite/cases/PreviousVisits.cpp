/*
 * Brings symptoms from the visits of a case file into previousSymptoms, and from there into the
 * case. ReadPreviousVisit and ReadAllVisits fill that list; RecordVisitSymptoms then replaces the
 * case's contents with it, while ForwardSymptoms adds chosen lines of it to what the case already
 * holds. Both store through RecordedCase::StoreSymptom, which keeps the position and class lists
 * in step.
 */
#include "suite/cases/PreviousVisits.h"

#include "platform/base/BinaryIO.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

VisitReadStatus StatusOf(RsyRecordStatus status) {
  switch (status) {
    case RsyRecordStatus::NoRemedies: return VisitReadStatus::NoRemedies;
    case RsyRecordStatus::BadLength: return VisitReadStatus::BadSymptom;
    default: return VisitReadStatus::Ok;  // the end mark ends the reading without a message
  }
}

// Only an IoError becomes false; any other exception passes on to the caller.
bool ReadFile(const std::filesystem::path& path, platform::Bytes& data) {
  try {
    data = platform::ReadFileBytes(path);
    return true;
  } catch (const platform::IoError&) {
    return false;
  }
}

bool TextIn(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& t : texts)
    if (platform::EqualsNoCase(t, text)) return true;
  return false;
}

}  // namespace

bool RecordedInCase(const RecordedCase& rc, const std::string& text) {
  for (const SymptomPtr& s : rc.recorded)
    if (s && platform::EqualsNoCase(s->text, text)) return true;
  return false;
}

bool AlreadyInCase(const RecordedCase& rc, const std::string& text) {
  if (RecordedInCase(rc, text)) return true;
  for (const SymptomPtr& s : rc.deleted)
    if (s && platform::EqualsNoCase(s->text, text)) return true;
  return TextIn(rc.deletedTexts, text);
}

VisitReadStatus ReadPreviousVisit(RecordedCase& rc, const std::filesystem::path& caseFile, std::uint32_t blockOffset) {
  // Emptied before the file is opened, so a failed read leaves no symptoms of another visit
  // behind.
  rc.ClearPreviousSymptoms();
  platform::Bytes data;
  if (!ReadFile(caseFile, data)) return VisitReadStatus::CannotOpen;
  if (data.size() < kRsyHeaderSize) return VisitReadStatus::NoSymptoms;
  RsyVisitSymptoms read = ReadRsyVisitSymptoms(data, blockOffset);
  for (RecordedSymptom& s : read.symptoms)
    rc.previousSymptoms.push_back(std::make_shared<const RecordedSymptom>(std::move(s)));
  return StatusOf(read.status);
}

// Nothing is cleared here. `dates` matches previousSymptoms index by index only if both have the
// same length on entry: starting empty, visits of 2 and 1 symptoms give three dates, the first two
// equal.
VisitReadStatus ReadAllVisits(RecordedCase& rc, const std::filesystem::path& caseFile,
                              std::vector<std::string>& dates) {
  platform::Bytes data;
  if (!ReadFile(caseFile, data)) return VisitReadStatus::Ok;
  for (const RsyVisit& visit : ListRsyVisits(data)) {
    RsyVisitSymptoms read = ReadRsyVisitSymptoms(data, visit.offset);
    for (RecordedSymptom& s : read.symptoms) {
      rc.previousSymptoms.push_back(std::make_shared<const RecordedSymptom>(std::move(s)));
      dates.push_back(visit.date.Text());
    }
    if (read.Damaged()) return StatusOf(read.status);  // an end mark ends its visit alone
  }
  return VisitReadStatus::Ok;
}

// Everything the old visit left in the lists has to go before the refill, since StoreSymptom
// appends to the class lists and would otherwise mix two visits. previousSymptoms is the source
// and stays as it is.
void RecordVisitSymptoms(RecordedCase& rc, const std::string& visitDate, bool readFromFile,
                         std::optional<std::size_t> place) {
  rc.ClearVisitMaps();
  rc.FreeRecordedSymptoms();
  rc.repSymptoms.clear();
  rc.ClearClassMaps();
  rc.ClearSymptomTypes();
  int position = 0;
  // The position advances only for a real record, which closes gaps: A, null, B are stored at 0
  // and 1, and symptomCount becomes 2.
  for (const SymptomPtr& s : rc.previousSymptoms)
    if (s) rc.StoreSymptom(position++, *s);
  rc.symptomCount = position;
  rc.HoldVisit(CaseDate::FromText(visitDate), place);
  // With `readFromFile` false the list stays empty, because this case has then read none of these
  // texts from the visit's block.
  rc.heldTexts.clear();
  if (readFromFile)
    for (const SymptomPtr& s : rc.previousSymptoms)
      if (s) rc.heldTexts.push_back(s->text);
}

ForwardOutcome ForwardSymptoms(RecordedCase& rc, const std::vector<int>& lines) {
  if (rc.beforeRecord)
    if (std::optional<std::string> refusal = rc.beforeRecord()) return {0, std::move(refusal)};
  int added = 0;
  for (int line : lines) {
    if (line < 0 || std::size_t(line) >= rc.previousSymptoms.size()) continue;
    const SymptomPtr& s = rc.previousSymptoms[std::size_t(line)];
    // Checked again for each line, so a symptom added a moment ago counts as well: lines {3, 3}
    // add it once.
    if (!s || AlreadyInCase(rc, s->text)) continue;
    // The position is the size of the list, empty slots included, so the new symptom goes behind
    // the last slot and replaces nothing.
    rc.StoreSymptom(int(rc.recorded.size()), *s);
    ++added;
  }
  rc.symptomCount = int(rc.RecordedCount());
  return {added, std::nullopt};
}

}  // namespace suite
