// Bundora, the portable case viewer.
#include <QApplication>

#include "bundora/app/BundoraProgram.h"
#include "bundora/shell/ProgramName.h"
#include "bundora/shell/ui/BundoraApp.h"
#include "platform/gui/AppStyle.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/ProgramRun.h"

// The application object is made first, because the name and the style are set on a living
// application; the runner's result becomes the process's exit code.
int main(int argc, char** argv) {
  platform::GuardedApplication app(argc, argv);
  QApplication::setApplicationName("Bundora");
  platform::ApplyAppStyle(app, platform::SuiteProgram::Bundora);
  return platform::RunProgram<bundora::BundoraProgram>(app, bundora::kProgramName);
}
