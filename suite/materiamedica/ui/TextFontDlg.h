#pragma once
// The font dialog of the topic text view: face, size, colour (the sixteen basic colours) and the effects bold,
// italic and underline, starting from the view's font.
#include <QColor>
#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QSpinBox;

namespace suite {

class CTextFontDlg : public QDialog {
  Q_OBJECT

 public:
  // Sizes from `minSize` to `maxSize` points can be chosen.
  CTextFontDlg(const QFont& font, QColor colour, QWidget* parent = nullptr, int minSize = 1, int maxSize = 96);

  QFont ChosenFont() const;
  QColor ChosenColour() const;
  // Whether the controls hold another font or colour than the dialog opened on.
  bool Changed() const;
  // What a user would pick in the controls.
  void Choose(const QString& face, int points, QColor colour, bool bold, bool italic, bool underline);

 private:
  QFontComboBox* m_pFace;
  QSpinBox* m_pSize;
  QComboBox* m_pColour;
  QCheckBox* m_pBold;
  QCheckBox* m_pItalic;
  QCheckBox* m_pUnderline;
  QFont m_opened;
  QColor m_openedColour;
};

}  // namespace suite
