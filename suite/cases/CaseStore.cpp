#include "suite/cases/CaseStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "suite/cases/PreviousVisits.h"
#include "suite/cases/RsyFormat.h"
#include "suite/cases/SymptomListEdit.h"
#include "platform/base/DataPath.h"
#include "platform/base/FileLock.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

namespace fs = std::filesystem;
using platform::ByteReader;
using platform::Bytes;
using platform::ByteWriter;

constexpr const char* kNoSymptoms = "Symptoms not available";

// Reads the whole case file; false when it is missing or cannot be read.
bool ReadCaseFile(const fs::path& path, Bytes& out) {
  try {
    out = platform::ReadFileBytes(path);
    return true;
  } catch (const platform::IoError&) {
    return false;
  }
}

// Creates a missing case file empty. A file that exists but cannot be read is left alone: replacing it
// would lose its visits.
void CreateEmptyCaseFile(const fs::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kCaseFileMode);
  if (fd >= 0) ::close(fd);
}

constexpr const char* kNotSaved = "The recorded symptoms could not be saved.";

// `why`, when given, tells the user the reason (a link into another account's file).
CaseResult SaveFailure(const fs::path& path, const std::string& why = {}) {
  platform::PromptRequest box;
  box.text = kNotSaved;
  if (!why.empty()) box.text += "\n" + why;
  box.icon = platform::PromptIcon::Error;
  box.caption = path.string();
  return {false, box, {}};
}

// A failure that names its cause in the user's words (a database in use by another program, a full disk) says it.
CaseResult SaveFailure(const fs::path& path, const std::exception& cause) {
  if (!dynamic_cast<const platform::DetailedError*>(&cause)) return SaveFailure(path);
  platform::PromptRequest box = platform::FailureRequest(cause, std::string(kNotSaved) + "\n");
  box.caption = path.string();
  return {false, box, {}};
}

CaseResult Failure(const char* text) {
  platform::PromptRequest box;
  box.text = text;
  return {false, box, {}};
}

// Where the held visit's block lies in the file: [start, end). A visit the file does not hold yet goes at its
// end. The visit at the held place is the one, when it has the held date; else, of two blocks of one date, the last
// is the visit (as the visit list finds today's).
struct HeldBlock {
  std::size_t start = 0;
  std::size_t end = 0;
  bool found = false;
};

HeldBlock FindHeldBlock(const RecordedCase& rc, const Bytes& file) {
  HeldBlock held{file.size(), file.size(), false};
  const std::vector<RsyVisit> visits = ListRsyVisits(file);
  auto take = [&](const RsyVisit& visit) {
    held.start = visit.offset;
    held.end = std::min(file.size(), std::size_t(visit.offset) + kRsyBlockHeaderSize + visit.payload);
    held.found = true;
  };
  if (const auto place = rc.HeldPlace(); place && *place < visits.size() && visits[*place].date == rc.HeldVisit()) {
    take(visits[*place]);
    return held;
  }
  for (const RsyVisit& visit : visits)
    if (visit.date == rc.HeldVisit()) take(visit);
  return held;
}

// Keeps a damaged case file beside itself as it was; the copy's path, or empty when it could not be written.
fs::path KeepDamagedCopy(const fs::path& path, const Bytes& data) {
  const fs::path copy = DamagedCopyPath(path, data);
  std::error_code ec;
  if (copy.empty() || fs::exists(copy, ec)) return copy;
  try {
    platform::AtomicWriteFile(path.parent_path() / copy.filename(), data, kCaseFileMode);
  } catch (const platform::IoError&) {
    return {};
  }
  return copy;
}

platform::PromptRequest DamageNotice(const fs::path& copy) {
  platform::PromptRequest box;
  box.icon = platform::PromptIcon::Warning;
  box.text = copy.empty() ? "The case file is damaged, and a copy of it as it was could not be kept."
                          : "The case file is damaged. The visits and symptoms that read whole are loaded, and the "
                            "next save writes the file anew from them. The file as it was is kept as \"" +
                                copy.filename().string() + "\".";
  return box;
}

// Stops a visit load that met a damaged record: the records read before stay in the case.
CaseResult StopLoad(RecordedCase& rc, const char* message) {
  rc.symptomCount = int(rc.RecordedCount());
  return message ? Failure(message) : CaseResult{};
}

// Lists the visits of the case file's bytes into the case.
CaseResult ListVisits(RecordedCase& rc, const Bytes& data) {
  for (const RsyVisit& visit : ListRsyVisits(data)) {
    const int k = int(rc.visitOffsets.size());
    rc.visitOffsets.push_back(visit.offset);
    if (IsVisitToday(rc, visit.date.day, visit.date.month, visit.date.year)) {
      rc.todayVisitExists = true;
      rc.visitIndex = k;
      rc.todayBlockOffset = visit.offset;
      if (rc.handOverMark == kHandOverLoadToday) {
        rc.handOverMark = -1;
        rc.loadTodayDirect = true;
      }
    }
    rc.visitDates.push_back(visit.date.Text());
  }
  if (rc.visitOffsets.empty()) return Failure(kNoSymptoms);
  if (rc.todayVisitExists && rc.loadTodayDirect) return {true, LoadVisit(rc).message, {}};
  return {true, {}, {}};
}

// The held visit's block holds what the case holds now.
void RememberHeldVisit(RecordedCase& rc) {
  rc.heldTexts.clear();
  for (const SymptomPtr& symptom : rc.recorded)
    if (symptom) rc.heldTexts.push_back(symptom->text);
}

// Nothing was written, and the case lets its patient go: `why`, and the symptoms stay as a speed case.
CaseResult LetGoResult(const std::string& why, bool CaseResult::*flag) {
  platform::PromptRequest box;
  box.text = why + " The recorded symptoms were not saved: they stay on the screen as a speed case.";
  box.icon = platform::PromptIcon::Warning;
  CaseResult result{false, box, {}};
  result.*flag = true;
  return result;
}

CaseResult PatientGoneResult() {
  return LetGoResult("This patient was deleted by another window or program.", &CaseResult::patientGone);
}

CaseResult CaseReplacedResult() {
  return LetGoResult("This patient's case file was replaced by another window or program (a restore), and the "
                     "visit held here is no longer in it.",
                     &CaseResult::caseReplaced);
}

// Whether the file held the held visit's block when the case last read or wrote it.
bool HeldBlockWasInFile(const RecordedCase& rc) {
  return rc.HoldsToday() ? rc.todayVisitExists : rc.HeldPlace().has_value();
}

// The held visit's block is about to be replaced: what another window or program changed in it since this case read it
// is kept. A symptom this case never saw there, and neither in the case nor deleted from it here, was recorded
// there and joins the case; one this case read there that the block holds no more was deleted there and leaves
// the case. A block that does not read whole tells nothing of deletions.
struct TodayMerge {
  int joined = 0;
  int left = 0;
};

bool HasText(const std::vector<RecordedSymptom>& symptoms, const std::string& text) {
  return std::any_of(symptoms.begin(), symptoms.end(),
                     [&](const RecordedSymptom& s) { return platform::EqualsNoCase(s.text, text); });
}

bool IsMarked(const std::vector<std::string>& marks, const std::string& text) {
  return std::any_of(marks.begin(), marks.end(), [&](const std::string& m) { return platform::EqualsNoCase(m, text); });
}

// Only a symptom the block marks as deleted was deleted there: one it merely lacks was lost to a damaged file, and
// this case, which still holds it, writes it back.
int DropDeletedElsewhere(RecordedCase& rc, const RsyVisitSymptoms& block) {
  int left = 0;
  for (const std::string& text : rc.heldTexts) {
    if (HasText(block.symptoms, text) || !IsMarked(block.deletionMarks, text)) continue;
    const auto found = std::find_if(rc.recorded.begin(), rc.recorded.end(), [&](const SymptomPtr& s) {
      return s && platform::EqualsNoCase(s->text, text);
    });
    if (found == rc.recorded.end()) continue;
    DropRecordedSymptom(rc, int(found - rc.recorded.begin()));
    ++left;
  }
  if (left > 0) {
    RebuildClassLists(rc);
    RebuildSymptomTypes(rc, SymptomTypesOfCase(rc));
  }
  return left;
}

TodayMerge MergeHeldBlock(RecordedCase& rc, const Bytes& file, const HeldBlock& held) {
  if (!held.found) return {};
  RsyVisitSymptoms block = ReadRsyVisitSymptoms(file, held.start);
  TodayMerge merge;
  merge.left = DropDeletedElsewhere(rc, block);
  for (RecordedSymptom& symptom : block.symptoms) {
    const bool seen = std::any_of(rc.heldTexts.begin(), rc.heldTexts.end(),
                                  [&](const std::string& t) { return platform::EqualsNoCase(t, symptom.text); });
    // One deleted here before this case last wrote the block and recorded there since is there again: it joins.
    if (seen || RecordedInCase(rc, symptom.text)) continue;
    rc.StoreSymptom(int(rc.recorded.size()), std::move(symptom));
    ++merge.joined;
  }
  rc.symptomCount = int(rc.RecordedCount());
  return merge;
}

CaseResult MergedNotice(const TodayMerge& merge, bool today) {
  if (merge.joined == 0 && merge.left == 0) return {true, {}, {}};
  platform::PromptRequest box;
  box.text = std::string(today ? "Today's visit" : "This visit") +
             " of this patient was changed meanwhile in another window or program.";
  if (merge.joined > 0)
    box.text += " The " + std::to_string(merge.joined) + " symptom(s) recorded there are kept, and added to this case.";
  if (merge.left > 0)
    box.text += " The " + std::to_string(merge.left) + " symptom(s) deleted there are deleted from this case too.";
  box.icon = platform::PromptIcon::Information;
  return {true, box, {}};
}

const RecordedSymptom* SymptomOf(const SymptomPtr& s) { return s.get(); }
const RecordedSymptom* SymptomOf(const RecordedSymptom& s) { return &s; }

// Writes a visit block (header, records, deletion marks) at the writer's end; returns where it starts.
template <class Symptoms>
std::size_t WriteVisitBlock(ByteWriter& out, const CaseDate& date, const Symptoms& symptoms,
                            const std::vector<std::string>& marks) {
  const std::size_t start = out.Size();
  WriteRsyBlockHeader(out, RsyBlockHeader{0, date});
  for (const auto& symptom : symptoms)
    if (const RecordedSymptom* s = SymptomOf(symptom)) WriteRsySymptomRecord(out, RsySymptomRecord::FromSymptom(*s));
  WriteRsyDeletionMarks(out, marks);
  out.PatchU32(start, std::uint32_t(out.Size() - start - kRsyBlockHeaderSize));
  return start;
}

// What the held visit's block marks as deleted once it is written: the marks the file's block has, and what was
// deleted here, but for what the case holds now.
std::vector<std::string> MarksToWrite(const RecordedCase& rc, const Bytes& file, const HeldBlock& held) {
  std::vector<std::string> marks;
  if (held.found) marks = ReadRsyVisitSymptoms(file, held.start).deletionMarks;
  for (const std::string& text : rc.deletedTexts)
    if (!IsMarked(marks, text)) marks.push_back(text);
  std::erase_if(marks, [&](const std::string& text) { return RecordedInCase(rc, text); });
  return marks;
}

// A save that met the file damaged while the case holds an earlier visit: today's symptoms this case held (and no
// one deleted since) that today's visit in the file lacks now, lost with the damaged part, go back into it.
Bytes WithTodayWrittenBack(RecordedCase& rc, Bytes file) {
  if (rc.HoldsToday() || rc.todayAside.empty()) return file;
  std::optional<RsyVisit> today;  // the last block of today's date, as the visit list finds it
  for (const RsyVisit& visit : ListRsyVisits(file))
    if (visit.date == rc.today) today = visit;
  RsyVisitSymptoms there;
  if (today) there = ReadRsyVisitSymptoms(file, today->offset);
  bool added = false;
  for (const SymptomPtr& s : rc.todayAside) {
    if (!s || HasText(there.symptoms, s->text) || IsMarked(there.deletionMarks, s->text)) continue;
    there.symptoms.push_back(*s);
    added = true;
  }
  if (!added) return file;
  const std::size_t start = today ? today->offset : file.size();
  const std::size_t end =
      today ? std::min(file.size(), std::size_t(today->offset) + kRsyBlockHeaderSize + today->payload) : file.size();
  ByteWriter out;
  out.Append(std::span<const std::uint8_t>(file.data(), start));
  WriteVisitBlock(out, rc.today, there.symptoms, there.deletionMarks);
  out.Append(std::span<const std::uint8_t>(file.data() + end, file.size() - end));
  rc.todayVisitExists = true;
  return out.Take();
}

// Locks, reads and replaces the case file with the held visit's block: the part of a save that runs while the
// patient is held. Every other visit of the file stays as it is.
CaseResult WriteHeldVisit(RecordedCase& rc, const CaseFileWriter& write) {
  const fs::path& path = rc.CasePath();
  // Other programs of the suite save this case too: the file is read and replaced under its lock, so a save
  // made meanwhile is read back and kept.
  platform::FileLock lock(path);
  if (!lock.Held()) return SaveFailure(path, lock.Why());
  platform::RemoveStrayTemporaries(path);
  Bytes old;
  std::error_code ec;
  const bool exists = fs::exists(path, ec);
  if (ec || (exists && !ReadCaseFile(path, old))) return SaveFailure(path);
  const bool whole = IsRsyFileWhole(old);
  const fs::path damagedCopy = whole ? fs::path() : KeepDamagedCopy(path, old);
  if (!whole && damagedCopy.empty()) return SaveFailure(path);
  // A damaged part is never kept: the file is written anew from what of it reads whole, with today's symptoms
  // this case held put back when it holds an earlier visit.
  const Bytes kept = whole ? std::move(old) : WithTodayWrittenBack(rc, WholeRsyFile(old));
  const HeldBlock held = FindHeldBlock(rc, kept);
  // Writing the visit anew would bring back what the replacement took away. A visit that is there only in the
  // damaged part was not replaced: it is written anew.
  const bool lostToDamage = !whole && FindHeldBlock(rc, old).found;
  if (!held.found && HeldBlockWasInFile(rc) && !lostToDamage && kept.size() >= kRsyHeaderSize)
    return CaseReplacedResult();

  std::size_t blockStart = 0;
  std::vector<std::string> marks;
  auto fill = [&](ByteWriter& out) {
    // A file too short to hold its header has no visits; it starts again with a proper header.
    if (kept.size() < kRsyHeaderSize)
      out.Text(std::string(kRsyHeaderSize, kRsyHeaderByte));
    else
      out.Append(std::span<const std::uint8_t>(kept.data(), held.start));
    blockStart = WriteVisitBlock(out, rc.HeldVisit(), rc.recorded, marks);
    if (kept.size() >= kRsyHeaderSize) out.Append(std::span<const std::uint8_t>(kept.data() + held.end, kept.size() - held.end));
  };
  const TodayMerge merge = MergeHeldBlock(rc, kept, held);
  marks = MarksToWrite(rc, kept, held);
  write(path, fill);
  const bool today = rc.HoldsToday();
  if (today) {
    rc.todayVisitExists = true;
    rc.todayBlockOffset = std::uint32_t(blockStart);
  }
  RememberHeldVisit(rc);
  rc.todayChanged = false;
  CaseResult written = MergedNotice(merge, today);
  if (!whole) written.damage = DamageNotice(damagedCopy);  // told as a load tells it
  return written;
}

}  // namespace

void WriteCaseFileAtomically(const fs::path& path, const std::function<void(ByteWriter&)>& fill) {
  platform::AtomicWriteFile(path, fill, kCaseFileMode);
}

fs::path CaseFilePath(const fs::path& dataRoot, const std::string& regno) {
  if (!platform::IsPlainFileName(regno)) return {};
  return platform::ResolveDataPath(dataRoot, "patdata\\" + regno + ".rsy");
}

bool WithoutPatientDatabase(const std::function<void()>& write) {
  write();
  return true;
}

CaseResult SaveCase(RecordedCase& rc, const PatientHold& hold, const CaseFileWriter& write) {
  if (!rc.HasCaseFile()) return {true, {}, {}};
  if (rc.RecordedCount() == 0 && rc.deleted.empty()) return {true, {}, {}};
  const fs::path& path = rc.CasePath();
  if (!hold) return SaveFailure(path);
  // Nothing of the file, its lock included, is touched before the patient is found: a case that is not saved
  // keeps exactly what its window shows.
  CaseResult result;
  try {
    if (!hold([&] { result = WriteHeldVisit(rc, write); })) return PatientGoneResult();
  } catch (const std::exception& e) {
    return SaveFailure(path, e);
  }
  return result;
}

CaseResult SaveHeldCase(RecordedCase& rc, const CaseHooks& hooks) {
  CaseResult result = SaveCase(rc, hooks.holdPatient);
  if ((result.patientGone || result.caseReplaced) && hooks.forgetPatient) hooks.forgetPatient();
  return result;
}

fs::path DamagedCopyPath(const fs::path& caseFile, std::span<const std::uint8_t> bytes) {
  constexpr int kMaxCopies = 100;
  for (int n = 1; n <= kMaxCopies; ++n) {
    fs::path copy = caseFile;
    copy += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (!fs::exists(copy, ec)) return ec ? fs::path() : copy;
    Bytes held;
    if (ReadCaseFile(copy, held) && std::equal(held.begin(), held.end(), bytes.begin(), bytes.end())) return copy;
  }
  return {};
}

bool ShowResult(const CaseHooks& hooks, const CaseResult& result) {
  if (!hooks.prompt) return result.ok;
  if (result.damage) hooks.prompt(*result.damage);
  if (result.message) hooks.prompt(*result.message);
  return result.ok;
}

bool IsVisitToday(const RecordedCase& rc, int day, int month, int year) {
  return rc.today == CaseDate{day, month, year};
}

CaseResult LoadVisitList(RecordedCase& rc) {
  rc.visitDates.clear();
  rc.visitOffsets.clear();
  rc.todayVisitExists = false;
  rc.visitIndex = 0;
  if (!rc.HasCaseFile()) return {};

  {
    platform::FileLock lock(rc.CasePath());  // a save in progress finishes first
    if (lock.Held()) platform::RemoveStrayTemporaries(rc.CasePath());
  }
  Bytes data;
  if (!ReadCaseFile(rc.CasePath(), data)) {
    CreateEmptyCaseFile(rc.CasePath());
    return {};
  }
  std::optional<platform::PromptRequest> damage;
  if (!IsRsyFileWhole(data)) damage = DamageNotice(KeepDamagedCopy(rc.CasePath(), data));
  CaseResult listed = ListVisits(rc, data);
  listed.damage = std::move(damage);
  return listed;
}

CaseResult LoadVisit(RecordedCase& rc) {
  rc.ClearVisitMaps();
  Bytes data;
  if (!rc.HasCaseFile() || !ReadCaseFile(rc.CasePath(), data)) {
    rc.visitLoaded = false;
    return {};
  }
  rc.visitLoaded = true;
  const bool known = rc.visitIndex >= 0 && std::size_t(rc.visitIndex) < rc.visitOffsets.size();
  const std::size_t blockOffset = known ? rc.visitOffsets[std::size_t(rc.visitIndex)] : 0;
  if (data.size() < kRsyHeaderSize || !known || blockOffset + kRsyBlockHeaderSize > data.size()) {
    rc.visitLoaded = false;
    return Failure(kNoSymptoms);
  }

  // The case holds this visit from now on, also when a damaged record stops the load.
  const std::size_t index = std::size_t(rc.visitIndex);
  rc.HoldToday();
  if (index < rc.visitDates.size()) rc.HoldVisit(CaseDate::FromText(rc.visitDates[index]), index);
  rc.heldTexts.clear();
  RsyVisitSymptoms read = ReadRsyVisitSymptoms(data, blockOffset);
  int position = 0;
  for (RecordedSymptom& symptom : read.symptoms) rc.StoreSymptom(position++, std::move(symptom));
  switch (read.status) {
    case RsyRecordStatus::Ok:
    case RsyRecordStatus::EndMark: break;  // the records end; what follows marks deletions
    case RsyRecordStatus::NoRemedies: return StopLoad(rc, "Error in Remedy Count");
    case RsyRecordStatus::BadLength: return StopLoad(rc, "Error in Symptom");
  }
  rc.symptomCount = int(rc.RecordedCount());
  rc.visitLoaded = true;
  RememberHeldVisit(rc);
  return {true, {}, {}};
}

void ClearCase(RecordedCase& rc) {
  rc.ClearClassMaps();
  rc.symptomCount = 0;
  rc.speedCase_ = false;
  rc.repSymptoms.clear();
  rc.FreeRecordedSymptoms();
  rc.ClearVisitMaps();
  rc.ClearPreviousSymptoms();
  rc.ClearSymptomTypes();
  // An empty case is today's, and knows nothing of any block.
  rc.HoldToday();
  rc.heldTexts.clear();
  if (!rc.keepPatient) rc.patientOpen_ = false;
  rc.cleared.Notify();
}

}  // namespace suite
