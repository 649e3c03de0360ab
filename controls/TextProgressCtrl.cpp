/*
 * Paints a progress bar from the control's own range and position, using free functions that work
 * out the widths, colours and text. The setters change that state and then call PassOn, which
 * gives the base class a clamped copy and requests a repaint. The paint handler draws gradient
 * bands up to an edge, the background after it and, if asked for, the percentage across both.
 */
#include "controls/TextProgressCtrl.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace controls {

int ProgressFilledWidth(int position, int upper, int clientWidth) {
  if (upper == 0) return 0;
  return int(double(position) / double(upper) * clientWidth);
}

std::vector<GradientBand> ProgressBands(QColor start, QColor end, int clientWidth, int filledWidth) {
  const int dr = end.red() - start.red(), dg = end.green() - start.green(), db = end.blue() - start.blue();
  const int d = std::max({std::abs(dr), std::abs(dg), std::abs(db)});
  std::vector<GradientBand> bands;
  if (d == 0) return bands;
  // There is one band per unit of the colour channel that changes most: from red to blue d is 255,
  // so a client 510 pixels wide gets bands 2 pixels wide.
  const double width = double(clientWidth) / d;
  for (int i = 0; i < d; ++i) {
    GradientBand band{int(i * width), int((i + 1) * width),
                      QColor(int(start.red() + i * double(dr) / d), int(start.green() + i * double(dg) / d),
                             int(start.blue() + i * double(db) / d))};
    bands.push_back(band);
    // The band that passes the filled width is kept whole: with 2-pixel bands and a filled width
    // of 100, the last one ends at 102.
    if (band.right > filledWidth) break;
  }
  return bands;
}

QString ProgressText(int position, int upper) {
  if (upper == 0) return QString();
  return QString::asprintf("%.0f%%", double(position) * 100.0 / double(upper));
}

QColor TextColourOver(QColor background) {
  // The weights add up to 1000, so the result stays within 0 to 255. Pure blue gives 29 and takes
  // white text; a grey of 192 gives 192 and takes black.
  const int luma = (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
  return luma >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

CTextProgressCtrl::CTextProgressCtrl(QWidget* parent) : QProgressBar(parent) {
  m_clrBackground = palette().color(QPalette::Button);
  setTextVisible(false);
  PassOn();
}

void CTextProgressCtrl::PassOn() {
  QProgressBar::setRange(m_nLower, std::max(m_nLower, m_nUpper));
  // The upper bound is raised to the lower one because std::clamp needs ordered bounds. Only the
  // base class gets the clamped value: at position 95 a step of 10 leaves m_nPos at 105, and
  // ShowsBar() is then false.
  QProgressBar::setValue(std::clamp(m_nPos, m_nLower, std::max(m_nLower, m_nUpper)));
  update();
}

void CTextProgressCtrl::SetRange(int lower, int upper) {
  m_nLower = lower;
  m_nUpper = upper;
  m_nPos = lower;
  PassOn();
}

void CTextProgressCtrl::SetPos(int position) {
  m_nPos = position;
  PassOn();
}

void CTextProgressCtrl::SetStep(int step) { m_nStep = step; }

void CTextProgressCtrl::StepIt() {
  m_nPos += m_nStep;
  PassOn();
}

void CTextProgressCtrl::paintEvent(QPaintEvent*) {
  QPainter screen(this);
  const QRect client = rect();
  if (!ShowsBar()) {
    screen.fillRect(client, palette().color(QPalette::Button));
    return;
  }
  // Painted off screen and copied at once, so that the bar does not flicker while a search steps it.
  QPixmap buffer(client.size());
  QPainter p(&buffer);
  const int filled = ProgressFilledWidth(m_nPos, m_nUpper, client.width());
  // Stays 0 when there are no bands, and the background then covers the whole width.
  int edge = 0;
  for (const GradientBand& band : ProgressBands(m_clrStart, m_clrEnd, client.width(), filled)) {
    p.fillRect(QRect(band.left, 0, band.right - band.left, client.height()), band.colour);
    edge = band.right;
  }
  p.fillRect(QRect(edge, 0, client.width() - edge, client.height()), m_clrBackground);
  if (m_bShowText) {
    // The text colour over the bands; over the rest a colour that stands out from the background.
    const QString text = ProgressText(m_nPos, m_nUpper);
    p.setFont(font());
    const QRect filledPart(0, 0, edge, client.height());
    for (const auto& [part, colour] :
         {std::pair{filledPart, m_clrText},
          std::pair{QRect(edge, 0, client.width() - edge, client.height()), TextColourOver(m_clrBackground)}}) {
      // The same centred text is drawn twice, each time clipped to one part, so a digit that lies
      // across the edge changes colour there.
      p.setClipRect(part);
      p.setPen(colour);
      p.drawText(client, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
  }
  // The painter has to finish with the pixmap before it is copied to the screen.
  p.end();
  screen.drawPixmap(0, 0, buffer);
}

}  // namespace controls
