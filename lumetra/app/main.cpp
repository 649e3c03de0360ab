// Lumetra, the repertory workbench.
#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <optional>

#include "lumetra/app/LumetraProgram.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/ProgramTitle.h"
#include "lumetra/shell/ui/QuoteOfDayDlg.h"
#include "platform/base/Prompt.h"
#include "platform/gui/AppStyle.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtPrompter.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Lumetra");
  platform::ApplyAppStyle(app, platform::SuiteProgram::Lumetra);

  // LUMETRA_QUIT_AFTER_START=1 (the smoke test): run the start-up without a user. Messages go to stderr and
  // take their default answer, every dialog is cancelled, and the program quits once its window is up.
  const char* quit = std::getenv("LUMETRA_QUIT_AFTER_START");
  const bool unattended = quit && *quit == '1';
  platform::QtPrompter prompter(QString::fromLatin1(lumetra::kProgramTitle));
  std::optional<platform::ScriptedModalRunner> cancelDialogs;
  if (unattended)
    cancelDialogs.emplace();
  else
    platform::SetPrompter(&prompter);

  int rc = 0;
  {
    lumetra::LumetraProgram program;
    lumetra::CLumetraApp& lumetraApp = program.App();
    if (lumetraApp.InitInstance()) {
      if (unattended)
        QTimer::singleShot(0, &app, &QApplication::quit);
      else
        QTimer::singleShot(0, &app, [&lumetraApp] { lumetra::ShowStartupQuote(lumetraApp); });
      app.exec();
    }
    rc = lumetraApp.ExitInstance();
  }
  platform::SetPrompter(nullptr);
  return rc;
}
