/*
 * Removes a symptom from a case whose lists run in parallel, one index naming the same symptom in
 * each, so a removal takes that index out of them and renumbers whatever stores a position. The
 * delete call notes the record in the deleted lists, runs the plain removal, then clears one
 * matching entry per clipboard. The lookup turns a record pointer into the position both calls
 * take.
 */
#include "suite/repertorisation/SymptomDeletion.h"

#include <algorithm>

namespace suite {

namespace {

template <typename T>
void EraseAt(std::vector<T>& list, int position) {
  // A negative position casts to a huge value, so it is ignored, as is a position past the end of
  // a shorter list.
  if (std::size_t(position) < list.size()) list.erase(list.begin() + position);
}

void EraseRecord(std::vector<SymptomPtr>& list, const RecordedSymptom* record) {
  auto found = std::find_if(list.begin(), list.end(), [record](const SymptomPtr& s) { return s.get() == record; });
  if (found != list.end()) list.erase(found);
}

}  // namespace

int CasePositionOf(const RecordedCase& recorded, const RecordedSymptom* symptom) {
  if (!symptom) return -1;
  for (std::size_t i = 0; i < recorded.recorded.size(); ++i)
    if (recorded.recorded[i].get() == symptom) return int(i);
  return -1;
}

bool RemoveRecordedSymptom(RecordedCase& rc, int position) {
  if (position < 0 || std::size_t(position) >= rc.recorded.size() || !rc.recorded[std::size_t(position)]) return false;
  // Holds the record alive once its slot is erased; the pointer searches below still need it.
  const SymptomPtr record = rc.recorded[std::size_t(position)];
  EraseAt(rc.recorded, position);
  EraseAt(rc.repSymptoms, position);
  EraseAt(rc.symptomTexts, position);
  EraseAt(rc.remedyCounts, position);
  EraseAt(rc.symptomTypes, position);
  for (SymptomTypeEntry& entry : rc.symptomTypes)
    if (entry.position > position) --entry.position;
  // Map keys cannot change in place, so the map is rebuilt: removing position 2 drops key 2, keeps
  // 1 and moves 5 to 4.
  std::map<int, std::string> captions;
  for (const auto& [key, caption] : rc.sourceCaptions)
    if (key != position) captions[key > position ? key - 1 : key] = caption;
  rc.sourceCaptions = std::move(captions);
  EraseRecord(rc.mind, record.get());
  EraseRecord(rc.general, record.get());
  EraseRecord(rc.particular, record.get());
  if (rc.symptomCount > 0) --rc.symptomCount;
  rc.todayChanged = true;
  return true;
}

bool DeleteRecordedSymptom(RecordedCase& rc, RepWorkingLists& lists, int position) {
  if (position < 0 || std::size_t(position) >= rc.recorded.size() || !rc.recorded[std::size_t(position)]) return false;
  const SymptomPtr record = rc.recorded[std::size_t(position)];
  rc.deleted.push_back(record);
  rc.deletedTexts.push_back(record->text);
  rc.deletedRemedyCounts.push_back(std::to_string(record->RemedyCount()));
  RemoveRecordedSymptom(rc, position);
  for (std::vector<SymptomPtr>& clipboard : lists.clipboards) {
    auto same = std::find_if(clipboard.begin(), clipboard.end(),
                             [&record](const SymptomPtr& s) { return s && s->text == record->text; });
    if (same != clipboard.end()) clipboard.erase(same);
  }
  return true;
}

}  // namespace suite
