#pragma once
// The frame of every window inside the main frame.
#include "platform/gui/MdiChildFrame.h"

namespace lumetra {

class CChildFrame : public platform::MdiChildFrame {
  Q_OBJECT
 public:
  using platform::MdiChildFrame::MdiChildFrame;
};

}  // namespace lumetra
