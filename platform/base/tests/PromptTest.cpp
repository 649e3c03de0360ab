/*
 * Checks that a ScriptedPrompter answers Prompt calls from its queue and records them while it is
 * in scope, both when one is nested in another and when several threads ask at once.
 */
#include <gtest/gtest.h>

#include "platform/base/Prompt.h"

#include <atomic>
#include <thread>

using namespace platform;

TEST(Prompt, ScriptedPrompterRecordsAndAnswers) {
  ScriptedPrompter outer;
  {
    ScriptedPrompter p;
    p.Queue(PromptAnswer::No);
    EXPECT_EQ(Prompt("Save changes?", PromptButtons::YesNoCancel, PromptIcon::Question), PromptAnswer::No);
    // The last field is the default button counted from 0, so 1 of Yes and No gives No.
    PromptRequest r{"Delete?", "Lumetra", PromptButtons::YesNo, PromptIcon::Warning, 1};
    EXPECT_EQ(Prompt(r), PromptAnswer::No);  // queue empty: the default button
    EXPECT_EQ(Prompt("Error opening file !"), PromptAnswer::Ok);
    EXPECT_EQ(p.Texts(), (std::vector<std::string>{"Save changes?", "Delete?", "Error opening file !"}));
    EXPECT_EQ(p.Requests()[1].caption, "Lumetra");
  }
  Prompt("after");
  EXPECT_EQ(outer.Texts(), std::vector<std::string>{"after"});  // the inner one restored the outer
}

TEST(Prompt, ScriptedPrompterTakesPromptsFromSeveralThreads) {
  ScriptedPrompter p;
  // Only 50 of the 4 x 25 = 100 prompts find a queued answer; No is queued because the default
  // here is not No, so the count tells the two apart.
  for (int i = 0; i < 50; ++i) p.Queue(PromptAnswer::No);
  std::vector<std::thread> threads;
  std::atomic<int> no = 0;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 25; ++i)
        if (Prompt("Delete?", PromptButtons::YesNo) == PromptAnswer::No) ++no;
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(p.Requests().size(), 100u);
  EXPECT_EQ(no, 50);  // each queued answer given once, the rest the default button
}
