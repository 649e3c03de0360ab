#pragma once
// A folder under the system's temporary folder that is removed with everything in it when the object goes.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform {

class TempDir {
 public:
  TempDir() : TempDir(std::filesystem::temp_directory_path()) {}
  // A folder under `parent` instead.
  explicit TempDir(const std::filesystem::path& parent) {
    std::string tmpl = (parent / "lumetra-XXXXXX").string();
    if (char* made = ::mkdtemp(tmpl.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

 private:
  std::filesystem::path path_;
};

}  // namespace platform
