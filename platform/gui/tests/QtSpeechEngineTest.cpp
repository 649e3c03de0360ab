#include "platform/gui/QtSpeechEngine.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <iostream>

TEST(QtSpeechEngine, MapsRateAndVolumeOntoQtsScales) {
  struct Case {
    int value;
    double rate, volume;
  };
  const Case cases[] = {{-10, -1.0, 0.0}, {0, 0.0, 0.0},    {5, 0.5, 0.05}, {10, 1.0, 0.1},
                        {100, 1.0, 1.0},  {-11, -1.0, 0.0}, {101, 1.0, 1.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(platform::QtSpeechRate(c.value), c.rate) << c.value;
    EXPECT_DOUBLE_EQ(platform::QtSpeechVolume(c.value), c.volume) << c.value;
  }
}

// With no engine plug-in to be found the engine says so plainly. Qt looks plug-ins up once per process, so the
// check runs in a fresh process of its own.
TEST(QtSpeechEngineDeathTest, SaysSoWhenNoEngineIsInstalled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const QTemporaryDir empty;
        QCoreApplication::setLibraryPaths({empty.path()});
        const platform::QtSpeechEngine engine;
        std::cerr << engine.Error() << std::endl;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "No text-to-speech engine is installed, so the text cannot be read aloud.");
}

// The engine that tools/install-deps.sh installs speaks without a daemon and lists its voices.
TEST(QtSpeechEngine, OffersTheInstalledVoices) {
  platform::QtSpeechEngine engine;
  EXPECT_EQ(engine.Error(), "");
  const std::vector<std::string> voices = engine.Voices();
  ASSERT_FALSE(voices.empty());
  EXPECT_TRUE(engine.SetVoice(int(voices.size()) - 1));
  EXPECT_FALSE(engine.SetVoice(int(voices.size())));
  EXPECT_FALSE(engine.SetVoice(-1));
}
