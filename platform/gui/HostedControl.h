#pragma once
// Base of the controls a view or dialog creates in code: made into a parent window at a rectangle and known
// by a control id. A control placed in a dialog's layout by its constructor needs no Create.
#include <QWidget>

namespace platform {

class HostedControl : public QWidget {
 public:
  explicit HostedControl(QWidget* parent = nullptr) : QWidget(parent) {}

  // Places the control into `parent` at `rect` (parent coordinates) and shows it. False when there is no
  // parent or the control was created before.
  bool Create(QWidget* parent, const QRect& rect, int id);
  int Id() const { return id_; }

 private:
  int id_ = 0;
  bool created_ = false;
};

}  // namespace platform
