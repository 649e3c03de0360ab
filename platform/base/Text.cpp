/*
 * Converts between Windows-1252 bytes and UTF-8, and compares, searches and trims byte strings
 * with ASCII-only case folding. Both directions go through one Unicode code point at a time: a
 * byte is looked up and appended as UTF-8, or a UTF-8 sequence is decoded and looked up backwards
 * in the same table. What cannot be decoded or held by the code page becomes a question mark, so
 * conversion to bytes does not fail. The search and prefix tests rest on the one equality test, so
 * they agree on what counts as the same letter.
 */
#include "platform/base/Text.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Unicode code points of bytes 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined, which are
// passed through as the C1 control of the same value (as Windows' own conversion does).
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t ToCodePoint(unsigned char b) {
  if (b >= 0x80 && b <= 0x9F) {
    char32_t cp = kHigh[b - 0x80];
    return cp ? cp : b;
  }
  return b;
}

// The inverse of ToCodePoint, by a linear search of the table. Code point 0 returns on the first
// line, so it cannot match the 0 marks; U+0081 matches the mark at index 1 and gives byte 0x81
// back.
int FromCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == cp || (kHigh[i] == 0 && cp == 0x80 + i)) return int(0x80 + i);
  }
  return -1;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size() + in.size() / 4);
  for (unsigned char b : in) AppendUtf8(out, ToCodePoint(b));
  return out;
}

// The leading byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// `i` must be below in.size(), since the first byte is read unchecked.
std::optional<char32_t> NextUtf8(std::string_view in, std::size_t& i) {
  const unsigned char b = in[i];
  char32_t cp = 0;
  std::size_t len = 1;
  if (b < 0x80) {
    cp = b;
  } else if ((b & 0xE0) == 0xC0) {
    cp = b & 0x1F, len = 2;
  } else if ((b & 0xF0) == 0xE0) {
    cp = b & 0x0F, len = 3;
  } else if ((b & 0xF8) == 0xF0) {
    cp = b & 0x07, len = 4;
  } else {
    ++i;
    return std::nullopt;
  }
  // A sequence cut off by the end of the text fails here, before any byte past the end is read.
  bool ok = i + len <= in.size();
  for (std::size_t k = 1; ok && k < len; ++k) {
    const unsigned char c = in[i + k];
    ok = (c & 0xC0) == 0x80;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (!ok) {
    // Only the leading byte is skipped, so a good character after it survives: E2 41 gives
    // nothing, then "A".
    ++i;
    return std::nullopt;
  }
  i += len;
  return cp;
}

int CodePointToCp1252(char32_t cp) { return FromCodePoint(cp); }

std::string Utf8ToCp1252(std::string_view in) {
  std::string out;
  // Enough for any input: each step consumes at least one byte and adds exactly one.
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    const std::optional<char32_t> cp = NextUtf8(in, i);
    const int byte = cp ? FromCodePoint(*cp) : -1;
    out += byte < 0 ? '?' : char(byte);
  }
  return out;
}

std::string AsciiLowerCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

std::string AsciiUpperCopy(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Plain char may be signed, which would sort bytes above 127 before the letters.
    auto x = static_cast<unsigned char>(AsciiLower(a[i]));
    auto y = static_cast<unsigned char>(AsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // Equal up to the shorter length: the shorter text sorts first, "ab" before "abc".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t FindNoCase(std::string_view hay, std::string_view needle, std::size_t from) {
  // An empty needle matches at `from` itself, even at the very end of the text.
  if (needle.empty()) return from <= hay.size() ? from : std::string_view::npos;
  if (needle.size() > hay.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= hay.size(); ++i) {
    if (EqualsNoCase(hay.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// The result points into `s`, so it is valid only as long as that text is; Trim returns a copy
// instead.
std::string_view TrimView(std::string_view s, std::string_view chars) {
  auto b = s.find_first_not_of(chars);
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(chars);
  return s.substr(b, e - b + 1);
}

std::string Trim(std::string_view s, std::string_view chars) { return std::string(TrimView(s, chars)); }

}  // namespace platform
