/*
 * Converts a sheet between its file text and its fields. Parsing moves one position through the
 * text: TakeUpToMarker leaves it on a marker or at the end, and TakeHeadingLine expects it just
 * after a marker, so the caller steps over that byte in between. The line breaks that composing
 * puts between the parts are trimmed off again by parsing.
 */
#include "carnelio/clinical/InstructionSheet.h"

namespace carnelio {
namespace {

std::string_view TrimLineBreaks(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == '\n' || text.front() == '\r')) text.remove_prefix(1);
  return text;
}

// A heading from just after its marker to the end of its line; `pos` moves past the line break.
std::string_view TakeHeadingLine(std::string_view text, std::size_t& pos) {
  std::size_t lineEnd = text.find('\n', pos);
  if (lineEnd == std::string_view::npos) lineEnd = text.size();
  std::string_view line = text.substr(pos, lineEnd - pos);
  // A heading on the last line has no line feed to pass; the limit keeps `pos` within the text,
  // where substr accepts it.
  pos = std::min(lineEnd + 1, text.size());
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The text from `pos` up to the next marker; `pos` moves to the marker (or the end).
std::string_view TakeUpToMarker(std::string_view text, std::size_t& pos) {
  std::size_t marker = text.find(kConditionMarker, pos);
  if (marker == std::string_view::npos) marker = text.size();
  std::string_view part = text.substr(pos, marker - pos);
  pos = marker;
  return part;
}

}  // namespace

std::string ComposeInstructionText(const InstructionSheet& sheet) {
  std::string text;
  text.append(1, kConditionMarker).append(sheet.heading).append("\n\n");
  if (!sheet.description.empty()) text.append(sheet.description).append("\n\n");
  bool first = true;
  for (const InstructionPair& pair : sheet.pairs) {
    if (pair.subHeading.empty() || pair.body.empty()) continue;
    // The gap goes before each written pair but the first, so a pair left out leaves no extra
    // empty lines behind.
    if (!first) text.append("\n\n");
    first = false;
    text.append(1, kConditionMarker).append(pair.subHeading).append("\n").append(pair.body);
  }
  // Without a written pair, the text keeps just the two line feeds after the heading or
  // description.
  if (!first) text.append("\n");
  return text;
}

InstructionSheet ParseInstructionText(std::string_view text) {
  InstructionSheet sheet;
  std::size_t pos = 0;
  std::string description(TrimLineBreaks(TakeUpToMarker(text, pos)));
  if (pos < text.size()) {
    ++pos;
    sheet.heading = TakeHeadingLine(text, pos);
    std::string_view after = TrimLineBreaks(TakeUpToMarker(text, pos));
    // Text from before the first marker and text under the main heading become one description,
    // with an empty line between them only when both exist.
    if (!description.empty() && !after.empty()) description.append("\n\n");
    description.append(after);
  }
  sheet.description = std::move(description);
  while (pos < text.size()) {
    // `pos` is on a marker here; passing it makes each round advance, even when heading and body
    // are both empty.
    ++pos;
    InstructionPair pair;
    pair.subHeading = TakeHeadingLine(text, pos);
    pair.body = TrimLineBreaks(TakeUpToMarker(text, pos));
    sheet.pairs.push_back(std::move(pair));
  }
  return sheet;
}

std::string ReadableInstructionText(std::string_view text) {
  std::string readable;
  for (char c : text)
    if (c != kConditionMarker) readable.push_back(c);
  return readable;
}

}  // namespace carnelio
