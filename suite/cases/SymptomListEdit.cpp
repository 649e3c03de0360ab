/*
 * Edits the recorded symptoms of a case in memory and builds the texts that show them. Within
 * RecordedCase, `recorded`, `symptomTexts` and `remedyCounts` run in parallel, as do the three
 * deleted lists, so an edit has to treat the lists of a group alike. Symptoms are shared pointers,
 * and the repertorisation and class lists are matched to the case by pointer, not by content. The
 * class and type lists are derived: after deleting, restoring or reordering, the caller rebuilds
 * them with RebuildClassLists, and with SymptomTypesOfCase feeding RebuildSymptomTypes.
 */
#include "suite/cases/SymptomListEdit.h"

#include <algorithm>

#include "suite/cases/PatientInfo.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

// Takes the entry at `position` out of `from` (closing the gap) and appends it to `to`.
template <typename T>
void MoveToEnd(std::vector<T>& from, int position, std::vector<T>& to) {
  if (position < 0 || std::size_t(position) >= from.size()) return;
  to.push_back(std::move(from[std::size_t(position)]));
  from.erase(from.begin() + position);
}

template <typename T>
void EraseAt(std::vector<T>& list, int index) {
  if (index >= 0 && std::size_t(index) < list.size()) list.erase(list.begin() + index);
}

// Reads past the end as a default value (null pointer, empty text, 0), so a parallel list that is
// too short does not stop a restore or a reorder.
template <typename T>
T At(const std::vector<T>& list, std::size_t index) {
  return index < list.size() ? list[index] : T{};
}

// Matches by text and not by pointer, since a clipboard may hold another copy of the symptom; a
// second entry with the same text stays.
void RemoveFirstWithText(std::vector<SymptomPtr>& clipboard, const std::string& text) {
  auto hit = std::find_if(clipboard.begin(), clipboard.end(),
                          [&](const SymptomPtr& s) { return s && platform::EqualsNoCase(s->text, text); });
  if (hit != clipboard.end()) clipboard.erase(hit);
}

// Only copies the entry back; the caller removes it from the deleted lists afterwards. The same
// pointer goes to `recorded` and `repSymptoms`, so that a later delete finds it in both.
void Restore(RecordedCase& rc, std::size_t index) {
  rc.symptomTexts.push_back(At(rc.deletedTexts, index));
  rc.remedyCounts.push_back(At(rc.deletedRemedyCounts, index));
  rc.recorded.push_back(At(rc.deleted, index));
  rc.repSymptoms.push_back(At(rc.deleted, index));
}

// The result has one entry per position given: an entry whose position is missing from `positions`
// is dropped, and one named twice appears twice.
template <typename T>
std::vector<T> Reordered(const std::vector<T>& list, const std::vector<int>& positions) {
  std::vector<T> result;
  result.reserve(positions.size());
  for (int p : positions) result.push_back(At(list, std::size_t(p)));
  return result;
}

}  // namespace

void DeleteRecordedSymptom(RecordedCase& rc, int position, SymptomClipboards* clipboards) {
  if (position < 0 || std::size_t(position) >= rc.recorded.size()) return;
  // Held here because the moves below shift the lists, while the pointer is still needed to search
  // `repSymptoms` and the clipboards.
  const SymptomPtr symptom = rc.recorded[std::size_t(position)];
  MoveToEnd(rc.remedyCounts, position, rc.deletedRemedyCounts);
  MoveToEnd(rc.symptomTexts, position, rc.deletedTexts);
  MoveToEnd(rc.recorded, position, rc.deleted);
  // The repertorisation's copy of the case, which the symptoms-covered and comparison views read, loses it too.
  rc.repSymptoms.erase(std::remove(rc.repSymptoms.begin(), rc.repSymptoms.end(), symptom), rc.repSymptoms.end());
  if (clipboards && symptom)
    for (std::vector<SymptomPtr>& clipboard : *clipboards) RemoveFirstWithText(clipboard, symptom->text);
}

void DropRecordedSymptom(RecordedCase& rc, int position) {
  // The delete appends at the end of these lists, so cutting them back to their earlier sizes
  // removes just the new entries. With a position out of range nothing was appended and the
  // resizes change nothing.
  const std::size_t texts = rc.deletedTexts.size(), deleted = rc.deleted.size(), counts = rc.deletedRemedyCounts.size();
  DeleteRecordedSymptom(rc, position, nullptr);
  rc.deletedTexts.resize(texts);
  rc.deleted.resize(deleted);
  rc.deletedRemedyCounts.resize(counts);
}

void UndeleteSymptom(RecordedCase& rc, int index) {
  if (index < 0 || std::size_t(index) >= rc.deleted.size()) return;
  // Restoring comes first, because it reads the deleted lists by this index.
  Restore(rc, std::size_t(index));
  EraseAt(rc.deletedTexts, index);
  EraseAt(rc.deleted, index);
  EraseAt(rc.deletedRemedyCounts, index);
}

void UndeleteAllSymptoms(RecordedCase& rc) {
  // The lists are cleared only after the loop; erasing along the way would shift the entries still
  // to be restored.
  for (std::size_t i = 0; i < rc.deleted.size(); ++i) Restore(rc, i);
  rc.deletedTexts.clear();
  rc.deleted.clear();
  rc.deletedRemedyCounts.clear();
}

void SetSymptomChoice(RecordedCase& rc, int position, int type, int miasm) {
  if (position < 0 || std::size_t(position) >= rc.recorded.size() || !rc.recorded[std::size_t(position)]) return;
  // A copy of the pointer, not a reference into the list: std::replace compares against it while
  // overwriting that very element. The symptom itself is not altered in place, so a holder outside
  // the five lists below, such as a clipboard or a deleted list, keeps the old type and miasm.
  const SymptomPtr old = rc.recorded[std::size_t(position)];
  auto changed = std::make_shared<RecordedSymptom>(*old);
  changed->symptomType = type;
  changed->miasm = miasm;
  changed->symptomIndex = rc.symptomCount;
  const SymptomPtr replacement = changed;
  for (std::vector<SymptomPtr>* list : {&rc.recorded, &rc.repSymptoms, &rc.mind, &rc.general, &rc.particular})
    std::replace(list->begin(), list->end(), old, replacement);
}

void RebuildClassLists(RecordedCase& rc) {
  rc.ClearClassMaps();
  // The class lists receive the same pointers as `recorded`, which is what lets SetSymptomChoice
  // find a symptom there.
  for (const SymptomPtr& s : rc.recorded) {
    if (!s) continue;
    if (s->kind == kClassMind)
      rc.mind.push_back(s);
    else if (s->kind == kClassGeneral)
      rc.general.push_back(s);
    else
      rc.particular.push_back(s);
  }
}

std::vector<int> SymptomTypesOfCase(const RecordedCase& rc) {
  std::vector<int> types;
  // A null entry still yields a value, so that the index in the result stays the recorded
  // position.
  for (const SymptomPtr& s : rc.recorded) types.push_back(s ? s->symptomType : kNoSymptomType);
  return types;
}

void RebuildSymptomTypes(RecordedCase& rc, const std::vector<int>& types) {
  rc.ClearSymptomTypes();
  if (types.empty()) return;
  for (std::size_t p = 0; p < rc.recorded.size(); ++p)
    rc.symptomTypes.push_back(SymptomTypeEntry{int(p), At(types, p)});
}

std::vector<int> OrderedPositions(const RecordedCase& rc, SymptomOrder order, int typeCount) {
  // Null entries are left out here, so ApplySymptomOrder with this result also removes them from
  // the case.
  std::vector<int> present;
  for (std::size_t i = 0; i < rc.recorded.size(); ++i)
    if (rc.recorded[i]) present.push_back(int(i));
  if (order == SymptomOrder::Normal) return present;

  auto key = [&](int p) {
    const RecordedSymptom& s = *rc.recorded[std::size_t(p)];
    return order == SymptomOrder::Evaluation ? s.symptomType : s.miasm;
  };
  // The groups in order; a value in none of them goes to the last group.
  std::vector<int> groups;
  if (order == SymptomOrder::Evaluation) {
    // The no-type value is skipped in its numeric place and added at the end, so it sorts last
    // even when typeCount is above it.
    for (int t = 0; t < typeCount; ++t)
      if (t != kNoSymptomType) groups.push_back(t);
    groups.push_back(kNoSymptomType);
  } else {
    for (int m = 0; m < kMiasmCount; ++m) groups.push_back(m);
    groups.push_back(kNoMiasm);
  }
  // A value not found ranks one past the last group. With typeCount 3 the groups are 0, 1, 2, 26:
  // type 26 gets rank 3 and a type 9 gets rank 4, behind the symptoms without a type.
  auto rank = [&](int p) {
    auto hit = std::find(groups.begin(), groups.end(), key(p));
    return hit - groups.begin();
  };
  // Stability keeps the case order inside a group: types 2, 0, 2 give the positions 1, 0, 2.
  std::stable_sort(present.begin(), present.end(), [&](int a, int b) { return rank(a) < rank(b); });
  return present;
}

void ApplySymptomOrder(RecordedCase& rc, const std::vector<int>& positions) {
  rc.recorded = Reordered(rc.recorded, positions);
  rc.symptomTexts = Reordered(rc.symptomTexts, positions);
  rc.remedyCounts = Reordered(rc.remedyCounts, positions);
}

std::string_view BookCodeText(int book) {
  static constexpr std::array<std::string_view, 22> kCodes = {" ",  "MV", "YL", "GT", "HV", "ES", "NV", "TH",
                                                              "FR", "SP", "RA", "C",  "FW", "ZR", "IV", "JS",
                                                              "OS", "RM", "CO", "MM", "CU", "UR"};
  return book >= 0 && std::size_t(book) < kCodes.size() ? kCodes[std::size_t(book)] : kCodes[0];
}

std::string SymptomListLine(int position, const RecordedSymptom& symptom) {
  constexpr std::size_t kMaxLine = 2999;
  std::string line = std::to_string(position + 1) + ". [" + std::string(BookCodeText(symptom.book));
  // Whatever precedes the first "]" gives way to the code from the table: position 2, book 1 and
  // the text "GT] cough" give "3. [MV] cough".
  const std::size_t bracket = symptom.text.find(']');
  line += bracket == std::string::npos ? "] " + symptom.text : symptom.text.substr(bracket);
  if (line.size() > kMaxLine) line.resize(kMaxLine);
  return line;
}

std::string NumberedSymptomLine(int position, const std::string& text) {
  return std::to_string(position + 1) + ". " + text;
}

std::vector<std::string> SplitSymptomTypeLines(std::string_view bytes) {
  std::vector<std::string> lines;
  // Empty lines are kept, so later lines keep their index: "A\r\n\r\nB" gives "A", "" and "B". A
  // line end at the very end of the file adds no further entry.
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

SymptomTypeFile ReadSymptomTypeFile(const std::filesystem::path& dataRoot) {
  SymptomTypeFile file;
  std::string bytes;
  try {
    bytes = platform::ReadFileText(platform::ResolveDataPath(dataRoot, "datfile\\symptype.dat"));
  } catch (const std::exception&) {
    file.error = "Error reading symptype.dat file";
    return file;
  }
  if (bytes.empty())
    file.error = "Error Query.dat file truncated to zero";
  else
    file.types = SplitSymptomTypeLines(bytes);
  return file;
}

// With all four parts empty the three separators alone remain, six blanks, and this is the text
// IsSpeedCaseName tests for. A change to the separators has to be made in both.
std::string PatientHeadingName(const PatientInfo& patient) {
  return patient.title + "  " + patient.firstName + "  " + patient.middleName + "  " + patient.lastName;
}

bool IsSpeedCaseName(const std::string& headingName) { return platform::EqualsNoCase(headingName, "      "); }

std::string SymptomListText(const RecordedCase& rc, const SymptomListHeading& heading) {
  std::string text = "       KESTROM LUMETRA 8.0\r\n";
  text += "       ------------------- \r\n";
  text += "Patient Name :" + heading.patientName + "  Date: " + heading.visitDate + "\r\n";
  text += "Physician Name: " + heading.physician + "\r\n";
  text += "\r\n";
  // Stops at the shorter of the two lists; the texts are written as they stand, without numbers.
  for (std::size_t i = 0; i < rc.recorded.size() && i < rc.symptomTexts.size(); ++i)
    text += rc.symptomTexts[i] + "\r\n";
  return text;
}

}  // namespace suite
