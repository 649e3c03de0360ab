#pragma once
// The Window menu's work on the MDI child windows: Cascade and Tile, and the list of open windows at the foot
// of the menu.
#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace platform {

// Cascade: where each of `count` windows goes in `area`. The first sits at the top-left and each next one
// `step` further right and down, so that every title bar shows; all are as large as the area less the
// offsets, but never smaller than two thirds of it: where the offsets would pass that, the cascade begins
// again at the top-left.
std::vector<QRect> CascadeRects(const QRect& area, int count, int step);

// Tile: `count` windows side by side in rows that fill `area`, each cell at least `minimum` large. Empty when
// the area has no room for that many such cells.
std::vector<QRect> TileRects(const QRect& area, int count, QSize minimum);

void CascadeWindows(QMdiArea& area);
// Arrange Icons: the minimised windows in rows along the bottom of the area, left to right, from the bottom up.
void ArrangeMinimisedWindows(QMdiArea& area);
// Tiles the windows, in a grid where every one gets the room its view needs (a view placed by hand needs the
// box of its controls) when the area allows that; else in the plain grid, where the views scroll.
void TileWindows(QMdiArea& area);

// The text of entry `index` (0-based) of the window list: "&1 MIND.new".
QString WindowListText(int index, const QString& title);
// Puts the list of the area's windows, in the order they were opened, after the first `fixedEntries`
// entries of `menu` (a separator, then one checkable entry per window, the active one checked), replacing
// the list put there before. Choosing an entry activates its window. Beyond the ninth window the list ends
// with "&More Windows...", which lets the user choose any open window from the list of them all.
void FillWindowList(QMenu& menu, int fixedEntries, QMdiArea& area);

inline constexpr const char* kMoreWindowsText = "&More Windows...";

// The list of every open window of the area, in the order they were opened, the active one selected.
class SelectWindowDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SelectWindowDialog(QMdiArea& area, QWidget* parent = nullptr);
  QListWidget* List() const { return m_list; }
  // The window of the selected row; nullptr when none is selected or it has closed meanwhile.
  QMdiSubWindow* Chosen() const;

 private:
  QListWidget* m_list;
  std::vector<QPointer<QMdiSubWindow>> m_windows;
};

}  // namespace platform
