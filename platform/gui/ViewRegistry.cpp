/*
 * Keeps lists of open views by kind, in the order they registered. The lists hold QPointers, so a
 * view destroyed without unregistering reads as null and look-ups skip it. ViewRegistration ties
 * one entry to its own lifetime and keeps a plain pointer to the registry, which must therefore
 * outlive it.
 */
#include "platform/gui/ViewRegistry.h"

#include <algorithm>

namespace platform {

void ViewRegistry::Register(int kind, QWidget* view) {
  std::vector<QPointer<QWidget>>& views = views_[kind];
  // A view registered twice under a kind keeps its first place and does not become the latest.
  if (std::find(views.begin(), views.end(), view) == views.end()) views.emplace_back(view);
}

void ViewRegistry::Unregister(int kind, const QWidget* view) {
  auto it = views_.find(kind);
  if (it == views_.end()) return;
  // Entries of destroyed views are swept out along with the one asked for.
  std::erase_if(it->second, [view](const QPointer<QWidget>& v) { return v.isNull() || v.data() == view; });
  if (it->second.empty()) views_.erase(it);
}

QWidget* ViewRegistry::Find(int kind) const {
  std::vector<QWidget*> views = All(kind);
  return views.empty() ? nullptr : views.back();
}

std::vector<QWidget*> ViewRegistry::All(int kind) const {
  std::vector<QWidget*> open;
  auto it = views_.find(kind);
  if (it != views_.end())
    for (const QPointer<QWidget>& view : it->second)
      if (view) open.push_back(view.data());
  return open;
}

std::vector<std::pair<int, QWidget*>> ViewRegistry::Entries() const {
  std::vector<std::pair<int, QWidget*>> entries;
  for (const auto& [kind, views] : views_)
    for (const QPointer<QWidget>& view : views)
      if (view) entries.emplace_back(kind, view.data());
  return entries;
}

void ViewRegistration::Register(ViewRegistry& registry, int kind, QWidget* view) {
  // Gives up an earlier registration first, since only one can be remembered and undone.
  Unregister();
  registry.Register(kind, view);
  registry_ = &registry;
  kind_ = kind;
  view_ = view;
}

void ViewRegistration::Unregister() {
  if (registry_) registry_->Unregister(kind_, view_);
  // Makes a second call, such as the destructor's after an explicit one, do nothing.
  registry_ = nullptr;
}

}  // namespace platform
