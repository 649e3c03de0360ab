#pragma once
// How many symptom entries named each remedy since the counters were last cleared; the pick-based methods
// decide by these which remedies stay.
#include <vector>

namespace suite {

class RemedyHitCounters {
 public:
  int Hits(int remedyNumber) const {
    return remedyNumber >= 0 && remedyNumber < static_cast<int>(hits_.size()) ? hits_[remedyNumber] : 0;
  }
  bool Has(int remedyNumber) const { return Hits(remedyNumber) > 0; }
  // Counts one more entry naming the remedy (number >= 0); returns its hits so far.
  int Hit(int remedyNumber) {
    if (remedyNumber >= static_cast<int>(hits_.size())) hits_.resize(static_cast<std::size_t>(remedyNumber) + 1, 0);
    if (hits_[remedyNumber]++ == 0) touched_.push_back(remedyNumber);
    return hits_[remedyNumber];
  }
  void Clear() {
    for (int n : touched_) hits_[n] = 0;
    touched_.clear();
  }

 private:
  std::vector<int> hits_;     // by remedy number
  std::vector<int> touched_;  // remedies with a counter, so clearing costs only what was counted
};

}  // namespace suite
