#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <atomic>
#include <thread>

#include "platform/gui/QtPrompter.h"

namespace {

using platform::PromptAnswer;

// Runs the GUI thread's event loop until `done`, answering each message box that appears by pressing the
// button with `answerText`; returns the boxes' texts and whether each lived on the GUI thread.
struct SeenBox {
  QString text;
  bool onGuiThread = false;
};

std::vector<SeenBox> AnswerBoxesUntil(const std::atomic<bool>& done, const QString& answerText) {
  std::vector<SeenBox> seen;
  QElapsedTimer guard;
  guard.start();
  while (!done && guard.elapsed() < 20000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      seen.push_back({box->text(), box->thread() == QCoreApplication::instance()->thread()});
      for (QAbstractButton* b : box->buttons())
        if (b->text().remove('&') == answerText) b->click();
    }
  }
  return seen;
}

TEST(QtPrompter, WorkerThreadPromptShowsOnTheGuiThreadAndWaitsForTheAnswer) {
  platform::QtPrompter prompter("Lumetra");
  platform::SetPrompter(&prompter);
  std::atomic<bool> done = false;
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
      if (++finished == int(answers.size())) done = true;
    }));
    threads.back()->start();
  }
  std::vector<SeenBox> seen = AnswerBoxesUntil(done, "OK");
  for (QThread* t : threads) {
    t->wait();
    delete t;
  }
  platform::SetPrompter(nullptr);

  EXPECT_EQ(seen.size(), answers.size());
  for (PromptAnswer a : answers) EXPECT_EQ(a, PromptAnswer::Ok);
}

}  // namespace
