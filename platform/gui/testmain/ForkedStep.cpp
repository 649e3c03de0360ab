#include "platform/gui/testmain/ForkedStep.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace platform::testing {
namespace fs = std::filesystem;

FolderSnapshot::FolderSnapshot(const std::vector<fs::path>& folders) : m_folders(folders) {
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const fs::path path = it->path();
      if (it->is_regular_file(ec) && !it->is_symlink(ec)) {
        std::ifstream in(path, std::ios::binary);
        m_files[path] = {std::string(std::istreambuf_iterator<char>(in), {}), fs::last_write_time(path, ec)};
      } else {
        m_others.insert(path);
      }
    }
  }
}

void FolderSnapshot::Restore() const {
  std::vector<fs::path> made;
  std::set<fs::path> there;
  for (const fs::path& folder : m_folders) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      const fs::path path = it->path();
      there.insert(path);
      const auto file = m_files.find(path);
      if (file == m_files.end()) {
        if (!m_others.count(path)) made.push_back(path);
        continue;
      }
      std::error_code statError;
      if (fs::file_size(path, statError) == file->second.content.size() &&
          fs::last_write_time(path, statError) == file->second.written)
        continue;
      std::ofstream(path, std::ios::binary | std::ios::trunc) << file->second.content;
      fs::last_write_time(path, file->second.written, statError);
    }
  }
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    std::error_code ec;
    fs::remove_all(*it, ec);
  }
  for (const fs::path& folder : m_others) {
    std::error_code ec;
    if (!there.count(folder) && !fs::is_symlink(folder, ec)) fs::create_directories(folder, ec);
  }
  for (const auto& [path, file] : m_files) {
    if (there.count(path)) continue;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary) << file.content;
    fs::last_write_time(path, file.written, ec);
  }
}

namespace {

// In the child: the step, the check and any test assertion that failed meanwhile, as one answer.
std::string ChildAnswer(ExplorerRun& run, std::size_t action) {
  const ::testing::TestResult* result = nullptr;
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) result = info->result();
  const int before = result ? result->total_part_count() : 0;
  std::string answer;
  try {
    if (run.Step(action) == StepOutcome::NotApplicable) return "N";
    answer = "D" + run.Check();
  } catch (const std::exception& error) {
    answer = std::string("D") + "thrown: " + error.what();
  } catch (...) {
    answer = "Dthrown: an unknown exception";
  }
  for (int i = before; result && i < result->total_part_count(); ++i)
    if (result->GetTestPartResult(i).failed()) answer += std::string("; ") + result->GetTestPartResult(i).message();
  return answer;
}

}  // namespace

std::optional<ForkedOutcome> TakeStepInChild(ExplorerRun& run, std::size_t action, int timeoutSeconds) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::nullopt;
  std::cout.flush();
  std::cerr.flush();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    const std::string answer = ChildAnswer(run, action);
    for (std::size_t written = 0; written < answer.size();) {
      const ssize_t n = ::write(pipeEnds[1], answer.data() + written, answer.size() - written);
      if (n <= 0) break;
      written += std::size_t(n);
    }
    ::_exit(0);  // no destructor runs: the parent's world goes on
  }
  ::close(pipeEnds[1]);
  std::string answer;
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
    answer.append(buffer, std::size_t(n));
  }
  ::close(pipeEnds[0]);
  if (timedOut) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (timedOut) return std::nullopt;
  if (answer.empty()) {
    const std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                : "status " + std::to_string(WEXITSTATUS(status));
    return ForkedOutcome{true, "the step ended the process (" + how + ")"};
  }
  if (answer == "N") return ForkedOutcome{false, {}};
  return ForkedOutcome{true, answer.substr(1)};
}

}  // namespace platform::testing
