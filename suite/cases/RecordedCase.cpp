/*
 * Keeps the lists of the case in step as symptoms are stored and cleared. StoreSymptom creates one
 * shared record and enters it in the position lists and its class list; the clearers each empty a
 * group of lists, so a full reset needs several of them.
 */
#include "suite/cases/RecordedCase.h"

#include <algorithm>

namespace suite {
namespace {

// Grows the list as needed, leaving empty values in between: position 4 in a list of 2 makes it 5
// long, with 2 and 3 empty. The position must not be negative.
template <typename T>
void SetAt(std::vector<T>& list, int position, T value) {
  if (list.size() <= std::size_t(position)) list.resize(std::size_t(position) + 1);
  list[std::size_t(position)] = std::move(value);
}

}  // namespace

void RecordedCase::SetCasePath(const std::filesystem::path& path) {
  // Naming the same file again must not lose the held visit or the offsets already found in it.
  if (path == casePath_) return;
  casePath_ = path;
  todayVisitExists = false;
  visitIndex = 0;
  todayBlockOffset = 0;
  heldTexts.clear();
  HoldToday();
  visitDates.clear();
  visitOffsets.clear();
}

// An occupied position is replaced in the position lists, but the class list only grows, so
// refilling from 0 needs ClearClassMaps first.
SymptomPtr RecordedCase::StoreSymptom(int position, RecordedSymptom symptom) {
  auto record = std::make_shared<const RecordedSymptom>(std::move(symptom));
  SetAt(symptomTypes, position, SymptomTypeEntry{position, record->symptomType});
  switch (record->kind) {
    case kClassMind: mind.push_back(record); break;
    case kClassGeneral: general.push_back(record); break;
    case kClassParticular: particular.push_back(record); break;
    default: break;
  }
  SetAt(symptomTexts, position, record->text);
  SetAt(remedyCounts, position, std::to_string(record->RemedyCount()));
  SetAt(repSymptoms, position, record);
  SetAt(recorded, position, record);
  return record;
}

std::size_t RecordedCase::RecordedCount() const {
  return std::size_t(std::count_if(recorded.begin(), recorded.end(), [](const SymptomPtr& r) { return r != nullptr; }));
}

// Records still referred to by repSymptoms or the class lists live on until those are cleared too.
void RecordedCase::FreeRecordedSymptoms() {
  recorded.clear();
  symptomCount = 0;
  deleted.clear();
}

void RecordedCase::ClearVisitMaps() {
  symptomTexts.clear();
  sourceCaptions.clear();
  deletedTexts.clear();
  remedyCounts.clear();
  deletedRemedyCounts.clear();
}

void RecordedCase::ClearSymptomTypes() { symptomTypes.clear(); }

void RecordedCase::ClearClassMaps() {
  mind.clear();
  general.clear();
  particular.clear();
}

}  // namespace suite
