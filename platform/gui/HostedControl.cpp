/*
 * Places a control in its parent once; show comes last because setParent hides the widget.
 */
#include "platform/gui/HostedControl.h"

namespace platform {

bool HostedControl::Create(QWidget* parent, const QRect& rect, int id) {
  if (!parent || created_) return false;
  setParent(parent);
  setGeometry(rect);
  id_ = id;
  created_ = true;
  show();
  return true;
}

}  // namespace platform
