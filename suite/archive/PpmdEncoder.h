#pragma once
// Compresses bytes into a PPMd variant H stream: every byte, then the end-of-stream escape and the range
// coder's last four bytes. The model is reset at the start of each stream, so one model serves many runs.
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>

#include "suite/archive/PpmdModel.h"
#include "suite/archive/PpmdRangeEncoder.h"

namespace suite {

class PpmdEncoder {
 public:
  // Called now and then with the number of input bytes coded so far.
  using Progress = std::function<void(std::uint64_t bytesDone)>;

  PpmdEncoder(PpmdModel& model, std::ostream& out);

  // Codes everything `in` holds and ends the stream. Returns the number of bytes written to `out`.
  std::uint64_t EncodeAll(std::istream& in, const Progress& progress = {});

 private:
  // Codes one symbol; -1 is the end-of-stream mark, which no context holds. False once the end is coded.
  bool EncodeSymbol(int symbol);

  PpmdModel& model_;
  PpmdRangeEncoder coder_;
  PpmdModel::Masked masked_;
};

}  // namespace suite
