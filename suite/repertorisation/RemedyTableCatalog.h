#pragma once
// The program's remedy name table seen as what the repertorisation needs of it. Remedy numbers are used as
// table keys: "drug.dat" is kept in abbreviation order, which makes a remedy's key equal its number.
#include "suite/repertorisation/RemedyCatalog.h"
#include "suite/repertory/RemedyTable.h"

namespace suite {

class RemedyTableCatalog : public RemedyCatalog {
 public:
  explicit RemedyTableCatalog(const CRemedyTable& table) : table_(table) {}

  std::string_view Abbreviation(int remedyNumber) const override {
    const RemedyData* remedy = table_.Find(remedyNumber);
    return remedy ? std::string_view{remedy->abbreviation} : std::string_view{};
  }
  // The word of the record whose name Abbreviation gives, so that name and properties always describe the same
  // remedy even when "drug.dat" is out of order.
  std::uint32_t PropertyWord(int remedyNumber) const override {
    const RemedyData* remedy = table_.Find(remedyNumber);
    return table_.GetDrugLValue(remedy ? remedy->number : remedyNumber);
  }

 private:
  const CRemedyTable& table_;
};

}  // namespace suite
