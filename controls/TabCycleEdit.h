#pragma once
// CTabCycleEdit: one of the three level-search fields of the book view. Tab moves the focus round the
// three fields (controls 9906, 9907, 9908 of the owner, found by their "controlId" property) instead of
// to the next control of the window; Shift+Tab does the same.
#include <QLineEdit>

namespace controls {

inline constexpr char kControlIdProperty[] = "controlId";

// The control that follows `id` in the cycle 9906 -> 9907 -> 9908 -> 9906; 0 for any other id.
int NextTabCycleId(int id);

// The control id a widget carries (0 when none).
int ControlId(const QWidget* widget);
void SetControlId(QWidget* widget, int id);

class CTabCycleEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CTabCycleEdit(QWidget* owner, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  QWidget* owner_;
};

}  // namespace controls
