#include "platform/gui/testmain/Explorer.h"

#include "platform/gui/testmain/ForkedStep.h"
#include "platform/gui/testmain/PointSweep.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

namespace platform::testing {
namespace {

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

std::string Trim(const std::string& text) {
  const auto begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  const auto end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

// What one world's sequence came to.
struct SequenceResult {
  std::vector<std::size_t> taken;    // the actions taken, in order
  std::vector<std::size_t> failing;  // the actions up to the one that failed
  std::string failure;
  std::string point;  // the point inside the last step the failure met ("fail:7"), if any
  // Per position taken: the next action, in the order offered, that was not tried there.
  std::vector<std::optional<std::size_t>> untried;
  bool roadEnds = false;  // where no offered action was possible, none of the others was either
  std::size_t forkedLeaves = 0;  // last steps taken in child processes (each a sequence of its own)
};

using PointsOfLastStep =
    std::function<void(ExplorerRun&, const std::vector<std::size_t>&, std::size_t, const FolderSnapshot&)>;

// How a sequence chooses its steps: the actions offered at a position (given the actions taken before and the
// world's candidates), and which of them to try next (an index into the ones not yet refused).

struct StepPolicy {
  std::size_t length = 0;
  std::function<std::vector<std::size_t>(std::size_t position, const std::vector<std::size_t>& taken,
                                         std::vector<std::size_t> candidates)>
      offer;
  std::function<std::size_t(std::size_t position, const std::vector<std::size_t>& offered, ExplorerRun& run)> choose;
  // Up to this position a sequence that stops because no offered action is possible asks the world about the
  // others too (the world is not used again), to tell the end of a road from the end of the actions offered.
  std::size_t probeEndsBefore = 0;
  // The last step taken once per offered action, each in a child process, where the world names its folders;
  // each such sequence goes to `leaf`. Cleared for the rest of the run when a child does not answer in time.
  bool* forkLast = nullptr;
  std::function<void(const SequenceResult&)> leaf;
  // The full run: an action whose effect only later steps show is not offered last, one that only sets what later
  // ones use not right after another either, and of two that commute only the ascending order is taken
  // (ExplorerRun::ShowsOnlyLater, OnlySets, Commutes).
  bool skipUnseen = false;
  // Walks the points inside a road's last step (PointSweep.h) before it is taken: the world as the road left it,
  // the actions taken, the last one, and the folders as they are.
  PointsOfLastStep points;
};

// The offered actions less those the policy skips where nothing they do could show.
void SkipUnseen(ExplorerRun& run, const StepPolicy& policy, std::size_t position, const std::vector<std::size_t>& taken,
                std::vector<std::size_t>& offered) {
  if (!policy.skipUnseen) return;
  const bool last = position + 1 == policy.length;
  const bool afterSetter = !taken.empty() && run.OnlySets(taken.back());
  std::erase_if(offered, [&](std::size_t a) {
    return (last && (run.ShowsOnlyLater(a) || run.OnlySets(a))) || (afterSetter && run.OnlySets(a)) ||
           (!taken.empty() && a < taken.back() && run.Commutes(a, taken.back()));
  });
}

// How long a child process may take for its step.
int ChildSeconds() { return std::stoi(EnvOr("LUMETRA_EXPLORE_CHILD_SECONDS", "60")); }

// The last step for every offered action in turn, each in a child process; false when a child did not answer in
// time (the actions left stay in `offered` for the world itself).
bool TakeLastStepsInChildren(ExplorerRun& run, const StepPolicy& policy, std::vector<std::size_t>& offered,
                             SequenceResult& result, std::size_t& refused) {
  const FolderSnapshot snapshot(run.Folders());
  while (!offered.empty()) {
    const std::size_t action = offered.front();
    const std::optional<ForkedOutcome> outcome = TakeStepInChild(run, action, ChildSeconds());
    snapshot.Restore();
    if (!outcome) return false;
    offered.erase(offered.begin());
    if (!outcome->possible) {
      ++refused;
      continue;
    }
    if (policy.points) policy.points(run, result.taken, action, snapshot);
    ++result.forkedLeaves;
    SequenceResult leaf;
    leaf.taken = result.taken;
    leaf.taken.push_back(action);
    if (!outcome->failure.empty()) {
      leaf.failing = leaf.taken;
      leaf.failure = "after step " + std::to_string(leaf.taken.size()) + ": " + outcome->failure;
    }
    policy.leaf(leaf);
  }
  return true;
}

// For as long as it lives (one step, one check, the making of a world), the test assertions that fail are kept
// here instead of failing the test on their own: they are the sequence's failure, which names its road.
class StepAssertions {
 public:
  StepAssertions() = default;
  StepAssertions(const StepAssertions&) = delete;
  StepAssertions& operator=(const StepAssertions&) = delete;
  // "" when none failed.
  std::string Failed() const {
    std::string failed;
    for (int i = 0; i < results_.size(); ++i)
      if (results_.GetTestPartResult(i).failed())
        failed += (failed.empty() ? "a test assertion failed: " : "; ") +
                  std::string(results_.GetTestPartResult(i).message());
    return failed;
  }

 private:
  ::testing::TestPartResultArray results_;
  ::testing::ScopedFakeTestPartResultReporter intercept_{
      ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results_};
};

// Whether `run` took `action`; an assertion that failed inside the step goes to `failed`.
bool TakeStep(ExplorerRun& run, std::size_t action, std::string& failed) {
  const StepAssertions assertions;
  const bool done = run.Step(action) == StepOutcome::Done;
  failed = assertions.Failed();
  return done;
}
// What `check` finds, with any assertion that failed inside it.
std::string Checked(const std::function<std::string()>& check) {
  const StepAssertions assertions;
  const std::string difference = check();
  return difference + assertions.Failed();
}

// Makes a world and takes up to `policy.length` steps, each the first offered action the world can take, with a
// check after each. The sequence ends early where no offered action is possible, or at a failure.
SequenceResult RunSequence(std::size_t alphabet, const std::function<std::unique_ptr<ExplorerRun>()>& makeRun,
                           const StepPolicy& policy, std::size_t& refused) {
  SequenceResult result;
  std::size_t attempting = 0;  // the action a step or a check was taken for
  bool midStep = false;
  try {
    std::unique_ptr<ExplorerRun> run;
    if (std::string failed = Checked([&] {
          run = makeRun();
          return std::string();
        });
        !failed.empty()) {
      result.failure = "making the world, " + failed;
      return result;
    }
    // The sequence fails at `action`, tried after the steps taken.
    auto failAt = [&result](std::size_t action, const std::string& what) {
      result.failing = result.taken;
      result.failing.push_back(action);
      result.failure = "at step " + std::to_string(result.failing.size()) + ", " + what;
      return result;
    };
    for (std::size_t position = 0; position < policy.length; ++position) {
      std::vector<std::size_t> offered = policy.offer(position, result.taken, run->Candidates(alphabet));
      SkipUnseen(*run, policy, position, result.taken, offered);
      if (policy.forkLast && *policy.forkLast && position + 1 == policy.length && !run->Folders().empty()) {
        result.untried.resize(position + 1);
        if (TakeLastStepsInChildren(*run, policy, offered, result, refused)) {
          result.roadEnds = result.forkedLeaves == 0;
          return result;
        }
        *policy.forkLast = false;
        std::cerr << "explorer: action " << offered.front() << " after the actions";
        for (std::size_t a : result.taken) std::cerr << " " << a;
        std::cerr << " (numbered from 0) did not answer in a child process within " << ChildSeconds()
                  << " s; the run goes on without them" << std::endl;
      }
      bool took = false;
      std::size_t chosen = 0;
      while (!offered.empty() && !took) {
        const std::size_t at = policy.choose(position, offered, *run);
        chosen = offered[at];
        attempting = chosen;
        midStep = true;
        offered.erase(offered.begin() + static_cast<std::ptrdiff_t>(at));
        result.untried.resize(position + 1);
        result.untried[position] = offered.empty() ? std::nullopt : std::optional(offered.front());
        if (policy.points && position + 1 == policy.length && !run->Folders().empty())
          policy.points(*run, result.taken, chosen, FolderSnapshot(run->Folders()));
        std::string failed;
        took = TakeStep(*run, chosen, failed);
        if (!failed.empty()) return failAt(chosen, failed);
        if (took) continue;
        ++refused;
        if (std::string changed = Checked([&] { return CheckAfterRefusal(*run); }); !changed.empty())
          return failAt(chosen, changed);
      }
      if (!took) {
        result.roadEnds = true;
        if (position < policy.probeEndsBefore) {
          midStep = false;
          for (std::size_t a : run->Candidates(alphabet)) {
            std::string failed;
            const bool done = TakeStep(*run, a, failed);
            if (!failed.empty()) return failAt(a, failed);
            if (done) {
              result.roadEnds = false;
              break;
            }
          }
        }
        break;
      }
      result.taken.push_back(chosen);
      midStep = false;
      const std::string difference = Checked([&] { return run->Check(); });
      if (!difference.empty()) {
        result.failure = "after step " + std::to_string(position + 1) + ": " + difference;
        result.failing = result.taken;
        return result;
      }
    }
  } catch (const std::exception& error) {
    result.failure = std::string("thrown: ") + error.what();
  } catch (...) {
    result.failure = "thrown: an unknown exception";
  }
  if (!result.failure.empty()) {
    result.failing = result.taken;
    if (midStep) result.failing.push_back(attempting);
    result.failure = "at step " + std::to_string(result.failing.size()) + ", " + result.failure;
  }
  return result;
}

std::string FailureText(const std::vector<std::string>& actions, const SequenceResult& result) {
  const std::string described = DescribeSequence(actions, result.failing);
  std::string filter;
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
    filter = std::string(" --gtest_filter=") + info->test_suite_name() + "." + info->name();
  const std::string point = result.point.empty() ? "" : " LUMETRA_EXPLORE_POINT='" + result.point + "'";
  return "sequence: " + described + (result.point.empty() ? "" : " (at the point " + result.point + " of its last step)") +
         "\n  replay: LUMETRA_EXPLORE_REPLAY='" + described + "'" + point + " <test program>" + filter + "\n  " +
         result.failure;
}

// The full run's share: "i/n" from the environment, or all of it.
struct Shard {
  std::size_t index = 0, count = 1;
  static Shard FromEnvironment() {
    Shard shard;
    const std::string text = EnvOr("LUMETRA_EXPLORE_SHARD", "");
    const auto slash = text.find('/');
    if (slash == std::string::npos) return shard;
    shard.index = std::stoul(text.substr(0, slash));
    shard.count = std::max<std::size_t>(1, std::stoul(text.substr(slash + 1)));
    return shard;
  }
  // Whether this share walks the sequences that take `action` at `position` after `taken`: the first two
  // actions decide (the first alone for sequences of one action).
  bool Owns(std::size_t alphabet, std::size_t depth, std::size_t position, const std::vector<std::size_t>& taken,
            std::size_t action) const {
    const std::size_t keyPosition = std::min<std::size_t>(1, depth - 1);
    if (count == 1 || position != keyPosition) return true;
    const std::size_t key = position == 0 ? action : taken[0] * alphabet + action;
    return key % count == index;
  }
  std::size_t ProbeEndsBefore(std::size_t depth) const { return count == 1 ? 0 : std::min<std::size_t>(1, depth - 1) + 1; }
  // A road shorter than the key is the first share's, and a road at all only where no action is possible after it.
  bool Counts(std::size_t depth, const SequenceResult& result) const {
    if (count == 1 || result.taken.size() > std::min<std::size_t>(1, depth - 1)) return true;
    return index == 0 && (result.roadEnds || !result.failure.empty());
  }
};

// The sample's sequences and their length: the explorer's own, or "NxL" from the environment (a larger sample
// by hand).
struct SampleSize {
  std::size_t sequences = 0, length = 1;
  static SampleSize FromEnvironment(const ExploreOptions& options) {
    SampleSize size{options.sampleSize, std::max<std::size_t>(1, options.sampleMaxLength)};
    const std::string text = EnvOr("LUMETRA_EXPLORE_SAMPLE", "");
    const auto x = text.find('x');
    if (x != std::string::npos) {
      size.sequences = std::stoul(text.substr(0, x));
      size.length = std::max<std::size_t>(1, std::stoul(text.substr(x + 1)));
    }
    return size;
  }
};

// What the sample has seen of each action taken before a sequence's last step: how often, and how often nothing
// was possible after it (an exit, a kill). Such an action is drawn there the less, the more often it ended a road,
// so that it cuts few sequences short; one that ended a road once in a state of its own is soon drawn as before.
class RoadEnds {
 public:
  double Weight(std::size_t action) const {
    const auto found = seen_.find(action);
    if (found == seen_.end()) return 1.0;
    return 1.0 - double(found->second.ended) / (double(found->second.taken) + kPrior);
  }
  void Learn(const SequenceResult& result) {
    for (std::size_t i = 0; i + 1 < result.taken.size(); ++i) ++seen_[result.taken[i]].taken;
    if (!result.roadEnds || result.taken.empty()) return;
    Seen& last = seen_[result.taken.back()];
    ++last.taken;
    ++last.ended;
  }
  // "Exit (5 of 5), ...": the actions that ended a road, of the times they were taken before a last step.
  std::string Describe(const std::vector<std::string>& actions) const {
    std::string text;
    for (const auto& [action, seen] : seen_)
      if (seen.ended > 0)
        text += (text.empty() ? "" : ", ") + actions[action] + " (" + std::to_string(seen.ended) + " of " +
                std::to_string(seen.taken) + ")";
    return text;
  }

 private:
  static constexpr double kPrior = 0.25;  // how little one road's end counts at first: 1 - 1/1.25 = 0.2
  struct Seen {
    std::size_t taken = 0, ended = 0;
  };
  std::map<std::size_t, Seen> seen_;
};

}  // namespace

void FileModel::Expect(const std::string& name, std::string content) {
  ExpectOneOf(name, {std::move(content)});
}

void FileModel::ExpectAny(const std::string& name) {
  removed_.erase(name);
  files_[name] = Expected{true, false, {}};
}

void FileModel::ExpectOneOf(const std::string& name, std::vector<std::string> contents) {
  removed_.erase(name);
  Expected& e = files_[name];
  for (const std::string& was : e.contents) earlier_[name].push_back(was);
  e = Expected{false, false, std::move(contents)};
}

void FileModel::Allow(const std::string& name) {
  removed_.erase(name);
  files_[name] = Expected{true, true, {}};
}

void FileModel::Remove(const std::string& name) {
  const auto found = files_.find(name);
  if (found != files_.end()) {
    for (const std::string& was : found->second.contents) earlier_[name].push_back(was);
    files_.erase(found);
  }
  removed_.insert(name);
}

bool FileModel::Expects(const std::string& name) const { return files_.contains(name); }

std::string FileModel::Compare(const std::string& where, const std::map<std::string, std::string>& found) const {
  std::string differs;
  for (const auto& [name, content] : found) {
    const auto expected = files_.find(name);
    if (expected == files_.end()) {
      differs += where + name + (removed_.contains(name) ? " is there after its deletion\n" : " is there for nobody\n");
      continue;
    }
    const Expected& e = expected->second;
    if (e.any || std::find(e.contents.begin(), e.contents.end(), content) != e.contents.end()) continue;
    const auto was = earlier_.find(name);
    const bool earlier = was != earlier_.end() && std::find(was->second.begin(), was->second.end(), content) != was->second.end();
    differs += where + name + (earlier ? " holds an earlier content than the model's\n"
                                       : " holds a content the model never had (" + std::to_string(content.size()) +
                                             " bytes)\n");
  }
  for (const auto& [name, e] : files_)
    if (!e.optional && !found.contains(name)) differs += where + name + " was lost\n";
  return differs;
}

std::map<std::string, std::string> ReadFolderFiles(const std::filesystem::path& folder,
                                                   const std::function<bool(const std::string&)>& skip,
                                                   bool sizesOnly) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec) && !it->is_symlink(ec)) continue;
    const std::string name = it->path().lexically_relative(folder).generic_string();
    if (skip && skip(name)) continue;
    if (sizesOnly) {
      files[name] = std::to_string(it->file_size(ec));
      continue;
    }
    std::ifstream in(it->path(), std::ios::binary);
    files[name].assign(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

std::vector<std::size_t> ExplorerRun::Candidates(std::size_t alphabet) {
  std::vector<std::size_t> all(alphabet);
  for (std::size_t i = 0; i < alphabet; ++i) all[i] = i;
  return all;
}

double ExplorerRun::Weight(std::size_t) { return 1.0; }

std::string CheckAfterRefusal(ExplorerRun& run) {
  const std::string difference = run.Check();
  return difference.empty() ? difference : "the step answered \"not possible\", yet: " + difference;
}

std::string ExploreReport::Summary() const {
  std::ostringstream out;
  out << "explorer, " << mode << ": " << sequences << " sequences in " << worlds << " worlds (" << steps << " steps, " << pruned
      << " steps found not possible; by length:";
  for (const auto& [length, count] : lengths) out << " " << length << "x" << count;
  out << ")";
  if (!roadEnds.empty()) out << "; roads ended after " << roadEnds;
  if (points > 0) out << "; " << points << " steps taken at a point inside them";
  out << " in " << seconds << " s, " << failures.size() << " failing";
  return out.str();
}

std::string DescribeSequence(const std::vector<std::string>& actions, const std::vector<std::size_t>& sequence) {
  std::string text;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (i) text += kSequenceSeparator;
    text += sequence[i] < actions.size() ? actions[sequence[i]] : "#" + std::to_string(sequence[i]);
  }
  return text;
}

std::optional<std::vector<std::size_t>> ParseSequence(const std::vector<std::string>& actions,
                                                      const std::string& text, std::string* unknown) {
  const std::string separator = kSequenceSeparator;
  std::vector<std::size_t> sequence;
  std::size_t from = 0;
  while (from <= text.size()) {
    const auto at = text.find(separator, from);
    const std::string name = Trim(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    const auto found = std::find(actions.begin(), actions.end(), name);
    if (found == actions.end()) {
      if (unknown) *unknown = name;
      return std::nullopt;
    }
    sequence.push_back(static_cast<std::size_t>(found - actions.begin()));
    if (at == std::string::npos) break;
    from = at + separator.size();
  }
  return sequence;
}

std::string UnreplayableNames(const std::vector<std::string>& actions) {
  std::string problems;
  std::set<std::string> seen;
  for (const std::string& name : actions) {
    if (Trim(name) != name || name.empty()) problems += "the action name \"" + name + "\" is empty or padded; ";
    if (name.find(Trim(kSequenceSeparator)) != std::string::npos)
      problems += "the action name \"" + name + "\" holds the separator; ";
    if (!seen.insert(name).second) problems += "two actions are named \"" + name + "\"; ";
  }
  return problems;
}

ExploreReport Explore(const std::vector<std::string>& actions,
                      const std::function<std::unique_ptr<ExplorerRun>()>& makeRun, const ExploreOptions& options) {
  ExploreReport report;
  const auto started = std::chrono::steady_clock::now();
  const std::size_t alphabet = actions.size();
  const bool list = EnvOr("LUMETRA_EXPLORE_LIST", "0") == "1";
  auto record = [&](const SequenceResult& result, bool counted) {
    if (list) std::cout << "explorer, ran: " << DescribeSequence(actions, result.taken) << std::endl;
    ++report.sequences;
    report.steps += result.taken.size();
    if (counted) ++report.lengths[result.taken.size()];
    if (!result.failure.empty()) report.failures.push_back(FailureText(actions, result));
  };
  auto finish = [&] {
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
  };
  // The points of a last step: `choose` picks the plans to take among every one; the first that fails is the
  // step's (its shortest point), and the next plans are not taken.
  const bool sampled = EnvOr("LUMETRA_EXPLORE", "sample") != "full" && EnvOr("LUMETRA_EXPLORE_REPLAY", "").empty();
  const std::set<PointKind> kinds = PointKindsFromEnvironment(sampled ? options.samplePointKinds : "all");
  auto sweep = [&](ExplorerRun& run, const std::vector<std::size_t>& taken, std::size_t action,
                   const FolderSnapshot& snapshot,
                   const std::function<std::vector<PointPlan>(std::vector<PointPlan>)>& choose) {
    if (kinds.empty() || report.failures.size() >= options.stopAfterFailures || !run.HasPoints(action)) return;
    const bool interleave = kinds.contains(PointKind::Interleave) && !run.Interleaved(action).empty();
    const std::optional<StepPoints> points = CountPoints(run, action, interleave);
    snapshot.Restore();
    if (!points || points->count == 0) return;
    bool noStart = false;
    for (const PointPlan& plan : choose(EveryPlan(run, action, *points, kinds))) {
      if (plan.kind == PointKind::End && noStart) continue;
      ++report.points;
      const std::string wrong = TakeAtPoint(run, action, plan, snapshot, actions, &noStart);
      if (wrong.empty()) continue;
      SequenceResult failed;
      failed.failing = taken;
      failed.failing.push_back(action);
      failed.point = DescribePoint(plan, actions);
      failed.failure = "at step " + std::to_string(failed.failing.size()) + ", " + wrong;
      report.failures.push_back(FailureText(actions, failed));
      return;
    }
  };
  auto every = [](std::vector<PointPlan> plans) { return plans; };
  if (const std::string names = UnreplayableNames(actions); !names.empty()) {
    report.mode = "none";
    report.failures.push_back("the sequences would not replay: " + names);
    return finish();
  }

  const std::string replay = EnvOr("LUMETRA_EXPLORE_REPLAY", "");
  if (!replay.empty()) {
    report.mode = "replay";
    const std::string pointText = EnvOr("LUMETRA_EXPLORE_POINT", "");
    const std::optional<PointPlan> point = ParsePoint(pointText, actions);
    if (!pointText.empty() && !point) {
      report.failures.push_back("replay: no point is named \"" + pointText + "\"");
      return finish();
    }
    // One sequence a line, each on a fresh world, all in this process: what one world leaves behind for the
    // next shows as it does in the full run.
    std::istringstream lines(replay);
    for (std::string line; std::getline(lines, line);) {
      if (Trim(line).empty()) continue;
      std::string unknown;
      const auto sequence = ParseSequence(actions, line, &unknown);
      if (!sequence) {
        report.failures.push_back("replay: no action is named \"" + unknown + "\"");
        return finish();
      }
      const StepPolicy exactly{sequence->size(),
                               [&](std::size_t position, const std::vector<std::size_t>&, std::vector<std::size_t>) {
                                 return std::vector<std::size_t>{(*sequence)[position]};
                               },
                               [](std::size_t, const std::vector<std::size_t>&, ExplorerRun&) { return std::size_t(0); },
                               0, nullptr, {}, false, {}};
      StepPolicy atPoint = exactly;
      if (point)
        atPoint.points = [&](ExplorerRun& run, const std::vector<std::size_t>& taken, std::size_t action,
                             const FolderSnapshot& snapshot) {
          sweep(run, taken, action, snapshot, [&](const std::vector<PointPlan>&) {
            return std::vector<PointPlan>{*point};
          });
        };
      ++report.worlds;
      const SequenceResult result = RunSequence(alphabet, makeRun, atPoint, report.pruned);
      record(result, true);
      if (result.failure.empty() && result.taken.size() < sequence->size())
        report.failures.push_back("replay of \"" + Trim(line) + "\": step " + std::to_string(result.taken.size() + 1) +
                                  " was not possible in the state it met");
    }
  } else if (EnvOr("LUMETRA_EXPLORE", "sample") == "full" && options.sampleOnly) {
    report.mode = "full: none of its own (another test's full run walks its roads)";
    report.walkedElsewhere = true;
  } else if (EnvOr("LUMETRA_EXPLORE", "sample") == "full") {
    const Shard shard = Shard::FromEnvironment();
    const std::size_t depth = std::max<std::size_t>(1, options.maxDepth);
    report.mode = "full, up to " + std::to_string(depth) + " actions";
    if (shard.count > 1) report.mode += ", share " + std::to_string(shard.index) + "/" + std::to_string(shard.count);
    // Depth first: each world replays the prefix the last one shares with it, then tries the next untried action
    // at the position after it, then the first possible action at every further position.
    std::vector<std::size_t> prefix;
    std::size_t from = 0;
    std::vector<std::optional<std::size_t>> untried;  // along the current road: the next action to try there
    bool fork = EnvOr("LUMETRA_EXPLORE_FORK", "1") != "0";
    while (report.failures.size() < options.stopAfterFailures) {
      const StepPolicy walk{
          depth,
          [&](std::size_t position, const std::vector<std::size_t>& taken, std::vector<std::size_t> candidates) {
            if (position < prefix.size()) return std::vector<std::size_t>{prefix[position]};
            const std::size_t first = position == prefix.size() ? from : 0;
            std::erase_if(candidates, [&](std::size_t a) {
              return a < first || !shard.Owns(alphabet, depth, position, taken, a);
            });
            return candidates;
          },
          [](std::size_t, const std::vector<std::size_t>&, ExplorerRun&) { return std::size_t(0); },
          shard.ProbeEndsBefore(depth),
          &fork,
          [&](const SequenceResult& leaf) { record(leaf, shard.Counts(depth, leaf)); },
          true,
          [&](ExplorerRun& run, const std::vector<std::size_t>& taken, std::size_t action,
              const FolderSnapshot& snapshot) { sweep(run, taken, action, snapshot, every); }};
      ++report.worlds;
      SequenceResult result = RunSequence(alphabet, makeRun, walk, report.pruned);
      if (result.failure.empty() && result.taken.size() < prefix.size()) {
        report.failures.push_back("the world did not take again, at step " + std::to_string(result.taken.size() + 1) +
                                  ", the road it took before: " + DescribeSequence(actions, prefix));
        break;
      }
      const bool walkedFurther =
          result.taken.size() > prefix.size() || !result.failure.empty() || result.forkedLeaves > 0;
      // A world whose children took its last steps has recorded each as a leaf; one whose child did not answer
      // took the last step itself after them, and that sequence is its own.
      const bool tookLastItself = result.forkedLeaves == 0 || result.taken.size() == depth || !result.failure.empty();
      if (walkedFurther && tookLastItself) record(result, shard.Counts(depth, result));
      untried.resize(prefix.size());
      for (std::size_t p = prefix.size(); p < result.untried.size(); ++p) untried.push_back(result.untried[p]);
      std::vector<std::size_t> road = result.failure.empty() ? result.taken : result.failing;
      if (!walkedFurther) untried.resize(prefix.size());
      road.resize(std::min(road.size(), untried.size()));
      untried.resize(road.size());
      while (!untried.empty() && !untried.back()) {
        untried.pop_back();
        road.pop_back();
      }
      if (untried.empty()) break;
      from = *untried.back();
      untried.pop_back();
      road.pop_back();
      prefix = road;
    }
  } else {
    const auto seed = static_cast<std::uint32_t>(
        std::stoul(EnvOr("LUMETRA_EXPLORE_SEED", std::to_string(options.seed))));
    const SampleSize size = SampleSize::FromEnvironment(options);
    report.mode = "sample (seed " + std::to_string(seed) + ")";
    std::mt19937 random(seed);
    RoadEnds ends;
    const StepPolicy draw{size.length,
                          [](std::size_t, const std::vector<std::size_t>&, std::vector<std::size_t> candidates) {
                            return candidates;
                          },
                          [&](std::size_t position, const std::vector<std::size_t>& offered, ExplorerRun& run) {
                            std::vector<double> weights;
                            for (std::size_t action : offered)
                              weights.push_back(run.Weight(action) *
                                                (position + 1 == size.length ? 1.0 : ends.Weight(action)));
                            return std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random);
                          },
                          0, nullptr, {}, false,
                          [&]() -> PointsOfLastStep {
                            if (kinds.empty()) return nullptr;  // spares the last step's snapshot
                            return [&](ExplorerRun& run, const std::vector<std::size_t>& taken, std::size_t action,
                                       const FolderSnapshot& snapshot) {
                              sweep(run, taken, action, snapshot, [&](std::vector<PointPlan> plans) {
                                std::shuffle(plans.begin(), plans.end(), random);
                                plans.resize(std::min(plans.size(), options.samplePoints));
                                return plans;
                              });
                            };
                          }()};
    for (std::size_t n = 0; n < size.sequences && alphabet > 0 && report.failures.size() < options.stopAfterFailures;
         ++n) {
      ++report.worlds;
      const SequenceResult result = RunSequence(alphabet, makeRun, draw, report.pruned);
      record(result, true);
      ends.Learn(result);
    }
    report.roadEnds = ends.Describe(actions);
  }
  return finish();
}

void ExpectExploredClean(const std::vector<std::string>& actions,
                         const std::function<std::unique_ptr<ExplorerRun>()>& makeRun, const ExploreOptions& options) {
  const ExploreReport report = Explore(actions, makeRun, options);
  std::cout << report.Summary() << std::endl;
  if (report.walkedElsewhere) GTEST_SKIP() << report.mode;
  EXPECT_GT(report.worlds + report.failures.size(), 0u) << "the explorer ran no sequence";
  for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
}

}  // namespace platform::testing
