/*
 * Builds a font chooser out of Qt controls, which are the only store of the current choice. Choose
 * writes all the controls at once, while ChosenFont and ChosenColour read them back. The
 * constructor fills the controls through Choose and then takes its snapshot through those same two
 * readers, so Changed compares one control state with another and not with the font passed in.
 */
#include "suite/materiamedica/ui/TextFontDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QPixmap>
#include <QSpinBox>

namespace suite {
namespace {

const QColor kBasicColours[] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
                                {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// Falls back to entry 0, black, when the colour is not in the box: (1, 2, 3) would be shown as
// black.
int ColourIndex(const QComboBox& box, QColor colour) {
  int at = box.findData(colour);
  return at < 0 ? 0 : at;
}

}  // namespace

CTextFontDlg::CTextFontDlg(const QFont& font, QColor colour, QWidget* parent, int minSize, int maxSize)
    : QDialog(parent),
      m_pFace(new QFontComboBox(this)),
      m_pSize(new QSpinBox(this)),
      m_pColour(new QComboBox(this)),
      m_pBold(new QCheckBox("Bold", this)),
      m_pItalic(new QCheckBox("Italic", this)),
      m_pUnderline(new QCheckBox("Underline", this)) {
  setWindowTitle("Font");
  // The range must be set before Choose runs below, because the spin box clamps a value to the
  // range it has at that moment.
  m_pSize->setRange(minSize, maxSize);
  for (const QColor& c : kBasicColours) {
    QPixmap swatch(24, 12);
    swatch.fill(c);
    m_pColour->addItem(QIcon(swatch), c.name(), c);
  }
  auto* form = new QFormLayout(this);
  form->addRow("Font:", m_pFace);
  form->addRow("Size:", m_pSize);
  form->addRow("Color:", m_pColour);
  form->addRow(m_pBold);
  form->addRow(m_pItalic);
  form->addRow(m_pUnderline);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // QFont gives a point size of -1 when the font was set in pixels; 10 is used then, still clamped
  // to minSize..maxSize. The colour box must already be filled here, as Choose looks the colour up
  // in it.
  Choose(font.family(), font.pointSize() > 0 ? font.pointSize() : 10, colour, font.bold(), font.italic(),
         font.underline());
  // As the controls show it: a face or colour they do not offer is not a change the user made.
  m_opened = ChosenFont();
  m_openedColour = ChosenColour();
}

QFont CTextFontDlg::ChosenFont() const {
  // A new font is built from the controls, so it carries only face, size and the three effects.
  QFont font(m_pFace->currentFont().family(), m_pSize->value());
  font.setBold(m_pBold->isChecked());
  font.setItalic(m_pItalic->isChecked());
  font.setUnderline(m_pUnderline->isChecked());
  return font;
}

QColor CTextFontDlg::ChosenColour() const { return m_pColour->currentData().value<QColor>(); }

bool CTextFontDlg::Changed() const {
  const QFont chosen = ChosenFont();
  return chosen.family() != m_opened.family() || chosen.pointSize() != m_opened.pointSize() ||
         chosen.bold() != m_opened.bold() || chosen.italic() != m_opened.italic() ||
         chosen.underline() != m_opened.underline() || ChosenColour() != m_openedColour;
}

void CTextFontDlg::Choose(const QString& face, int points, QColor colour, bool bold, bool italic, bool underline) {
  m_pFace->setCurrentFont(QFont(face));
  m_pSize->setValue(points);
  m_pColour->setCurrentIndex(ColourIndex(*m_pColour, colour));
  m_pBold->setChecked(bold);
  m_pItalic->setChecked(italic);
  m_pUnderline->setChecked(underline);
}

}  // namespace suite
