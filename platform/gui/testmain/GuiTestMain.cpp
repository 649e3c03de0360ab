// main() of GUI tests: a QApplication on the offscreen platform with the suite's look, then every GoogleTest test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "platform/gui/AppStyle.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::ApplyAppStyle(app, platform::SuiteProgram::Lumetra);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
