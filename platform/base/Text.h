#pragma once
// Installed text is single-byte Windows-1252. Engines keep it as bytes in std::string and compare with
// ASCII-only case folding; text is converted to UTF-8 only on its way to the screen.
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string Cp1252ToUtf8(std::string_view cp1252);
// Characters that Windows-1252 cannot hold become '?'. Malformed UTF-8 bytes become '?' too.
std::string Utf8ToCp1252(std::string_view utf8);
// One character at a time: appended as UTF-8; read from UTF-8 at `i`, which moves past it (past one byte of a
// malformed sequence, which gives nothing); its Windows-1252 byte, or -1 when the code page cannot hold it.
void AppendUtf8(std::string& out, char32_t codePoint);
std::optional<char32_t> NextUtf8(std::string_view utf8, std::size_t& i);
int CodePointToCp1252(char32_t codePoint);

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
std::string AsciiLowerCopy(std::string_view s);
std::string AsciiUpperCopy(std::string_view s);

bool EqualsNoCase(std::string_view a, std::string_view b);
// <0, 0, >0 like strcmp, comparing bytes as unsigned after ASCII lower-casing: "B" equals "b", the characters
// between "Z" and "a" ("[", "_", ...) sort before every letter, and bytes above 127 after them, unchanged.
int CompareNoCase(std::string_view a, std::string_view b);
// Position of needle in haystack from `from` on, ignoring ASCII case; npos when absent.
std::size_t FindNoCase(std::string_view haystack, std::string_view needle, std::size_t from = 0);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);

std::string_view TrimView(std::string_view s, std::string_view chars = " \t\r\n");
std::string Trim(std::string_view s, std::string_view chars = " \t\r\n");

// A decimal number that is the whole text apart from surrounding blanks and tabs; nothing otherwise (empty
// text, other characters, a value out of the type's range).
template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
  std::string_view digits = TrimView(text, " \t");
  T value{};
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace platform
