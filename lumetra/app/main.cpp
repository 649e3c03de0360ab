// Lumetra, the repertory workbench.
#include <QApplication>

#include "lumetra/app/LumetraProgram.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "suite/workspace/ui/ProgramTitle.h"
#include "lumetra/shell/ui/QuoteOfDayDlg.h"
#include "platform/gui/AppStyle.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/ProgramRun.h"

int main(int argc, char** argv) {
  platform::GuardedApplication app(argc, argv);
  QApplication::setApplicationName("Lumetra");
  platform::ApplyAppStyle(app, platform::SuiteProgram::Lumetra);

  // An unattended start (the start-up tests) quits once the window is up, without the quote of the day.
  platform::ProgramRun run(QString::fromLatin1(lumetra::kProgramTitle));
  lumetra::LumetraProgram program;
  lumetra::CLumetraApp& lumetraApp = program.App();
  if (lumetraApp.InitInstance()) run.Exec(app, [&lumetraApp] { lumetra::ShowStartupQuote(lumetraApp); });
  return lumetraApp.ExitInstance();
}
