#pragma once
// CWrapToolBar: a tool bar whose buttons wrap into rows of a set count (the main frame's "Methods"
// palette: 18 per row). The bar keeps 5 px borders on every side.
#include <QToolBar>
#include <vector>

class QGridLayout;
class QToolButton;

namespace controls {

// Whether button `index` (0-based) is the last of its row.
bool IsWrappedButton(int index, int wrapCount);

class CWrapToolBar : public QToolBar {
  Q_OBJECT

 public:
  explicit CWrapToolBar(const QString& title, QWidget* parent = nullptr);

  // Puts a button for `action` in the next place; the action is not to be added to the bar otherwise.
  QToolButton* AddButton(QAction* action);
  void SetButtonSize(QSize button, QSize image);
  void SetWrapCount(int count);
  int WrapCount() const { return wrapCount_; }
  bool IsWrapped(int index) const { return IsWrappedButton(index, wrapCount_); }
  // Row and column where button `index` stands.
  QPoint Cell(int index) const;
  int ButtonCount() const { return int(buttons_.size()); }

 private:
  void Relayout();

  int wrapCount_ = 2;
  QWidget* panel_;
  QGridLayout* grid_;
  std::vector<QToolButton*> buttons_;
};

}  // namespace controls
