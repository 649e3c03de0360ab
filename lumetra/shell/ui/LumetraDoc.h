#pragma once
// The one document class of every window kind. It holds no data: the views work on the application
// object's state; the document only names the window (a chapter file, or an untitled name).
#include "platform/gui/MdiDocument.h"

namespace lumetra {

class CLumetraDoc : public platform::MdiDocument {
  Q_OBJECT
};

}  // namespace lumetra
