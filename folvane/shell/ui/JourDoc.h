#pragma once
// The document of every Folvane window: it holds nothing, and nothing is loaded from or saved to a file
// through it; the views read the application's current topic or page.
#include "platform/gui/MdiDocument.h"

namespace folvane {

class CJourDoc : public platform::MdiDocument {
  Q_OBJECT
};

}  // namespace folvane
