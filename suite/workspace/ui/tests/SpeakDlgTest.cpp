/*
 * Drives the speak dialog through its named controls and checks the order of calls recorded by a
 * fake engine. The tests follow a reading from start through pause, resume and stop, change
 * settings before a reading, during it and while it is paused, and end with closing and an engine
 * fault. Several clear engine.calls after Read so that the expected list holds just the steps that
 * follow.
 */
#include "suite/workspace/ui/CSpeakDlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QSlider>

#include "controls/tests/MailSpeechTestSupport.h"

using namespace suite;
using controls::testing::Child;
using controls::testing::Click;
using controls::testing::FakeSpeechEngine;
using ::testing::ElementsAre;

namespace {

class SpeakDlgTest : public ::testing::Test {
 protected:
  SpeakDlgContext Context() { return {.prompter = prompter, .engine = engine}; }
  // Moves a slider as a drag that ends at `position`.
  static void Drag(CSpeakDlg& dlg, const char* slider, int position) {
    QSlider* s = Child<QSlider>(dlg, slider);
    // setValue alone emits no sliderReleased, the signal the dialog listens to, so the release is
    // emitted by hand.
    s->setValue(position);
    emit s->sliderReleased();
  }

  platform::ScriptedPrompter prompter;
  FakeSpeechEngine engine;
};

}  // namespace

TEST(SpeakDlg, RateOfTheSlider) {
  // Pairs on both sides of a step: 4 / 5 is 0 and gives -10, 5 / 5 is 1 and gives -9.
  const std::pair<int, int> cases[] = {{0, -10}, {4, -10}, {5, -9}, {50, 0}, {99, 9}, {100, 10}};
  for (auto [position, rate] : cases) EXPECT_EQ(SpeechRateOfSlider(position), rate) << position;
}

TEST_F(SpeakDlgTest, ReadsWithTheChosenVoiceRateAndVolume) {
  engine.voices = {"kal", "slt"};
  CSpeakDlg dlg("Aconite.", Context());
  EXPECT_EQ(dlg.windowTitle(), "Let Kestrom Speak ONLY 4 u");
  QComboBox* voices = Child<QComboBox>(dlg, "voiceCombo");
  ASSERT_EQ(voices->count(), 2);
  EXPECT_EQ(voices->currentIndex(), 0);
  voices->setCurrentIndex(1);
  Child<QSlider>(dlg, "rateSlider")->setValue(100);
  Child<QSlider>(dlg, "volumeSlider")->setValue(80);
  Click(dlg, "readButton");
  EXPECT_THAT(engine.calls, ElementsAre("rate 10", "volume 80", "speak Aconite. with slt"));
}

TEST_F(SpeakDlgTest, AMissingVoiceKeepsTheDefault) {
  CSpeakDlg dlg("Aconite.", Context());
  EXPECT_EQ(Child<QComboBox>(dlg, "voiceCombo")->count(), 0);
  Click(dlg, "readButton");
  // The empty list leaves index -1, and the untouched sliders at 50 give rate 0 and volume 50.
  EXPECT_THAT(engine.calls, ElementsAre("rate 0", "volume 50", "speak Aconite. with default"));
}

TEST_F(SpeakDlgTest, PauseResumeAndStopActOnlyOnAReading) {
  CSpeakDlg dlg("Aconite.", Context());
  QPushButton* pause = Child<QPushButton>(dlg, "pauseButton");
  Click(dlg, "pauseButton");  // nothing is being read
  Click(dlg, "stopButton");
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(pause->text(), "&Pause");

  Click(dlg, "readButton");
  engine.calls.clear();
  Click(dlg, "pauseButton");
  EXPECT_EQ(pause->text(), "Resume");
  Click(dlg, "pauseButton");
  EXPECT_EQ(pause->text(), "Pause");
  Click(dlg, "stopButton");
  Click(dlg, "pauseButton");  // stopped: nothing to pause
  Click(dlg, "stopButton");
  // The last Pause and Stop add no entry, because the first Stop cleared m_bVoice.
  EXPECT_THAT(engine.calls, ElementsAre("pause", "rate 0", "volume 50", "resume", "stop"));
  EXPECT_EQ(pause->text(), "Pause");
}

TEST_F(SpeakDlgTest, RateAndVolumeChangesApplyWhileReading) {
  CSpeakDlg dlg("Aconite.", Context());
  Drag(dlg, "rateSlider", 100);  // not reading: kept for the next reading
  EXPECT_TRUE(engine.calls.empty());

  Click(dlg, "readButton");
  engine.calls.clear();
  Drag(dlg, "rateSlider", 0);
  Drag(dlg, "rateSlider", 2);  // the same rate: nothing to do
  Drag(dlg, "volumeSlider", 100);
  // Each applied change sends both values, so the volume drag repeats rate -10.
  EXPECT_THAT(engine.calls, ElementsAre("pause", "rate -10", "volume 50", "resume",  //
                                        "pause", "rate -10", "volume 100", "resume"));

  engine.calls.clear();
  Click(dlg, "pauseButton");
  Drag(dlg, "rateSlider", 50);  // paused: the new rate waits for Resume
  Click(dlg, "pauseButton");
  // The drag to 50 gives rate 0 and makes no call of its own; volume 100 remains from the earlier
  // drag.
  EXPECT_THAT(engine.calls, ElementsAre("pause", "rate 0", "volume 100", "resume"));
}

TEST_F(SpeakDlgTest, CloseStopsTheReadingAndAnEngineFaultIsShown) {
  {
    CSpeakDlg dlg("Aconite.", Context());
    Click(dlg, "readButton");
    Click(dlg, "closeButton");
  }
  EXPECT_EQ(engine.calls.back(), "stop");
  // The dialog is destroyed by now, so done() and the destructor have both run OnStop; one stop
  // shows that the second did nothing.
  EXPECT_EQ(std::count(engine.calls.begin(), engine.calls.end(), "stop"), 1);

  engine.calls.clear();
  engine.error = "The text-to-speech engine cannot speak.";
  CSpeakDlg dlg("Aconite.", Context());
  Click(dlg, "readButton");
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_THAT(prompter.Texts(), ElementsAre("The text-to-speech engine cannot speak."));
}
