// The save of a result list behind a progress window: its steps, its text, and the messages shown after it.
#include <gtest/gtest.h>

#include "suite/repertory/ChapterReader.h"
#include "suite/repertory/tests/IndexFixture.h"
#include "suite/repertory/ui/UserRepertorySaveRunner.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

using namespace suite;

namespace {

constexpr const char* kSaved =
    "Search results successfully saved as User Repertory.\nUse My Repertory->User Repertory to access saved "
    "Repertory.";

// Records what the save does with its window, and whether any message was shown while it was open.
class RecordingProgress : public SaveProgress {
 public:
  explicit RecordingProgress(const platform::ScriptedPrompter& prompter) : prompter_(prompter) {}
  void Begin(int steps, const std::string& text) override {
    events.push_back("begin " + std::to_string(steps) + " " + text);
  }
  void Step() override { events.push_back("step"); }
  void End() override {
    events.push_back("end");
    promptsWhileOpen = prompter_.Requests().size();
  }
  std::vector<std::string> events;
  std::size_t promptsWhileOpen = 0;

 private:
  const platform::ScriptedPrompter& prompter_;
};

// The small books and their index, written before the engine loads them.
struct SmallRoot {
  SmallRoot() {
    fixture::WriteSmallBooks(dir.Path());
    fixture::WriteSmallIndex(dir.Path());
  }
  platform::TempDir dir;
};

class SaveRunnerTest : public ::testing::Test, protected SmallRoot {
 protected:
  // The hits of "night" in both books.
  void Search() {
    engine.ResetResults();
    engine.ClearWordLists();
    ASSERT_EQ(engine.LookupWord(0, "night"), 1);
    for (auto [file, column] : {std::pair{"booka.idx", 0}, std::pair{"mervale.idx", 1}}) {
      int pos = 0;
      engine.FindWordPostings("night", 1, 0, pos, file, column);
      engine.AddResults(0);
    }
    ASSERT_EQ(engine.ResultCount(), 2);
  }

  CRepSrCls engine{dir.Path(), fixture::kSmallRecordSize};
  platform::ScriptedPrompter prompter;
  RecordingProgress progress{prompter};
};

TEST_F(SaveRunnerTest, StepsOncePerResultAndReportsWhenTheWindowIsClosed) {
  Search();
  std::string name = "nights.new";
  EXPECT_TRUE(RunSaveAsUserRepertory(engine, name, 1, progress));
  EXPECT_EQ(name, "nights");
  EXPECT_EQ(progress.events,
            (std::vector<std::string>{"begin 3 Creating User Repertory.  Please Wait...", "step", "step", "end"}));
  EXPECT_EQ(progress.promptsWhileOpen, 0u);
  EXPECT_EQ(prompter.Texts(), std::vector<std::string>{kSaved});
  EXPECT_TRUE(engine.Messages().empty());  // shown, not left for the next caller
  EXPECT_EQ(ChapterReader(ChapterPaths::Resolve(dir.Path(), "repdata\\User\\nights")).RecordCount(), 6);
}

TEST_F(SaveRunnerTest, AFailedSaveClosesTheWindowAndShowsTheFileThatFailed) {
  Search();
  std::filesystem::remove(dir / "repdata" / "MERVALE" / "mind.new");  // the second hit cannot be read
  std::string name = "nights";
  EXPECT_FALSE(RunSaveAsUserRepertory(engine, name, 1, progress));
  EXPECT_EQ(progress.events,
            (std::vector<std::string>{"begin 3 Creating User Repertory.  Please Wait...", "step", "step", "end"}));
  ASSERT_EQ(prompter.Requests().size(), 1u);
  EXPECT_EQ(prompter.Requests()[0].text, "Error opening file !");
  EXPECT_NE(prompter.Requests()[0].caption.find("mind.new"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "repdata" / "User" / "nights.new"));
}

}  // namespace
