#include "platform/gui/testmain/ForkedStep.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>
#include <poll.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace platform::testing {
namespace fs = std::filesystem;

FolderSnapshot::FolderSnapshot(const std::vector<fs::path>& folders) : m_folders(folders) {
  m_entries = Walk();
  if (!folders.empty()) {
    std::string holding = (folders.front().parent_path() / ".held-XXXXXX").string();
    if (::mkdtemp(holding.data())) m_holding = holding;
  }
  std::size_t held = 0;
  for (auto& [path, entry] : m_entries) {
    std::error_code ec;
    if (entry.kind == Entry::Kind::Link) entry.content = fs::read_symlink(path, ec).string();
    if (entry.kind != Entry::Kind::File) continue;
    std::ifstream in(path, std::ios::binary);
    entry.content.assign(std::istreambuf_iterator<char>(in), {});
    const fs::path link = m_holding / std::to_string(held++);
    if (!m_holding.empty() && ::link(path.c_str(), link.c_str()) == 0) entry.held = link;
  }
}

FolderSnapshot::~FolderSnapshot() {
  std::error_code ec;
  if (!m_holding.empty()) fs::remove_all(m_holding, ec);
}

std::map<fs::path, FolderSnapshot::Entry> FolderSnapshot::Walk() const {
  std::map<fs::path, Entry> found;
  for (const fs::path& folder : m_folders) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      struct stat st {};
      if (::lstat(it->path().c_str(), &st) != 0) continue;
      Entry entry;
      if (S_ISDIR(st.st_mode))
        entry.kind = Entry::Kind::Folder;
      else if (S_ISLNK(st.st_mode))
        entry.kind = Entry::Kind::Link;
      else if (!S_ISREG(st.st_mode))
        continue;
      entry.device = std::uint64_t(st.st_dev);
      entry.inode = std::uint64_t(st.st_ino);
      entry.permissions = fs::perms(st.st_mode & 07777);
      std::error_code timeError;
      if (entry.kind != Entry::Kind::Link) entry.written = fs::last_write_time(it->path(), timeError);
      found[it->path()] = std::move(entry);
    }
  }
  return found;
}

// A folder the child renamed goes back under its own name (its identity cannot be made again); true when one did.
bool FolderSnapshot::RenameFoldersBack() const {
  const std::map<fs::path, Entry> now = Walk();
  for (const auto& [path, was] : m_entries) {
    if (was.kind != Entry::Kind::Folder) continue;
    const auto there = now.find(path);
    if (there != now.end() && there->second.inode == was.inode && there->second.device == was.device) continue;
    for (const auto& [moved, entry] : now) {
      if (entry.kind != Entry::Kind::Folder || entry.inode != was.inode || entry.device != was.device ||
          m_entries.contains(moved))
        continue;
      std::error_code ec;
      if (there != now.end()) fs::remove_all(path, ec);
      fs::create_directories(path.parent_path(), ec);
      if (::rename(moved.c_str(), path.c_str()) == 0) return true;
    }
  }
  return false;
}

void FolderSnapshot::PutBack(const fs::path& path, const Entry& was) const {
  std::error_code ec;
  struct stat st {};
  const bool there = ::lstat(path.c_str(), &st) == 0;
  const bool same = there && std::uint64_t(st.st_ino) == was.inode && std::uint64_t(st.st_dev) == was.device;
  switch (was.kind) {
    case Entry::Kind::Link:
      if (!there || !S_ISLNK(st.st_mode) || fs::read_symlink(path, ec).string() != was.content) {
        fs::remove_all(path, ec);
        fs::create_symlink(was.content, path, ec);
      }
      return;
    case Entry::Kind::Folder:
      if (!same) {
        fs::remove_all(path, ec);
        fs::create_directory(path, ec);
      }
      break;
    case Entry::Kind::File: {
      if (!same) {
        fs::remove_all(path, ec);
        if (was.held.empty() || ::link(was.held.c_str(), path.c_str()) != 0)
          std::ofstream(path, std::ios::binary) << was.content;
      }
      std::error_code statError;
      if (fs::file_size(path, statError) == was.content.size() && fs::last_write_time(path, statError) == was.written)
        break;
      fs::permissions(path, was.permissions | fs::perms::owner_write, ec);
      std::ofstream(path, std::ios::binary | std::ios::trunc) << was.content;  // in place: the same file
      break;
    }
  }
  fs::permissions(path, was.permissions, ec);
  if (was.kind == Entry::Kind::File) fs::last_write_time(path, was.written, ec);
}

void FolderSnapshot::Restore() const {
  while (RenameFoldersBack()) {
  }
  const std::map<fs::path, Entry> now = Walk();
  for (auto it = now.rbegin(); it != now.rend(); ++it) {  // what was made since, the deepest first
    std::error_code ec;
    if (!m_entries.contains(it->first)) fs::remove_all(it->first, ec);
  }
  for (const auto& [path, was] : m_entries) PutBack(path, was);  // each folder before what it holds
  for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {  // a folder's time once its files are back
    std::error_code ec;
    if (it->second.kind == Entry::Kind::Folder) fs::last_write_time(it->first, it->second.written, ec);
  }
}

namespace {

// True when every thread of this process but the calling one sleeps; one that runs (or is gone half way) may
// hold a lock of the allocator, which a child would find held for ever.
bool OtherThreadsRest() {
  const std::string self = std::to_string(::gettid());
  std::error_code ec;
  for (const auto& task : fs::directory_iterator("/proc/self/task", ec)) {
    if (task.path().filename() == self) continue;
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) continue;  // gone meanwhile
    const char state = line[close + 2];
    if (state != 'S' && state != 'I') return false;
  }
  return !ec;
}

// The pools' threads, let go, are still on their way out (handing back their memory) when the pool says they are
// done: the fork waits, a while at most, until they are gone or asleep.
void WaitForOtherThreadsToRest() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int restingReads = 0;
  while (restingReads < 2 && std::chrono::steady_clock::now() < deadline) {
    restingReads = OtherThreadsRest() ? restingReads + 1 : 0;
    if (restingReads < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// In the child: the step, the check and any test assertion that failed meanwhile, as one answer.
std::string ChildAnswer(ExplorerRun& run, std::size_t action) {
  const int before = TestPartsSoFar();
  std::string answer;
  try {
    const bool possible = run.Step(action) == StepOutcome::Done;
    const std::string differs = possible ? run.Check() : CheckAfterRefusal(run);
    if (!possible && differs.empty()) return "N";
    answer = "D" + differs;
  } catch (const std::exception& error) {
    answer = std::string("D") + "thrown: " + error.what();
  } catch (...) {
    answer = "Dthrown: an unknown exception";
  }
  return answer + FailedAssertionsSince(before);
}

}  // namespace

std::string FailedAssertionsSince(int before) {
  std::string failed;
  const ::testing::TestResult* result = nullptr;
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) result = info->result();
  for (int i = before; result && i < result->total_part_count(); ++i)
    if (result->GetTestPartResult(i).failed()) failed += std::string("; ") + result->GetTestPartResult(i).message();
  return failed;
}

int TestPartsSoFar() {
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) return info->result()->total_part_count();
  return 0;
}

std::optional<ChildEnd> RunInChild(const std::function<std::string()>& body, int timeoutSeconds) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  std::cout.flush();
  std::cerr.flush();
  // A child has none of the parent's threads: a pool that kept idle ones would hand the child's painting to a
  // thread that is not there, and wait for it for ever. The pools let theirs go first (the child starts its own).
  QThreadPool::globalInstance()->waitForDone();
  if (QCoreApplication::instance())
    for (QThreadPool* pool : QCoreApplication::instance()->findChildren<QThreadPool*>()) pool->waitForDone();
  WaitForOtherThreadsToRest();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    const std::string answer = body();
    for (std::size_t written = 0; written < answer.size();) {
      const ssize_t n = ::write(pipeEnds[1], answer.data() + written, answer.size() - written);
      if (n <= 0) break;
      written += std::size_t(n);
    }
    ::_exit(0);  // no destructor runs: the parent's world goes on
  }
  ::close(pipeEnds[1]);
  ChildEnd end;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd wait{pipeEnds[0], POLLIN, 0};
    if (::poll(&wait, 1, int(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    end.answer.append(buffer, std::size_t(n));
  }
  ::close(pipeEnds[0]);
  if (timedOut) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (timedOut) return std::nullopt;
  end.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  end.how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                : "status " + std::to_string(WEXITSTATUS(status));
  return end;
}

std::optional<ForkedOutcome> TakeStepInChild(ExplorerRun& run, std::size_t action, int timeoutSeconds) {
  const std::optional<ChildEnd> end = RunInChild([&] { return ChildAnswer(run, action); }, timeoutSeconds);
  if (!end) return std::nullopt;
  if (end->answer.empty()) return ForkedOutcome{true, "the step ended the process (" + end->how + ")"};
  if (end->answer == "N") return ForkedOutcome{false, {}};
  return ForkedOutcome{true, end->answer.substr(1)};
}

}  // namespace platform::testing
