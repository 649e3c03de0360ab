#pragma once
// The main window of Carnelio.
#include <QMainWindow>

namespace carnelio {

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit CMainFrame(QWidget* parent = nullptr);
};

}  // namespace carnelio
