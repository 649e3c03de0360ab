/*
 * Loads and saves the font of the text views as four strings in one settings section, with
 * FontTypeOf reducing the three style flags to the single word that is stored.
 */
#include "suite/materiamedica/TextFont.h"

#include "platform/base/Text.h"

namespace suite {
namespace {
constexpr std::string_view kSection = "CFONTCOLOR";
constexpr std::size_t kFaceBuffer = 51;
}  // namespace

std::string FontTypeOf(bool bold, bool italic, bool underline) {
  if (bold) return "BOLD";
  if (italic) return "ITALIC";
  if (underline) return "UBOLD";
  return "REGULAR";
}

TextFontSetting ReadTextFont(const platform::ProfileFile& settings) {
  TextFontSetting font;
  font.face = settings.GetString(kSection, "FONT", "", kFaceBuffer);
  // A number that does not parse becomes 0, which means black here and the control's own size
  // below.
  font.color = platform::ParseInteger<std::uint32_t>(settings.GetString(kSection, "COLOR", "0")).value_or(0);
  font.pointSize = platform::ParseInteger<int>(settings.GetString(kSection, "FONTSIZE", "0")).value_or(0);
  font.type = settings.GetString(kSection, "FONTTYPE", "");
  return font;
}

void WriteTextFont(platform::ProfileFile& settings, const TextFontSetting& font) {
  // One less than the read buffer, which leaves room for the terminating zero.
  settings.WriteString(kSection, "FONT", font.face.substr(0, kFaceBuffer - 1));
  settings.WriteString(kSection, "COLOR", std::to_string(font.color));
  settings.WriteString(kSection, "FONTSIZE", std::to_string(font.pointSize));
  settings.WriteString(kSection, "FONTTYPE", font.type);
}

}  // namespace suite
