#pragma once
// Restores the bytes of a PPMd variant H stream. Decoding stops at the end-of-stream escape; whatever follows
// the stream in the input is left alone. A stream that is cut short or damaged raises PpmdStreamError.
#include <cstdint>
#include <istream>
#include <ostream>

#include "suite/patients/PpmdModel.h"
#include "suite/patients/PpmdRangeDecoder.h"

namespace suite {

class PpmdDecoder {
 public:
  PpmdDecoder(PpmdModel& model, std::istream& in);

  // Writes every decoded byte to `out`; returns their number.
  std::uint64_t DecodeAll(std::ostream& out);

 private:
  // The next byte, or -1 at the end of the stream.
  int DecodeSymbol();

  PpmdModel& model_;
  PpmdRangeDecoder coder_;
  PpmdModel::Masked masked_;
};

}  // namespace suite
