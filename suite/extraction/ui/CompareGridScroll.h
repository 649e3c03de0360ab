#pragma once
// The scroll bars, keys, mouse selection and lens of the grids drawn by the comparison painter (the comparison
// view and the symptoms covered view): a scroll bar action moves the grid's rows or remedy slots, a key or a
// click its selected line.
#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

#include "suite/extraction/CompareGrid.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace controls {
class CMyScroll;
class CMagnifierWnd;
}  // namespace controls

namespace suite {

// Applies a vertical scroll bar action (QAbstractSlider::SliderAction) to the rows: whether they moved, or
// nullopt while a drag only tracks the thumb (drawn when the drag ends).
std::optional<bool> ScrollGridRows(CompareGrid& grid, int action, int thumb);
// Applies a horizontal scroll bar action to the remedy slots.
void ScrollGridSlots(CompareGrid& grid, int action, int thumb);

// What a key press did to the grid. The arrows and the page keys move the selected line; Home and End go to the
// first and the last line with Ctrl held, or after the Ctrl key was seen pressed on its own (`ctrlSeen`, which
// the move clears); without Ctrl they are taken and do nothing. Other keys are left to the view.
struct GridKeyResult {
  bool taken = false;
  std::optional<bool> rowsMoved;  // set when the selection moved: whether the rows scrolled with it
};
GridKeyResult GridKeyPress(CompareGrid& grid, const QKeyEvent& event, bool& ctrlSeen);

// The grid's controls on its view: the two bars (hidden until a grid needs them), the lens of Magnify, the keys
// and the left click. The view keeps the grid and the design scale; `selectionMoved` runs whenever a key, a bar or
// a click moved the selected line, after the bars show the new place.
class CompareGridScroll : public QObject {
  Q_OBJECT
 public:
  CompareGridScroll(QWidget& view, CompareGrid& grid, const DesignScale& scale, std::function<void()> selectionMoved,
                    int lensSize = 500);

  // After the view made its grid anew: the bars' ranges, page and visibility.
  void GridChanged();
  // The bars at their places of the design, the lens over the whole view.
  void Layout();
  // Whether the key was the grid's (taken even when nothing moved).
  bool KeyPress(const QKeyEvent& event);
  // Selects the grid line under a point of the view; false when there is none.
  bool SelectAt(QPoint at);
  // A left click: the view takes the focus and the line under the point is selected; false for other buttons.
  bool MousePress(const QMouseEvent& event);
  void ToggleMagnifier();

  controls::CMyScroll* VerticalBar() const { return m_vScroll; }
  controls::CMyScroll* HorizontalBar() const { return m_hScroll; }
  controls::CMagnifierWnd* Magnifier() const { return m_magnifier; }

 private:
  void Moved(bool rowsMoved);
  void OnVerticalScroll(int action, int thumb);
  void OnHorizontalScroll(int action, int thumb);

  QWidget& m_view;
  CompareGrid& m_grid;
  const DesignScale& m_scale;
  std::function<void()> m_selectionMoved;
  bool m_bCtrl = false;
  controls::CMyScroll* m_hScroll = nullptr;
  controls::CMyScroll* m_vScroll = nullptr;
  controls::CMagnifierWnd* m_magnifier = nullptr;
};

}  // namespace suite
