#pragma once
// The explorer's walk of the points inside one step (platform/base/FaultPoints.h: every create, write, rename,
// link, unlink and sync of the programs' own files and of the patient database). The step is taken once in a child
// process to count its points, then once per point, each in a child of its own, the world's folders put back after
// each:
//   fail:N        the N-th point fails (no room, an I/O error or a read-only disk, in turn by N): the step must
//                 happen whole or not at all (the world's check holds against the model after it, or against the
//                 model before it on what the child left), where it did not the user must have been told, and the
//                 world's next save (ExplorerRun::NextSave) must write what the step was to write;
//   end:N         the program ends at the N-th point, as a kill ends it: the world's next start
//                 (ExplorerRun::StartAgain) must find the step whole or not at all;
//   interleave:N:<action>   the other window takes <action> at the N-th point (ExplorerRun::Interleaved), and the
//                 step goes on: the world must hold as after the two steps taken one after the other, in either
//                 order.
#include <cstddef>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/gui/testmain/Explorer.h"
#include "platform/gui/testmain/ForkedStep.h"

namespace platform::testing {

enum class PointKind { Fail, End, Interleave };

struct PointPlan {
  PointKind kind = PointKind::Fail;
  std::size_t n = 1;      // the point, from 1
  std::size_t other = 0;  // Interleave: the other window's action
};

// "fail:7", "end:3", "interleave:4:B saves the patient form": how a point is printed and replayed.
std::string DescribePoint(const PointPlan& plan, const std::vector<std::string>& actions);
std::optional<PointPlan> ParsePoint(const std::string& text, const std::vector<std::string>& actions);
// The kinds LUMETRA_EXPLORE_POINTS names ("fail", "end", "interleave", "all" or "none", several with commas); when
// it names none, `fallback`'s.
std::set<PointKind> PointKindsFromEnvironment(const std::string& fallback = "all");

// A step's points in the state reached: how many, and at which the other window may act.
struct StepPoints {
  std::size_t count = 0;
  std::vector<std::size_t> interleavable;  // the points (from 1) where ExplorerRun::MayInterleave said yes
};
// Counted in a child process; nothing when the step is not possible there or the child did not answer.
std::optional<StepPoints> CountPoints(ExplorerRun& run, std::size_t action, bool interleave);

// Every plan of `kinds` for a step of these points.
std::vector<PointPlan> EveryPlan(ExplorerRun& run, std::size_t action, const StepPoints& points,
                                 const std::set<PointKind>& kinds);

// Takes `action` at one point, in child processes, putting `before` (the folders as the step found them) back after
// each: "" when the step held there, else what is wrong. `StartAgain` answered "not possible" sets `noStart`.
std::string TakeAtPoint(ExplorerRun& run, std::size_t action, const PointPlan& plan, const FolderSnapshot& before,
                        const std::vector<std::string>& actions, bool* noStart = nullptr);

// The error the N-th failing point fails with: no room, an I/O error and a read-only disk in turn.
int ErrorOfPoint(std::size_t n);

}  // namespace platform::testing
