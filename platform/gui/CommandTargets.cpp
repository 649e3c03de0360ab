/*
 * Stores targets of differing argument types in one map by wrapping each in a function that takes
 * an untyped pointer. The type index kept beside it must match on lookup before that pointer is
 * handed over, which is what makes the cast back to the argument type valid.
 */
#include "platform/gui/CommandTargets.h"

namespace platform {

void CommandTargets::Register(TargetKey<void> key, const void* owner, Run run) {
  Put(Name(key), typeid(void), owner, [run = std::move(run)](int id, const void*) { run(id); });
}

void CommandTargets::Put(const std::string& name, std::type_index type, const void* owner, Erased run) {
  targets_.insert_or_assign(name, Entry{type, owner, std::move(run)});
  registered_.insert(name);
}

// If A registers a name and B then takes it over, A's removal finds B as owner and changes
// nothing.
void CommandTargets::Remove(const std::string& name, const void* owner) {
  auto it = targets_.find(name);
  if (it != targets_.end() && it->second.owner == owner) targets_.erase(it);
}

const CommandTargets::Entry* CommandTargets::Find(const std::string& name, std::type_index type) const {
  asked_.insert(name);
  auto it = targets_.find(name);
  // Two keys of one name but different argument types are different targets.
  return it != targets_.end() && it->second.type == type ? &it->second : nullptr;
}

bool CommandTargets::Execute(TargetKey<void> key, int commandId) const {
  return Run_(Name(key), typeid(void), commandId, nullptr);
}

bool CommandTargets::Run_(const std::string& name, std::type_index type, int commandId, const void* argument) const {
  const Entry* entry = Find(name, type);
  if (!entry) return false;
  Erased run = entry->run;  // the target may unregister itself while it runs
  run(commandId, argument);
  return true;
}

// Clearing targets_ makes a second call, such as the destructor's, do nothing. Until then the
// CommandTargets object must still exist.
void TargetRegistration::Unregister() {
  if (targets_) targets_->Remove(name_, this);
  targets_ = nullptr;
}

}  // namespace platform
