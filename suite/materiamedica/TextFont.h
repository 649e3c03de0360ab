#pragma once
// The font of the topic text views, kept in "LumetraD.ini" [CFONTCOLOR] and shared with the library browser:
// FONT (face, at most 50 characters), COLOR (decimal 0x00BBGGRR), FONTSIZE (points) and FONTTYPE ("REGULAR",
// "BOLD", "ITALIC" or "UBOLD", which means underlined).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Profile.h"

namespace suite {

struct TextFontSetting {
  std::string face;         // empty: the control's own face
  std::uint32_t color = 0;  // COLORREF; 0 black
  int pointSize = 0;        // 0: the control's own size
  std::string type;         // empty or anything unknown: regular
  bool Bold() const { return type == "BOLD"; }
  bool Italic() const { return type == "ITALIC"; }
  bool Underline() const { return type == "UBOLD"; }
};

// The type word for a chosen font: bold wins over italic, italic over underline.
std::string FontTypeOf(bool bold, bool italic, bool underline);

TextFontSetting ReadTextFont(const platform::ProfileFile& settings);
// Throws platform::IoError when the settings file cannot be written.
void WriteTextFont(platform::ProfileFile& settings, const TextFontSetting& font);

}  // namespace suite
