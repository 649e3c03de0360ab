#pragma once
// The keys that move the highlight of a list, which a search box above the list hands on to it.
#include <Qt>

namespace platform {

inline bool IsListNavigationKey(int key) {
  return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
         key == Qt::Key_Home || key == Qt::Key_End;
}

}  // namespace platform
