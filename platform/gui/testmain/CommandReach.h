#pragma once
// What a reachability test of an assembled program looks at: whether each command of the main frame's table
// that sits on a menu or toolbar, each command of the active view and each button of a view or dialog was
// enabled in some state the test made, and whether each has something that serves it. Commands and controls
// that need a state the test cannot make are excused by name, each with its reason beside it in the test.
//
// Names: "command <id>", "view <class> command <id>", "<where> button <object name or text>".
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMetaMethod>
#include <QPushButton>
#include <QWidget>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/CommandTable.h"

namespace platform::reachtest {

// The shown top-level dialog of class D, or nullptr.
template <class D>
D* ShownDialog() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<D*>(top); d && d->isVisible()) return d;
  return nullptr;
}

class Reach {
 public:
  explicit Reach(std::set<std::string> excused) : excused_(std::move(excused)) {}

  bool Excused(const std::string& name) const { return excused_.count(name) != 0; }
  void See(const std::string& name, bool enabled) { ever_[name] = ever_[name] || enabled; }

  // The frame's commands that sit on a menu or a toolbar, as they stand after an update. A command is handled by
  // the frame or by the active view's table (which enables it only when it serves it).
  void SeeCommands(CommandTable& table) {
    table.UpdateAll();
    for (int id : table.Ids()) {
      QAction* a = table.Action(id);
      if (a->isSeparator() || a->associatedObjects().isEmpty()) continue;  // on no menu and no toolbar
      See("command " + std::to_string(id), a->isEnabled());
      handled_[id] = handled_[id] || table.HasHandler(id) || a->isEnabled();
    }
  }
  // The view's own commands and its buttons.
  void SeeView(QWidget& view) {
    const std::string where = std::string("view ") + view.metaObject()->className();
    if (auto* source = dynamic_cast<CommandSource*>(&view))
      for (const ViewCommand& c : source->Commands())
        See(where + " command " + std::to_string(c.id), c.handler && (!c.enabled || c.enabled()));
    SeeButtons(where, view);
  }
  void SeeDialog(QDialog& dialog) { SeeButtons("dialog " + std::string(dialog.metaObject()->className()), dialog); }
  // The dialogs left open are looked at and hidden.
  void SeeShownDialogs() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) {
        SeeDialog(*dialog);
        dialog->hide();
      }
  }
  void SeeButtons(const std::string& where, QWidget& widget) {
    for (QAbstractButton* b : widget.findChildren<QAbstractButton*>()) {
      if (!b->isVisibleTo(&widget) || Name(*b).empty()) continue;
      const std::string name = where + " button " + Name(*b);
      See(name, b->isEnabled());
      if (qobject_cast<QPushButton*>(b) && !Handled(*b) && !Excused(name)) unhandledButtons_.insert(name);
    }
  }

  // Not excused: what was never enabled, the commands without a handler, the push buttons nothing listens to.
  std::vector<std::string> NeverEnabled() const {
    std::vector<std::string> dead;
    for (const auto& [name, enabled] : ever_)
      if (!enabled && !Excused(name)) dead.push_back(name);
    return dead;
  }
  std::vector<int> UnhandledCommands() const {
    std::vector<int> unhandled;
    for (const auto& [id, has] : handled_)
      if (!has && !Excused("command " + std::to_string(id))) unhandled.push_back(id);
    return unhandled;
  }
  const std::set<std::string>& UnhandledButtons() const { return unhandledButtons_; }

 private:
  static std::string Name(const QAbstractButton& b) {
    return (b.objectName().isEmpty() ? b.text() : b.objectName()).toStdString();
  }
  // A push button does something when a slot listens to it. (QObject::isSignalConnected is protected; a member
  // pointer taken through a derived class still names QObject's member.)
  struct SignalPeek : QObject {
    using QObject::isSignalConnected;
  };
  static bool Handled(const QAbstractButton& b) {
    constexpr bool (QObject::*connected)(const QMetaMethod&) const = &SignalPeek::isSignalConnected;
    for (const QMetaMethod& signal :
         {QMetaMethod::fromSignal(&QAbstractButton::clicked), QMetaMethod::fromSignal(&QAbstractButton::pressed),
          QMetaMethod::fromSignal(&QAbstractButton::released), QMetaMethod::fromSignal(&QAbstractButton::toggled)})
      if ((b.*connected)(signal)) return true;
    return false;
  }

  std::set<std::string> excused_;
  std::map<std::string, bool> ever_;
  std::map<int, bool> handled_;
  std::set<std::string> unhandledButtons_;
};

}  // namespace platform::reachtest
