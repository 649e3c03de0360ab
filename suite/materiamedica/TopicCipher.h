#pragma once
// The scrambling of materia medica book text. Every byte of a ".mat" file is stored scrambled on its own:
// plain = (stored - kCipherSubtract) XOR kCipherXor, all modulo 256. Whatever writes book files uses Encrypt,
// so the two constants live only here.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace suite {

inline constexpr std::uint8_t kCipherSubtract = 0x1D;
inline constexpr std::uint8_t kCipherXor = 0xA5;

// Unscrambles `buffer` in place. A byte that unscrambles to zero ends the text: it and every byte after it are
// zero afterwards. Returns the length of the text, the position of that first zero (the whole size when none).
std::size_t Decrypt(std::span<char> buffer);

// The inverse of Decrypt, for writers of book files.
std::string Encrypt(std::string_view plain);

}  // namespace suite
