/*
 * While a mask is on, printable keys run through a MaskEditModel and its result goes back into the
 * line edit. keyPressEvent sorts out the keys that are swallowed or left to QLineEdit; TypeChar
 * copies text, limit and selection into the model, lets it decide, and copies text and caret back.
 * typed_ and typedText_ record which shown characters the user typed, until the text changes some
 * other way.
 */
#include "controls/MaskEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/gui/QtText.h"

namespace controls {

namespace {

// The Windows key codes the mask swallows.
int WindowsKeyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
  }
}

}  // namespace

CMaskEdit::CMaskEdit(QWidget* parent) : QLineEdit(parent) {
  model_.SetBeep([this] {
    ++beeps_;
    QApplication::beep();
  });
}

void CMaskEdit::SetMask(const QString& mask, const QString& literal, const QString& validChars) {
  model_.SetMask(platform::FromQString(mask), platform::FromQString(literal), platform::FromQString(validChars));
}

void CMaskEdit::keyPressEvent(QKeyEvent* event) {
  if (!model_.MaskOn()) return QLineEdit::keyPressEvent(event);
  if (model_.SwallowsKey(WindowsKeyCode(event->key()))) return event->accept();
  const QString typed = event->text();
  const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
  if (command || typed.size() != 1 || !typed[0].isPrint()) return QLineEdit::keyPressEvent(event);
  const std::string c = platform::FromQString(typed);
  // A character whose conversion yields no byte is tried as '?', so the mask still judges it.
  TypeChar(c.empty() ? '?' : c[0]);
  event->accept();
}

bool CMaskEdit::TypeChar(char c) {
  // The text goes in before the selection, because the model clamps a selection to the text it
  // holds.
  model_.SetText(platform::FromQString(text()));
  model_.SetLimit(std::size_t(maxLength()));
  if (hasSelectedText()) {
    const auto start = std::size_t(selectionStart());
    model_.SetSelection(start, start + std::size_t(selectedText().size()));
  } else {
    model_.SetSelection(std::size_t(cursorPosition()), std::size_t(cursorPosition()));
  }
  if (text() != typedText_) typed_.clear();
  const bool accepted = model_.TypeChar(c);
  setText(platform::ToQString(model_.Text()));
  setCursorPosition(int(model_.Caret()));
  if (accepted && model_.Caret() > 0) {
    // The character typed stands before the caret and the separators typed after it.
    std::size_t pos = model_.Caret() - 1;
    // With the literal "__/__" the second digit leaves "12/" and the caret at 3; stepping back
    // over '/' marks position 1.
    const std::string& literal = model_.Literal();
    while (pos > 0 && pos < literal.size() && literal[pos] != '_') --pos;
    if (typed_.size() <= pos) typed_.resize(pos + 1);
    typed_[pos] = true;
  }
  // Stored after a rejection too, since the model may already have typed a separator.
  typedText_ = text();
  return accepted;
}

bool CMaskEdit::Typed(std::size_t pos) const { return text() == typedText_ && pos < typed_.size() && typed_[pos]; }

}  // namespace controls
