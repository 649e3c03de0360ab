#pragma once
// What the windows of Carnelio share: the open view of each kind and the targets that commands reach; its
// frame makes no MDI area.
#include "platform/gui/ProgramWorkspace.h"

namespace carnelio {

class CarnelioWorkspace : public platform::ProgramWorkspace {};

}  // namespace carnelio
