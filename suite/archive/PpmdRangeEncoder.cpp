/*
 * Hands the coded bytes to the stream in full buffers, the rest at Flush().
 */
#include "suite/archive/PpmdRangeEncoder.h"

namespace suite {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}  // namespace

PpmdRangeEncoder::PpmdRangeEncoder(std::ostream& out) : out_(out), buffer_(kBufferSize) {}

void PpmdRangeEncoder::WriteBuffer() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(used_));
  written_ += used_;
  used_ = 0;
}

void PpmdRangeEncoder::Flush() {
  // The decoder's code runs four bytes ahead, so all of low_ must go out.
  for (int i = 0; i < 4; ++i) {
    Put(static_cast<std::uint8_t>(low_ >> 24));
    low_ <<= 8;
  }
  WriteBuffer();
  out_.flush();
}

}  // namespace suite
