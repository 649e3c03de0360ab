#pragma once
// What the windows of Carnelio share: the targets that commands reach.
#include "platform/gui/CommandTable.h"

namespace carnelio {

class CarnelioWorkspace {
 public:
  platform::CommandTargets& Targets() { return m_targets; }

 private:
  platform::CommandTargets m_targets;
};

}  // namespace carnelio
