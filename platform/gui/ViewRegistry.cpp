#include "platform/gui/ViewRegistry.h"

namespace platform {

void ViewRegistry::Register(int kind, QWidget* view) { views_[kind] = view; }

void ViewRegistry::Unregister(int kind, const QWidget* view) {
  auto it = views_.find(kind);
  if (it != views_.end() && (it->second.isNull() || it->second.data() == view)) views_.erase(it);
}

QWidget* ViewRegistry::Find(int kind) const {
  auto it = views_.find(kind);
  return it == views_.end() ? nullptr : it->second.data();
}

std::vector<std::pair<int, QWidget*>> ViewRegistry::Entries() const {
  std::vector<std::pair<int, QWidget*>> entries;
  for (const auto& [kind, view] : views_)
    if (view) entries.emplace_back(kind, view.data());
  return entries;
}

void ViewRegistration::Register(ViewRegistry& registry, int kind, QWidget* view) {
  Unregister();
  registry.Register(kind, view);
  registry_ = &registry;
  kind_ = kind;
  view_ = view;
}

void ViewRegistration::Unregister() {
  if (registry_) registry_->Unregister(kind_, view_);
  registry_ = nullptr;
}

}  // namespace platform
