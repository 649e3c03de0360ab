// Folvane, the library browser.
#include <QApplication>

#include "folvane/app/FolvaneProgram.h"
#include "folvane/shell/ProgramName.h"
#include "folvane/shell/ui/FolvaneApp.h"
#include "platform/gui/AppStyle.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/ProgramRun.h"

int main(int argc, char** argv) {
  platform::GuardedApplication app(argc, argv);
  QApplication::setApplicationName("Folvane");
  platform::ApplyAppStyle(app, platform::SuiteProgram::Folvane);
  // The start-up window comes first (an unattended start, the start-up test, goes without it); its Exit ends the
  // program through the normal shutdown.
  return platform::RunProgram<folvane::FolvaneProgram>(app, folvane::kProgramName,
                                                       [](folvane::FolvaneProgram& program) {
                                                         if (!program.App().ShowStartupWindow()) QApplication::quit();
                                                       });
}
