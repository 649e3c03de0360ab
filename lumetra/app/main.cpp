// Lumetra, the repertory workbench.
#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/Profile.h"
#include "platform/gui/QtPrompter.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lumetra");
  platform::QtPrompter prompter(QStringLiteral("Lumetra"));
  platform::SetPrompter(&prompter);

  int rc = 0;
  {
    lumetra::CLumetraApp lumetraApp;
    lumetraApp.m_dataPath = platform::ProfileFile(platform::SettingsFilePath()).GetString("PathForData", "path");
    lumetra::CMainFrame frame(lumetraApp);
    frame.resize(1024, 720);
    frame.showMaximized();
    frame.CreatePreviousPatientsMenu();

    // Used by the smoke test: start, show the main window, and quit through the normal exit path.
    if (const char* quit = std::getenv("LUMETRA_QUIT_AFTER_START"); quit && *quit == '1')
      QTimer::singleShot(0, &app, &QApplication::quit);
    rc = app.exec();
  }
  platform::SetPrompter(nullptr);
  return rc;
}
