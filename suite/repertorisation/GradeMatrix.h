#pragma once
// The symptom-by-remedy grade matrix the result table is painted from: for each remedy in display order and
// each working symptom, the weight that symptom gave the remedy, 0 when it does not name it.
#include <cstdint>
#include <vector>

#include "suite/repertorisation/RepResult.h"

namespace suite {

class GradeMatrix {
 public:
  // Sized from the current symptom and result counts on every build.
  void Build(const std::vector<const RepResult*>& sorted, int symptomCount);
  void Clear();

  int SymptomCount() const { return symptoms_; }
  int ResultCount() const { return results_; }
  // Cell of sorted result `result` and working symptom `symptom`; 0 outside the matrix.
  int Cell(int result, int symptom) const;

 private:
  int symptoms_ = 0;
  int results_ = 0;
  std::vector<std::uint8_t> cells_;
};

}  // namespace suite
