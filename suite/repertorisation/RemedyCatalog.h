#pragma once
// What the repertorisation needs of the remedy name table: the abbreviation for the result names and the tie
// order, and the property word for the remedy-bit filters. Remedy numbers not in the table are normal input
// (an old case, a user repertory): they give an empty name and a property word of 0.
#include <cstdint>
#include <string_view>

namespace suite {

class RemedyCatalog {
 public:
  virtual ~RemedyCatalog() = default;
  // Empty when the table has no remedy with that number.
  virtual std::string_view Abbreviation(int remedyNumber) const = 0;
  // Bit k-1 set when the remedy has property k; 0 when the table has no remedy with that number.
  virtual std::uint32_t PropertyWord(int remedyNumber) const = 0;
};

}  // namespace suite
