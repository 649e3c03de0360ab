#pragma once
// The mineral filters: a painted periodic table (rank colours for the elements most frequent in the result),
// left click for single cells, right click for the column and/or row, the group list, and OK matching the
// remedies' mineral codes. One class for the repertorisation, the quick repertorisation and the selection lists.
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>

#include "suite/remedies/MineralSelection.h"
#include "suite/remedies/ui/FilterDialogLook.h"

namespace suite {

// DrugList for the remedy selection lists, Library for the library browser (its own help context).
enum class MineralFilterVariant { Rep, Quick, DrugList, Library };

// Where a cell's two texts are drawn: the element number at the top left, the symbol below it; each `box` is
// the space its text takes (from its baseline, its font's ascent and descent, and its advance), wholly inside
// the cell. The symbol stands at its usual place (left + 16, or left + 12 for more than two letters) when it
// fits there; a wider one moves left so that it ends 2 pixels inside the cell, and one wider than the cell
// takes a smaller size.
struct CellText {
  QString text;
  QFont font;
  QPoint baseline;
  QRect box;
};
struct CellTexts {
  CellText number, symbol;
};
CellTexts MineralCellTexts(const ElementCell& cell);

// The painted grid; tells the dialog of clicks and shows the hovered element.
class MineralGridWidget : public QWidget {
  Q_OBJECT
 public:
  MineralGridWidget(const ElementGrid& grid, const std::vector<ElementRank>& ranks, QWidget* parent);
  QSize sizeHint() const override;

 signals:
  void cellClicked(int cell, bool right);
  void hovered(const QString& text);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  const ElementGrid& m_grid;
  const std::vector<ElementRank>& m_ranks;
  int m_hovered = -1;
};

class CMineralFilterDlg : public QDialog {
  Q_OBJECT
 public:
  CMineralFilterDlg(MineralFilterVariant variant, const FilterDialogLook& look, const std::vector<int>& resultRemedies,
                    QWidget* parent = nullptr);

  MineralGridWidget* Grid() const { return m_gridWidget; }
  const ElementGrid& Cells() const { return m_grid; }
  QComboBox* GroupList() const { return m_groups; }
  QCheckBox* VerticalBox() const { return m_vertical; }
  QCheckBox* HorizontalBox() const { return m_horizontal; }
  QLabel* HoverLine() const { return m_hover; }
  const MineralOkResult& Result() const { return m_result; }

  void accept() override;

 private:
  void Click(int cell, bool right);

  MineralTextMode m_mode;
  bool m_caseViewer;
  ElementGrid m_grid;
  std::map<int, MineralCode> m_codes;
  std::vector<ElementRank> m_ranks;
  MineralSelection m_selection;
  MineralGridWidget* m_gridWidget = nullptr;
  QComboBox* m_groups = nullptr;
  QCheckBox* m_vertical = nullptr;
  QCheckBox* m_horizontal = nullptr;
  QLabel* m_hover = nullptr;
  MineralOkResult m_result;
};

// What a repertorisation shows: "Mineral->", then " Elements: " and " Group: " with their texts when not empty.
std::string MineralDescription(const MineralOkResult& result);

}  // namespace suite
