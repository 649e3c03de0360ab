#pragma once
// What the windows of Bundora share: the MDI area views open in, the open view of each kind, the targets that
// commands reach, and the workspace the shared views are given (opening a view of a kind goes through the
// application).
#include <functional>

#include "suite/workspace/ui/ProgramViewWorkspace.h"
#include "platform/gui/ProgramWorkspace.h"

namespace bundora {

// The view kinds of Bundora; kind 1 has no view and opens nothing.
enum BundoraViewKind : int { kBundoraView = 1, kBundoraRepView = 2, kBundoraCompareView = 3, kBundoraCaseView = 4 };

class BundoraWorkspace : public platform::ProgramWorkspace {
 public:
  explicit BundoraWorkspace(suite::ProgramViewWorkspace::OpenViewFunction openView)
      : m_viewWorkspace(*this, std::move(openView)) {}

  suite::Workspace& ViewWorkspace() { return m_viewWorkspace; }

 private:
  suite::ProgramViewWorkspace m_viewWorkspace;
};

}  // namespace bundora
