#include <gtest/gtest.h>

#include "platform/base/Prompt.h"

using namespace platform;

TEST(Prompt, ScriptedPrompterRecordsAndAnswers) {
  ScriptedPrompter outer;
  {
    ScriptedPrompter p;
    p.Queue(PromptAnswer::No);
    EXPECT_EQ(Prompt("Save changes?", PromptButtons::YesNoCancel, PromptIcon::Question), PromptAnswer::No);
    PromptRequest r{"Delete?", "Lumetra", PromptButtons::YesNo, PromptIcon::Warning, 1};
    EXPECT_EQ(Prompt(r), PromptAnswer::No);  // queue empty: the default button
    EXPECT_EQ(Prompt("Error opening file !"), PromptAnswer::Ok);
    EXPECT_EQ(p.Texts(), (std::vector<std::string>{"Save changes?", "Delete?", "Error opening file !"}));
    EXPECT_EQ(p.Requests()[1].caption, "Lumetra");
  }
  Prompt("after");
  EXPECT_EQ(outer.Texts(), std::vector<std::string>{"after"});  // the inner one restored the outer
}
