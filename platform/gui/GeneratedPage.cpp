#include "platform/gui/GeneratedPage.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/gui/WebBrowser.h"

namespace platform {

bool ShowGeneratedPage(CWebBrowser& browser, const std::filesystem::path& page, std::string_view html,
                       const std::string& failure) {
  try {
    AtomicWriteFile(page, html, 0600);
  } catch (const std::exception&) {
    browser.ShowEmpty();
    Prompt(failure, PromptButtons::Ok, PromptIcon::Error);
    return false;
  }
  browser.HoldPage(GeneratedPageFile(page));
  browser.Navigate(page.string());
  return true;
}

GeneratedPageFile::GeneratedPageFile(const std::filesystem::path& file) : file_(WrittenFileOf(file)) {
  if (!IdentityOf(file_, identity_)) file_.clear();
}

GeneratedPageFile& GeneratedPageFile::operator=(GeneratedPageFile&& other) noexcept {
  if (this != &other) {
    Release();
    file_ = std::move(other.file_);
    identity_ = other.identity_;
    other.file_.clear();
  }
  return *this;
}

void GeneratedPageFile::Release() {
  if (file_.empty()) return;
  Identity now;
  if (IdentityOf(file_, now) && now == identity_) ::unlink(file_.c_str());
  file_.clear();
}

bool GeneratedPageFile::IdentityOf(const std::filesystem::path& file, Identity& identity) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  identity = {st.st_dev, st.st_ino, st.st_size, static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
  return true;
}

}  // namespace platform
