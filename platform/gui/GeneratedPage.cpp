/*
 * Writes generated HTML pages to disk, shows them in the browser and removes them again. A page is
 * written under a temporary name, locked, and only then renamed into place; the GeneratedPageFile
 * returned owns the descriptor and with it the shared lock. Release deletes the page and Keep
 * leaves it there. ClearLeftPages tells abandoned pages from open ones by trying for an exclusive
 * lock, which fails while any holder still has its shared one.
 */
#include "platform/gui/GeneratedPage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/SharedFiles.h"
#include "platform/base/Text.h"
#include "platform/gui/WebBrowser.h"

namespace platform {
namespace {

constexpr int kMostTopicPages = 10;  // a topic view's pages: "Template.html", "Template1.html" .. "Template10.html"

// The fixed names under which the programs write their pages into "MetMad".
std::vector<std::string> GeneratedPageNames() {
  // ClearLeftPages removes only names in this list, so a page written under a new name must be
  // added here.
  std::vector<std::string> names{"SendPriew.html", "Keynote.html", "Template.html", "frame.html"};
  for (int n = 1; n <= kMostTopicPages; ++n) {
    names.push_back("Template" + std::to_string(n) + ".html");
    names.push_back("frame" + std::to_string(n) + ".html");
  }
  return names;
}

// Reads errno, so it must be called before any other call can change it.
IoError PageWriteError(const char* what, const std::filesystem::path& path) {
  return IoError(std::string("cannot ") + what + " " + path.string() + ": " + std::strerror(errno));
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    // A write may take only part of the data, so the loop goes on with the rest; a result of 0
    // counts as failure, or it might never end.
    if (n <= 0) return false;
    data.remove_prefix(std::size_t(n));
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A page a killed program left: a file (no link) of this account's, owner-only, that no open view holds.
void RemoveIfLeft(const std::filesystem::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || (st.st_mode & 077)) return;
  const int fd = OpenSharedFile(file, O_RDONLY);
  if (fd < 0) return;
  struct stat opened {};
  // The opened file must be the one examined above, and the lock is still held while the name is
  // removed.
  if (::fstat(fd, &opened) == 0 && SameFile(opened, st) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(file.c_str());
  ::close(fd);
}

}  // namespace

GeneratedPageFile WriteGeneratedPage(const std::filesystem::path& page, std::string_view html) {
  const std::filesystem::path file = WrittenFileOf(page);
  std::filesystem::path tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    // In the same folder as the page, because a rename cannot cross file systems.
    tmp = FolderOf(file) / ("." + file.filename().string() + ".tmp" + UnguessableName());
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a name already taken is worth another try.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw PageWriteError("create a page for", file);
  // Held before it takes the page's name, so that no start clears it in between.
  const bool written = ::fchmod(fd, 0600) == 0 && ::flock(fd, LOCK_SH) == 0 && WriteAll(fd, html) &&
                       ::rename(tmp.c_str(), file.c_str()) == 0;
  if (!written) {
    // Built before the cleanup below, which could overwrite errno.
    const IoError error = PageWriteError("write", file);
    ::unlink(tmp.c_str());
    ::close(fd);
    throw error;
  }
  return GeneratedPageFile(file, fd);
}

bool ShowGeneratedPage(CWebBrowser& browser, const std::filesystem::path& page, std::string_view html,
                       const std::string& failure) {
  GeneratedPageFile written;
  try {
    written = WriteGeneratedPage(page, html);
  } catch (const IoError& e) {
    // The browser is emptied before the failure is reported.
    browser.ShowEmpty();
    PromptFailure(e, failure + "\n");
    return false;
  }
  browser.HoldPage(std::move(written));
  browser.Navigate(page.string());
  return true;
}

GeneratedPageFile& GeneratedPageFile::operator=(GeneratedPageFile&& other) noexcept {
  if (this != &other) {
    // The page held so far is given up first, and the source is then left with no descriptor, so
    // just one object owns each page.
    Release();
    file_ = std::move(other.file_);
    fd_ = other.fd_;
    other.file_.clear();
    other.fd_ = -1;
  }
  return *this;
}

void GeneratedPageFile::Release() {
  if (fd_ < 0) return;
  struct stat held {}, now {};
  // Another program may have renamed its own page over this name since; that file has a different
  // inode and is left alone.
  if (::fstat(fd_, &held) == 0 && ::lstat(file_.c_str(), &now) == 0 && SameFile(held, now)) ::unlink(file_.c_str());
  ::close(fd_);
  fd_ = -1;
  file_.clear();
}

void GeneratedPageFile::Keep() {
  // Closing drops the lock too, so a later ClearLeftPages may still remove the page.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  file_.clear();
}

void ClearLeftPages(const std::filesystem::path& dataRoot) {
  const std::filesystem::path folder = ResolveDataPath(dataRoot, "MetMad");
  const std::vector<std::string> names = GeneratedPageNames();
  std::error_code ec;
  // A folder that is absent or cannot be read ends the loop without an error.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (const std::string& page : names)
      if (EqualsNoCase(name, page)) RemoveIfLeft(it->path());
  }
}

}  // namespace platform
