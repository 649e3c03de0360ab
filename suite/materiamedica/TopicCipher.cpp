/*
 * Converts book text between its stored and readable form, one byte at a time and without any
 * state.
 */
#include "suite/materiamedica/TopicCipher.h"

#include <algorithm>

namespace suite {

std::size_t Decrypt(std::span<char> buffer) {
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    auto plain = std::uint8_t(std::uint8_t(std::uint8_t(buffer[i]) - kCipherSubtract) ^ kCipherXor);
    if (plain == 0) {
      std::fill(buffer.begin() + std::ptrdiff_t(i), buffer.end(), '\0');
      return i;
    }
    buffer[i] = char(plain);
  }
  return buffer.size();
}

std::string Encrypt(std::string_view plain) {
  std::string out(plain.size(), '\0');
  // Example: 'A' is 0x41, the XOR gives 0xE4, and adding 0x1D wraps to 0x01; Decrypt undoes the
  // steps in reverse order.
  for (std::size_t i = 0; i < plain.size(); ++i)
    out[i] = char(std::uint8_t(std::uint8_t(std::uint8_t(plain[i]) ^ kCipherXor) + kCipherSubtract));
  return out;
}

}  // namespace suite
