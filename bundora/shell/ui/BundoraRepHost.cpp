/*
 * Passes the table's status text and Magnify state on to the main window, and does nothing while
 * no window is set or once it is destroyed.
 */
#include "bundora/shell/ui/BundoraRepHost.h"

#include <QAction>
#include <QStatusBar>

namespace bundora {

void BundoraRepHost::SetStatus(const QString& text, bool) { SetPaneText(0, text); }

void BundoraRepHost::SetPaneText(int pane, const QString& text) {
  if (m_frame && pane == 0) m_frame->statusBar()->showMessage(text);
}

void BundoraRepHost::SetMagnifyChecked(bool checked) {
  if (QAction* magnify = m_frame ? m_frame->findChild<QAction*>("magnify") : nullptr) {
    magnify->setCheckable(true);
    magnify->setChecked(checked);
  }
}

}  // namespace bundora
