#pragma once
// The main window of Bundora.
#include <QMainWindow>

namespace bundora {

class BundoraWorkspace;

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(BundoraWorkspace& workspace, QWidget* parent = nullptr);
};

}  // namespace bundora
