#include "carnelio/physicians/ui/ReportRichEdit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <cctype>
#include <utility>
#include <vector>

#include "platform/base/Prompt.h"
#include "platform/gui/RichTextRtf.h"

namespace carnelio {
namespace {

void TellShortened() {
  platform::Prompt(kParagraphsShortened, platform::PromptButtons::Ok, platform::PromptIcon::Information);
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& names) {
  std::string list = names[0];
  for (std::size_t i = 1; i < names.size(); ++i) list += (i + 1 == names.size() ? " and " : ", ") + names[i];
  return list;
}

}  // namespace

std::string LeftOutNote(const platform::RtfLeftOut& leftOut) {
  const std::pair<bool, const char*> kinds[] = {
      {leftOut.headers, "page headers"}, {leftOut.footers, "page footers"}, {leftOut.footnotes, "footnotes"},
      {leftOut.endnotes, "endnotes"},    {leftOut.comments, "comments"},    {leftOut.pictures, "pictures"},
  };
  std::vector<std::string> names;
  for (const auto& [held, name] : kinds)
    if (held) names.push_back(name);
  std::string note;
  if (!names.empty()) {
    note = Listed(names) + " cannot be kept in a report; this file's were left out, and a save writes the report "
                           "without them.";
  }
  if (leftOut.textBoxes) {
    note += std::string(note.empty() ? "" : " ") +
            "Text boxes cannot be kept in a report; the text of this file's is shown as paragraphs where each box "
            "stood.";
  }
  if (leftOut.shapesWithText) {
    note += std::string(note.empty() ? "" : " ") +
            "Shapes with text cannot be kept in a report; the text of this file's is shown as paragraphs where "
            "each shape stood.";
  }
  if (!note.empty()) note[0] = char(std::toupper(static_cast<unsigned char>(note[0])));
  return note;
}

ReportRichEdit::ReportRichEdit(QWidget* parent) : CFormatRichEdit(parent) {
  // The text keeps its width whatever its length: a scroll bar that came and went with it would lay out the
  // whole report again each time (seconds for a long paste).
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// The pasted content is built in a document of its own, held to the editor's limits there and then inserted
// whole, in one step; the paragraphs it joins at its two ends are then held to them too. Plain text within the
// limits is inserted as typed text, in the format at the caret.
void ReportRichEdit::InsertPaste(const QMimeData& source) {
  const bool rich = acceptRichText() && source.hasHtml();
  if (!rich && !source.hasText()) {
    // A picture alone (no text with it) would be pasted as nothing at all.
    if (source.hasImage())
      platform::Prompt(kPicturesNotPasted, platform::PromptButtons::Ok, platform::PromptIcon::Information);
    return;
  }
  QTextDocument pasted;
  pasted.setDefaultFont(document()->defaultFont());
  QTextCursor into(&pasted);
  int pictures = 0;
  if (rich) {
    into.insertFragment(QTextDocumentFragment::fromHtml(source.html(), document()));
    pictures = platform::RemovePictures(pasted);
  } else {
    into.insertText(source.text(), textCursor().charFormat());  // the format at the caret, as typing takes
  }
  bool shortened = platform::CapParagraphs(pasted);
  QTextCursor step = textCursor();
  step.beginEditBlock();  // the paste and the holding of its paragraphs undo as one
  const int start = step.selectionStart();
  QTextCursor cursor = textCursor();
  if (!rich && !shortened)
    cursor.insertText(source.text());  // no second copy of the text as a fragment
  else
    cursor.insertFragment(QTextDocumentFragment(&pasted));
  setTextCursor(cursor);
  shortened = HoldToLimits(start) || shortened;
  step.endEditBlock();
  ensureCursorVisible();
  if (pictures > 0)
    platform::Prompt(kPicturesNotPasted, platform::PromptButtons::Ok, platform::PromptIcon::Information);
  if (shortened) TellShortened();
}

// A letter typed in a new format adds a format to its paragraph; one past the limit makes the rest plain. The
// user hears of it once, not at every key.
void ReportRichEdit::keyPressEvent(QKeyEvent* event) {
  CFormatRichEdit::keyPressEvent(event);
  if (event->text().isEmpty() || platform::ParagraphFormats(textCursor().block()) <= platform::kMaxParagraphRuns)
    return;
  HoldToLimits(textCursor().position());
  if (!typingHeldSaid_) TellShortened();
  typingHeldSaid_ = true;
}

bool ReportRichEdit::HoldToLimits(int start) {
  QTextDocument& text = *document();
  int caret = textCursor().position();
  const bool oneParagraph = text.findBlock(start) == text.findBlock(caret);
  bool held = platform::CapParagraphAt(text, caret);
  // The caret stands after the earlier paragraph: its distance from the end stays.
  const int fromEnd = text.characterCount() - caret;
  if (!oneParagraph && platform::CapParagraphAt(text, start)) {
    held = true;
    caret = text.characterCount() - fromEnd;
  }
  if (held) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(caret);
    setTextCursor(cursor);
  }
  return held;
}

}  // namespace carnelio
