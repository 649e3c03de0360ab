// The shared indexes: one per folder as the system finds it, whatever way the path to it was written.
#include <gtest/gtest.h>

#include <fstream>

#include "suite/repertory/SharedIndex.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// An index that remembers the folder it was loaded from.
struct FolderProbe {
  FolderProbe(const std::filesystem::path& folder, int) : folder(std::filesystem::canonical(folder)) {}
  std::filesystem::path folder;
};

// "lnk/../x" is the "x" beside the link's target, not the "x" beside the link: two folders whose files have the
// same size and time still have an index each.
TEST(SharedIndex, AFolderReachedThroughALinkIsItsOwn) {
  namespace fs = std::filesystem;
  platform::TempDir tmp;
  const fs::path base = tmp.Path();
  fs::create_directories(base / "real" / "inner");
  fs::create_directories(base / "real" / "x");
  fs::create_directories(base / "x");
  fs::create_directory_symlink(base / "real" / "inner", base / "lnk");
  const fs::path throughLink = base / "lnk" / ".." / "x";
  const fs::path beside = base / "x";
  const auto time = fs::file_time_type::clock::now();
  for (const fs::path& folder : {throughLink, beside}) {
    std::ofstream(folder / "words") << "same size";
    fs::last_write_time(folder / "words", time);
  }

  const auto linked = LoadSharedIndex<FolderProbe>(throughLink, 1, {throughLink / "words"});
  const auto plain = LoadSharedIndex<FolderProbe>(beside, 1, {beside / "words"});
  EXPECT_EQ(linked->folder, fs::canonical(base / "real" / "x"));
  EXPECT_EQ(plain->folder, fs::canonical(beside));
  EXPECT_EQ(LoadSharedIndex<FolderProbe>(base / "real" / "x", 1, {throughLink / "words"}), linked);
}

}  // namespace
}  // namespace suite
