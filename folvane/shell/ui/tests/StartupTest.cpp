#include <gtest/gtest.h>

#include <QApplication>

#include "folvane/shell/ui/FolvaneApp.h"
#include "folvane/shell/ui/MainFrame.h"

namespace folvane {
namespace {

TEST(FolvaneStartup, ShowsTheMainFrameUnderTheProgramsNameAndEnds) {
  CFolvaneApp app;
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(app.MainFrame(), nullptr);
  EXPECT_TRUE(app.MainFrame()->isVisible());
  EXPECT_EQ(app.MainFrame()->windowTitle(), "Folvane");
  QApplication::processEvents();
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(app.MainFrame(), nullptr);
}

}  // namespace
}  // namespace folvane
