#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "controls/HoverButton.h"

namespace controls {
namespace {

// A double click gives the dialog two clicks; a disabled button gives none and is not hovered.
TEST(HoverButton, ADoubleClickIsTwoClicks) {
  CHoverButton button("&Open");
  button.resize(80, 30);
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  QSignalSpy clicks(&button, &QPushButton::clicked);
  // What a double click delivers: press, release, double click, release.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &event);
  }
  EXPECT_EQ(clicks.count(), 2);

  button.setEnabled(false);
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(&button, &enter);
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks.count(), 2);
  EXPECT_FALSE(button.Model().Hovered());
  button.SetAlign(5);  // not an alignment: kept
  EXPECT_EQ(button.Align(), 0);
}

}  // namespace
}  // namespace controls
