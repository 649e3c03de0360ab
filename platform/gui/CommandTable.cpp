/*
 * Routes each command id to the code that serves it at the moment and keeps its shared action's
 * state in step. The merged view table is searched first, then the frame's own handlers. Handlers
 * and update rules are looked up by id on each use, so either can be replaced without touching the
 * menus and toolbars that hold the action.
 */
#include "platform/gui/CommandTable.h"

namespace platform {

QAction* CommandTable::Make(int id) {
  auto it = actions_.find(id);
  if (it != actions_.end()) return it->second;
  auto* action = new QAction(this);
  action->setData(id);
  action->setEnabled(false);
  // The lambda captures only the id and finds the handler when triggered, so a later SetHandler or
  // merge takes effect without reconnecting. A view entry ends the search even if its handler is
  // empty.
  connect(action, &QAction::triggered, this, [this, id] {
    if (const ViewCommand* v = ViewEntry(id)) {
      if (v->handler) v->handler();
      return;
    }
    auto h = handlers_.find(id);
    if (h != handlers_.end()) h->second();
  });
  actions_.emplace(id, action);
  return action;
}

QAction* CommandTable::Add(int id, const QString& text, const QKeySequence& key, const QString& prompt) {
  QAction* action = Make(id);
  if (action->text().isEmpty()) action->setText(text);
  if (action->shortcut().isEmpty() && !key.isEmpty()) action->setShortcut(key);
  if (!prompt.isEmpty()) {
    // "Status bar prompt\nTool tip", as command prompts have always been written. The status part fills in
    // what an earlier call left empty; a tool tip given by a prompt always holds, so a toolbar button shows
    // its own tip even when a menu item made the command first.
    const qsizetype nl = prompt.indexOf('\n');
    // With the prompt "Open a file\nOpen" the status tip is "Open a file" and the tool tip "Open".
    // With no line feed, the menu text without its '&' becomes the tool tip.
    if (action->statusTip().isEmpty()) {
      action->setStatusTip(nl < 0 ? prompt : prompt.left(nl));
      if (nl < 0) action->setToolTip(QString(text).remove('&'));
    }
    if (nl >= 0) action->setToolTip(prompt.mid(nl + 1));
  }
  return action;
}

QAction* CommandTable::Action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

std::vector<int> CommandTable::Ids() const {
  std::vector<int> ids;
  for (const auto& [id, action] : actions_) ids.push_back(id);
  return ids;
}

void CommandTable::SetHandler(int id, Handler handler) {
  QAction* action = Make(id);
  handlers_[id] = std::move(handler);
  action->setEnabled(true);
}

void CommandTable::SetHandler(int firstId, int lastId, const std::function<void(int)>& handler) {
  for (int id = firstId; id <= lastId; ++id) SetHandler(id, [handler, id] { handler(id); });
}

void CommandTable::SetUpdateHandler(int id, UpdateHandler update) {
  Make(id);
  updates_[id] = std::move(update);
}

// The lambdas keep a reference to `targets`, so it must outlive their use here. Both ends of the
// id range are included.
void CommandTable::BindTarget(int firstId, int lastId, const CommandTargets& targets, TargetKey<void> key) {
  targets.Expect(key);
  SetHandler(firstId, lastId, [&targets, key](int id) { targets.Execute(key, id); });
  for (int id = firstId; id <= lastId; ++id)
    SetUpdateHandler(id, [&targets, key](QAction& a) { a.setEnabled(targets.Has(key)); });
}

const ViewCommand* CommandTable::ViewEntry(int id) const {
  for (const ViewCommand& c : viewCommands_)
    if (c.id == id) return &c;
  return nullptr;
}

// A view entry decides the state alone; the frame's update handler for the same id is not asked.
void CommandTable::Update(int id, QAction& action) {
  if (const ViewCommand* v = ViewEntry(id)) {
    action.setEnabled(bool(v->handler) && (!v->enabled || v->enabled()));
    if (v->checked) {
      action.setCheckable(true);
      action.setChecked(v->checked());
    }
    return;
  }
  if (auto u = updates_.find(id); u != updates_.end())
    u->second(action);
  else
    action.setEnabled(HasHandler(id));
}

void CommandTable::UpdateAll() {
  // at() finds an action for every id here because SetUpdateHandler makes it first.
  for (auto& [id, update] : updates_) Update(id, *actions_.at(id));
  for (const ViewCommand& c : viewCommands_)
    if (!updates_.count(c.id)) Update(c.id, *Make(c.id));
}

void CommandTable::MergeViewCommands(std::vector<ViewCommand> commands) {
  // The new table must be in place before the old ids are updated, since Update searches
  // viewCommands_: an id the new view lacks then falls back to the frame's state.
  std::vector<ViewCommand> previous = std::move(viewCommands_);
  viewCommands_ = std::move(commands);
  for (const ViewCommand& c : previous) {
    if (c.checked) Make(c.id)->setChecked(false);  // the check mark was the view's
    Update(c.id, *Make(c.id));
  }
  UpdateAll();
}

bool CommandTable::Execute(int id) {
  QAction* action = Action(id);
  const ViewCommand* view = ViewEntry(id);
  if (!action || (!view && !HasHandler(id))) return false;
  // The state may be out of date since the last UpdateAll, so it is worked out again before the
  // test. That also disables a view entry without a handler, so the call below is not made on an
  // empty function.
  Update(id, *action);
  if (!action->isEnabled()) return false;
  if (view)
    view->handler();
  else
    handlers_.at(id)();
  return true;
}

}  // namespace platform
