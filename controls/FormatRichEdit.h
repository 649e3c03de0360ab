#pragma once
// CFormatRichEdit: the rich text control of the text views, with the character operations its owners use
// to apply the user's font, size, colour and style choices and to mark found words. Each acts on the
// current selection (or the insertion point when nothing is selected).
// CKeyForwardRichEdit: the variant that hands every key press to its parent view.
#include <QTextEdit>

namespace controls {

class CFormatRichEdit : public QTextEdit {
  Q_OBJECT

 public:
  // Face names are cut to the 31 characters a character format holds.
  static constexpr int kMaxFaceName = 31;

  explicit CFormatRichEdit(QWidget* parent = nullptr);

  // A toggle inverts the effect when the whole selection agrees on it, and sets it when it is mixed.
  void ToggleBold();
  void ToggleItalic();
  void ToggleUnderline();
  void SetSelColor(QColor colour);
  void SetSelFaceName(const QString& faceName);
  void SetSelPointSize(int points);
  // Flips whether the default character format carries its strike-out setting; the setting itself stays.
  void ToggleStrikeOutMask();
  bool DefaultHasStrikeOut() const { return defaultStrikeOut_; }

 private:
  void ToggleEffect(bool (*has)(const QTextCharFormat&), void (*set)(QTextCharFormat&, bool));
  void Apply(const QTextCharFormat& format);

  bool defaultStrikeOut_ = true;
};

class CKeyForwardRichEdit : public CFormatRichEdit {
  Q_OBJECT

 public:
  using CFormatRichEdit::CFormatRichEdit;

 protected:
  // The parent view does the paging and commands; the control's own key handling never runs.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace controls
