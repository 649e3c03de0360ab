#include "platform/base/SharedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/FaultPoints.h"

namespace platform {

namespace {

// Anything else at the name (another account's file, a FIFO that would hold the program for good, a device) is
// not used.
bool IsOwnPlainFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

}  // namespace

int OpenSharedFile(const std::filesystem::path& path, int flags, unsigned mode) {
  int fd;
  if ((flags & O_CREAT) && FaultAt(FaultKind::Create, path.c_str())) return -1;
  do {
    fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  if (!IsOwnPlainFile(fd)) {
    ::close(fd);
    errno = EPERM;
    return -1;
  }
  return fd;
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
