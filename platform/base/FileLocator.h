#pragma once
// Where a program finds an installed file that the suite names relative to the data root ("datfile\\drug.dat"):
// under the data root, or, for the case viewer in an unpacked package, by its bare name in the package folder.
// Either way each part is matched without regard to letter case.
#include <filesystem>
#include <string_view>

namespace platform {

class FileLocator {
 public:
  // "datfile\\drug.dat" is <root>/datfile/drug.dat.
  static FileLocator UnderDataRoot(std::filesystem::path root) { return FileLocator(std::move(root), false); }
  // "datfile\\drug.dat" is <folder>/drug.dat.
  static FileLocator BareNamesIn(std::filesystem::path folder) { return FileLocator(std::move(folder), true); }

  std::filesystem::path Locate(std::string_view relative) const;

 private:
  FileLocator(std::filesystem::path folder, bool bare) : folder_(std::move(folder)), bare_(bare) {}

  std::filesystem::path folder_;
  bool bare_;
};

}  // namespace platform
