/*
 * Keeps a symptom's raw remedy bytes and their decoded list matched, whichever of the two is set.
 */
#include "suite/cases/RecordedSymptom.h"

namespace suite {

void RecordedSymptom::SetRemedyBytes(std::string bytes) {
  remedies_ = DecodeRemedyEntries(bytes);
  remedyBytes_ = std::move(bytes);
}

void RecordedSymptom::SetRemedies(std::vector<RemedyEntry> entries) {
  // Encoding comes first: if it throws, both members keep their old values.
  remedyBytes_ = EncodeRemedyEntries(entries);
  remedies_ = std::move(entries);
}

}  // namespace suite
