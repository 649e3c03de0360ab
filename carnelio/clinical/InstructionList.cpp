/*
 * Reads and edits a condition list as raw bytes. Parsing notes for each condition the byte span
 * its record came from, and removal cuts out that span, so a condition must be used with the same
 * bytes it was parsed from. Sorting reorders the parsed conditions and leaves their spans alone.
 * Appending checks nothing itself: the two name checks have to come first.
 */
#include "carnelio/clinical/InstructionList.h"

#include <algorithm>

#include "platform/base/DataPath.h"
#include "platform/base/Text.h"

namespace carnelio {
namespace {

// One field from `pos`: up to its delimiter (which is passed), or the limit (one more byte passed and
// dropped), or the end of the file.
std::string ReadField(std::string_view bytes, std::size_t& pos, char delimiter) {
  // One byte more than the limit, so that the delimiter right after a full field is still found: a
  // 98-byte title has its "*" at index 98 of a 99-byte window.
  const std::size_t window = std::min(bytes.size() - pos, kInstructionFieldLimit + 1);
  std::string_view rest = bytes.substr(pos, window);
  std::size_t at = rest.find(delimiter);
  if (at != std::string_view::npos) {
    pos += at + 1;
    return std::string(rest.substr(0, at));
  }
  pos += window;
  if (window == kInstructionFieldLimit + 1) rest.remove_suffix(1);
  return std::string(rest);
}

bool HoldsNoDelimiter(std::string_view text) { return text.find_first_of("*~") == std::string_view::npos; }

}  // namespace

std::vector<InstructionCondition> ParseInstructionList(std::string_view bytes) {
  std::vector<InstructionCondition> conditions;
  std::size_t pos = 0;
  // A record needs at least two bytes. ReadField moves on by at least one byte while any are left,
  // so damaged input cannot keep this loop running.
  while (pos + 1 < bytes.size()) {
    InstructionCondition c;
    c.begin = pos;
    c.title = ReadField(bytes, pos, '*');
    // When the title ran to the end of the bytes, the file name stays empty.
    if (pos < bytes.size()) c.file = ReadField(bytes, pos, '~');
    c.end = pos;
    conditions.push_back(std::move(c));
  }
  return conditions;
}

void SortInstructionList(std::vector<InstructionCondition>& conditions) {
  std::stable_sort(conditions.begin(), conditions.end(),
                   [](const InstructionCondition& a, const InstructionCondition& b) {
                     return platform::CompareNoCase(a.title, b.title) < 0;
                   });
}

bool IsInstructionTitle(std::string_view title) {
  return !title.empty() && title.size() <= kInstructionFieldLimit && HoldsNoDelimiter(title);
}

bool IsInstructionFileName(std::string_view file) {
  return file.size() <= kInstructionFieldLimit && HoldsNoDelimiter(file) && platform::IsPlainFileName(file);
}

std::string WithInstructionAdded(std::string_view bytes, std::string_view title, std::string_view file) {
  std::string out(bytes);
  out.append(title).append("*").append(file).append("~");
  return out;
}

std::string WithInstructionRemoved(std::string_view bytes, const InstructionCondition& condition) {
  // Clipped because substr throws for a start beyond the size.
  std::string out(bytes.substr(0, std::min(condition.begin, bytes.size())));
  if (condition.end < bytes.size()) out.append(bytes.substr(condition.end));
  return out;
}

}  // namespace carnelio
