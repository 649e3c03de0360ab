/*
 * Takes one step of an explorer run at one of its fault points and says in words what went wrong,
 * or nothing. CountPoints learns how many points a step has, EveryPlan turns them into plans, and
 * TakeAtPoint hands one plan to Fail, End or Interleave and puts the folders back afterwards. The
 * work is done in child processes: what a child does to the run's model dies with it, so this
 * process keeps the model from before the step, while files stay changed on disk until a
 * FolderSnapshot restores them. Children answer with one string, in which empty parts mean that
 * nothing differed.
 */
#include "platform/gui/testmain/PointSweep.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <sstream>
#include <stdexcept>

#include "platform/base/FaultPoints.h"

namespace platform::testing {
namespace {

// End tells a child that got to its point from one that ran on by this status.
constexpr int kEndedAtPoint = 86;  // a child's status when it ended at its point
// A control character, so that the spaces, colons and commas of paths and messages do not split a
// field.
constexpr char kField = '\x1f';    // between the fields of a child's answer

int ChildSeconds() {
  const char* value = std::getenv("LUMETRA_EXPLORE_CHILD_SECONDS");
  return value && *value ? std::atoi(value) : 60;
}

std::vector<std::string> Fields(const std::string& answer) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(answer);
  while (std::getline(in, field, kField)) fields.push_back(field);
  // getline yields no field after a trailing separator. Five fields of which the last two are
  // empty would come back as four, and Fail would take the answer for a broken one.
  if (!answer.empty() && answer.back() == kField) fields.emplace_back();
  return fields;
}

std::string Join(const std::vector<std::string>& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? std::string(1, kField) : "") + fields[i];
  return text;
}

// `work` in a child process, what it threw and the test assertions it failed added to what it returned.
std::string Guarded(const std::function<std::string()>& work) {
  // Counted before the work, so that assertions the test failed earlier are not laid to it.
  const int parts = TestPartsSoFar();
  std::string answer;
  try {
    answer = work();
  } catch (const std::exception& error) {
    // Replaces the answer, so the text begins with "thrown: ", which Fail looks for at the very
    // start.
    answer = std::string("thrown: ") + error.what();
  } catch (...) {
    answer = "thrown: an unknown exception";
  }
  return answer + FailedAssertionsSince(parts);
}

// The world's check in a child, after `before` (also in the child): "" when nothing differs.
std::string CheckInChild(ExplorerRun& run, const std::function<void()>& before = {}) {
  const std::optional<ChildEnd> end = RunInChild(
      [&] {
        return Guarded([&] {
          // Runs inside Guarded, so that what `before` throws becomes the answer. End and
          // Interleave report a step that was not possible this way.
          if (before) before();
          return run.Check();
        });
      },
      ChildSeconds());
  if (!end) return "the check did not answer in time";
  return end->answer;
}

std::string PointText(const std::optional<FaultPoints::Point>& point) {
  if (!point) return "a point not reached";
  return std::string("a ") + FaultKindName(point->kind) + (point->path.empty() ? "" : " of " + point->path);
}

// fail:N. The child takes the step with its N-th point failing, checks, and takes the next save; where the check
// finds the step not whole, a second child checks what the first left against the model before the step.
std::string Fail(ExplorerRun& run, std::size_t action, const PointPlan& plan) {
  const std::optional<ChildEnd> end = RunInChild(
      [&] {
        std::vector<std::string> fields(5);  // reached, told, the point, the check after, the next save
        const std::optional<std::size_t> toldBefore = run.Told();
        // A step that throws skips the lines that set the first three fields, so "reached" stays
        // empty and the text of the throw is in fields[3]. The inner block closes the scope before
        // Reached, Told and Check are called.
        fields[3] = Guarded([&] {
          {
            FaultPointsScope scope;
            FaultPoints::FailAt(plan.n, ErrorOfPoint(plan.n));
            (void)run.Step(action);
          }
          fields[0] = FaultPoints::Reached() ? "1" : "0";
          fields[2] = PointText(FaultPoints::Reached());
          const std::optional<std::size_t> told = run.Told();
          // "?" where the run gives no count of what the user was told, "1" where the count rose
          // over the step, "0" where it did not. Only "0" can lead to a complaint below.
          fields[1] = !told || !toldBefore ? "?" : *told > *toldBefore ? "1" : "0";
          return run.Check();
        });
        if (const std::optional<std::size_t> save = run.NextSave(action)) {
          const FolderSnapshot failed(run.Folders());  // for the check against the model before the step
          // The model has taken the save by now, so the check asks whether the files hold what the
          // failed step was to write as well. A save that is not possible here leaves the field
          // empty, as one that went well does.
          fields[4] = Guarded([&] { return run.Step(*save) == StepOutcome::Done ? run.Check() : std::string(); });
          // Takes the save's files away again, since the parent's second check must see only what
          // the failed step left.
          failed.Restore();
        }
        return Join(fields);
      },
      ChildSeconds());
  if (!end) return "the step did not answer in time";
  // A finished child sends at least the four separators, so an empty answer means that it ended
  // early.
  if (end->answer.empty()) return "the step ended the process (" + end->how + ")";
  const std::vector<std::string> f = Fields(end->answer);
  if (f.size() < 5) return "the step's child answered " + end->answer;
  // "0" when the step had fewer than N points, empty when the step itself threw. Only a throw is
  // passed on here.
  if (f[0] != "1") return f[3].rfind("thrown: ", 0) == 0 ? f[3] : std::string();  // fewer points this time
  const std::string at = "with " + f[2] + " failing (" +
                         std::strerror(ErrorOfPoint(plan.n)) + "): ";
  if (f[3].rfind("thrown: ", 0) == 0) return at + f[3];
  if (!f[3].empty()) {
    // This process never took the step, so the model the new child inherits is the one from before
    // it, while the folders are as the failed step left them.
    const std::string before = CheckInChild(run);
    if (!before.empty())
      return at + "the step was left half done: against the model after it, " + f[3] +
             " against the model before it, " + before;
    // The step is wholly absent here, which is allowed as long as the user was told.
    if (f[1] == "0") return at + "the step wrote nothing and did not say so";
  }
  // Looked at for a step that was absent as well as for one that was whole.
  if (!f[4].empty()) return at + "the next save did not write what the step was to write: " + f[4];
  return {};
}

// end:N. The child ends at its N-th point; a second child starts the programs again on what it left and checks
// against the model before the step; where that differs, a third takes the step whole, puts back what the end
// and the start left, starts again and checks against the model after it.
std::string End(ExplorerRun& run, std::size_t action, const PointPlan& plan, const FolderSnapshot& before,
                bool* noStart) {
  const std::optional<ChildEnd> end = RunInChild(
      [&] {
        // fflush sends out what the stdio streams still hold, because _exit drops it. _exit runs
        // no destructors and no exit handlers, which might tidy up files that a killed program
        // leaves behind.
        FaultPoints::At(plan.n, [](const FaultPoints::Point&) {
          std::fflush(nullptr);
          ::_exit(kEndedAtPoint);
        });
        const std::string answer = Guarded([&] {
          (void)run.Step(action);
          return std::string();
        });
        FaultPoints::Disarm();
        return "not reached" + answer;
      },
      ChildSeconds());
  if (!end) return "the step did not answer in time";
  if (end->exitStatus != kEndedAtPoint) return {};  // fewer points this time
  // Taken before the programs start again, since the start may change the files and the third
  // child needs them as the end left them.
  const FolderSnapshot ended(before.Folders());
  const std::string at = "ended at its point " + std::to_string(plan.n) + ": ";
  // Answers "N" when the start was not possible, "D" alone when the check held against the model
  // before the step, and "D" with the differences otherwise.
  const std::optional<ChildEnd> started = RunInChild(
      [&] { return run.StartAgain() == StepOutcome::Done ? "D" + Guarded([&] { return run.Check(); }) : "N"; },
      ChildSeconds());
  if (!started) return at + "the start after it did not answer in time";
  if (started->answer == "N") {
    if (noStart) *noStart = true;
    return {};
  }
  if (started->answer == "D") return {};
  // The third child has to take the step from the folders it first found, not from what the end
  // and the start left.
  before.Restore();
  const std::string after = CheckInChild(run, [&] {
    if (run.Step(action) != StepOutcome::Done) throw std::runtime_error("the step was not possible again");
    // The whole step has brought this child's model to the state after it. Now the files from the
    // ended step go under that model, and the programs start on them.
    ended.Restore();
    if (run.StartAgain() != StepOutcome::Done) throw std::runtime_error("the programs did not start again");
  });
  if (after.empty()) return {};
  return at + "the start after it holds the step neither whole nor absent: against the model before it, " +
         started->answer.substr(1) + " against the model after it, " + after;
}

// interleave:N:<action>. The child takes the other window's action at the N-th point; where the check finds
// what neither order of the two steps would leave, two more children take them one after the other, in each
// order, put back what the first left and check.
std::string Interleave(ExplorerRun& run, std::size_t action, const PointPlan& plan, const FolderSnapshot& before,
                       const std::vector<std::string>& actions) {
  const std::optional<ChildEnd> end = RunInChild(
      [&] {
        bool took = false;
        const std::string answer = Guarded([&] {
          {
            FaultPointsScope scope;
            FaultPoints::At(plan.n, [&](const FaultPoints::Point&) {
              // The other window's step runs inside the first one's call, so it is taken only
              // where no lock is held and the run allows it. `took` stays false when that step was
              // not possible.
              if (LocksHeldNow() == 0 && run.MayInterleave()) took = run.Step(plan.other) == StepOutcome::Done;
            });
            (void)run.Step(action);
          }
          return took ? run.Check() : std::string();
        });
        return (took ? "D" : "N") + answer;
      },
      ChildSeconds());
  if (!end) return "the step did not answer in time";
  if (end->answer.empty()) return "the step ended the process (" + end->how + ")";
  // "D" alone means that both steps ran and the check held, "N" alone that the other window did
  // not act at this point. Neither is a finding.
  if (end->answer.size() == 1) return {};
  if (end->answer[0] == 'N') return end->answer.substr(1);  // thrown before the other window acted
  const FolderSnapshot mixed(before.Folders());
  // Takes both steps whole only to bring the child's model to that order's end, then lays the
  // interleaved files under it for the check. An order in which a step is not possible throws, and
  // so counts as not matching.
  auto inOrder = [&](std::size_t first, std::size_t second) {
    before.Restore();
    return CheckInChild(run, [&] {
      if (run.Step(first) != StepOutcome::Done || run.Step(second) != StepOutcome::Done)
        throw std::runtime_error("not possible in this order");
      mixed.Restore();
    });
  };
  const std::string stepFirst = inOrder(action, plan.other);
  // One matching order is enough, so the second is tried only when the first differs.
  if (stepFirst.empty()) return {};
  const std::string otherFirst = inOrder(plan.other, action);
  if (otherFirst.empty()) return {};
  return actions[plan.other] + " taken at point " + std::to_string(plan.n) +
         " left what neither order of the two steps leaves: " + end->answer.substr(1) + " (after the step, then " +
         actions[plan.other] + ": " + stepFirst + "; the other way round: " + otherFirst + ")";
}

}  // namespace

std::string DescribePoint(const PointPlan& plan, const std::vector<std::string>& actions) {
  const std::string n = std::to_string(plan.n);
  switch (plan.kind) {
    case PointKind::Fail: return "fail:" + n;
    case PointKind::End: return "end:" + n;
    case PointKind::Interleave: return "interleave:" + n + ":" + actions.at(plan.other);
  }
  return {};
}

// For "interleave:4:B saves the patient form" the colons are at 10 and 12, so the number is the
// one character at 11 and the action starts at 13. Only the first two colons split, so an action's
// name may hold more.
std::optional<PointPlan> ParsePoint(const std::string& text, const std::vector<std::string>& actions) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string kind = text.substr(0, colon);
  const auto second = text.find(':', colon + 1);
  PointPlan plan;
  try {
    // stoul throws both on text without a number and on one too large; either gives no plan.
    plan.n = std::stoul(text.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (plan.n == 0) return std::nullopt;
  if (kind == "fail" && second == std::string::npos) return plan;
  // The plan starts out as Fail, and its kind moves on as each form is ruled out.
  plan.kind = PointKind::End;
  if (kind == "end" && second == std::string::npos) return plan;
  if (kind != "interleave" || second == std::string::npos) return std::nullopt;
  plan.kind = PointKind::Interleave;
  const auto found = std::find(actions.begin(), actions.end(), text.substr(second + 1));
  if (found == actions.end()) return std::nullopt;
  plan.other = std::size_t(found - actions.begin());
  return plan;
}

// Words must match exactly, without spaces around them. Others are passed over, which is how
// "none" gives an empty set.
std::set<PointKind> PointKindsFromEnvironment(const std::string& fallback) {
  const char* value = std::getenv("LUMETRA_EXPLORE_POINTS");
  const std::string text = value && *value ? value : fallback;
  std::set<PointKind> kinds;
  std::istringstream in(text);
  for (std::string kind; std::getline(in, kind, ',');) {
    if (kind == "fail" || kind == "all") kinds.insert(PointKind::Fail);
    if (kind == "end" || kind == "all") kinds.insert(PointKind::End);
    if (kind == "interleave" || kind == "all") kinds.insert(PointKind::Interleave);
  }
  return kinds;
}

std::optional<StepPoints> CountPoints(ExplorerRun& run, std::size_t action, bool interleave) {
  const std::optional<ChildEnd> end = RunInChild(
      [&] {
        std::string marks;
        // Stays so when the step throws, and the step is then counted as not possible.
        StepOutcome outcome = StepOutcome::NotApplicable;
        try {
          FaultPointsScope scope;
          // With 0 the handler runs at each point rather than at one, and adds one mark a time.
          FaultPoints::At(0, [&](const FaultPoints::Point&) {
            marks += interleave && LocksHeldNow() == 0 && run.MayInterleave() ? 'i' : '.';
          });
          outcome = run.Step(action);
        } catch (...) {  // the step's own walk finds it
        }
        return outcome == StepOutcome::Done ? "D" + marks : std::string("N");
      },
      ChildSeconds());
  if (!end || end->answer.empty() || end->answer[0] != 'D') return std::nullopt;
  StepPoints points;
  // The "D" takes index 0, so a mark's index is its point's number: "D.i.." gives a count of 4 and
  // point 2 as interleavable.
  points.count = end->answer.size() - 1;
  for (std::size_t i = 1; i < end->answer.size(); ++i)
    if (end->answer[i] == 'i') points.interleavable.push_back(i);
  return points;
}

// Four points, one of them interleavable, and two actions of the other window give 4 fail, 4 end
// and 2 interleave plans when all kinds are asked for.
std::vector<PointPlan> EveryPlan(ExplorerRun& run, std::size_t action, const StepPoints& points,
                                 const std::set<PointKind>& kinds) {
  std::vector<PointPlan> plans;
  for (std::size_t n = 1; n <= points.count; ++n) {
    if (kinds.contains(PointKind::Fail)) plans.push_back({PointKind::Fail, n, 0});
    if (kinds.contains(PointKind::End)) plans.push_back({PointKind::End, n, 0});
  }
  if (kinds.contains(PointKind::Interleave))
    for (const std::size_t other : run.Interleaved(action))
      for (const std::size_t n : points.interleavable) plans.push_back({PointKind::Interleave, n, other});
  return plans;
}

std::string TakeAtPoint(ExplorerRun& run, std::size_t action, const PointPlan& plan, const FolderSnapshot& before,
                        const std::vector<std::string>& actions, bool* noStart) {
  std::string wrong;
  switch (plan.kind) {
    case PointKind::Fail: wrong = Fail(run, action, plan); break;
    case PointKind::End: wrong = End(run, action, plan, before, noStart); break;
    case PointKind::Interleave: wrong = Interleave(run, action, plan, before, actions); break;
  }
  // Done whatever the outcome, because the children worked on the same folders on disk as this
  // process.
  before.Restore();
  return wrong;
}

int ErrorOfPoint(std::size_t n) {
  static constexpr int kErrors[] = {ENOSPC, EIO, EROFS};
  // Points 1, 2 and 3 get ENOSPC, EIO and EROFS, and point 4 gets ENOSPC again. Fail uses this
  // both to arm the point and to word its message, so the two agree.
  return kErrors[(n - 1) % 3];
}

}  // namespace platform::testing
