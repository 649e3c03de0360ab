#pragma once
// The explorer: runs sequences of a user's actions through a program's real commands, each on a fresh world
// (a copy of the data root, the program's objects), and after every step asks a check that compares what is on
// disk and on screen with a small model of what the user did. It walks every sequence up to a length (the full
// run, `make explore`), or a sample drawn from a fixed seed (every test run), or one sequence named by the
// environment (a replay). A failure names the sequence and the line that replays it.
//
//   LUMETRA_EXPLORE=full              every sequence up to ExploreOptions::maxDepth
//   LUMETRA_EXPLORE_SEED=N            another seed for the sample
//   LUMETRA_EXPLORE_REPLAY="a > b"    the one sequence, by its actions' names
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::testing {

struct ExploreOptions {
  std::size_t maxDepth = 3;         // the full run: every sequence of up to this many actions
  std::size_t sampleSize = 100;     // the sample: this many sequences...
  std::size_t sampleMaxLength = 5;  // ...each of 1 to this many actions
  std::uint32_t seed = 20261216;
  std::size_t stopAfterFailures = 3;  // a fault usually fails many sequences: a few replays tell it
};

// What one step did: run, or not possible in the state it met (the explorer then drops every sequence that
// starts the same way, as a user could not take it either).
enum class StepOutcome { Done, NotApplicable };

// One sequence as the explorer runs it: `step(i)` takes action i on the world made for this sequence and
// `check()` says what differs from the model ("" when nothing does).
class ExplorerRun {
 public:
  virtual ~ExplorerRun() = default;
  virtual StepOutcome Step(std::size_t action) = 0;
  virtual std::string Check() = 0;
};

struct ExploreReport {
  std::string mode;  // "full", "sample (seed N)" or "replay"
  std::size_t sequences = 0;       // sequences started
  std::size_t steps = 0;           // actions taken in all
  std::size_t pruned = 0;          // sequences dropped at a step that was not possible
  double seconds = 0;
  std::vector<std::string> failures;  // each: the sequence, the replay line and what differed
  std::string Summary() const;
};

// Runs the sequences the environment asks for over `actions` (their names, in the order Step numbers them).
// `makeRun` makes a fresh world for each sequence. An exception out of a step or a check is a failure of that
// sequence, as is a check that finds a difference.
ExploreReport Explore(const std::vector<std::string>& actions,
                      const std::function<std::unique_ptr<ExplorerRun>()>& makeRun,
                      const ExploreOptions& options = {});

// Explore() inside a GoogleTest test: prints the summary and adds one test failure per failing sequence.
void ExpectExploredClean(const std::vector<std::string>& actions,
                         const std::function<std::unique_ptr<ExplorerRun>()>& makeRun,
                         const ExploreOptions& options = {});

// "Select Patient > Cancel > F7": how a sequence is printed and replayed.
std::string DescribeSequence(const std::vector<std::string>& actions, const std::vector<std::size_t>& sequence);
// The sequence a replay names, or the unknown name.
std::optional<std::vector<std::size_t>> ParseSequence(const std::vector<std::string>& actions,
                                                      const std::string& text, std::string* unknown = nullptr);

// The sequences of the full run in the order it takes them. Each is run to its full length with a check after
// every step, so its prefixes are checked on the way; a step that was not possible at position k drops every
// sequence sharing the first k + 1 actions.
class SequenceOdometer {
 public:
  SequenceOdometer(std::size_t alphabet, std::size_t depth);
  bool Done() const { return m_done; }
  const std::vector<std::size_t>& Current() const { return m_digits; }
  // Past every sequence sharing the current one's actions up to and including `position`.
  void Next(std::size_t position);

 private:
  std::size_t m_alphabet;
  std::vector<std::size_t> m_digits;
  bool m_done;
};

}  // namespace platform::testing
