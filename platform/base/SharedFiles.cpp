#include "platform/base/SharedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/FaultPoints.h"

namespace platform {

namespace {

// Opens `path` without waiting for a FIFO's other end, and keeps the descriptor only when `keep` takes what is
// there; the descriptor then waits on reads and writes as any other. -1 with errno otherwise (EPERM: not taken).
template <typename Keep>
int OpenWithoutWaiting(const std::filesystem::path& path, int flags, unsigned mode, Keep keep) {
  int fd;
  if ((flags & O_CREAT) && FaultAt(FaultKind::Create, path.c_str())) return -1;
  do {
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !keep(st) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    ::close(fd);
    errno = EPERM;
    return -1;
  }
  return fd;
}

}  // namespace

int OpenPlainFile(const std::filesystem::path& path) {
  return OpenWithoutWaiting(path, O_RDONLY, 0, [](const struct stat& st) { return S_ISREG(st.st_mode); });
}

// Anything else at the name (another account's file, a FIFO that would hold the program for good, a device) is
// not used.
int OpenSharedFile(const std::filesystem::path& path, int flags, unsigned mode) {
  return OpenWithoutWaiting(path, flags | O_NOFOLLOW, mode,
                            [](const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == ::geteuid(); });
}

std::string SharedFileRefusal(int error) {
  switch (error) {
    case ELOOP: return "it is a link";
    case EPERM: return "it is not a plain file of your own";
    default: return std::strerror(error);
  }
}

std::optional<std::string> ReadSharedFile(const std::filesystem::path& path) {
  const int fd = OpenSharedFile(path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text(std::in_place);
  char buffer[65536];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      text.reset();
      break;
    }
    text->append(buffer, std::size_t(n));
  }
  const int error = errno;
  ::close(fd);
  errno = error;
  return text;
}

}  // namespace platform
