#pragma once
// A page the program generates (a preview, keynotes, instructions) is written to its file and shown from there.
// The page often holds patient data: it is owner-only from its first byte and lives only as long as its view.
// A page is written anew at every open and is worth nothing after a kill, so it is never forced out to disk.
// While a view shows it, the file carries a shared lock of the view's: the next start of a program clears the
// pages that a killed program left (ClearLeftPages) and keeps those that a running program holds.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class CWebBrowser;

// The message shown, above the reason, when a page cannot be written.
inline constexpr const char* kPageNotWritten = "Enable to open file. Please try again.";

// The file of a page that one view wrote and shows. Letting go of it removes the file, unless the file is no
// longer the one written (another view, here or in another program, wrote the page since and holds it now).
class GeneratedPageFile {
 public:
  GeneratedPageFile() = default;
  GeneratedPageFile(GeneratedPageFile&& other) noexcept { *this = std::move(other); }
  GeneratedPageFile& operator=(GeneratedPageFile&& other) noexcept;
  GeneratedPageFile(const GeneratedPageFile&) = delete;
  GeneratedPageFile& operator=(const GeneratedPageFile&) = delete;
  ~GeneratedPageFile() { Release(); }

  void Release();
  // Lets go of the page but leaves its file, for a caller that removes it later itself.
  void Keep();
  // The file written (where a link at the page's name leads); empty when none is held.
  const std::filesystem::path& Path() const { return file_; }

 private:
  friend GeneratedPageFile WriteGeneratedPage(const std::filesystem::path& page, std::string_view html);
  GeneratedPageFile(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}

  std::filesystem::path file_;
  int fd_ = -1;  // open on the file written, holding its shared lock
};

// Writes `html` as the page `page`: a new file of this account's, owner-only, renamed over the page (over the
// file a link at `page` leads to, when that link and file are the folder owner's). Throws IoError saying why the
// page cannot be written (a link of another account's included); then nothing is written.
GeneratedPageFile WriteGeneratedPage(const std::filesystem::path& page, std::string_view html);

// Writes `html` to `page` (WriteGeneratedPage) and shows it in `browser`, which then holds the file
// (CWebBrowser::HoldPage). When the page cannot be written, says `failure` and why (stop icon) and shows no page,
// so that an older page never passes for this one. Returns whether the page shows.
bool ShowGeneratedPage(CWebBrowser& browser, const std::filesystem::path& page, std::string_view html,
                       const std::string& failure = kPageNotWritten);

// Removes from the data root's "MetMad" folder the generated pages (by their fixed names) that are files of this
// account's, owner-only, and held by no running program: what a killed program left. A link at a page's name,
// and whatever it leads to, stays.
void ClearLeftPages(const std::filesystem::path& dataRoot);

}  // namespace platform
