#pragma once
// The normalisation rule that the range encoder and decoder share.
#include <cstdint>

namespace suite {

// True when a byte moves out of (into) the coder: the top byte of the interval is settled, or the range has
// fallen below 2^15, in which case it is first cut to end at the next multiple of 2^15.
inline bool PpmdRangeNeedsShift(std::uint32_t low, std::uint32_t& range) {
  constexpr std::uint32_t kTop = 1u << 24, kBottom = 1u << 15;
  if ((low ^ (low + range)) < kTop) return true;
  if (range >= kBottom) return false;
  range = (0u - low) & (kBottom - 1);
  return true;
}

}  // namespace suite
