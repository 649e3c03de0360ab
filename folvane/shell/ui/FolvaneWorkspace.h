#pragma once
// What the windows of Folvane share: the MDI area views open in, the open view of each kind and the targets that
// commands reach.
#include "platform/gui/ProgramWorkspace.h"

namespace folvane {

class FolvaneWorkspace : public platform::ProgramWorkspace {};

}  // namespace folvane
