#pragma once
// A progress bar that paints itself as a colour gradient, with the percentage written over it. It keeps its
// own range, step and position (and passes them on to the plain bar underneath, so that both agree);
// painting follows its own copy, which may also stand at the upper end, where the bar is cleared.
#include <QColor>
#include <QProgressBar>
#include <QString>
#include <vector>

namespace controls {

// The painting worked out without a screen.
struct GradientBand {
  int left;
  int right;  // exclusive
  QColor colour;
};
// The width of the filled part: position / upper of the client width, truncated.
int ProgressFilledWidth(int position, int upper, int clientWidth);
// The bands painted left to right until one passes the filled width; none when both colours are equal.
std::vector<GradientBand> ProgressBands(QColor start, QColor end, int clientWidth, int filledWidth);
// "67%" for position 2 of upper 3.
QString ProgressText(int position, int upper);
// The colour the percentage takes where it lies over the part not yet filled: black on a light background,
// white on a dark one, so that it reads on either part of the bar.
QColor TextColourOver(QColor background);

class CTextProgressCtrl : public QProgressBar {
  Q_OBJECT
 public:
  explicit CTextProgressCtrl(QWidget* parent = nullptr);

  void SetRange(int lower, int upper);  // the position goes to the lower end
  void SetPos(int position);
  void SetStep(int step);
  void StepIt();

  int Lower() const { return m_nLower; }
  int Upper() const { return m_nUpper; }
  int Pos() const { return m_nPos; }
  int Step() const { return m_nStep; }
  // The bar shows progress only strictly between the ends of its range.
  bool ShowsBar() const { return m_nLower < m_nPos && m_nPos < m_nUpper; }

  // Set by the owner directly.
  QColor m_clrStart{255, 0, 0};
  QColor m_clrEnd{0, 0, 255};
  QColor m_clrBackground;  // the button face until the owner chooses
  QColor m_clrText{255, 255, 255};
  bool m_bShowText = false;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PassOn();

  int m_nLower = 0;
  int m_nUpper = 100;
  int m_nStep = 10;
  int m_nPos = 0;
};

}  // namespace controls
