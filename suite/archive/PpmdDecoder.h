#pragma once
// Restores the bytes of a PPMd variant H stream. Decoding stops at the end-of-stream escape; whatever follows
// the stream in the input is left alone. A stream that is cut short or damaged raises PpmdStreamError.
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>

#include "suite/archive/PpmdModel.h"
#include "suite/archive/PpmdRangeDecoder.h"

namespace suite {

class PpmdDecoder {
 public:
  PpmdDecoder(PpmdModel& model, std::istream& in);

  // Called now and then with the number of bytes decoded so far.
  using Progress = std::function<void(std::uint64_t bytesDone)>;

  // Writes every decoded byte to `out`; returns their number.
  std::uint64_t DecodeAll(std::ostream& out, const Progress& progress = {});

 private:
  // The next byte, or -1 at the end of the stream.
  int DecodeSymbol();

  PpmdModel& model_;
  PpmdRangeDecoder coder_;
  PpmdModel::Masked masked_;
};

}  // namespace suite
