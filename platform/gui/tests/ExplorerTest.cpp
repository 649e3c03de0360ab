#include "platform/gui/testmain/Explorer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using platform::testing::ExplorerRun;
using platform::testing::StepOutcome;

// A counter that "Undo" may take back only once something was added, and that a fault of "Twice" breaks
// after an "Add": the smallest world with a step that is not always possible and a sequence that fails.
struct CounterRun : ExplorerRun {
  int value = 0;
  int model = 0;
  bool faulty = false;
  StepOutcome Step(std::size_t action) override {
    switch (action) {
      case 0: ++value; ++model; return StepOutcome::Done;                       // Add
      case 1: if (model == 0) return StepOutcome::NotApplicable;               // Undo
              --value; --model; return StepOutcome::Done;
      default: if (faulty && model > 0) value += 2; return StepOutcome::Done;  // Twice (a no-op)
    }
  }
  std::string Check() override { return value == model ? "" : "the counter is " + std::to_string(value); }
};

const std::vector<std::string> kActions = {"Add", "Undo", "Twice"};

struct EnvScope {
  EnvScope(const char* name, const char* value) : m_name(name) { ::setenv(name, value, 1); }
  ~EnvScope() { ::unsetenv(m_name); }
  const char* m_name;
};

TEST(ExplorerTest, TheFullRunTakesEverySequenceOnceAndDropsTheImpossibleOnes) {
  EnvScope full("LUMETRA_EXPLORE", "full");
  std::set<std::string> seen;
  std::size_t runsMade = 0;
  const auto report = platform::testing::Explore(kActions, [&] {
    ++runsMade;
    return std::make_unique<CounterRun>();
  }, {.maxDepth = 3});
  EXPECT_TRUE(report.failures.empty());
  // Undo is impossible first, after Twice, after Twice Twice and after Add Undo: each of those prefixes is one
  // run that stopped there, and the 9 + 3 + 1 + 1 sequences it stands for are not run again.
  EXPECT_EQ(report.sequences, runsMade);
  EXPECT_EQ(report.pruned, 4u);
  EXPECT_EQ(report.sequences, 27u - 9u - 3u - 1u - 1u + 4u);
}

TEST(ExplorerTest, AFailureNamesTheSequenceThatReplaysIt) {
  EnvScope full("LUMETRA_EXPLORE", "full");
  const auto report = platform::testing::Explore(kActions, [] {
    auto run = std::make_unique<CounterRun>();
    run->faulty = true;
    return run;
  }, {.maxDepth = 3, .stopAfterFailures = 1});
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_NE(report.failures[0].find("sequence: Add > Add > Twice\n"), std::string::npos) << report.failures[0];
  EXPECT_NE(report.failures[0].find("the counter is 4"), std::string::npos) << report.failures[0];

  EnvScope replay("LUMETRA_EXPLORE_REPLAY", "Add > Twice");
  const auto replayed = platform::testing::Explore(kActions, [] {
    auto run = std::make_unique<CounterRun>();
    run->faulty = true;
    return run;
  });
  EXPECT_EQ(replayed.sequences, 1u);
  ASSERT_EQ(replayed.failures.size(), 1u);
}

TEST(ExplorerTest, TheSampleIsTheSameForTheSameSeedAndAReplayOfAnUnknownNameFails) {
  auto sample = [] {
    std::vector<std::string> order;
    struct Recording : CounterRun {
      std::vector<std::string>* order;
      StepOutcome Step(std::size_t action) override {
        order->push_back(kActions[action]);
        return CounterRun::Step(action);
      }
    };
    platform::testing::Explore(kActions, [&] {
      auto run = std::make_unique<Recording>();
      run->order = &order;
      return run;
    }, {.sampleSize = 20});
    return order;
  };
  EXPECT_EQ(sample(), sample());

  EnvScope replay("LUMETRA_EXPLORE_REPLAY", "Add > Subtract");
  const auto report = platform::testing::Explore(kActions, [] { return std::make_unique<CounterRun>(); });
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_NE(report.failures[0].find("\"Subtract\""), std::string::npos);
}

}  // namespace
