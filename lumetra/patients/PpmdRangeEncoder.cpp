/*
 * Collects the bytes shifted out of the top of `low_` in a 64 KiB buffer, which goes to the stream
 * when it is full or on Flush.
 */
#include "lumetra/patients/PpmdRangeEncoder.h"

#include "lumetra/patients/PpmdRangeShift.h"

namespace lumetra {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}  // namespace

PpmdRangeEncoder::PpmdRangeEncoder(std::ostream& out) : out_(out) { buffer_.reserve(kBufferSize); }

void PpmdRangeEncoder::Put(std::uint8_t byte) {
  buffer_.push_back(static_cast<char>(byte));
  // Counts buffered bytes too, so BytesWritten can run ahead of the stream.
  ++written_;
  if (buffer_.size() == kBufferSize) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
}

void PpmdRangeEncoder::Normalize() {
  while (PpmdRangeNeedsShift(low_, range_)) {
    Put(static_cast<std::uint8_t>(low_ >> 24));
    low_ <<= 8;
    range_ <<= 8;
  }
}

// Ends the stream: four shifts move all 32 bits of `low_` out, matching the four bytes the decoder
// reads at its start.
void PpmdRangeEncoder::Flush() {
  for (int i = 0; i < 4; ++i) {
    Put(static_cast<std::uint8_t>(low_ >> 24));
    low_ <<= 8;
  }
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
  out_.flush();
}

}  // namespace lumetra
