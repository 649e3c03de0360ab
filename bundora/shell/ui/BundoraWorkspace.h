#pragma once
// What the windows of Bundora share: the MDI area views open in, the open view of each kind and the targets that
// commands reach.
#include "platform/gui/ProgramWorkspace.h"

namespace bundora {

class BundoraWorkspace : public platform::ProgramWorkspace {};

}  // namespace bundora
