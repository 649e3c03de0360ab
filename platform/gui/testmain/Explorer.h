#pragma once
// The explorer: runs sequences of a user's actions through a program's real commands, each on a fresh world
// (a copy of the data root, the program's objects), and after every step asks a check that compares what is on
// disk and on screen with a small model of what the user did. Each step is drawn among the actions possible in the
// state reached: a world answers a step it cannot take with NotApplicable and leaves everything as it was, and the
// explorer then takes another action in the same world. It walks every possible sequence up to a length (the full
// run, `make explore`), or a sample drawn from a fixed seed (every test run), or one sequence named by the
// environment (a replay). A failure names the sequence and the line that replays it.
//
//   LUMETRA_EXPLORE=full              every possible sequence up to ExploreOptions::maxDepth
//   LUMETRA_EXPLORE_SHARD=i/n         the full run's i-th share of n (0 <= i < n), by the first two actions
//   LUMETRA_EXPLORE_SEED=N            another seed for the sample
//   LUMETRA_EXPLORE_SAMPLE=NxL        a sample of N sequences of L actions instead of the explorer's own
//   LUMETRA_EXPLORE_REPLAY="a | b"    the one sequence, by its actions' names; several, one a line, run in turn in
//                                    one process (to find what one world leaves behind for the next)
//   LUMETRA_EXPLORE_LIST=1            prints every sequence run, as it ends (to compare two runs' roads)
//   LUMETRA_EXPLORE_FORK=0            the full run makes a world for every road (see ExplorerRun::Folders)
//   LUMETRA_EXPLORE_CHILD_SECONDS=N   how long a child process may take for a last step (60); the run goes on
//                                    without child processes after one that does not answer
//   LUMETRA_EXPLORE_POINTS=kinds      the points inside a road's last step walked (PointSweep.h): fail, end,
//                                    interleave, all (the full run's default) or none, several with commas; the
//                                    full run takes every point of every last step, the sample a few of each
//                                    sequence's (ExploreOptions::samplePointKinds by default)
//   LUMETRA_EXPLORE_POINT=fail:7      with a replay: its last step taken at that point, as a failure printed it
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::testing {

struct ExploreOptions {
  std::size_t maxDepth = 3;         // the full run: every possible sequence of up to this many actions
  std::size_t sampleSize = 100;     // the sample: this many sequences...
  std::size_t sampleMaxLength = 5;  // ...each of this many actions (fewer only where no action is possible; an
                                    // action seen to end roads is drawn the less before the last step)
  std::uint32_t seed = 20261216;
  // The sample's points: this many, drawn among every point of each sequence's last step (PointSweep.h), of these
  // kinds unless LUMETRA_EXPLORE_POINTS names others. None by default yet: the sweep still meets faults of the
  // programs (a temporary a kill left during a replacement stays after the start; a physician's deletion whose sync
  // fails says nothing; a package press failing late changes the package without a word), and each point of a
  // sample costs a forked step and a check.
  std::size_t samplePoints = 1;
  std::string samplePointKinds = "none";
  std::size_t stopAfterFailures = 3;  // a fault usually fails many sequences: a few replays tell it
  // A sample that only narrows another test's alphabet, to draw more often where a fault would hide: that test's
  // full run walks every road of it, so this one's takes none.
  bool sampleOnly = false;
};

// What one step did: run, or not possible in the state it met (and then nothing changed).
enum class StepOutcome { Done, NotApplicable };

class ExplorerRun;
// After a step answered "not possible": the check's difference, as a failure of that step ("" when nothing
// changed). A step that changes something before it finds it cannot go on would otherwise hide what it did.
std::string CheckAfterRefusal(ExplorerRun& run);

// One sequence as the explorer runs it: `Step(i)` takes action i on the world made for this sequence and
// `Check()` says what differs from the model ("" when nothing does).
class ExplorerRun {
 public:
  virtual ~ExplorerRun() = default;
  virtual StepOutcome Step(std::size_t action) = 0;
  virtual std::string Check() = 0;
  // The actions that may be possible in the state reached, ascending: a cheap first answer that spares the
  // explorer asking Step about the others (Step still has the last word). Every action by default.
  virtual std::vector<std::size_t> Candidates(std::size_t alphabet);
  // How much more often the sample draws `action` than another possible one in the state reached (1 by default):
  // a world may favour the actions that meet what an earlier step left open. The full run takes every action alike.
  virtual double Weight(std::size_t action);
  // Whether what `action` does shows only through a later step: it opens an editor that later steps type into
  // and save, say, and writes nothing itself. The full run does not take it as a road's last step, where the check
  // could find only a write of its own, which the roads that take it earlier check. False by default.
  virtual bool ShowsOnlyLater(std::size_t) { return false; }
  // Whether `action` only sets what later actions use (the answer the world gives a question, say), each such
  // setting replacing the last: the full run takes it neither last nor right after another one (either road's
  // state is one the run reaches anyway). False by default.
  virtual bool OnlySets(std::size_t) { return false; }
  // Whether `earlier` and then `later`, taken one right after the other in the state reached, leave the world as
  // the other order would (two editors opened in different windows, say, neither writing anything): the full run
  // takes such a pair in ascending order only. False by default.
  virtual bool Commutes(std::size_t /*earlier*/, std::size_t /*later*/) { return false; }
  // The folders the world keeps all its files in. A world that names them lets the full run take the last step
  // of a road once per action, each in a child process that shares the world as it stands, the folders put back
  // after each: the prefix is made once for all of them (LUMETRA_EXPLORE_FORK=0 turns that off). None by default.
  virtual std::vector<std::filesystem::path> Folders() { return {}; }

  // ---- The points inside a step (PointSweep.h), walked where the world names its Folders.
  // Whether the points inside `action` are the programs' to meet: not where the world itself plays another
  // program or the user's hand (a file removed, a kill of its own). True by default.
  virtual bool HasPoints(std::size_t /*action*/) { return true; }
  // How many messages the user has been shown so far: a step that wrote nothing must say why. Nothing where the
  // world keeps no count (then that is not checked).
  virtual std::optional<std::size_t> Told() { return std::nullopt; }
  // The action that writes again what `action` was to write (its save, say), taken after a point of `action`
  // failed: the model after both must hold then, so what was typed stayed in the window. None by default.
  virtual std::optional<std::size_t> NextSave(std::size_t /*action*/) { return std::nullopt; }
  // The programs started again after they ended at a point (as a kill ends them): their start finishes or undoes
  // what was under way. "Not possible" by default: the world's ending points are not walked.
  virtual StepOutcome StartAgain() { return StepOutcome::NotApplicable; }
  // The other window's actions taken at a point of `action` (none by default: no interleaving).
  virtual std::vector<std::size_t> Interleaved(std::size_t /*action*/) { return {}; }
  // Whether the other window may act at the point reached now: not where it would only wait for what the step
  // holds (a transaction of the database). True by default.
  virtual bool MayInterleave() { return true; }
};

// What a world's model says of the files under one of its folders, for a check that compares every file there
// after every step: each file the model expects, with its content (or any content, where the check reads it
// itself), and each it saw deleted. Compare names a file there for nobody, one lost, one of another moment than
// the model's (an earlier or a later content), and one that came back after its deletion.
class FileModel {
 public:
  // `name` is there with `content` from now on.
  void Expect(const std::string& name, std::string content);
  // `name` is there, its content the check's own business.
  void ExpectAny(const std::string& name);
  // `name` is there with one of these contents (a step that may or may not have reached the file).
  void ExpectOneOf(const std::string& name, std::vector<std::string> contents);
  // `name` may be there or not, with any content (a file of the program's own, as a lock file).
  void Allow(const std::string& name);
  // `name` was deleted: it must not be there from now on.
  void Remove(const std::string& name);
  bool Expects(const std::string& name) const;
  // What differs between `found` (name -> content) and the model, each line starting with `where`.
  std::string Compare(const std::string& where, const std::map<std::string, std::string>& found) const;

 private:
  struct Expected {
    bool any = false;
    bool optional = false;
    std::vector<std::string> contents;
  };
  std::map<std::string, Expected> files_;
  std::set<std::string> removed_;
  std::map<std::string, std::vector<std::string>> earlier_;  // the contents each file had before, for the message
};

// The files under `folder` (its sub-folders' files by their relative path, "Media/a.jpg"), with their content, or
// only their size as text where `sizesOnly` (large files whose identity the check compares on its own); `skip`
// leaves out a name (relative path) it answers true for.
std::map<std::string, std::string> ReadFolderFiles(const std::filesystem::path& folder,
                                                   const std::function<bool(const std::string&)>& skip = {},
                                                   bool sizesOnly = false);

struct ExploreReport {
  std::string mode;  // "full ...", "sample (seed N)" or "replay"
  std::size_t sequences = 0;           // sequences run
  std::size_t worlds = 0;              // worlds made: one per sequence, or per prefix when last steps fork
  std::size_t steps = 0;               // actions taken in all
  std::size_t pruned = 0;              // steps answered "not possible" (another action was taken instead)
  std::size_t points = 0;              // steps taken at a point inside them (PointSweep.h)
  std::map<std::size_t, std::size_t> lengths;  // sequences run, by their length
  std::string roadEnds;  // the sample: the actions after which nothing was possible, drawn less since
  bool walkedElsewhere = false;  // a full run of a sample-only explorer: it took no road of its own
  double seconds = 0;
  std::vector<std::string> failures;  // each: the sequence, the replay line and what differed
  std::string Summary() const;
};

// Runs the sequences the environment asks for over `actions` (their names, in the order Step numbers them).
// `makeRun` makes a fresh world for each sequence. An exception out of a step or a check is a failure of that
// sequence, as is a check that finds a difference, and a name that would not replay.
ExploreReport Explore(const std::vector<std::string>& actions,
                      const std::function<std::unique_ptr<ExplorerRun>()>& makeRun,
                      const ExploreOptions& options = {});

// Explore() inside a GoogleTest test: prints the summary and adds one test failure per failing sequence.
void ExpectExploredClean(const std::vector<std::string>& actions,
                         const std::function<std::unique_ptr<ExplorerRun>()>& makeRun,
                         const ExploreOptions& options = {});

// Between two actions' names in a printed sequence: no action's name may hold it.
inline constexpr const char* kSequenceSeparator = " | ";

// "Select Patient | Select Patient > Cancel | F7": how a sequence is printed and replayed.
std::string DescribeSequence(const std::vector<std::string>& actions, const std::vector<std::size_t>& sequence);
// The sequence a replay names, or the unknown name.
std::optional<std::vector<std::size_t>> ParseSequence(const std::vector<std::string>& actions,
                                                      const std::string& text, std::string* unknown = nullptr);
// What keeps these names from replaying (a name holding the separator, one given twice, an empty one); "" if
// nothing.
std::string UnreplayableNames(const std::vector<std::string>& actions);

}  // namespace platform::testing
