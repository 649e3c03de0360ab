#pragma once
// A click in context-help mode as the user makes it: the mode entered by the program's own command, then a left
// press on `target`; once the click is answered the mode has ended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWhatsThis>
#include <functional>

namespace suite {

inline void ClickInContextHelp(const std::function<bool()>& enterMode, QWidget& target) {
  EXPECT_TRUE(enterMode());
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  const QPoint at(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, target.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(&target, &press);
  QApplication::processEvents();
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
}

}  // namespace suite
