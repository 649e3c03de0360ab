#pragma once
// Menu and toolbar commands keyed by their numeric ids. Each id has exactly one QAction, shared by the menu,
// the toolbars and the keyboard, so a command is enabled, checked or triggered in one place. A command with no
// handler is disabled: it is shown where it belongs but does nothing until the code that serves it exists.
#include <QAction>
#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace platform {

class CommandTable : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void()>;
  using UpdateHandler = std::function<void(QAction&)>;

  explicit CommandTable(QObject* parent = nullptr) : QObject(parent) {}

  // The command's action, created on first use with `text` (the menu text, '&' marks the mnemonic) and the
  // optional key and prompt (the status-bar text; its part after a line feed is the tool tip). A second call
  // for the same id fills in what the first left empty and returns the same action.
  QAction* Add(int id, const QString& text, const QKeySequence& key = {}, const QString& prompt = {});
  // The action of `id`, or nullptr for an id never added.
  QAction* Action(int id) const;
  bool Contains(int id) const { return actions_.count(id) != 0; }
  std::vector<int> Ids() const;

  // Serves the command: the action becomes enabled and runs `handler` when triggered. Adds the id if needed.
  void SetHandler(int id, Handler handler);
  void SetHandler(int firstId, int lastId, const std::function<void(int)>& handler);  // an id range
  bool HasHandler(int id) const { return handlers_.count(id) != 0; }
  // Decides the action's state (enabled, checked) each time UpdateAll runs.
  void SetUpdateHandler(int id, UpdateHandler update);
  // Re-evaluates the state of every command that has an update handler (menus call it before they show).
  void UpdateAll();

  // Runs the command as if it were chosen: only when it has a handler and is enabled. Returns whether it ran.
  bool Execute(int id);

 private:
  QAction* Make(int id);

  std::map<int, QAction*> actions_;
  std::map<int, Handler> handlers_;
  std::map<int, UpdateHandler> updates_;
};

}  // namespace platform
