#include "platform/base/AppendedLines.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/base/BinaryIO.h"
#include "platform/base/FaultPoints.h"
#include "platform/base/SharedFiles.h"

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
    if (FaultAt(FaultKind::Write, nullptr)) return false;
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(std::size_t(n));
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Opens the file WrittenFileOf leads `named` to, never through a link: a link planted at that name after the look
// (by another account, in a shared folder) makes the open fail, and the name is looked at again, so only a link
// WrittenFileOf accepts is ever followed. The open is OpenSharedFile's. -1 when it cannot be opened or is refused.
int OpenWritten(const std::filesystem::path& named, int flags, unsigned mode) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::filesystem::path path;
    try {
      path = WrittenFileOf(named);
    } catch (const IoError&) {
      return -1;
    }
    const int fd = OpenSharedFile(path, flags, mode);
    if (fd >= 0 || errno != ELOOP) return fd;
  }
  return -1;
}

// Opens `named` as OpenWritten does and takes its exclusive lock. A rewrite replaces the file while others wait for
// its lock: whoever gets the lock of a file no longer at its name opens the new one. -1 when it cannot be opened.
int OpenLocked(const std::filesystem::path& path, int flags, unsigned mode) {
  while (true) {
    const int fd = OpenWritten(path, flags, mode);
    if (fd < 0) return -1;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat opened {
    }, named{};
    if (::fstat(fd, &opened) != 0 || ::stat(path.c_str(), &named) != 0 || SameFile(opened, named)) return fd;
    ::close(fd);
  }
}

std::optional<std::string> ReadAll(int fd) {
  std::string text;
  char buffer[65536];
  for (ssize_t n; (n = ::pread(fd, buffer, sizeof buffer, off_t(text.size()))) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    text.append(buffer, std::size_t(n));
  }
  return text;
}

}  // namespace

bool AppendLines(const std::filesystem::path& named, std::string_view lines, unsigned mode, bool create) {
  const int flags = O_RDWR | O_APPEND | (create ? O_CREAT : 0);
  const int fd = lines.empty() ? OpenWritten(named, flags, mode) : OpenLocked(named, flags, mode);
  if (fd < 0) return false;
  if (lines.empty()) return ::close(fd) == 0;
  NoteLockTaken();
  const std::string_view eol = lines.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::string out;
  if (!EndsWithLineFeed(fd)) out.append(eol);
  out.append(lines);
  if (out.empty() || out.back() != '\n') out.append(eol);
  const bool ok = WriteAll(fd, out) && !FaultAt(FaultKind::Sync) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  NoteLockLetGo();
  return closed && ok;
}

bool RewriteLines(const std::filesystem::path& path,
                  const std::function<std::optional<std::string>(std::string_view text)>& change, unsigned mode) {
  const int fd = OpenLocked(path, O_RDONLY, 0);
  if (fd < 0) return false;
  NoteLockTaken();
  bool ok = false;
  if (const std::optional<std::string> text = ReadAll(fd)) {
    try {
      if (const std::optional<std::string> changed = change(*text)) AtomicWriteFile(path, *changed, mode);
      ok = true;
    } catch (const IoError&) {
    }
  }
  ::close(fd);  // after the replacement: appenders waiting for the lock then find the new file
  NoteLockLetGo();
  return ok;
}

std::string_view WholeLines(std::string_view text, const std::function<bool(std::string_view line)>& parsesWhole) {
  const std::size_t feed = text.rfind('\n');
  const std::size_t end = feed == std::string_view::npos ? 0 : feed + 1;
  std::string_view last = text.substr(end);
  if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
  return last.empty() || !parsesWhole(last) ? text.substr(0, end) : text;
}

}  // namespace platform
