/*
 * Keeps a 32-bit window of the compressed input in `code_` and turns it into counts within the
 * current interval. GetCount and GetBinaryCount scale `range_` and share the checks in Count.
 * Normalize shifts settled top bytes out and draws new ones through Get, which refills the buffer.
 */
#include "lumetra/patients/PpmdRangeDecoder.h"

#include "lumetra/patients/PpmdRangeShift.h"

namespace lumetra {

namespace {
constexpr std::size_t kBufferSize = 1 << 16;
}  // namespace

PpmdRangeDecoder::PpmdRangeDecoder(std::istream& in) : in_(in), buffer_(kBufferSize) {
  // The window starts with four bytes, so a shorter stream already throws here.
  for (int i = 0; i < 4; ++i) code_ = (code_ << 8) | Get();
}

std::uint8_t PpmdRangeDecoder::Get() {
  if (pos_ == end_) {
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    end_ = static_cast<std::size_t>(in_.gcount());
    pos_ = 0;
    if (end_ == 0) throw PpmdStreamError("The compressed data ends too early.");
  }
  return static_cast<std::uint8_t>(buffer_[pos_++]);
}

std::uint32_t PpmdRangeDecoder::Count(std::uint32_t total) {
  if (range_ == 0) throw PpmdStreamError("The compressed data is damaged.");
  // With `low_` 0, `range_` 0xFFFFFFFF and total 4, GetCount leaves `range_` at 0x3FFFFFFF; a
  // `code_` of 0x80000000 then gives count 2.
  std::uint32_t count = (code_ - low_) / range_;
  if (count >= total) throw PpmdStreamError("The compressed data is damaged.");
  return count;
}

std::uint32_t PpmdRangeDecoder::GetCount(std::uint32_t total) {
  range_ /= total;
  return Count(total);
}

std::uint32_t PpmdRangeDecoder::GetBinaryCount() {
  range_ >>= 14;
  return Count(1u << 14);
}

void PpmdRangeDecoder::Normalize() {
  while (PpmdRangeNeedsShift(low_, range_)) {
    code_ = (code_ << 8) | Get();
    low_ <<= 8;
    range_ <<= 8;
  }
}

}  // namespace lumetra
