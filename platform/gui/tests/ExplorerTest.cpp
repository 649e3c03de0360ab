#include "platform/gui/testmain/Explorer.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include <unistd.h>

#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/gui/testmain/ForkedStep.h"

namespace {

using platform::testing::DescribeSequence;
using platform::testing::Explore;
using platform::testing::ExplorerRun;
using platform::testing::StepOutcome;

// A counter that "Undo" may take back only once something was added, that "Stop" ends (nothing is possible
// after it), and that a fault of "Twice" breaks after an "Add": the smallest world with steps that are not always
// possible, a road that ends early and a sequence that fails. The names hold " > ", as menu paths do.
struct CounterRun : ExplorerRun {
  int value = 0;
  int model = 0;
  bool stopped = false;
  bool faulty = false;
  std::vector<std::size_t> done;               // the steps this world took
  std::set<std::vector<std::size_t>>* roads = nullptr;  // where it leaves them at its end
  ~CounterRun() override {
    if (roads) roads->insert(done);
  }
  StepOutcome Step(std::size_t action) override {
    if (stopped || (action == 1 && model == 0)) return StepOutcome::NotApplicable;
    switch (action) {
      case 0: ++value; ++model; break;                     // Add
      case 1: --value; --model; break;                     // Undo
      case 2: if (faulty && model > 0) value += 2; break;  // Twice (a no-op)
      default: stopped = true;                              // Stop
    }
    done.push_back(action);
    return StepOutcome::Done;
  }
  std::string Check() override { return value == model ? "" : "the counter is " + std::to_string(value); }
};

// The same world answering Candidates itself: Undo is offered only when it is possible.
struct CandidateCounterRun : CounterRun {
  std::vector<std::size_t> Candidates(std::size_t) override {
    if (stopped) return {};
    if (model == 0) return {0, 2, 3};
    return {0, 1, 2, 3};
  }
};

// The counter kept in a file of the world's folder, as a program keeps its data: the full run may then take
// each road's last step in a child process, and the next child must find the file as the road left it. The file
// is written whole and renamed into place, and the world tells its own file from another in its place by the
// identity it noted, as a program does.
struct FileCounterRun : CounterRun {
  platform::TempDir dir;
  platform::FileIdentity written;
  FileCounterRun() { Write(0); }
  void Write(int v) {
    std::ofstream(dir / "counter.new", std::ios::trunc) << v;
    std::filesystem::rename(dir / "counter.new", dir / "counter");
    written = platform::IdentityOf(dir / "counter");
  }
  int Read() const {
    int v = -1;
    std::ifstream(dir / "counter") >> v;
    return v;
  }
  StepOutcome Step(std::size_t action) override {
    value = Read();
    const int before = value;
    const StepOutcome outcome = CounterRun::Step(action);
    if (outcome == StepOutcome::Done) {
      if (value != before) Write(value);  // a step that changes nothing leaves the file as it was
      std::ofstream(dir / "road", std::ios::app) << action;  // appended: a child's step must not stay
    }
    return outcome;
  }
  std::string Check() override {
    std::string road, mine;
    std::ifstream(dir / "road") >> road;
    for (std::size_t a : done) mine += std::to_string(a);
    if (road != mine) return "the folder holds the road " + road;
    if (platform::IdentityOf(dir / "counter") != written) return "the counter is another file than the one written";
    value = Read();
    return CounterRun::Check();
  }
  std::vector<std::filesystem::path> Folders() override { return {dir.Path()}; }
};

const std::vector<std::string> kActions = {"Counter > Add", "Counter > Undo", "Twice", "Stop"};

struct EnvScope {
  EnvScope(const char* name, const char* value) : m_name(name) { ::setenv(name, value, 1); }
  ~EnvScope() { ::unsetenv(m_name); }
  const char* m_name;
};

template <class Run>
std::function<std::unique_ptr<ExplorerRun>()> Making(std::set<std::vector<std::size_t>>* roads, bool faulty = false) {
  return [roads, faulty] {
    auto run = std::make_unique<Run>();
    run->roads = roads;
    run->faulty = faulty;
    return run;
  };
}

// Every sequence of up to three steps a user could take: Undo only after more Adds than Undos, nothing after Stop.
std::set<std::vector<std::size_t>> PossibleRoads() {
  std::set<std::vector<std::size_t>> roads;
  std::function<void(std::vector<std::size_t>, int)> grow = [&](std::vector<std::size_t> road, int count) {
    if (road.size() == 3 || (!road.empty() && road.back() == 3)) {
      roads.insert(road);
      return;
    }
    for (std::size_t a = 0; a < 4; ++a) {
      if (a == 1 && count == 0) continue;
      std::vector<std::size_t> next = road;
      next.push_back(a);
      grow(next, count + (a == 0) - (a == 1));
    }
  };
  grow({}, 0);
  return roads;
}

// One world per possible road, each road once, the ones ending at Stop shorter; a world that names its candidates
// spares the explorer every refused step, and the shares of a split run take the same roads between them.
TEST(ExplorerTest, TheFullRunTakesEveryPossibleRoadOnceInAWorldOfItsOwn) {
  EnvScope full("LUMETRA_EXPLORE", "full");
  const std::set<std::vector<std::size_t>> expected = PossibleRoads();

  std::set<std::vector<std::size_t>> roads;
  auto report = Explore(kActions, Making<CounterRun>(&roads), {.maxDepth = 3});
  EXPECT_TRUE(report.failures.empty());
  EXPECT_EQ(roads, expected);
  EXPECT_EQ(report.sequences, expected.size());
  EXPECT_GT(report.pruned, 0u);
  EXPECT_EQ(report.lengths[1] + report.lengths[2] + report.lengths[3], expected.size());
  EXPECT_EQ(report.lengths[1], 1u);  // Stop

  roads.clear();
  report = Explore(kActions, Making<CandidateCounterRun>(&roads), {.maxDepth = 3});
  EXPECT_EQ(roads, expected);
  EXPECT_EQ(report.sequences, expected.size());
  EXPECT_EQ(report.pruned, 0u);

  // The shares: every full-length road in exactly one of them, and the roads they count add up to all.
  std::set<std::vector<std::size_t>> fullLength;
  for (const auto& road : expected)
    if (road.size() == 3) fullLength.insert(road);
  for (const char* count : {"2", "5"}) {
    std::set<std::vector<std::size_t>> all;
    std::size_t counted = 0;
    for (int index = 0; index < std::atoi(count); ++index) {
      const std::string share = std::to_string(index) + "/" + count;
      EnvScope shard("LUMETRA_EXPLORE_SHARD", share.c_str());
      std::set<std::vector<std::size_t>> part;
      report = Explore(kActions, Making<CounterRun>(&part), {.maxDepth = 3});
      for (const auto& road : part) {
        if (road.size() == 3) {
          EXPECT_TRUE(all.insert(road).second) << share << ": " << DescribeSequence(kActions, road);
        }
      }
      for (const auto& [length, n] : report.lengths) counted += n;
    }
    EXPECT_EQ(all, fullLength) << count << " shares";
    EXPECT_EQ(counted, expected.size()) << count << " shares";
  }
}

// An action whose effect only later steps show ("Twice" here, a no-op without its fault) is no road's last step in
// the full run; one that only sets what later ones use is not taken right after another such either; of two said to
// commute ("Add" and "Twice" here) the later-numbered is not taken right before the other. Every other road is
// walked as before.
TEST(ExplorerTest, TheFullRunLeavesOutTheRoadsThatNothingCouldTellFromOthers) {
  EnvScope full("LUMETRA_EXPLORE", "full");
  enum Said { kShowsOnlyLater, kOnlySets, kCommutes };
  struct LaterRun : CounterRun {
    Said said = kShowsOnlyLater;
    bool ShowsOnlyLater(std::size_t action) override { return said == kShowsOnlyLater && action == 2; }
    bool OnlySets(std::size_t action) override { return said == kOnlySets && action == 2; }
    bool Commutes(std::size_t a, std::size_t b) override {
      return said == kCommutes && std::min(a, b) == 0 && std::max(a, b) == 2;
    }
  };
  for (const Said said : {kShowsOnlyLater, kOnlySets, kCommutes}) {
    std::set<std::vector<std::size_t>> expected;
    for (const auto& road : PossibleRoads()) {
      const auto adjacent = [&](std::size_t a, std::size_t b) {
        return std::adjacent_find(road.begin(), road.end(),
                                  [&](std::size_t x, std::size_t y) { return x == a && y == b; }) != road.end();
      };
      const bool left = said == kCommutes ? adjacent(2, 0) : road.back() == 2 || (said == kOnlySets && adjacent(2, 2));
      if (!left) expected.insert(road);
    }
    std::set<std::vector<std::size_t>> roads;
    const auto report = Explore(kActions, [&] {
      auto run = std::make_unique<LaterRun>();
      run->roads = &roads;
      run->said = said;
      return run;
    }, {.maxDepth = 3});
    EXPECT_TRUE(report.failures.empty()) << said;
    EXPECT_EQ(roads, expected) << said;
    EXPECT_EQ(report.sequences, expected.size()) << said;
  }
}

// The full run over a faulty world of this kind finds first the sequence that breaks it.
template <class Run>
void ExpectFirstFailureIsAddAddTwice() {
  const auto report = Explore(kActions, [] {
    auto run = std::make_unique<Run>();
    run->faulty = true;
    return run;
  }, {.maxDepth = 3, .stopAfterFailures = 1});
  ASSERT_EQ(report.failures.size(), 1u);
  EXPECT_NE(report.failures[0].find("sequence: Counter > Add | Counter > Add | Twice\n"), std::string::npos)
      << report.failures[0];
  EXPECT_NE(report.failures[0].find("the counter is 4"), std::string::npos) << report.failures[0];
}

// A world that names its folders has each road's last steps taken in child processes from one world: the same
// roads, far fewer worlds, the folder put back between them, and a fault found in a child still reported.
TEST(ExplorerTest, TheLastStepsTakenInChildProcessesGiveTheSameRunFromFewerWorlds) {
  EnvScope full("LUMETRA_EXPLORE", "full");
  const std::set<std::vector<std::size_t>> expected = PossibleRoads();
  std::size_t worlds = 0;
  auto report = Explore(kActions, [&] {
    ++worlds;
    return std::make_unique<FileCounterRun>();
  }, {.maxDepth = 3});
  EXPECT_TRUE(report.failures.empty()) << report.failures.front();
  EXPECT_EQ(report.sequences, expected.size());
  EXPECT_EQ(report.worlds, worlds);
  EXPECT_LT(report.worlds, expected.size() / 2);

  ExpectFirstFailureIsAddAddTwice<FileCounterRun>();

  EnvScope noFork("LUMETRA_EXPLORE_FORK", "0");
  report = Explore(kActions, [] { return std::make_unique<FileCounterRun>(); }, {.maxDepth = 3});
  EXPECT_EQ(report.sequences, expected.size());
  EXPECT_EQ(report.worlds, expected.size());
}

// A child that does not answer in time: the world takes the last steps left itself, and each such sequence counts
// and fails as any other.
TEST(ExplorerTest, AfterAChildThatDoesNotAnswerTheWorldsOwnLastStepsCountAndFail) {
  struct SlowChildRun : FileCounterRun {
    const pid_t parent = ::getpid();
    StepOutcome Step(std::size_t action) override {
      if (action == 2 && ::getpid() != parent) std::this_thread::sleep_for(std::chrono::seconds(3));
      return FileCounterRun::Step(action);
    }
  };
  EnvScope full("LUMETRA_EXPLORE", "full");
  EnvScope childSeconds("LUMETRA_EXPLORE_CHILD_SECONDS", "1");
  const auto report = Explore(kActions, [] { return std::make_unique<SlowChildRun>(); }, {.maxDepth = 3});
  EXPECT_TRUE(report.failures.empty()) << report.failures.front();
  EXPECT_EQ(report.sequences, PossibleRoads().size());

  ExpectFirstFailureIsAddAddTwice<SlowChildRun>();
}

// A step that paints a large image, as a window's paint does, through the painter's pool of threads: the child
// paints as the parent does, though it has none of the parent's threads.
TEST(ExplorerTest, AChildPaintsThroughThePaintersThreadsAsTheParentDoes) {
  struct PaintingRun : CounterRun {
    StepOutcome Step(std::size_t) override {
      QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&image);
      painter.fillRect(image.rect(), QColor(10, 20, 30, 128));
      return StepOutcome::Done;
    }
    std::string Check() override { return ""; }
  };
  PaintingRun run;
  run.Step(0);  // the pool's threads are there, idle, as a fork finds them
  const auto outcome = platform::testing::TakeStepInChild(run, 0, 10);
  ASSERT_TRUE(outcome.has_value()) << "the child did not answer";
  EXPECT_TRUE(outcome->possible);
}

// What a child's step did to the folders is undone as a fresh replay would find them, every time: the same files
// (a program compares their identities), folders and links, and nothing made since.
TEST(ExplorerTest, TheFoldersAreTheSameFilesAfterEveryChildsStep) {
  namespace fs = std::filesystem;
  platform::TempDir dir;
  const fs::path world = dir / "world";
  fs::create_directories(world / "viewer");
  std::ofstream(world / "package") << "the package";
  std::ofstream(world / "kept") << "kept";
  std::ofstream(world / "viewer" / "list") << "the list";
  fs::create_directory_symlink(world / "viewer", world / "link");
  const std::map<std::string, platform::FileIdentity> before = {
      {"package", platform::IdentityOf(world / "package")}, {"kept", platform::IdentityOf(world / "kept")},
      {"viewer", platform::IdentityOf(world / "viewer")}, {"viewer/list", platform::IdentityOf(world / "viewer" / "list")}};

  const platform::testing::FolderSnapshot snapshot({world});
  for (int child = 0; child < 2; ++child) {
    SCOPED_TRACE(child);
    std::ofstream(world / "package.new") << "another package";
    fs::rename(world / "package.new", world / "package");
    fs::remove(world / "kept");
    fs::rename(world / "viewer", world / "viewer moved");
    fs::remove(world / "link");
    fs::create_directory(world / "link");
    std::ofstream(world / "made") << "made";
    snapshot.Restore();

    for (const auto& [name, identity] : before) EXPECT_EQ(platform::IdentityOf(world / name), identity) << name;
    EXPECT_EQ(platform::ReadFileText(world / "package"), "the package");
    EXPECT_EQ(platform::ReadFileText(world / "viewer" / "list"), "the list");
    EXPECT_EQ(fs::read_symlink(world / "link"), world / "viewer");
    EXPECT_FALSE(fs::exists(world / "made"));
    EXPECT_FALSE(fs::exists(world / "viewer moved"));
  }
}

// Every sampled sequence has its full length unless it reached Stop, an action seen to end roads is drawn less
// before the last step, and the same seed draws the same sample.
TEST(ExplorerTest, TheSampleDrawsOnlyPossibleStepsAndTheSameSeedTheSameSample) {
  auto sample = [] {
    std::set<std::vector<std::size_t>> roads;
    const auto report = Explore(kActions, Making<CounterRun>(&roads), {.sampleSize = 30, .sampleMaxLength = 6});
    EXPECT_EQ(report.sequences, 30u);
    EXPECT_TRUE(report.failures.empty());
    // Stop, seen to end roads, is drawn less before the last step: drawn as often as the others, about 7 of the 30
    // sequences would reach their end.
    EXPECT_GE(report.lengths.at(6), 20u);
    EXPECT_TRUE(report.roadEnds.starts_with("Stop (")) << report.roadEnds;
    for (const auto& road : roads)
      EXPECT_TRUE(road.size() == 6 || road.back() == 3) << DescribeSequence(kActions, road);
    return roads;
  };
  const auto first = sample();
  EXPECT_GT(first.size(), 10u);
  EXPECT_EQ(first, sample());
}

// The printed replay line runs the failing sequence again and fails the same way; so does the sample's.
TEST(ExplorerTest, AFailureNamesTheSequenceAndItsReplayLineReplaysIt) {
  for (const char* mode : {"full", "sample"}) {
    SCOPED_TRACE(mode);
    std::string printed;
    {
      EnvScope explore("LUMETRA_EXPLORE", mode);
      const auto report = Explore(kActions, Making<CounterRun>(nullptr, true), {.maxDepth = 3, .stopAfterFailures = 1});
      ASSERT_EQ(report.failures.size(), 1u);
      printed = report.failures[0];
    }
    if (std::string(mode) == "full") {
      EXPECT_NE(printed.find("sequence: Counter > Add | Counter > Add | Twice\n"), std::string::npos) << printed;
    }
    const auto begin = printed.find("LUMETRA_EXPLORE_REPLAY='") + 24;
    const std::string line = printed.substr(begin, printed.find('\'', begin) - begin);
    EnvScope replay("LUMETRA_EXPLORE_REPLAY", line.c_str());
    std::set<std::vector<std::size_t>> roads;
    const auto replayed = Explore(kActions, Making<CounterRun>(&roads, true));
    EXPECT_EQ(replayed.sequences, 1u);
    ASSERT_EQ(replayed.failures.size(), 1u);
    EXPECT_EQ(DescribeSequence(kActions, *roads.begin()), line);
    const std::string what = printed.substr(printed.rfind("\n  ") + 3);
    EXPECT_NE(replayed.failures[0].find(what), std::string::npos) << replayed.failures[0];
  }
}

// A run in `mode` of the worlds `make` makes fails once, saying `said`, on a road that ends with `last`; the road's
// replay line fails the same way.
void ExpectFailureReplays(const char* mode, const std::function<std::unique_ptr<ExplorerRun>()>& make,
                          const std::string& said, const std::string& last) {
  SCOPED_TRACE(mode);
  std::string printed;
  {
    EnvScope explore("LUMETRA_EXPLORE", mode);
    const auto report = Explore(kActions, make, {.maxDepth = 3, .stopAfterFailures = 1});
    ASSERT_EQ(report.failures.size(), 1u);
    printed = report.failures[0];
  }
  EXPECT_NE(printed.find(said), std::string::npos) << printed;
  const auto begin = printed.find("LUMETRA_EXPLORE_REPLAY='") + 24;
  const std::string line = printed.substr(begin, printed.find('\'', begin) - begin);
  EXPECT_TRUE(line.ends_with(last)) << line;
  EnvScope replay("LUMETRA_EXPLORE_REPLAY", line.c_str());
  const auto replayed = Explore(kActions, make);
  ASSERT_EQ(replayed.failures.size(), 1u);
  EXPECT_NE(replayed.failures[0].find(said), std::string::npos) << replayed.failures[0];
}

// A step that changes something before it answers "not possible" fails there: in the world itself, in a child
// process and in the sample; its replay line fails the same way.
TEST(ExplorerTest, AStepAnsweringNotPossibleAfterItChangedSomethingFails) {
  struct LeakyRun : CounterRun {
    StepOutcome Step(std::size_t action) override {
      if (action == 1 && model == 0 && !stopped) --value;  // nothing to undo, and yet the counter goes down
      return CounterRun::Step(action);
    }
  };
  struct LeakyFileRun : FileCounterRun {
    StepOutcome Step(std::size_t action) override {
      if (action == 1 && model == 0 && !stopped) Write(Read() - 1);
      return FileCounterRun::Step(action);
    }
  };
  const std::string said = "the step answered \"not possible\", yet: the counter is -1";
  const std::function<std::unique_ptr<ExplorerRun>()> leaky = [] { return std::make_unique<LeakyRun>(); };
  const std::function<std::unique_ptr<ExplorerRun>()> leakyFile = [] { return std::make_unique<LeakyFileRun>(); };
  for (const auto& [mode, make] : {std::pair{"full", leaky}, std::pair{"full", leakyFile}, std::pair{"sample", leaky}})
    ExpectFailureReplays(mode, make, said, "Counter > Undo");
}

// An assertion that fails inside a step (here one that then answers "not possible", as a world's step that finds the
// screen unlike its model may) fails that sequence: it names its road and replays, and fails the test through it.
TEST(ExplorerTest, AnAssertionFailingInsideAStepFailsItsSequenceWhichNamesItsRoad) {
  struct AssertingRun : CounterRun {
    StepOutcome Step(std::size_t action) override {
      if (action == 2 && model > 0 && !stopped) {
        ADD_FAILURE() << "the list shows no counter";
        return StepOutcome::NotApplicable;
      }
      return CounterRun::Step(action);
    }
  };
  const std::function<std::unique_ptr<ExplorerRun>()> make = [] { return std::make_unique<AssertingRun>(); };
  for (const char* mode : {"full", "sample"})
    ExpectFailureReplays(mode, make, "a test assertion failed: Failed\nthe list shows no counter", "Twice");
}

// A replay of several lines runs each line's sequence on a world of its own, in order, in one process (one world
// may leave something behind for the next, as in the full run); each line that fails is named.
TEST(ExplorerTest, AReplayOfSeveralLinesRunsEachInTurn) {
  EnvScope replay("LUMETRA_EXPLORE_REPLAY", "Counter > Add | Twice\n\nStop\nCounter > Undo\nCounter > Add | Counter > Undo\n");
  std::vector<std::vector<std::size_t>> order;
  struct OrderedRun : CounterRun {
    std::vector<std::vector<std::size_t>>* order = nullptr;
    ~OrderedRun() override { order->push_back(done); }
  };
  const auto report = Explore(kActions, [&order] {
    auto run = std::make_unique<OrderedRun>();
    run->order = &order;
    run->faulty = true;
    return run;
  });
  const std::vector<std::vector<std::size_t>> expected = {{0, 2}, {3}, {}, {0, 1}};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(report.sequences, 4u);
  ASSERT_EQ(report.failures.size(), 2u);
  EXPECT_NE(report.failures[0].find("sequence: Counter > Add | Twice\n"), std::string::npos) << report.failures[0];
  EXPECT_NE(report.failures[1].find("replay of \"Counter > Undo\": step 1 was not possible"), std::string::npos)
      << report.failures[1];
}

// Each action's name replays alone; one not possible at the start, an unknown name, and names that could not be
// told apart in a printed sequence are failures.
TEST(ExplorerTest, EachActionsNameReplaysAndNamesThatCannotReplayFail) {
  for (std::size_t action = 0; action < kActions.size(); ++action) {
    EnvScope replay("LUMETRA_EXPLORE_REPLAY", kActions[action].c_str());
    std::set<std::vector<std::size_t>> roads;
    const auto report = Explore(kActions, Making<CounterRun>(&roads));
    ASSERT_EQ(roads.size(), 1u);
    if (action == 1) {
      ASSERT_EQ(report.failures.size(), 1u);
      EXPECT_NE(report.failures[0].find("step 1 was not possible"), std::string::npos) << report.failures[0];
      EXPECT_TRUE(roads.begin()->empty());
    } else {
      EXPECT_TRUE(report.failures.empty()) << kActions[action];
      EXPECT_EQ(*roads.begin(), std::vector<std::size_t>{action});
    }
  }

  const struct {
    std::vector<std::string> names;
    const char* replay;
    const char* says;
  } cases[] = {
      {kActions, "Counter > Add | Counter > Subtract", "no action is named \"Counter > Subtract\""},
      {{"Add | Undo", "Undo"}, "Undo", "holds the separator"},
      {{"Add", "Add"}, "Add", "two actions are named \"Add\""},
  };
  for (const auto& c : cases) {
    EnvScope replay("LUMETRA_EXPLORE_REPLAY", c.replay);
    const auto report = Explore(c.names, Making<CounterRun>(nullptr));
    ASSERT_EQ(report.failures.size(), 1u) << c.says;
    EXPECT_NE(report.failures[0].find(c.says), std::string::npos) << report.failures[0];
  }
}

// The file model names each kind of difference a check looks for, and nothing where the files agree with it.
TEST(ExplorerTest, TheFileModelNamesAFileForNobodyLostOfAnotherMomentOrThereAfterItsDeletion) {
  using Files = std::map<std::string, std::string>;
  platform::testing::FileModel model;
  model.Expect("a.rsy", "one");
  model.Expect("a.rsy", "two");  // the file changed at a step
  model.ExpectAny("b.cas");
  model.ExpectOneOf("c.flw", {"x", "y"});
  model.Allow("a.rsy.lock");
  model.Expect("d.txt", "gone");
  model.Remove("d.txt");
  const struct {
    Files found;
    const char* says;  // "" for no difference
  } cases[] = {
      {{{"a.rsy", "two"}, {"b.cas", "?"}, {"c.flw", "y"}}, ""},
      {{{"a.rsy", "two"}, {"b.cas", "?"}, {"c.flw", "x"}, {"a.rsy.lock", ""}}, ""},
      {{{"a.rsy", "two"}, {"b.cas", "?"}, {"c.flw", "x"}, {"e.rsy", ""}}, "e.rsy is there for nobody"},
      {{{"a.rsy", "two"}, {"c.flw", "x"}}, "b.cas was lost"},
      {{{"a.rsy", "one"}, {"b.cas", "?"}, {"c.flw", "x"}}, "a.rsy holds an earlier content"},
      {{{"a.rsy", "three"}, {"b.cas", "?"}, {"c.flw", "x"}}, "a.rsy holds a content the model never had"},
      {{{"a.rsy", "two"}, {"b.cas", "?"}, {"c.flw", "x"}, {"d.txt", "gone"}}, "d.txt is there after its deletion"},
  };
  for (const auto& c : cases) {
    const std::string differs = model.Compare("root/", c.found);
    if (std::string(c.says).empty())
      EXPECT_EQ(differs, "");
    else
      EXPECT_NE(differs.find(std::string("root/") + c.says), std::string::npos) << differs;
  }
  platform::TempDir dir;
  std::filesystem::create_directories(dir / "Media");
  std::ofstream(dir / "Media" / "a.jpg") << "picture";
  std::ofstream(dir / "1.rsy") << "case";
  EXPECT_EQ(platform::testing::ReadFolderFiles(dir.Path()), (Files{{"1.rsy", "case"}, {"Media/a.jpg", "picture"}}));
  EXPECT_EQ(platform::testing::ReadFolderFiles(dir.Path(), [](const std::string& n) { return n.ends_with(".rsy"); }),
            (Files{{"Media/a.jpg", "picture"}}));
}

}  // namespace
