/*
 * Guards what goes into the multi-line text boxes. A paste has to pass the source check, and in
 * the plain box the cut to the room left, before InsertPaste gets it. Typing does not come that
 * way, so a plain box with a length watches textChanged and removes the surplus afterwards.
 */
#include "platform/gui/TextBox.h"

#include <QMimeData>
#include <algorithm>

namespace platform {

bool HasPasteData(const QMimeData* source) { return source && !source->formats().isEmpty(); }

int PasteRoom(int maxLength, int length, int selected) {
  if (maxLength < 0) return -1;
  // A limit of 10 with 8 characters, 3 of them selected, leaves 10 - (8 - 3) = 5. The floor of 0
  // matters because callers read a negative room as no limit.
  return std::max(0, maxLength - (length - selected));
}

void PlainTextBox::SetMaxLength(int length) {
  if (maxLength_ < 0 && length >= 0) connect(this, &QPlainTextEdit::textChanged, this, &PlainTextBox::TakeBackOverflow);
  maxLength_ = length;
}

// What was typed past the length goes again, from before the caret where it was typed; the caret stays there.
void PlainTextBox::TakeBackOverflow() {
  // Qt counts the closing paragraph separator as a character, hence the - 1. With a limit of 10,
  // 12 characters and the caret at 7, over is 2 and positions 5 to 7 are removed.
  const int over = document()->characterCount() - 1 - maxLength_;
  if (maxLength_ < 0 || over <= 0) return;
  QTextCursor cursor = textCursor();
  const int typedAt = std::max(0, cursor.position() - over);
  cursor.setPosition(typedAt);
  cursor.setPosition(typedAt + over, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
}

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const {
  return HasPasteData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
  if (!HasPasteData(source) || isReadOnly()) return;
  const QTextCursor cursor = textCursor();
  const int room =
      PasteRoom(maxLength_, document()->characterCount() - 1, cursor.selectionEnd() - cursor.selectionStart());
  if (room < 0 || !source->hasText()) return InsertPaste(*source);
  const QString text = source->text();
  if (text.size() <= room) return InsertPaste(*source);
  QMimeData cut;
  cut.setText(text.left(room));
  InsertPaste(cut);
}

bool RichTextBox::canInsertFromMimeData(const QMimeData* source) const {
  return HasPasteData(source) && QTextEdit::canInsertFromMimeData(source);
}

void RichTextBox::insertFromMimeData(const QMimeData* source) {
  if (HasPasteData(source) && !isReadOnly()) InsertPaste(*source);
}

}  // namespace platform
