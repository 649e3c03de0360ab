/*
 * Builds block handling from find and replace on a ReportText. A tag that is not found is passed
 * over silently, so a template may leave out tags its filler knows.
 */
#include "carnelio/physicians/ReportTags.h"

namespace carnelio {

void ReplaceTag(ReportText& text, std::string_view tag, std::string_view value) {
  if (const std::optional<TextRange> found = text.Find(tag)) text.Replace(*found, value);
}

void KeepBlock(ReportText& text, std::string_view open, std::string_view close) {
  ReplaceTag(text, open, "");
  ReplaceTag(text, close, "");
}

void RemoveBlock(ReportText& text, std::string_view open, std::string_view close, BlockLine line) {
  const std::optional<TextRange> from = text.Find(open);
  const std::optional<TextRange> to = text.Find(close);
  // A closing marker before its opening one is no block.
  if (!from || !to || to->end <= from->start) return;
  text.Replace({from->start, to->end}, "");
  // Replace left the caret where the block was, so CaretLine is what remains around it: "Tel:" has
  // 4 characters and goes, "Tel: " has 5 and stays.
  if (line == BlockLine::DropShort && text.CaretLine().size() < kShortestLineKept) text.DeleteCaretLine();
}

void KeepOrRemove(ReportText& text, std::string_view name, bool keep, std::string_view value, BlockLine line) {
  const std::string n(name);
  if (!keep) {
    RemoveBlock(text, "<" + n + ">", "</" + n + ">", line);
    return;
  }
  KeepBlock(text, "<" + n + ">", "</" + n + ">");
  ReplaceTag(text, "[" + n + "]", value);
}

}  // namespace carnelio
