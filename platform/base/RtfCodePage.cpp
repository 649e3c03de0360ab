#include "platform/base/RtfCodePage.h"

#include <iconv.h>

#include <array>
#include <cerrno>

#include "platform/base/Text.h"

namespace platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string ConverterName(int codePage) {
  if (codePage == kCodePageMacRoman) return "MACINTOSH";
  return "CP" + std::to_string(codePage);
}

iconv_t AsIconv(void* converter) { return static_cast<iconv_t>(converter); }

// False when there was a byte to replace.
bool ReplaceHighBytes(std::string_view bytes, std::string& out) {
  bool plain = true;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      out += kReplacement;
      plain = false;
    }
  }
  return plain;
}

}  // namespace

int CodePageOfCharset(int charset) {
  switch (charset) {
    case 77: return kCodePageMacRoman;
    case 128: return 932;   // Shift-JIS
    case 129: return 949;   // Hangul
    case 130: return 1361;  // Johab
    case 134: return 936;   // GB2312
    case 136: return 950;   // Big5
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
  }
}

RtfCodePages::~RtfCodePages() {
  for (const auto& [page, converter] : converters_)
    if (converter) iconv_close(AsIconv(converter));
}

void* RtfCodePages::Converter(int codePage) {
  const auto found = converters_.find(codePage);
  if (found != converters_.end()) return found->second;
  void* converter = nullptr;
  if (codePage > 0) {
    const iconv_t opened = iconv_open("UTF-8", ConverterName(codePage).c_str());
    if (opened != iconv_t(-1)) converter = opened;
  }
  converters_[codePage] = converter;
  return converter;
}

bool RtfCodePages::Decode(int codePage, std::string_view bytes, std::string& out) {
  if (codePage == kCodePageWindowsLatin) {
    out += Cp1252ToUtf8(bytes);
    return true;
  }
  void* converter = Converter(codePage);
  if (!converter) return ReplaceHighBytes(bytes, out);
  const iconv_t cd = AsIconv(converter);
  std::array<char, 1024> buffer;
  // The Hebrew and Vietnamese pages hold a letter back until they know no accent follows it.
  const auto flush = [&] {
    char* outPos = buffer.data();
    std::size_t outLeft = buffer.size();
    iconv(cd, nullptr, nullptr, &outPos, &outLeft);
    out.append(buffer.data(), std::size_t(outPos - buffer.data()));
  };
  char* in = const_cast<char*>(bytes.data());  // iconv's signature; the bytes are only read
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* outPos = buffer.data();
    std::size_t outLeft = buffer.size();
    const std::size_t done = iconv(cd, &in, &inLeft, &outPos, &outLeft);
    out.append(buffer.data(), std::size_t(outPos - buffer.data()));
    if (done != std::size_t(-1) || errno == E2BIG) continue;
    // A byte the page does not define, or a lead byte cut off at the end: one replacement, then on.
    flush();
    out += kReplacement;
    ++in;
    --inLeft;
  }
  flush();
  return true;
}

}  // namespace platform
