#include "platform/base/AppendedLines.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform {
namespace {

bool EndsWithLineFeed(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size == 0) return true;
  char last = 0;
  return ::pread(fd, &last, 1, st.st_size - 1) == 1 && last == '\n';
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(std::size_t(n));
  }
  return true;
}

}  // namespace

bool AppendLines(const std::filesystem::path& path, std::string_view lines, unsigned mode, bool create) {
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | (create ? O_CREAT : 0), mode);
  if (fd < 0) return false;
  if (lines.empty()) return ::close(fd) == 0;
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  const std::string_view eol = lines.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::string out;
  if (!EndsWithLineFeed(fd)) out.append(eol);
  out.append(lines);
  if (out.empty() || out.back() != '\n') out.append(eol);
  const bool ok = WriteAll(fd, out) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

std::string_view WholeLines(std::string_view text, const std::function<bool(std::string_view line)>& parsesWhole) {
  const std::size_t feed = text.rfind('\n');
  const std::size_t end = feed == std::string_view::npos ? 0 : feed + 1;
  std::string_view last = text.substr(end);
  if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
  return last.empty() || !parsesWhole(last) ? text.substr(0, end) : text;
}

}  // namespace platform
