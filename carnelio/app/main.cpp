// Carnelio, the patient records program.
#include <QApplication>

#include "carnelio/app/CarnelioProgram.h"
#include "carnelio/shell/ProgramName.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "platform/gui/AppStyle.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/ProgramRun.h"

int main(int argc, char** argv) {
  platform::GuardedApplication app(argc, argv);
  QApplication::setApplicationName("Carnelio");
  platform::ApplyAppStyle(app, platform::SuiteProgram::Carnelio);
  // RunProgram gets the type, not an object, so the program is built after the application object,
  // which Qt needs before any widget, and after the style is applied.
  return platform::RunProgram<carnelio::CarnelioProgram>(app, carnelio::kProgramName);
}
