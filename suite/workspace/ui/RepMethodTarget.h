#pragma once
// What the Methods palette needs of the open repertorisation view: one entry point that runs the method of a
// command id (61217, 61222..61239). The view registers as the Methods commands' target when it opens; the
// commands are enabled exactly while a view is registered, and a later view takes them over.
#include "suite/workspace/ui/Workspace.h"

namespace suite {

inline constexpr platform::TargetKey<void> kRepMethodTarget{"repertorisation methods"};

class RepMethodTarget {
 public:
  virtual ~RepMethodTarget() = default;
  virtual void OnRepMethodCommand(int commandId) = 0;

 protected:
  void RegisterRepMethods(Workspace& workspace) {
    registration_.Register(workspace.Targets(), kRepMethodTarget, [this](int id) { OnRepMethodCommand(id); });
  }

 private:
  platform::TargetRegistration registration_;
};

}  // namespace suite
