/*
 * Flattens the hits of the sorted remedies into one byte array, one row per remedy, which `Cell`
 * reads back. It is a snapshot, so it must be rebuilt when the order or the hits change.
 */
#include "suite/repertorisation/GradeMatrix.h"

namespace suite {

void GradeMatrix::Build(const std::vector<const RepResult*>& sorted, int symptomCount) {
  symptoms_ = symptomCount < 0 ? 0 : symptomCount;
  results_ = static_cast<int>(sorted.size());
  cells_.assign(static_cast<std::size_t>(symptoms_) * results_, 0);
  for (int i = 0; i < results_; ++i)
    for (const SymptomHit& hit : sorted[i]->hits)
      if (hit.position >= 0 && hit.position < symptoms_)
        cells_[static_cast<std::size_t>(i) * symptoms_ + hit.position] = static_cast<std::uint8_t>(hit.weight);
}

void GradeMatrix::Clear() {
  symptoms_ = results_ = 0;
  cells_.clear();
}

int GradeMatrix::Cell(int result, int symptom) const {
  if (result < 0 || result >= results_ || symptom < 0 || symptom >= symptoms_) return 0;
  // With 5 symptoms, result 2 and symptom 3 are at index 2 * 5 + 3 = 13, the same formula as in
  // `Build`.
  return cells_[static_cast<std::size_t>(result) * symptoms_ + symptom];
}

}  // namespace suite
