#include "platform/gui/testmain/PointSweep.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/BinaryIO.h"
#include "platform/base/FileSet.h"
#include "platform/base/TempDir.h"

namespace point_sweep_test {

using platform::testing::ExplorerRun;
using platform::testing::StepOutcome;

struct EnvScope {
  EnvScope(const char* name, const char* value) : m_name(name) { ::setenv(name, value, 1); }
  ~EnvScope() { ::unsetenv(m_name); }
  const char* m_name;
};

// Two files that must agree ("a" and "b"), each save writing both with a new value, and a counter "c" that A and B
// each add to by reading it and writing it back. How the pair is written is the world's fault or not: as one set
// (whole at every point), or one file after the other (half done where the second write fails), or as one set that
// says nothing of a failure.
enum class Writer { Set, OneByOne, Silent };

struct PairRun : ExplorerRun {
  Writer writer = Writer::Set;
  platform::TempDir dir;
  int model = 0, counter = 0, saves = 0;
  std::size_t told = 0;

  PairRun() {
    Write(0);
    platform::AtomicWriteFile(dir / "c", std::string_view("0"));
  }
  std::vector<std::filesystem::path> Pair() const { return {dir / "a", dir / "b"}; }
  void Write(int value) {
    const std::string text = std::to_string(value);
    if (writer == Writer::OneByOne) {
      platform::AtomicWriteFile(dir / "a", std::string_view(text));
      platform::AtomicWriteFile(dir / "b", std::string_view(text));
      return;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const std::vector<platform::FileContent> files = {{dir / "a", bytes}, {dir / "b", bytes}};
    platform::FileSetUpdate(Pair()).Replace(files);
  }
  std::string ReadPair() {
    const std::vector<std::filesystem::path> pair = Pair();
    platform::FileSetReading reading(pair);
    return platform::ReadFileText(dir / "a") + "/" + platform::ReadFileText(dir / "b");
  }
  void Add(int amount) {
    const int value = std::stoi(platform::ReadFileText(dir / "c"));
    platform::AtomicWriteFile(dir / "c", std::string_view(std::to_string(value + amount)));
  }
  StepOutcome Step(std::size_t action) override {
    try {
      if (action == 0) {  // Save
        model = ++saves;
        Write(model);
      } else {  // A adds 1, B adds 10
        counter += action == 1 ? 1 : 10;
        Add(action == 1 ? 1 : 10);
      }
    } catch (const platform::IoError&) {
      if (writer != Writer::Silent) ++told;
    }
    return StepOutcome::Done;
  }
  std::string Check() override {
    const std::string pair = ReadPair(), expected = std::to_string(model) + "/" + std::to_string(model);
    std::string differs = pair == expected ? "" : "the pair is " + pair + ", not " + expected + "; ";
    const int c = std::stoi(platform::ReadFileText(dir / "c"));
    if (c != counter) differs += "the counter is " + std::to_string(c) + ", not " + std::to_string(counter) + "; ";
    return differs;
  }
  std::vector<std::filesystem::path> Folders() override { return {dir.Path()}; }
  std::optional<std::size_t> Told() override { return told; }
  std::optional<std::size_t> NextSave(std::size_t action) override {
    return action == 0 ? std::optional<std::size_t>(0) : std::nullopt;
  }
  StepOutcome StartAgain() override {
    ReadPair();  // the reader completes a set a journal names
    return StepOutcome::Done;
  }
  std::vector<std::size_t> Interleaved(std::size_t action) override {
    return action == 1 ? std::vector<std::size_t>{2} : std::vector<std::size_t>{};
  }
};

const std::vector<std::string> kActions = {"Save", "A adds 1", "B adds 10"};

platform::testing::ExploreReport Explore(Writer writer) {
  return platform::testing::Explore(
      kActions,
      [writer] {
        auto run = std::make_unique<PairRun>();
        run->writer = writer;
        return run;
      },
      {.maxDepth = 1, .stopAfterFailures = 20});
}

std::string AllFailures(const platform::testing::ExploreReport& report) {
  std::string all;
  for (const std::string& failure : report.failures) all += failure + "\n";
  return all;
}

// Written as one set, the pair holds at every point of a save, failing or ending there; a save that failed said
// so and the next save writes the pair. The counter's read and write back, with B adding at a point between them,
// loses B's addition: the interleaving names its point.
TEST(PointSweep, EveryPointOfAStepIsTakenAndTheFaultsThereAreNamed) {
  EnvScope full("LUMETRA_EXPLORE", "full");
  EnvScope fail("LUMETRA_EXPLORE_POINTS", "fail,end");
  platform::testing::ExploreReport report = Explore(Writer::Set);
  EXPECT_TRUE(report.failures.empty()) << AllFailures(report);
  EXPECT_GT(report.points, 0u);

  report = Explore(Writer::OneByOne);
  const std::string failures = AllFailures(report);
  EXPECT_NE(failures.find("sequence: Save (at the point fail:5 of its last step)"), std::string::npos) << failures;
  EXPECT_NE(failures.find("LUMETRA_EXPLORE_POINT='fail:5'"), std::string::npos) << failures;
  EXPECT_NE(failures.find("half done"), std::string::npos) << failures;
  {
    EnvScope end("LUMETRA_EXPLORE_POINTS", "end");
    report = Explore(Writer::OneByOne);
    EXPECT_NE(AllFailures(report).find("Save (at the point end:5 of its last step)"), std::string::npos)
        << AllFailures(report);
  }

  report = Explore(Writer::Silent);
  EXPECT_NE(AllFailures(report).find("wrote nothing and did not say so"), std::string::npos) << AllFailures(report);

  EnvScope interleave("LUMETRA_EXPLORE_POINTS", "interleave");
  report = Explore(Writer::Set);
  EXPECT_NE(AllFailures(report).find("A adds 1 (at the point interleave:1:B adds 10 of its last step)"),
            std::string::npos)
      << AllFailures(report);
}

// A failing point replays from its printed road and point alone, and the sample draws points too.
TEST(PointSweep, AFailingPointReplaysAndTheSampleDrawsPoints) {
  {
    EnvScope replay("LUMETRA_EXPLORE_REPLAY", "A adds 1 | Save");
    EnvScope point("LUMETRA_EXPLORE_POINT", "fail:5");
    const platform::testing::ExploreReport report = Explore(Writer::OneByOne);
    ASSERT_EQ(report.failures.size(), 1u) << AllFailures(report);
    EXPECT_NE(report.failures[0].find("half done"), std::string::npos) << report.failures[0];
    EXPECT_EQ(report.points, 1u);
  }
  EnvScope sample("LUMETRA_EXPLORE_SAMPLE", "6x1");
  EnvScope kinds("LUMETRA_EXPLORE_POINTS", "fail,interleave");
  const platform::testing::ExploreReport report = Explore(Writer::OneByOne);
  EXPECT_GT(report.points, 0u);
}

TEST(PointSweep, PointsPrintAndParseAlike) {
  using platform::testing::PointKind;
  for (const platform::testing::PointPlan& plan :
       {platform::testing::PointPlan{PointKind::Fail, 7, 0}, platform::testing::PointPlan{PointKind::End, 3, 0},
        platform::testing::PointPlan{PointKind::Interleave, 4, 2}}) {
    const std::string text = platform::testing::DescribePoint(plan, kActions);
    const auto parsed = platform::testing::ParsePoint(text, kActions);
    ASSERT_TRUE(parsed) << text;
    EXPECT_EQ(platform::testing::DescribePoint(*parsed, kActions), text);
  }
  for (const char* bad : {"fail", "fail:0", "fail:x", "end:2:Save", "interleave:2", "interleave:2:Nobody", "kill:3"})
    EXPECT_FALSE(platform::testing::ParsePoint(bad, kActions)) << bad;
}

}  // namespace point_sweep_test
