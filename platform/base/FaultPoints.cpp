/*
 * Keeps one process-wide plan behind a mutex and a separate atomic flag that lets unarmed points
 * skip it. Arm fills the plan and then raises the flag; FaultAtArmed numbers each point that gets
 * past its checks and decides whether it passes, runs the action or fails. A thread-local flag
 * exempts points, so those of other threads still count while one thread's action runs.
 */
#include "platform/base/FaultPoints.h"

#include <cerrno>
#include <mutex>
#include <utility>

namespace platform {
namespace detail {
std::atomic<bool> g_faultPointsArmed{false};
std::atomic<int> g_locksHeld{0};
}  // namespace detail

namespace {

struct Plan {
  std::mutex mutex;
  std::size_t counted = 0;
  std::size_t at = 0;  // 0: none
  int error = 0;       // fail the at-th with this...
  std::function<void(const FaultPoints::Point&)> then;  // ...or run this there
  std::optional<FaultPoints::Point> reached;
};

Plan& ThePlan() {
  static Plan plan;
  return plan;
}

thread_local bool t_inAction = false;  // the plan's own action runs: its points pass

void Arm(std::size_t at, int error, std::function<void(const FaultPoints::Point&)> then) {
  Plan& plan = ThePlan();
  {
    const std::lock_guard lock(plan.mutex);
    plan.counted = 0;
    plan.at = at;
    plan.error = error;
    plan.then = std::move(then);
    plan.reached.reset();
  }
  // Raised last, so a point that sees the flag newly set finds the whole plan in place.
  detail::g_faultPointsArmed.store(true);
}

}  // namespace

const char* FaultKindName(FaultKind kind) {
  switch (kind) {
    case FaultKind::Create: return "create";
    case FaultKind::Write: return "write";
    case FaultKind::Rename: return "rename";
    case FaultKind::Link: return "link";
    case FaultKind::Unlink: return "unlink";
    case FaultKind::Sync: return "sync";
    case FaultKind::Truncate: return "truncate";
    case FaultKind::Folder: return "folder";
  }
  return "?";
}

bool detail::FaultAtArmed(FaultKind kind, const char* path) {
  if (t_inAction) return false;
  Plan& plan = ThePlan();
  std::function<void(const FaultPoints::Point&)> then;
  FaultPoints::Point point;
  int error = 0;
  {
    const std::lock_guard lock(plan.mutex);
    // Looked at again under the mutex, as Disarm may have come since the caller's own look at the
    // flag.
    if (!g_faultPointsArmed.load()) return false;
    point.number = ++plan.counted;
    // With at = 3, points 1 and 2 leave here and 3 goes on; with at = 0 every point goes on if
    // there is an action, else it is only counted.
    if (plan.at != 0 ? point.number != plan.at : !plan.then) return false;
    point.kind = kind;
    point.path = path ? path : "";
    plan.reached = point;
    error = plan.error;
    // Copied so that the action runs with the mutex free and may itself call Counted, Reached or
    // Disarm.
    then = plan.then;
  }
  if (then) {
    t_inAction = true;
    try {
      then(point);
    } catch (...) {
      t_inAction = false;
      throw;
    }
    t_inAction = false;
    return false;
  }
  if (error == 0) return false;
  errno = error;
  return true;
}

// Keeps the earlier value, so an inner scope that ends does not switch counting back on inside an
// outer one.
FaultPointsAside::FaultPointsAside() : was_(std::exchange(t_inAction, true)) {}

FaultPointsAside::~FaultPointsAside() { t_inAction = was_; }

void FaultPoints::Count() { Arm(0, 0, {}); }

void FaultPoints::FailAt(std::size_t n, int error) { Arm(n, error, {}); }

void FaultPoints::At(std::size_t n, std::function<void(const Point&)> then) { Arm(n, 0, std::move(then)); }

// The plan itself stays, so Counted and Reached still answer afterwards.
void FaultPoints::Disarm() { detail::g_faultPointsArmed.store(false); }

std::size_t FaultPoints::Counted() {
  Plan& plan = ThePlan();
  const std::lock_guard lock(plan.mutex);
  return plan.counted;
}

std::optional<FaultPoints::Point> FaultPoints::Reached() {
  Plan& plan = ThePlan();
  const std::lock_guard lock(plan.mutex);
  return plan.reached;
}

}  // namespace platform
