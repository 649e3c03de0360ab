#pragma once
// The tag operations that turn a report template into a report: value tags "[X]" replaced by a value, and
// blocks "<X>...</X>" kept (the markers go) or removed (markers and text go). Each acts on the first
// occurrence still in the document, found case-sensitively over the whole text. They work on any document
// that offers ReportText; the report editor's rich edit is the one the program uses.
#include <optional>
#include <string>
#include <string_view>

namespace carnelio {

struct TextRange {
  int start = 0;
  int end = 0;  // one past the last character
};

// What the tag operations need of a document. Text is Windows-1252 like the rest of the engines.
class ReportText {
 public:
  virtual ~ReportText() = default;
  // The first occurrence from the start of the document, matching case.
  virtual std::optional<TextRange> Find(std::string_view text) = 0;
  // Replaces the range by `text` (in the format of the range's first character); the caret ends after it.
  virtual void Replace(TextRange range, std::string_view text) = 0;
  // The paragraph that holds the caret, without its break, and its removal together with that break.
  virtual std::string CaretLine() = 0;
  virtual void DeleteCaretLine() = 0;
};

// A removed block leaves its line behind only when at least this many characters remain on it (DropShort),
// or always (Keep: the resume's template puts a block's line break inside the block where the line should go).
inline constexpr std::size_t kShortestLineKept = 5;
enum class BlockLine { DropShort, Keep };

void ReplaceTag(ReportText& text, std::string_view tag, std::string_view value);
void KeepBlock(ReportText& text, std::string_view open, std::string_view close);
void RemoveBlock(ReportText& text, std::string_view open, std::string_view close,
                 BlockLine line = BlockLine::DropShort);

// The block named `name` ("<name>", "</name>"): kept with "[name]" replaced by `value` when `keep`, otherwise
// removed.
void KeepOrRemove(ReportText& text, std::string_view name, bool keep, std::string_view value,
                  BlockLine line = BlockLine::DropShort);

}  // namespace carnelio
