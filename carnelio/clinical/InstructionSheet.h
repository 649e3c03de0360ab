#pragma once
// A patient instruction sheet as its text file holds it: the condition marker (one byte 0x8C) starts the main
// heading and every sub-heading, a heading runs to the end of its line, and the text up to the next marker is
// body text. The Add Patient Instruction dialog writes
//   marker, heading, LF, LF, [description, LF, LF,] then per pair: marker, sub-heading, LF, body,
// with LF, LF between pairs and a single LF after the last.
#include <string>
#include <string_view>
#include <vector>

namespace carnelio {

inline constexpr char kConditionMarker = '\x8C';

struct InstructionPair {
  std::string subHeading;
  std::string body;
  bool operator==(const InstructionPair&) const = default;
};

struct InstructionSheet {
  std::string heading;
  std::string description;  // empty: none
  std::vector<InstructionPair> pairs;
  bool operator==(const InstructionSheet&) const = default;
};

// The file text of a sheet; pairs whose sub-heading or body is empty are left out.
std::string ComposeInstructionText(const InstructionSheet& sheet);

// The sheet a text file holds, for changing it. Line breaks that end a heading, the description or a body
// are not part of it (a CR before them neither). Text before the first marker, or a whole text without
// one, becomes the description, so that nothing of it is lost when the sheet is saved again.
InstructionSheet ParseInstructionText(std::string_view text);

// A sheet's text as a message shows it: each heading on its line without its marker, as the sheet's page shows
// headings.
std::string ReadableInstructionText(std::string_view text);

}  // namespace carnelio
