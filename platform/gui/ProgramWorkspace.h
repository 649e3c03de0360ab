#pragma once
// What the windows of a program share at the least: the MDI area its views open in, the open view of each kind
// and the targets that commands reach. Each program's workspace builds on it.
#include <QMdiArea>
#include <QPointer>

#include "platform/gui/CommandTable.h"
#include "platform/gui/ViewRegistry.h"

class QMainWindow;

namespace platform {

class ProgramWorkspace {
 public:
  // Gives the frame an MDI area as its central widget; views open in it.
  void MakeArea(QMainWindow& frame);
  QMdiArea* Area() const { return m_area; }
  ViewRegistry& Views() { return m_viewRegistry; }
  CommandTargets& Targets() { return m_targets; }

 private:
  QPointer<QMdiArea> m_area;
  ViewRegistry m_viewRegistry;
  CommandTargets m_targets;
};

}  // namespace platform
