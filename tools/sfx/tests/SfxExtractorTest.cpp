// The extractor stub: writes the archived files into the named folder, refuses names that are not plain file
// names, and works as the built program reading its own file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "suite/archive/SfxArchive.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/BuiltPrograms.h"
#include "tools/sfx/SfxExtractor.h"

using namespace suite;
namespace fs = std::filesystem;

namespace {

std::string U32(std::uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// A package of one file `name` holding "abc" behind a 4-byte stub.
std::string OneFile(const std::string& name) {
  return "STUBabc" + U32(4) + U32(3) + name + U32(std::uint32_t(name.size())) + U32(1) + "!LYME_SFX!";
}

}  // namespace

TEST(SfxExtractor, RefusesNamesThatAreNotPlainFileNames) {
  platform::TempDir tmp;
  for (const char* name : {"../x", "a/b", "..", "", "/etc/x"}) {
    EXPECT_THROW(ExtractPackage(OneFile(name), tmp / "out"), std::runtime_error) << name;
  }
  EXPECT_FALSE(fs::exists(tmp / "x"));
  EXPECT_FALSE(fs::exists(tmp / "out"));
  EXPECT_EQ(ExtractPackage(OneFile("x.txt"), tmp / "out"), std::vector<std::string>{"x.txt"});
  EXPECT_EQ(platform::ReadFileText(tmp / "out" / "x.txt"), "abc");
}

TEST(SfxExtractor, TheBuiltStubExtractsItsOwnArchive) {
  platform::TempDir tmp;
  const fs::path stub = platform::BuiltProgram("Pack");
  ASSERT_TRUE(fs::exists(stub));
  std::ofstream(tmp / "Bundora.exe") << "viewer";
  std::ofstream(tmp / "PatDet.txt") << "Dr. A\r\n1:Mr. B C:35/06:05/03/2004";
  CSfxArchive archive;
  ASSERT_TRUE(archive.AddFile(tmp / "Bundora.exe"));
  ASSERT_TRUE(archive.AddFile(tmp / "PatDet.txt"));
  ASSERT_EQ(archive.CreateFromStub(stub, tmp / "Pack.exe"), kSfxCreated);
  fs::permissions(tmp / "Pack.exe", fs::perms::owner_exec, fs::perm_options::add);

  const std::string command = (tmp / "Pack.exe").string() + " " + (tmp / "out").string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(platform::ReadFileText(tmp / "out" / "PatDet.txt"), "Dr. A\r\n1:Mr. B C:35/06:05/03/2004");
  EXPECT_EQ(platform::ReadFileText(tmp / "out" / "Bundora.exe"), "viewer");
  EXPECT_NE(fs::status(tmp / "out" / "Bundora.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
}
