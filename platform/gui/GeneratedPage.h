#pragma once
// A page the program generates (a preview, keynotes, instructions) is written to its file and shown from there.
// The page often holds patient data: it is owner-only from its first byte and lives only as long as its view.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class CWebBrowser;

// Writes `html` to `page` owner-only (a new temporary file, then renamed) and shows it in `browser`, which then
// holds the file (CWebBrowser::HoldPage). When the page cannot be written, says `failure` (stop icon) and shows
// no page, so that an older page never passes for this one. Returns whether the page shows.
bool ShowGeneratedPage(CWebBrowser& browser, const std::filesystem::path& page, std::string_view html,
                       const std::string& failure = "Enable to open file. Please try again.");

// The file of a page that one view wrote and shows. Letting go of it removes the file, unless the file is no
// longer the one written (another view, here or in another program, wrote the page since and holds it now).
class GeneratedPageFile {
 public:
  GeneratedPageFile() = default;
  // `file` as just written (a link is taken at the file it leads to).
  explicit GeneratedPageFile(const std::filesystem::path& file);
  GeneratedPageFile(GeneratedPageFile&& other) noexcept { *this = std::move(other); }
  GeneratedPageFile& operator=(GeneratedPageFile&& other) noexcept;
  GeneratedPageFile(const GeneratedPageFile&) = delete;
  GeneratedPageFile& operator=(const GeneratedPageFile&) = delete;
  ~GeneratedPageFile() { Release(); }

  void Release();
  const std::filesystem::path& Path() const { return file_; }

 private:
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    bool operator==(const Identity&) const = default;
  };
  static bool IdentityOf(const std::filesystem::path& file, Identity& identity);

  std::filesystem::path file_;
  Identity identity_;
};

}  // namespace platform
