#pragma once
// Rich text without a screen: paragraphs of formatted runs, read from and written to RTF for the subset the
// report templates use (font and colour tables; bold, italic, underline, strike-out, face, size and colour;
// alignment, left and first-line indent, tab stops and bullets). Text is UTF-8; inside a run "\t" is a tab
// and "\n" a line break within the paragraph. Lengths are in twips (1/1440 inch), sizes in half points.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/RtfTokenizer.h"

namespace platform {

struct RtfColor {
  std::uint8_t red = 0, green = 0, blue = 0;
  bool operator==(const RtfColor&) const = default;
};

struct RtfCharFormat {
  bool bold = false, italic = false, underline = false, strike = false;
  std::string face;                // empty: the document's default face
  int halfPoints = 24;             // 12 points
  std::optional<RtfColor> colour;  // nothing: the automatic colour
  bool operator==(const RtfCharFormat&) const = default;
};

struct RtfRun {
  std::string text;
  RtfCharFormat format;
  bool operator==(const RtfRun&) const = default;
};

enum class RtfAlign { Left, Center, Right, Justify };

struct RtfParagraph {
  RtfAlign align = RtfAlign::Left;
  int leftIndent = 0;   // twips
  int firstIndent = 0;  // twips, relative to leftIndent; negative for a hanging indent
  std::vector<int> tabs;
  bool bullet = false;
  std::vector<RtfRun> runs;
  bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
  std::string defaultFace;
  std::vector<RtfParagraph> paragraphs;
  bool operator==(const RtfDocument&) const = default;
};

// Limits the reader holds a file to; values beyond the clamps are brought within them.
inline constexpr std::size_t kRtfMaxParagraphs = 500'000;
inline constexpr std::size_t kRtfMaxTabs = 64;
inline constexpr int kRtfMaxIndent = 31'680;  // 22 inches
inline constexpr int kRtfMinHalfPoints = 2, kRtfMaxHalfPoints = 3'276;

// Throws RtfError on damaged input. Pictures, objects and unknown "\*" destinations are skipped unread.
RtfDocument ReadRtf(std::string_view rtf);
// Windows-1252 text with "\'hh" for bytes above 127 and "\uN" for characters it cannot hold.
std::string WriteRtf(const RtfDocument& document);

}  // namespace platform
