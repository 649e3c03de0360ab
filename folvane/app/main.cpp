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
  return platform::RunProgram<folvane::FolvaneProgram>(app, folvane::kProgramName);
}
