/*
 * Applies font, colour and paragraph changes to a rich text control through QTextCursor, and
 * searches and edits its text. The character setters put one property into an otherwise empty
 * format and hand it to Apply, so the merge leaves the other properties of the text alone. The
 * toggles first go through ToggleEffect, which asks SelectionAgrees for the present state.
 * Paragraph changes that depend on a paragraph's own margin walk the selected blocks one by one.
 * textCursor() returns a copy, so methods that move the caret or the selection finish with
 * setTextCursor. The key-forwarding variant replaces key handling by a synchronous send to the
 * parent widget.
 */
#include "controls/FormatRichEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cmath>
#include <optional>

#include "platform/gui/RichTextRtf.h"

namespace controls {

namespace {

// The effect's value when every character of the selection agrees on it; nothing when it is mixed. Read
// from the text fragments inside the selection, so that the text just after it never takes part.
std::optional<bool> SelectionAgrees(const QTextEdit& edit, bool (*has)(const QTextCharFormat&)) {
  const QTextCursor cursor = edit.textCursor();
  // With no selection the answer is the format that the next typed character would get, which is
  // also what Apply changes in that case.
  if (!cursor.hasSelection()) return has(edit.currentCharFormat());
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  std::optional<bool> agreed;
  for (QTextBlock block = edit.document()->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // The selection is half open. For a selection from 5 to 8, a fragment at 2 with length 3
      // ends at 5 and is skipped, and so is one that starts at 8.
      if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
      const bool value = has(fragment.charFormat());
      if (agreed && *agreed != value) return std::nullopt;
      agreed = value;
    }
  }
  // Only line ends selected: they carry the format of the text before them.
  return agreed ? agreed : std::optional<bool>(has(cursor.charFormat()));
}

// Moves a paragraph's left margin by `pixels`, its tab stops staying where they are on the page.
void ShiftLeftMargin(QTextBlockFormat& format, qreal pixels) {
  // Tab positions count from the left margin, so they move against it: with a shift of 24, a tab
  // at 100 becomes 76 and stays at the same place on the page. A negative shift does the reverse.
  QList<QTextOption::Tab> tabs = format.tabPositions();
  for (QTextOption::Tab& tab : tabs) tab.position -= pixels;
  format.setTabPositions(tabs);
  format.setLeftMargin(format.leftMargin() + pixels);
}

}  // namespace

CFormatRichEdit::CFormatRichEdit(QWidget* parent) : platform::RichTextBox(parent) {}

void CFormatRichEdit::Apply(const QTextCharFormat& format) {
  QTextCursor cursor = textCursor();
  if (cursor.hasSelection()) {
    cursor.mergeCharFormat(format);
    return;
  }
  // Without a selection there is no text to merge into. The insertion format is copied, merged and
  // set again, so that earlier choices such as bold survive a new colour.
  QTextCharFormat current = currentCharFormat();
  current.merge(format);
  setCurrentCharFormat(current);
}

void CFormatRichEdit::ToggleEffect(bool (*has)(const QTextCharFormat&), void (*set)(QTextCharFormat&, bool)) {
  const std::optional<bool> agreed = SelectionAgrees(*this, has);
  // Holds the toggled property alone, so a selection with mixed fonts or colours keeps them.
  QTextCharFormat format;
  set(format, agreed ? !*agreed : true);
  Apply(format);
}

void CFormatRichEdit::ToggleBold() {
  // Any weight from Bold upwards counts as bold, so switching off a heavier weight goes straight
  // to Normal.
  ToggleEffect([](const QTextCharFormat& f) { return f.fontWeight() >= QFont::Bold; },
               [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void CFormatRichEdit::ToggleItalic() {
  ToggleEffect([](const QTextCharFormat& f) { return f.fontItalic(); },
               [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
}

void CFormatRichEdit::ToggleUnderline() {
  ToggleEffect([](const QTextCharFormat& f) { return f.fontUnderline(); },
               [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
}

void CFormatRichEdit::SetSelColor(QColor colour) {
  QTextCharFormat format;
  format.setForeground(colour);
  Apply(format);
}

void CFormatRichEdit::SetSelFaceName(const QString& faceName) {
  QTextCharFormat format;
  format.setFontFamilies(QStringList{faceName.left(kMaxFaceName)});
  Apply(format);
}

void CFormatRichEdit::SetSelPointSize(int points) {
  QTextCharFormat format;
  format.setFontPointSize(points);
  Apply(format);
}

int CFormatRichEdit::SelPointSize() const {
  const QTextCharFormat format = currentCharFormat();
  // Text without a size of its own is shown in the document's default font, so that size is
  // reported. The conversion drops the fraction: 10.5 gives 10.
  const qreal points =
      format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : document()->defaultFont().pointSizeF();
  return int(points);
}

bool CFormatRichEdit::FindText(const QString& text, bool matchCase) {
  if (text.isEmpty()) return false;
  // The search starts at position 0 on each call, so repeating it gives the same match until the
  // text changes.
  const QTextCursor found =
      document()->find(text, 0, matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
  if (found.isNull()) return false;
  setTextCursor(found);
  return true;
}

void CFormatRichEdit::ReplaceSel(const QString& text) {
  QTextCursor cursor = textCursor();
  if (cursor.hasSelection()) {
    // The text takes the format of the first character it replaces, not of the one before it.
    QTextCursor first(document());
    // A cursor's charFormat() describes the character before it. For a selection starting at 5 the
    // position must be 6 to read character 5.
    first.setPosition(cursor.selectionStart() + 1);
    cursor.insertText(text, first.charFormat());
  } else {
    cursor.insertText(text);
  }
  setTextCursor(cursor);
}

QString CFormatRichEdit::CaretLine() const { return textCursor().block().text(); }

void CFormatRichEdit::DeleteCaretLine() {
  QTextCursor cursor = textCursor();
  cursor.movePosition(QTextCursor::StartOfBlock);
  // Selecting up to the start of the next block takes in the paragraph's own break. The move fails
  // in the last block, which has no next one.
  if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor)) {
    // The last paragraph has no break of its own: the one before it goes instead.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // With "ab" and "cd" as paragraphs and the caret in "cd", the cursor goes to position 2, the
    // end of "ab", and selects 2 to 5: the break and "cd". A sole paragraph has no break to take,
    // so only its text goes and an empty paragraph stays.
    if (cursor.block().previous().isValid()) {
      cursor.clearSelection();
      cursor.movePosition(QTextCursor::PreviousBlock);
      cursor.movePosition(QTextCursor::EndOfBlock);
      cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
  }
  cursor.removeSelectedText();
  setTextCursor(cursor);
}

void CFormatRichEdit::SetSelAlignment(Qt::Alignment alignment) {
  QTextBlockFormat format;
  format.setAlignment(alignment);
  textCursor().mergeBlockFormat(format);
}

Qt::Alignment CFormatRichEdit::SelAlignment() const {
  return textCursor().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
}

void CFormatRichEdit::SetSelTabStops(const std::vector<int>& twips) {
  const QTextCursor cursor = textCursor();
  const QTextBlock last = document()->findBlock(cursor.selectionEnd());
  for (QTextBlock block = document()->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    // The stops are converted for each paragraph's own margin, so one merged format for the whole
    // selection would not do. Starting from the block's present format keeps its other properties.
    format.setTabPositions(platform::TabsFromMargin(twips, format.leftMargin()));
    QTextCursor(block).setBlockFormat(format);
    if (block == last) break;
  }
}

bool CFormatRichEdit::SelHasBullets() const { return textCursor().currentList() != nullptr; }

void CFormatRichEdit::SetSelBullets(bool on, int hangingTwips) {
  QTextCursor cursor = textCursor();
  // Groups the changes to all the paragraphs into a single undo step.
  cursor.beginEditBlock();
  const QTextBlock last = document()->findBlock(cursor.selectionEnd());
  QTextList* list = nullptr;
  for (QTextBlock block = document()->findBlock(cursor.selectionStart()); block.isValid(); block = block.next()) {
    QTextCursor at(block);
    if (!on && block.textList()) {
      // The hanging amount stored when the bullet was set; a list paragraph without that property
      // gives 0 and keeps its margin.
      const qreal hanging =
          block.blockFormat().property(platform::kHangingProperty).toInt() / qreal(platform::kTwipsPerPixel);
      block.textList()->remove(block);
      QTextBlockFormat format = block.blockFormat();
      // The shift is capped at the present margin, so the margin cannot turn negative: a hanging
      // of 24 on a margin of 10 moves the text back by 10.
      ShiftLeftMargin(format, -std::min(hanging, format.leftMargin()));
      format.clearProperty(platform::kHangingProperty);
      format.setIndent(0);
      at.setBlockFormat(format);
    } else if (on && !block.textList()) {
      QTextBlockFormat format = block.blockFormat();
      ShiftLeftMargin(format, qreal(hangingTwips) / platform::kTwipsPerPixel);
      format.setTextIndent(0);
      // Remembers the amount in twips, so that removing the bullet later can take back the same
      // shift.
      format.setProperty(platform::kHangingProperty, hangingTwips);
      at.setBlockFormat(format);
      // The first paragraph that gets a bullet creates the list and later ones join it. Paragraphs
      // already in a list are left as they are.
      if (list) {
        list->add(block);
      } else {
        QTextListFormat style;
        style.setStyle(QTextListFormat::ListDisc);
        // The margin shift above already makes room for the bullet, so the list must add no indent
        // of its own.
        style.setIndent(0);
        list = at.createList(style);
      }
    }
    if (block == last) break;
  }
  cursor.endEditBlock();
}

// The default format's strike-out effect is never changed, only whether it is part of the format; so no
// text changes its look.

void CKeyForwardRichEdit::keyPressEvent(QKeyEvent* event) {
  if (QWidget* parent = parentWidget()) {
    // The parent gets a copy, so its accept or ignore does not touch the original. sendEvent
    // returns after delivery and takes no ownership, so a local object will do.
    QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    QCoreApplication::sendEvent(parent, &copy);
  }
  // Accepting stops Qt from passing the original on to the parent, which would then handle the key
  // twice.
  event->accept();
}

}  // namespace controls
