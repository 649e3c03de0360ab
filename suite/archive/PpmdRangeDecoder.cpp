/*
 * Fills the 32-bit code and refills the input buffer whenever Get() finds it used up.
 */
#include "suite/archive/PpmdRangeDecoder.h"

namespace suite {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}  // namespace

PpmdRangeDecoder::PpmdRangeDecoder(std::istream& in) : in_(in), buffer_(kBufferSize) {
  for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | Get();
}

std::uint8_t PpmdRangeDecoder::Refill() {
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  end_ = static_cast<std::size_t>(in_.gcount());
  pos_ = 0;
  // A short last block is normal; only a read that brings no byte at all is an error.
  if (end_ == 0) throw PpmdStreamError("The compressed data ends too early.");
  return static_cast<std::uint8_t>(buffer_[pos_++]);
}

void PpmdRangeDecoder::Damaged() { throw PpmdStreamError("The compressed data is damaged."); }

}  // namespace suite
