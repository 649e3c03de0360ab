#pragma once
// The main window of Carnelio.
#include <QMainWindow>

#include "platform/gui/CommandTable.h"

namespace carnelio {

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // `targets` serves the menu's commands.
  explicit CMainFrame(platform::CommandTargets& targets, QWidget* parent = nullptr);
};

}  // namespace carnelio
