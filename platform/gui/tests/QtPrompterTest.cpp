/*
 * Tests message boxes asked for by worker threads while the main thread runs the event loop. Each
 * test installs a prompter, starts its workers and lets AnswerBoxesUntil press the buttons until
 * the workers set the done flag. The workers are joined before the prompter, a local of the test,
 * is uninstalled, and the checks come last, so that an early return from a failed one leaves no
 * thread running and no prompter installed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

#include "platform/gui/QtPrompter.h"

namespace {

using platform::PromptAnswer;

// Runs the GUI thread's event loop until `done`. A timer, which also fires inside a box's own event loop,
// answers each message box that appears by pressing the button with `answerText`; returns the boxes' texts and
// whether each lived on the GUI thread.
struct SeenBox {
  QString text;
  QString details;
  bool onGuiThread = false;
  // How many boxes were visible in the same timer tick, this one included.
  int shownAtOnce = 0;
};

std::vector<SeenBox> AnswerBoxesUntil(const std::atomic<bool>& done, const QString& answerText) {
  std::vector<SeenBox> seen;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    std::vector<QMessageBox*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) boxes.push_back(box);
    // The boxes are collected before any is clicked, since a click closes a box and so changes the
    // set of top-level widgets.
    for (QMessageBox* box : boxes) {
      // Recorded before the click, while the box is sure to be still there.
      seen.push_back({box->text(), box->detailedText(), box->thread() == QCoreApplication::instance()->thread(),
                      int(boxes.size())});
      for (QAbstractButton* b : box->buttons())
        if (b->text().remove('&') == answerText) b->click();
    }
  });
  answerer.start(10);
  QElapsedTimer guard;
  // The limit of 20 s ends the loop even if no answer ever sets done.
  guard.start();
  while (!done && guard.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return seen;
}

TEST(QtPrompter, WorkerThreadPromptShowsOnTheGuiThreadAndWaitsForTheAnswer) {
  platform::QtPrompter prompter("Lumetra");
  platform::SetPrompter(&prompter);
  std::atomic<bool> done = false;
  // Starts as a value other than the expected No, so that the check proves the answer came from
  // the click.
  PromptAnswer answer = PromptAnswer::Ok;
  std::thread worker([&] {
    answer = platform::Prompt("Save changes?", platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question);
    done = true;
  });
  std::vector<SeenBox> seen = AnswerBoxesUntil(done, "No");
  worker.join();
  platform::SetPrompter(nullptr);

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "Save changes?");
  EXPECT_TRUE(seen[0].onGuiThread);
  EXPECT_EQ(answer, PromptAnswer::No);
}

TEST(QtPrompter, AFailureShowsItsDetailsBehindTheDetailsButton) {
  platform::QtPrompter prompter("Carnelio");
  platform::SetPrompter(&prompter);
  std::atomic<bool> done = false;
  std::thread worker([&] {
    platform::PromptFailure(platform::DetailedError("The disk is full.", "SQLite result code 13"));
    done = true;
  });
  std::vector<SeenBox> seen = AnswerBoxesUntil(done, "OK");
  worker.join();
  platform::SetPrompter(nullptr);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, "The disk is full.");
  EXPECT_EQ(seen[0].details, "SQLite result code 13");
}

TEST(QtPrompter, PromptsFromSeveralQThreadsAreShownOneAtATime) {
  platform::QtPrompter prompter("Lumetra");
  platform::SetPrompter(&prompter);
  std::atomic<int> finished = 0;
  std::atomic<bool> done = false;
  std::vector<QThread*> threads;
  std::vector<PromptAnswer> answers(3, PromptAnswer::Cancel);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    threads.push_back(QThread::create([&, i] {
      answers[i] = platform::Prompt("Error in index files");
      // The increment is atomic, so exactly one thread sees the count reach 3 and ends the loop.
      if (++finished == int(answers.size())) done = true;
    }));
    threads.back()->start();
  }
  std::vector<SeenBox> seen = AnswerBoxesUntil(done, "OK");
  for (QThread* t : threads) {
    // A QThread must have finished before it is deleted.
    t->wait();
    delete t;
  }
  platform::SetPrompter(nullptr);

  ASSERT_EQ(seen.size(), answers.size());
  for (const SeenBox& box : seen) EXPECT_EQ(box.shownAtOnce, 1);
  for (PromptAnswer a : answers) EXPECT_EQ(a, PromptAnswer::Ok);
}

}  // namespace
