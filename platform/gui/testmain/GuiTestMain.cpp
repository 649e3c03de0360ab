// main() of GUI tests: the programs' QApplication on the offscreen platform with the suite's look, then every GoogleTest test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/gui/AppStyle.h"
#include "platform/gui/GuardedApplication.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::GuardedApplication app(argc, argv);  // as the programs run
  platform::ApplyAppStyle(app, platform::SuiteProgram::Lumetra);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
