#pragma once
// Targets built later than the commands that reach them: view kinds, dialogs, the open repertorisation. A
// target registers under its key when it exists and unregisters when it goes; a command bound to the key is
// enabled exactly while it is registered.
//
// A key is a constant declared once beside the interface that needs it, and carries the type of what a caller
// hands over, so registering, binding or running a target with the wrong argument does not compile.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace platform {

// The key of a target taking an `Arg` (void: nothing but the command id). A family of targets (one per view
// kind, one per kingdom) shares a name and tells its members apart by `index`.
template <class Arg>
struct TargetKey {
  const char* name = nullptr;
  int index = -1;

  constexpr TargetKey At(int i) const { return TargetKey{name, i}; }
  constexpr bool IsSet() const { return name != nullptr; }
};

class TargetRegistration;

// Targets by key. A later registration under the same key takes the key over, and the earlier owner's
// unregistration then leaves it alone.
class CommandTargets {
 public:
  using Run = std::function<void(int commandId)>;
  template <class Arg>
  using RunWith = std::function<void(int commandId, const Arg& argument)>;

  void Register(TargetKey<void> key, const void* owner, Run run);
  template <class Arg>
  requires(!std::is_void_v<Arg>) void Register(TargetKey<Arg> key, const void* owner,
                                               std::type_identity_t<RunWith<Arg>> run) {
    Put(Name(key), typeid(Arg), owner,
        [run = std::move(run)](int id, const void* argument) { run(id, *static_cast<const Arg*>(argument)); });
  }
  template <class Arg>
  void Unregister(TargetKey<Arg> key, const void* owner) {
    Remove(Name(key), owner);
  }

  template <class Arg>
  bool Has(TargetKey<Arg> key) const {
    return Find(Name(key), typeid(Arg)) != nullptr;
  }
  // Runs the target with the command id (and the argument); false when none is registered.
  bool Execute(TargetKey<void> key, int commandId) const;
  template <class Arg>
  requires(!std::is_void_v<Arg>) bool Execute(TargetKey<Arg> key, int commandId,
                                              const std::type_identity_t<Arg>& argument) const {
    return Run_(Name(key), typeid(Arg), commandId, &argument);
  }

  // Notes a key that a command binds, so that a check of the assembled program finds it even before it ran.
  template <class Arg>
  void Expect(TargetKey<Arg> key) const {
    asked_.insert(Name(key));
  }
  // Every key registered, and every key bound, looked up or run, since the targets were made.
  const std::set<std::string>& EverRegistered() const { return registered_; }
  const std::set<std::string>& Asked() const { return asked_; }

 private:
  friend class TargetRegistration;
  using Erased = std::function<void(int commandId, const void* argument)>;
  struct Entry {
    std::type_index type;
    const void* owner;
    Erased run;
  };

  template <class Arg>
  static std::string Name(TargetKey<Arg> key) {
    return key.index < 0 ? std::string(key.name) : std::string(key.name) + ' ' + std::to_string(key.index);
  }
  void Put(const std::string& name, std::type_index type, const void* owner, Erased run);
  void Remove(const std::string& name, const void* owner);
  const Entry* Find(const std::string& name, std::type_index type) const;
  bool Run_(const std::string& name, std::type_index type, int commandId, const void* argument) const;

  std::map<std::string, Entry> targets_;
  std::set<std::string> registered_;
  mutable std::set<std::string> asked_;
};

// Member of a target: Register() puts it under its key; the destructor takes it out again.
class TargetRegistration {
 public:
  TargetRegistration() = default;
  ~TargetRegistration() { Unregister(); }
  TargetRegistration(const TargetRegistration&) = delete;
  TargetRegistration& operator=(const TargetRegistration&) = delete;

  void Register(CommandTargets& targets, TargetKey<void> key, CommandTargets::Run run) {
    Unregister();
    targets.Register(key, this, std::move(run));
    Remember(targets, CommandTargets::Name(key));
  }
  template <class Arg>
  requires(!std::is_void_v<Arg>) void Register(CommandTargets& targets, TargetKey<Arg> key,
                                               std::type_identity_t<CommandTargets::RunWith<Arg>> run) {
    Unregister();
    targets.Register(key, this, std::move(run));
    Remember(targets, CommandTargets::Name(key));
  }
  void Unregister();

 private:
  void Remember(CommandTargets& targets, std::string name) {
    targets_ = &targets;
    name_ = std::move(name);
  }

  CommandTargets* targets_ = nullptr;
  std::string name_;
};

}  // namespace platform
