/*
 * Keeps slot_ in step with items_ so that a remedy number leads straight to its result, and
 * recycles hit lists between scorings.
 */
#include "suite/repertorisation/RepResult.h"

namespace suite {

const RepResult* RepResultList::Find(int remedyNumber) const {
  const int i = IndexOf(remedyNumber);
  return i < 0 ? nullptr : &items_[i];
}

int RepResultList::Add(int remedyNumber, std::string_view name) {
  if (remedyNumber >= static_cast<int>(slot_.size())) slot_.resize(static_cast<std::size_t>(remedyNumber) + 1, -1);
  const int index = Count();
  RepResult& r = items_.emplace_back();
  // Clear emptied this list but left its capacity, which the new result takes over.
  if (!spareHits_.empty()) {
    r.hits = std::move(spareHits_.back());
    spareHits_.pop_back();
  }
  r.name.assign(name);
  r.remedyNumber = remedyNumber;
  slot_[remedyNumber] = index;
  ++generation_;
  return index;
}

void RepResultList::Clear() {
  for (auto& r : items_) {
    slot_[r.remedyNumber] = -1;
    r.hits.clear();
    spareHits_.push_back(std::move(r.hits));
  }
  items_.clear();
  ++generation_;
}

void RepResultList::Reindex() {
  // Results behind a removed one have shifted and removed remedies must read -1, so every slot is
  // rebuilt.
  std::fill(slot_.begin(), slot_.end(), -1);
  for (int i = 0; i < Count(); ++i) slot_[items_[i].remedyNumber] = i;
  ++generation_;
}

}  // namespace suite
