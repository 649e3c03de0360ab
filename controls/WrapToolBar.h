#pragma once
// CWrapToolBar: a tool bar whose buttons wrap into rows of a set count, or into as many as fit a width (the
// main frame's "Methods" palette wraps to the frame's width). The bar keeps 5 px borders on every side and may
// draw border lines on its edges.
#include <QToolBar>
#include <vector>

class QGridLayout;
class QToolButton;

namespace controls {

// Edges of a bar that get a one-pixel line (shadow at the right and bottom, highlight at the left and top).
enum BarBorder { kBarBorderLeft = 1, kBarBorderTop = 2, kBarBorderRight = 4, kBarBorderBottom = 8 };
// Draws the lines of `borders` along the edges of `bar`; nothing while the bar floats.
void PaintBarBorders(QToolBar& bar, int borders);

// Whether slot `index` (0-based) is the last of its row.
bool IsWrappedButton(int index, int wrapCount);
// How many of `slotCount` slots of `slotWidth` fit in a row `width` wide between borders of `border` px: all of
// them when they fit, never fewer than one.
int SlotsPerRow(int width, int slotWidth, int border, int slotCount);

class CWrapToolBar : public QToolBar {
  Q_OBJECT

 public:
  explicit CWrapToolBar(const QString& title, QWidget* parent = nullptr);

  // Puts a button for `action` in the next slot; the action is not to be added to the bar otherwise.
  QToolButton* AddButton(QAction* action);
  // Puts a separator in the next slot; it counts as a slot when the rows wrap.
  void AddSeparator();
  void SetButtonSize(QSize button, QSize image);
  void SetWrapCount(int count);
  // Sets the wrap count so that each row fits in `width` (the buttons' width per slot).
  void WrapToWidth(int width);
  int WrapCount() const { return wrapCount_; }
  bool IsWrapped(int index) const { return IsWrappedButton(index, wrapCount_); }
  // Row and column where slot `index` stands.
  QPoint Cell(int index) const;
  int ButtonCount() const { return int(slots_.size()); }
  // The command of slot `index`; nullptr for a separator.
  QAction* SlotAction(int index) const;

  void SetBorders(int borders);
  int Borders() const { return borders_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void AddSlot(QWidget* slot);
  void Relayout();

  static constexpr int kBorder = 5;

  int wrapCount_ = 2;
  QSize buttonSize_;
  int borders_ = 0;
  QWidget* panel_;
  QGridLayout* grid_;
  std::vector<QWidget*> slots_;
};

}  // namespace controls
