#include <gtest/gtest.h>

#include <QApplication>

#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/MainFrame.h"

namespace carnelio {
namespace {

TEST(CarnelioStartup, ShowsTheMainFrameUnderTheProgramsNameAndEnds) {
  CCarnelioApp app;
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(app.MainFrame(), nullptr);
  EXPECT_TRUE(app.MainFrame()->isVisible());
  EXPECT_EQ(app.MainFrame()->windowTitle(), "Carnelio");
  QApplication::processEvents();
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(app.MainFrame(), nullptr);
}

}  // namespace
}  // namespace carnelio
