#include "platform/gui/CommandTable.h"

namespace platform {

QAction* CommandTable::Make(int id) {
  auto it = actions_.find(id);
  if (it != actions_.end()) return it->second;
  auto* action = new QAction(this);
  action->setData(id);
  action->setEnabled(false);
  connect(action, &QAction::triggered, this, [this, id] {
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
  if (action->statusTip().isEmpty() && !prompt.isEmpty()) {
    // "Status bar prompt\nTool tip", as command prompts have always been written.
    qsizetype nl = prompt.indexOf('\n');
    action->setStatusTip(nl < 0 ? prompt : prompt.left(nl));
    action->setToolTip(nl < 0 ? QString(text).remove('&') : prompt.mid(nl + 1));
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

void CommandTable::UpdateAll() {
  for (auto& [id, update] : updates_) update(*actions_.at(id));
}

bool CommandTable::Execute(int id) {
  QAction* action = Action(id);
  if (!action || !HasHandler(id)) return false;
  if (auto u = updates_.find(id); u != updates_.end()) u->second(*action);
  if (!action->isEnabled()) return false;
  handlers_.at(id)();
  return true;
}

}  // namespace platform
