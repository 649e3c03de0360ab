// The status bar's lock panes show what the display tells of the lock keys, and nothing where it tells nothing;
// a key press reads them again.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include "platform/gui/LockKeys.h"

namespace platform {
namespace {

std::vector<QString> Texts(const LockKeyPanes& panes) {
  std::vector<QString> texts;
  for (const QLabel* pane : panes.Panes()) texts.push_back(pane->text());
  return texts;
}

TEST(LockKeys, PanesShowTheKeysThatAreOn) {
  struct Case {
    std::optional<LockKeys> keys;
    std::vector<QString> shown;
  } cases[] = {
      {LockKeys{true, false, true}, {"CAP", "", "SCRL"}},
      {LockKeys{false, true, false}, {"", "NUM", ""}},
      {std::nullopt, {"", "", ""}},  // the display tells nothing
  };
  for (const Case& c : cases) {
    QMainWindow window;
    LockKeyPanes panes(*window.statusBar(), [&] { return c.keys; });
    EXPECT_EQ(Texts(panes), c.shown);
  }
}

TEST(LockKeys, AKeyPressReadsThemAgain) {
  QMainWindow window;
  LockKeys keys;
  LockKeyPanes panes(*window.statusBar(), [&] { return std::optional<LockKeys>(keys); });
  EXPECT_EQ(Texts(panes), (std::vector<QString>{"", "", ""}));
  keys.caps = true;
  QTest::keyClick(&window, Qt::Key_CapsLock);
  EXPECT_EQ(Texts(panes), (std::vector<QString>{"CAP", "", ""}));
}

TEST(LockKeys, TheOffscreenDisplayTellsNothing) { EXPECT_FALSE(ReadLockKeys().has_value()); }

}  // namespace
}  // namespace platform
