#pragma once
// The main window of Folvane.
#include <QMainWindow>

namespace folvane {

class FolvaneWorkspace;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(FolvaneWorkspace& workspace, QWidget* parent = nullptr);
};

}  // namespace folvane
