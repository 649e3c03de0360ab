#include <gtest/gtest.h>

#include <QApplication>

#include "bundora/shell/ui/BundoraApp.h"
#include "bundora/shell/ui/MainFrame.h"

namespace bundora {
namespace {

TEST(BundoraStartup, ShowsTheMainFrameUnderTheProgramsNameAndEnds) {
  CBundoraApp app;
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(app.MainFrame(), nullptr);
  EXPECT_TRUE(app.MainFrame()->isVisible());
  EXPECT_EQ(app.MainFrame()->windowTitle(), "Bundora");
  QApplication::processEvents();
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(app.MainFrame(), nullptr);
}

}  // namespace
}  // namespace bundora
