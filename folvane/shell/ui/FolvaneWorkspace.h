#pragma once
// What the windows of Folvane share: the MDI area views open in, the open view of each kind and the targets that
// commands reach.
#include <QMdiArea>
#include <QPointer>

#include "platform/gui/CommandTable.h"
#include "platform/gui/ViewRegistry.h"

namespace folvane {

class FolvaneWorkspace {
 public:
  void SetArea(QMdiArea* area) { m_area = area; }
  QMdiArea* Area() const { return m_area; }
  platform::ViewRegistry& Views() { return m_viewRegistry; }
  platform::CommandTargets& Targets() { return m_targets; }

 private:
  QPointer<QMdiArea> m_area;
  platform::ViewRegistry m_viewRegistry;
  platform::CommandTargets m_targets;
};

}  // namespace folvane
