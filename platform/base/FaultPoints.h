#pragma once
// Fault points: every create, write, rename, link, unlink, truncation and sync of the programs' own files passes
// one (the file layer here, the patient database through its file shim in platform/db). In the programs nothing is
// armed and a point costs one atomic load. A test arms them: it counts the points of one step, fails the N-th with
// the error a user meets (no room, a read-only folder or disk, an I/O error), or runs something of its own at the
// N-th (the program ending there, another window acting in between), so that every point inside a step is tried.
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace platform {

enum class FaultKind { Create, Write, Rename, Link, Unlink, Sync, Truncate, Folder };
const char* FaultKindName(FaultKind kind);

namespace detail {
extern std::atomic<bool> g_faultPointsArmed;
bool FaultAtArmed(FaultKind kind, const char* path);
}  // namespace detail

// A point: true, with errno set, where a test fails this one; the caller then fails as its system call would have.
inline bool FaultAt(FaultKind kind, const char* path = nullptr) {
  return detail::g_faultPointsArmed.load(std::memory_order_relaxed) && detail::FaultAtArmed(kind, path);
}

// The tests' side: one plan at a time for the whole process. The points a plan's own action passes (another
// window's step taken at the N-th point) are neither counted nor failed.
class FaultPoints {
 public:
  struct Point {
    std::size_t number = 0;  // from 1
    FaultKind kind = FaultKind::Write;
    std::string path;  // "" where the caller names none (a write to an open file)
  };
  // Counts the points from now on; fails none.
  static void Count();
  // Counts, and fails the n-th (from 1) with `error`, an errno (ENOSPC, EROFS, EACCES, EIO).
  static void FailAt(std::size_t n, int error);
  // Counts, and at the n-th (at every one for 0) runs `then` before the point goes on unfailed.
  static void At(std::size_t n, std::function<void(const Point&)> then);
  static void Disarm();
  static std::size_t Counted();
  // The planned point, once reached.
  static std::optional<Point> Reached();
};

// The file locks this process holds now (FileLock, FolderLock, an appended or rewritten line's lock): another
// window's step taken at a point inside one would wait for it for ever, as both are this process.
namespace detail {
extern std::atomic<int> g_locksHeld;
}  // namespace detail
inline void NoteLockTaken() { detail::g_locksHeld.fetch_add(1, std::memory_order_relaxed); }
inline void NoteLockLetGo() { detail::g_locksHeld.fetch_sub(1, std::memory_order_relaxed); }
inline int LocksHeldNow() { return detail::g_locksHeld.load(); }

// Arms a plan for a scope; disarms at its end.
class FaultPointsScope {
 public:
  FaultPointsScope() = default;
  ~FaultPointsScope() { FaultPoints::Disarm(); }
  FaultPointsScope(const FaultPointsScope&) = delete;
  FaultPointsScope& operator=(const FaultPointsScope&) = delete;
};

// The points passed while it lives are neither counted nor failed: a test's own writes beside the step it plans
// (a world writing its fixtures, say).
class FaultPointsAside {
 public:
  FaultPointsAside();
  ~FaultPointsAside();
  FaultPointsAside(const FaultPointsAside&) = delete;
  FaultPointsAside& operator=(const FaultPointsAside&) = delete;

 private:
  bool was_;
};

}  // namespace platform
