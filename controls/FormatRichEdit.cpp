#include "controls/FormatRichEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <optional>

namespace controls {

namespace {

// The effect's value when every character of the selection agrees on it; nothing when it is mixed. Read
// from the text fragments inside the selection, so that the text just after it never takes part.
std::optional<bool> SelectionAgrees(const QTextEdit& edit, bool (*has)(const QTextCharFormat&)) {
  const QTextCursor cursor = edit.textCursor();
  if (!cursor.hasSelection()) return has(edit.currentCharFormat());
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  std::optional<bool> agreed;
  for (QTextBlock block = edit.document()->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
      const bool value = has(fragment.charFormat());
      if (agreed && *agreed != value) return std::nullopt;
      agreed = value;
    }
  }
  // Only line ends selected: they carry the format of the text before them.
  return agreed ? agreed : std::optional<bool>(has(cursor.charFormat()));
}

}  // namespace

CFormatRichEdit::CFormatRichEdit(QWidget* parent) : QTextEdit(parent) {}

void CFormatRichEdit::Apply(const QTextCharFormat& format) {
  QTextCursor cursor = textCursor();
  if (cursor.hasSelection()) {
    cursor.mergeCharFormat(format);
    return;
  }
  QTextCharFormat current = currentCharFormat();
  current.merge(format);
  setCurrentCharFormat(current);
}

void CFormatRichEdit::ToggleEffect(bool (*has)(const QTextCharFormat&), void (*set)(QTextCharFormat&, bool)) {
  const std::optional<bool> agreed = SelectionAgrees(*this, has);
  QTextCharFormat format;
  set(format, agreed ? !*agreed : true);
  Apply(format);
}

void CFormatRichEdit::ToggleBold() {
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

// The default format's strike-out effect is never changed, only whether it is part of the format; so no
// text changes its look.
void CFormatRichEdit::ToggleStrikeOutMask() { defaultStrikeOut_ = !defaultStrikeOut_; }

void CKeyForwardRichEdit::keyPressEvent(QKeyEvent* event) {
  if (QWidget* parent = parentWidget()) {
    QKeyEvent copy(QEvent::KeyPress, event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    QCoreApplication::sendEvent(parent, &copy);
  }
  event->accept();
}

}  // namespace controls
