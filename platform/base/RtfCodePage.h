#pragma once
// The code pages rich text names for its "\'hh" bytes: the document's ("\ansicpgN", "\mac", "\pc", "\pca") and
// each font's ("\fcharsetN", "\cpgN"). Windows-1252 is decoded here; the others (the Windows pages 1250-1258,
// 874, 932, 936, 949 and 950, Mac Roman, the DOS pages) through the C library's converters. A page that cannot
// be decoded is reported, never guessed at.
#include <map>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int kCodePageWindowsLatin = 1252;
inline constexpr int kCodePageMacRoman = 10000;

// The code page of a font's "\fcharsetN"; 0 for the charsets that take the document's page (ANSI, default,
// symbol) and for charsets this reader does not know.
int CodePageOfCharset(int charset);

class RtfCodePages {
 public:
  RtfCodePages() = default;
  RtfCodePages(const RtfCodePages&) = delete;
  RtfCodePages& operator=(const RtfCodePages&) = delete;
  ~RtfCodePages();

  // Appends `bytes` of `codePage` to `out` as UTF-8; a sequence the page does not define becomes U+FFFD. When
  // the page itself cannot be decoded here, ASCII stays and each byte above 127 becomes U+FFFD: false if there
  // was one.
  bool Decode(int codePage, std::string_view bytes, std::string& out);

 private:
  void* Converter(int codePage);

  std::map<int, void*> converters_;  // nullptr: the page cannot be decoded
};

}  // namespace platform
