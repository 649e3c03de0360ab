/*
 * Checks how a later start of a program finds an earlier one and leaves it running, first through
 * the lock and window of SingleInstance, then through the question CInstanceGuard puts to the
 * user. Both starts live in one process and share a temporary folder, which together with the
 * class name decides who meets whom. The order counts: a start takes its lock, then serves a
 * window, and only then can another start reach it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/InstanceGuard.h"
#include "platform/gui/SingleInstance.h"

using platform::SingleInstance;

TEST(SingleInstance, SecondInstanceFindsTheLockAndRaisesTheFirstWindowOnceItServes) {
  platform::TempDir folder;
  SingleInstance first("Lumetra Test Class", folder.Path());
  ASSERT_TRUE(first.TryLock());

  SingleInstance second("Lumetra Test Class", folder.Path());
  EXPECT_FALSE(second.TryLock());
  // The first instance has no window yet: nobody answers, the second start ends silently.
  EXPECT_FALSE(second.OtherServes(200));
  EXPECT_FALSE(second.ActivateOther(200));

  QWidget window;
  EXPECT_FALSE(second.Serve(&window));  // only the lock holder serves
  ASSERT_TRUE(first.Serve(&window));
  int activations = 0;
  QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
  EXPECT_TRUE(second.OtherServes());
  EXPECT_TRUE(second.ActivateOther());
  // QTRY_COMPARE runs the event loop while it waits; a plain comparison could read the count
  // before the request is delivered.
  QTRY_COMPARE(activations, 1);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.isMaximized());
}

TEST(SingleInstance, LockIsFreeAgainWhenTheFirstInstanceEnds) {
  platform::TempDir folder;
  {
    // The inner scope is the whole release: the destructor lets the lock go, with no call to
    // unlock.
    SingleInstance first("Lumetra Test Class", folder.Path());
    ASSERT_TRUE(first.TryLock());
  }
  SingleInstance next("Lumetra Test Class", folder.Path());
  EXPECT_TRUE(next.TryLock());
  // Another lock folder is another set of instances.
  platform::TempDir other;
  SingleInstance elsewhere("Lumetra Test Class", other.Path());
  EXPECT_TRUE(elsewhere.TryLock());
  // Both use the same class name, so the difference can come only from the folder.
  EXPECT_NE(elsewhere.ServerName(), next.ServerName());
}

TEST(InstanceGuard, ALaterStartIsAskedByTheProgramsNameAndNoLeavesTheFirstOne) {
  platform::TempDir folder;
  platform::ScriptedPrompter prompter;
  bool otherInstance = false;
  platform::CInstanceGuard first;
  // Only the title's first line makes the class name: "Folvane\nmore of the title" gives "Folvane
  // Class".
  ASSERT_TRUE(first.Init("Folvane\nmore of the title", folder.Path(), otherInstance));
  EXPECT_EQ(first.GetClassName(), "Folvane Class");
  EXPECT_FALSE(otherInstance);
  QWidget window;
  first.ServeWindow(&window);

  // Queued before Init, which asks while it runs.
  prompter.Queue(platform::PromptAnswer::No);
  platform::CInstanceGuard second;
  EXPECT_FALSE(second.Init("Folvane", folder.Path(), otherInstance));
  EXPECT_TRUE(otherInstance);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Folvane already running.\n Do you want to start new one?"});
  EXPECT_TRUE(first.IsOnlyInstance());
}
