#pragma once
// The result of a repertorisation: one RepResult per remedy named by the working symptoms, looked up by remedy
// number. Scoring touches each remedy entry once with one direct index look-up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// One symptom behind a result: the working position (0-based) and the weight that symptom gave the remedy.
struct SymptomHit {
  int position = 0;
  int weight = 0;
};

// Kingdom codes a kingdom filter stamps on the remedies it kept.
inline constexpr int kKingdomNone = 0;
inline constexpr int kKingdomPlant = 1;
inline constexpr int kKingdomMineral = 2;
inline constexpr int kKingdomAnimal = 3;

struct RepResult {
  std::string name;  // abbreviation from the remedy table, empty when the table does not know the remedy
  int remedyNumber = 0;
  int score = 0;                 // sum of weight x symptom weight over the entries naming the remedy
  int count = 0;                 // number of entries naming the remedy
  std::vector<SymptomHit> hits;  // in the order the entries were met; one per counted entry
  int kingdomMark = kKingdomNone;
};

// Results in the order they were first met. Adding or removing results moves them, so a pointer into the list
// is only good until the next structural change (Generation() tells when one happened).
class RepResultList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  // Index of the remedy's result, -1 when it has none.
  int IndexOf(int remedyNumber) const {
    return remedyNumber >= 0 && remedyNumber < static_cast<int>(slot_.size()) ? slot_[remedyNumber] : -1;
  }
  const RepResult* Find(int remedyNumber) const;
  RepResult& At(int index) { return items_[index]; }
  const RepResult& At(int index) const { return items_[index]; }
  const std::vector<RepResult>& Items() const { return items_; }

  // Adds a result for a remedy (number >= 0) that has none yet; returns its index.
  int Add(int remedyNumber, std::string_view name);
  void Clear();
  // Removes every result for which keep(result) is false, keeping the order of the others.
  template <class Keep>
  void Retain(Keep keep);

  std::uint64_t Generation() const { return generation_; }

 private:
  void Reindex();

  std::vector<RepResult> items_;
  // Emptied hit lists of cleared results, reused by the next scoring so that rescoring allocates little.
  std::vector<std::vector<SymptomHit>> spareHits_;
  std::vector<int> slot_;  // remedy number -> index in items_, -1 when none; grows to the largest number met
  std::uint64_t generation_ = 0;
};

template <class Keep>
void RepResultList::Retain(Keep keep) {
  const auto removed = std::erase_if(items_, [&keep](const RepResult& r) { return !keep(r); });
  if (removed != 0) Reindex();
}

}  // namespace suite
