#pragma once
// The suite's multi-line text boxes. Every paste reaches a text box through its insert from a mime source: Ctrl+V
// and Shift+Insert, the Paste of its context menu, the middle click that pastes the selection, a drop. The guard
// sits there, for the clipboard and the selection alike:
// - a source with data of no format (nothing copied or selected, the usual state after a log-in) inserts nothing,
//   which the toolkit's own insert does not survive;
// - a box with a length takes no more of a pasted text than its room, cut before it is inserted (a paste of
//   megabytes into a short field would otherwise be laid out whole first).
// A box that pastes in a way of its own overrides InsertPaste, which only a guarded source reaches.
#include <QPlainTextEdit>
#include <QTextEdit>

class QMimeData;

namespace platform {

// Whether a paste from `source` can insert anything at all: it holds data of at least one format.
bool HasPasteData(const QMimeData* source);

// The length a box with `length` characters, `selected` of them about to be replaced, leaves to a paste under
// `maxLength` (no limit when negative).
int PasteRoom(int maxLength, int length, int selected);

class PlainTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit PlainTextBox(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}
  explicit PlainTextBox(const QString& text, QWidget* parent = nullptr) : QPlainTextEdit(text, parent) {}

  // At most `length` characters: a paste is cut to the room left, and typing past it is taken back.
  void SetMaxLength(int length);
  int MaxLength() const { return maxLength_; }

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const final;
  void insertFromMimeData(const QMimeData* source) final;
  virtual void InsertPaste(const QMimeData& source) { QPlainTextEdit::insertFromMimeData(&source); }

 private:
  void TakeBackOverflow();

  int maxLength_ = -1;
};

class RichTextBox : public QTextEdit {
  Q_OBJECT

 public:
  explicit RichTextBox(QWidget* parent = nullptr) : QTextEdit(parent) {}
  explicit RichTextBox(const QString& text, QWidget* parent = nullptr) : QTextEdit(text, parent) {}

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const final;
  void insertFromMimeData(const QMimeData* source) final;
  virtual void InsertPaste(const QMimeData& source) { QTextEdit::insertFromMimeData(&source); }
};

}  // namespace platform
