// The extractor stub: writes the archived files into the named folder, refuses names that are not plain file
// names, and works as the built program reading its own file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>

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

// A package of the files `files` (name, bytes) behind a 4-byte stub.
std::string Package(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string data, directory;
  std::uint32_t offset = 4;
  for (const auto& [name, bytes] : files) {
    data += bytes;
    directory += U32(offset) + U32(std::uint32_t(bytes.size())) + name + U32(std::uint32_t(name.size()));
    offset += std::uint32_t(bytes.size());
  }
  return "STUB" + data + directory + U32(std::uint32_t(files.size())) + "!LYME_SFX!";
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

const std::string kEarlierPatDet = "Dr. A\r\n1:Mr. B:1/0:1/1/2020\r\n3:Ms. C:1/0:1/1/2020";

// An earlier package in `folder`: two patients with follow-ups and the viewer.
void EarlierPackage(const fs::path& folder) {
  ExtractPackage(Package({{"1.cas", "case 1"}, {"1.rsy", "symptoms 1"}, {"1.flw", "visits 1"},
                          {"3.rsy", "symptoms 3"}, {"PatDet.txt", kEarlierPatDet},
                          {"Bundora.exe", std::string(4000, 'v')}}),
                 folder);
}

const std::string kNewPatDet = "Dr. A\r\n1:Mr. B:1/0:1/1/2020";
const std::string kNewPackage = Package({{"1.rsy", "symptoms 1, later"}, {"PatDet.txt", kNewPatDet},
                                         {"Bundora.exe", std::string(4000, 'w')}});

}  // namespace

// Over an earlier package the folder holds exactly the new package: a follow-up the sender left out and the
// other patient are gone. A folder holding anything else is refused as it is.
TEST(SfxExtractor, OverAnEarlierPackageTheFolderHoldsExactlyTheNewOne) {
  platform::TempDir tmp;
  const fs::path folder = tmp / "viewer";
  EarlierPackage(folder);
  EXPECT_EQ(ExtractPackage(kNewPackage, folder), (std::vector<std::string>{"1.rsy", "PatDet.txt", "Bundora.exe"}));
  EXPECT_EQ(Names(folder), (std::set<std::string>{"1.rsy", "PatDet.txt", "Bundora.exe"}));
  EXPECT_EQ(platform::ReadFileText(folder / "PatDet.txt"), kNewPatDet);
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  EXPECT_EQ(Names(tmp.Path()), std::set<std::string>{"viewer"});  // nothing left beside it

  fs::create_directories(tmp / "documents");
  std::ofstream(tmp / "documents" / "letter.txt") << "mine";
  EXPECT_THROW(ExtractPackage(kNewPackage, tmp / "documents"), std::runtime_error);
  EXPECT_EQ(Names(tmp / "documents"), std::set<std::string>{"letter.txt"});
}

// A file that cannot be written (here: larger than the process may write) stops the extraction with that file's
// name, and the earlier package stays whole.
TEST(SfxExtractor, AFileThatCannotBeWrittenLeavesTheEarlierPackage) {
  platform::TempDir tmp;
  const fs::path folder = tmp / "viewer";
  EarlierPackage(folder);
  const std::set<std::string> before = Names(folder);

  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &old);
  rlimit limit{}, saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  limit = saved;
  limit.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::string message;
  try {
    ExtractPackage(kNewPackage, folder);
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::sigaction(SIGXFSZ, &old, nullptr);

  EXPECT_NE(message.find((folder / "Bundora.exe").string()), std::string::npos) << message;
  EXPECT_EQ(Names(folder), before);
  EXPECT_EQ(platform::ReadFileText(folder / "PatDet.txt"), kEarlierPatDet);
  EXPECT_EQ(platform::ReadFileText(folder / "1.rsy"), "symptoms 1");
  EXPECT_EQ(Names(tmp.Path()), std::set<std::string>{"viewer"});
}

// The viewer may still run from the folder of the earlier package: the new package takes the folder's place
// whole all the same.
TEST(SfxExtractor, TheFolderOfARunningViewerIsReplacedWhole) {
  platform::TempDir tmp;
  const fs::path folder = tmp / "viewer";
  EarlierPackage(folder);
  fs::copy_file("/bin/sleep", folder / "Bundora.exe", fs::copy_options::overwrite_existing);
  const pid_t running = ::fork();
  ASSERT_GE(running, 0);
  if (running == 0) {
    ::execl((folder / "Bundora.exe").c_str(), "Bundora.exe", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::usleep(200000);
  EXPECT_NO_THROW(ExtractPackage(kNewPackage, folder));
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
  EXPECT_EQ(Names(folder), (std::set<std::string>{"1.rsy", "PatDet.txt", "Bundora.exe"}));
  EXPECT_EQ(platform::ReadFileText(folder / "Bundora.exe"), std::string(4000, 'w'));
}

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
