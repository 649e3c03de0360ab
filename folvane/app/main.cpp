// Folvane, the library browser.
#include <QApplication>

#include "folvane/app/FolvaneProgram.h"
#include "folvane/shell/ProgramName.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "platform/gui/AppStyle.h"
#include "platform/gui/ProgramRun.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Folvane");
  platform::ApplyAppStyle(app, platform::SuiteProgram::Folvane);
  platform::ProgramRun run(folvane::kProgramName);
  folvane::FolvaneProgram program;
  folvane::CFolvaneApp& folvaneApp = program.App();
  // An unattended start (the start-up test) quits once the window is up, without the start-up window.
  if (folvaneApp.InitInstance())
    run.Exec(app, [&folvaneApp] {
      if (!folvaneApp.ShowStartupWindow()) QApplication::quit();
    });
  return folvaneApp.ExitInstance();
}
