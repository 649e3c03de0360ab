#pragma once
// CFormatRichEdit: the rich text control of the text views, with the character operations its owners use
// to apply the user's font, size, colour and style choices and to mark found words. Each acts on the
// current selection (or the insertion point when nothing is selected).
// CKeyForwardRichEdit: the variant that hands every key press to its parent view.
#include <vector>

#include "platform/gui/TextBox.h"

namespace controls {

class CFormatRichEdit : public platform::RichTextBox {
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

  // The selection's point size (the insertion point's without a selection); sizes are whole points.
  int SelPointSize() const;

  // Text operations of the report fillers. FindText searches the whole document from its start and selects
  // the first match; false when there is none.
  bool FindText(const QString& text, bool matchCase);
  // Replaces the selection by text in the format of the selection's first character.
  void ReplaceSel(const QString& text);
  // The paragraph that holds the caret, and its removal together with the break that ends it.
  QString CaretLine() const;
  void DeleteCaretLine();

  // Paragraph formats of the selected paragraphs.
  void SetSelAlignment(Qt::Alignment alignment);
  Qt::Alignment SelAlignment() const;
  void SetSelTabStops(const std::vector<int>& twips);
  // Bullets hang in `hangingTwips` before the text, which moves right by as much; removing them moves it back.
  void SetSelBullets(bool on, int hangingTwips = kBulletHanging);
  bool SelHasBullets() const;
  static constexpr int kBulletHanging = 360;

  // Space in pixels between the control's left and right borders and its text.
  void SetScreenMargins(int left, int right) { setViewportMargins(left, 0, right, 0); }
  QMargins ScreenMargins() const { return viewportMargins(); }

 private:
  void ToggleEffect(bool (*has)(const QTextCharFormat&), void (*set)(QTextCharFormat&, bool));
  void Apply(const QTextCharFormat& format);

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
