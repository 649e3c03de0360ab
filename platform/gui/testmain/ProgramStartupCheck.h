#pragma once
// A program's start and end in a test: its application object opens the main frame under the program's name,
// and ending it closes the frame with status 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

namespace platform {

template <class App>
void ExpectStartsAndEnds(const QString& programName) {
  App app;
  ASSERT_TRUE(app.InitInstance());
  ASSERT_NE(app.MainFrame(), nullptr);
  EXPECT_TRUE(app.MainFrame()->isVisible());
  EXPECT_EQ(app.MainFrame()->windowTitle(), programName);
  QApplication::processEvents();
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_EQ(app.MainFrame(), nullptr);
}

}  // namespace platform
