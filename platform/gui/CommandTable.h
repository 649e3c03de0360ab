#pragma once
// Menu and toolbar commands keyed by their numeric ids. Each id has exactly one QAction, shared by the menu,
// the toolbars and the keyboard, so a command is enabled, checked or triggered in one place. A command with no
// handler is disabled: it is shown where it belongs but does nothing until the code that serves it exists.
//
// Two kinds of server come and go while the program runs:
// - the active view: each view kind declares its commands beside it (CommandSource); the frame merges the
//   table of the view that becomes active, and the view's entries go before the frame's own;
// - targets built later (view kinds, dialogs, the open repertorisation): a command bound to a target key is
//   enabled exactly while a target is registered under that key (CommandTargets).
#include <QAction>
#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <utility>
#include <vector>
#include "platform/gui/CommandTargets.h"

namespace platform {

// A command a view serves while it is the active window: its id, what it does, when it is enabled (always, when
// no rule is given) and, for a command that switches something on and off, when its check mark shows.
struct ViewCommand {
  ViewCommand() = default;
  ViewCommand(int id_, std::function<void()> handler_, std::function<bool()> enabled_ = {},
              std::function<bool()> checked_ = {})
      : id(id_), handler(std::move(handler_)), enabled(std::move(enabled_)), checked(std::move(checked_)) {}

  int id = 0;
  std::function<void()> handler;
  std::function<bool()> enabled;
  std::function<bool()> checked;
};

// Mix-in for a view that declares its command table.
class CommandSource {
 public:
  virtual ~CommandSource() = default;
  virtual std::vector<ViewCommand> Commands() = 0;
};

class CommandTable : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<void()>;
  using UpdateHandler = std::function<void(QAction&)>;

  explicit CommandTable(QObject* parent = nullptr) : QObject(parent) {}

  // The command's action, created on first use with `text` (the menu text, '&' marks the mnemonic) and the
  // optional key and prompt (the status-bar text; its part after a line feed is the tool tip). A second call
  // for the same id fills in what the first left empty, sets the tool tip when its prompt has one, and returns
  // the same action.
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
  // Serves the ids by the target `key`: enabled exactly while it is registered, and run with the command id.
  void BindTarget(int firstId, int lastId, const CommandTargets& targets, TargetKey<void> key);
  // Re-evaluates the state of every command that has an update handler or belongs to the merged view table
  // (menus call it before they show).
  void UpdateAll();

  // The command table of the view that became active (empty when none is): its entries serve their ids until
  // the next merge; ids it no longer serves go back to the frame's handlers.
  void MergeViewCommands(std::vector<ViewCommand> commands);

  // Runs the command as if it were chosen: only when it has a handler and is enabled. Returns whether it ran.
  bool Execute(int id);

 private:
  QAction* Make(int id);
  const ViewCommand* ViewEntry(int id) const;
  void Update(int id, QAction& action);

  std::map<int, QAction*> actions_;
  std::vector<ViewCommand> viewCommands_;
  std::map<int, Handler> handlers_;
  std::map<int, UpdateHandler> updates_;
};

}  // namespace platform
