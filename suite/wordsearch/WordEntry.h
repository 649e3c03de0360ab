#pragma once
// One entry found by a dictionary look-up, and the list of the entries of one look-up, numbered from 0 by
// their position. The look-up that made the list hands it to its caller, which owns it.
#include <cstdint>
#include <string>
#include <vector>

namespace suite {

struct CWordEntry {
  std::uint32_t begin = 0;  // offset of the entry in the set's ".xrf" (or in "wordmean.dat")
  std::uint32_t end = 0;    // where the entry ends: the next slot's entry, or the end of the file
  std::string headword;     // the entry's first line, without its line end

  bool operator==(const CWordEntry&) const = default;
};

using WordMap = std::vector<CWordEntry>;

}  // namespace suite
