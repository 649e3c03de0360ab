#pragma once
// The child controls of a repertorisation table view, by their control id: the labels whose text the views
// set and read, and the scroll bars.
#include <QLabel>
#include <QString>
#include <QWidget>
#include <map>

#include "controls/MyScroll.h"

namespace suite {

class ControlMap {
 public:
  QWidget*& operator[](int id) { return controls_[id]; }
  // nullptr when the view has no control of that id.
  QWidget* Find(int id) const {
    auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
  }
  controls::CMyScroll& Scroll(int id) const { return *static_cast<controls::CMyScroll*>(Find(id)); }
  // The text of a label; empty for any other control.
  QString Text(int id) const {
    if (auto* l = qobject_cast<QLabel*>(Find(id))) return l->text();
    return {};
  }
  // Sets a label's text, leaving it untouched (and unpainted) when it already shows it.
  void SetText(int id, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(Find(id)); l && l->text() != text) l->setText(text);
  }
  auto begin() { return controls_.begin(); }
  auto end() { return controls_.end(); }

 private:
  std::map<int, QWidget*> controls_;
};

}  // namespace suite
