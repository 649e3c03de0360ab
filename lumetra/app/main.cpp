// Lumetra, the repertory workbench.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdlib>

#include "platform/gui/QtPrompter.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lumetra");
  platform::QtPrompter prompter(QStringLiteral("Lumetra"));
  platform::SetPrompter(&prompter);

  QMainWindow frame;
  frame.setWindowTitle(QStringLiteral("Lumetra"));
  frame.resize(1024, 720);
  frame.showMaximized();

  // Used by the smoke test: start, show the main window, and quit through the normal exit path.
  if (const char* quit = std::getenv("LUMETRA_QUIT_AFTER_START"); quit && *quit == '1')
    QTimer::singleShot(0, &app, &QApplication::quit);
  int rc = app.exec();
  platform::SetPrompter(nullptr);
  return rc;
}
