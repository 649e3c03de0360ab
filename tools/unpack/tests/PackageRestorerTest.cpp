#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iostream>

#include "suite/archive/PpmdFile.h"
#include "suite/archive/tests/PpmdFixtures.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/OtherAccount.h"
#include "tools/sfx/tests/InterruptedExtraction.h"
#include "tools/unpack/PackageRestorer.h"

using namespace suite;
using namespace suite::ppmdtest;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> FolderContent(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// The package records a Windows path of the computer that made it; Pack.exe appears in the folder asked for,
// also when bytes follow the stream.
TEST(PackageRestorer, RestoresPackExeInTheFolderAskedFor) {
  platform::TempDir dir;
  const fs::path folder = dir / "restored";
  fs::create_directory(folder);
  const std::string input = Fixture("mixed300k.in"), container = Fixture("mixed300k.ppm");
  for (const std::string& tail : {std::string(), std::string("trailing bytes")}) {
    WriteAll(dir / "Pack.exe.ppm", container + tail);
    EXPECT_EQ(RestorePackage(dir / "Pack.exe.ppm", folder), folder / "Pack.exe");
    EXPECT_TRUE(ReadAll(folder / "Pack.exe") == input);
    EXPECT_EQ(FolderContent(folder), std::vector<std::string>{"Pack.exe"});
    EXPECT_EQ(fs::status(folder / "Pack.exe").permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

// A package extraction killed in the folder that UnPack restores into is finished before Pack.exe is restored.
TEST(PackageRestorer, FinishesAnExtractionInterruptedInItsFolder) {
  platform::TempDir dir;
  const fs::path folder = dir / "package";
  ExtractPackage(sfxtest::PackageOf({{"PatDet.txt", "Dr. A\r\n1:Mr. B:1/0:1/1/2020"}, {"1.rsy", "patient 1"}}), folder);
  ASSERT_TRUE(sfxtest::ExtractKilledAt(
      sfxtest::PackageOf({{"PatDet.txt", "Dr. A\r\n2:Ms. C:1/0:1/1/2020"}, {"2.rsy", "patient 2"}}), folder,
      ExtractionStep::FilePutInPlace));
  WriteAll(dir / "Pack.exe.ppm", Fixture("mixed300k.ppm"));
  RestorePackage(dir / "Pack.exe.ppm", folder);
  EXPECT_EQ(FolderContent(folder), (std::vector<std::string>{"2.rsy", "Pack.exe", "PatDet.txt"}));
  EXPECT_EQ(ReadAll(folder / "PatDet.txt"), "Dr. A\r\n2:Ms. C:1/0:1/1/2020");
}

TEST(PackageRestorer, DamagedOrForeignFilesAreRefusedAndLeaveTheFolderAsItWas) {
  platform::TempDir dir;
  const fs::path folder = dir / "restored";
  fs::create_directory(folder);
  WriteAll(folder / "Pack.exe", "an earlier package");
  const std::string container = Fixture("text50k.ppm");
  auto flipped = [&container](std::size_t at, int bit) { return Flipped(container, at, bit); };
  struct Case {
    const char* what;
    std::string data;
    const char* message;
  };
  const Case cases[] = {
      {"empty file", "", "is damaged or incomplete"},
      {"header only", container.substr(0, 43), "is damaged or incomplete"},
      {"last byte missing", container.substr(0, container.size() - 1), "is damaged or incomplete"},
      {"half missing", container.substr(0, container.size() / 2), "is damaged or incomplete"},
      {"bit flipped in the stream", flipped(43 + 2000, 4), "is damaged or incomplete"},
      {"bit flipped near the end", flipped(container.size() - 3, 1), "is damaged or incomplete"},
      {"path length damaged", flipped(11, 6), "is damaged or incomplete"},
      {"order out of range", flipped(6, 7), "is damaged or incomplete"},
      {"signature", flipped(0, 5), "is not a compressed package"},
  };
  const fs::path package = dir / "Pack.exe.ppm";
  for (const Case& c : cases) {
    WriteAll(package, c.data);
    try {
      RestorePackage(package, folder);
      ADD_FAILURE() << c.what << " was restored";
    } catch (const PpmdFileError& e) {
      EXPECT_NE(std::string(e.what()).find("<" + package.string() + "> " + c.message), std::string::npos)
          << c.what << ": " << e.what();
    }
    EXPECT_EQ(FolderContent(folder), std::vector<std::string>{"Pack.exe"}) << c.what;
    EXPECT_EQ(ReadAll(folder / "Pack.exe"), "an earlier package") << c.what;
  }

  try {
    RestorePackage(dir / "missing.ppm", folder);
    ADD_FAILURE() << "a missing package was restored";
  } catch (const PpmdFileError& e) {
    EXPECT_EQ(std::string(e.what()), "Couldn't open file <" + (dir / "missing.ppm").string() + ">!");
  }
}

// What another account may put at the package's name in a folder others may write in: a FIFO (whose open would
// wait for good for a writer), a link to a good package, a good package of his. Each is refused at once with the
// reason, and the folder keeps what it held.
TEST(PackageRestorer, APackageThatIsNotAPlainFileOfTheUsersOwnIsRefusedWithoutWaiting) {
  platform::TempDir dir;
  const fs::path folder = dir / "restored";
  fs::create_directory(folder);
  WriteAll(folder / "Pack.exe", "an earlier package");
  const fs::path good = dir / "good.ppm";
  WriteAll(good, Fixture("text50k.ppm"));
  struct Case {
    const char* what;
    std::function<bool(const fs::path&)> plant;
    const char* reason;
  };
  const auto othersFile = [&](const fs::path& at) {
    fs::copy_file(good, at);
    return platform::GiveToOtherAccount(at);
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0666) == 0; }, "is not a plain file"},
      {"another account's FIFO",
       [](const fs::path& at) { return ::mkfifo(at.c_str(), 0666) == 0 && platform::GiveToOtherAccount(at); },
       "is not a plain file"},
      {"a link to a package", [&](const fs::path& at) { return ::symlink(good.c_str(), at.c_str()) == 0; },
       "it is a link"},
      {"another account's package", othersFile, "is not a plain file of your own"},
  };
  ::alarm(60);  // an open that waits for good ends the test program here
  const fs::path package = dir / "Pack.exe.ppm";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(package);
    if (!c.plant(package)) {
      std::cout << c.what << ": " << platform::kNoOtherAccount << "\n";
      continue;
    }
    try {
      RestorePackage(package, folder);
      ADD_FAILURE() << "restored";
    } catch (const PpmdFileError& e) {
      EXPECT_NE(std::string(e.what()).find("<" + package.string() + ">: "), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(FolderContent(folder), std::vector<std::string>{"Pack.exe"});
    EXPECT_EQ(ReadAll(folder / "Pack.exe"), "an earlier package");
  }
  ::alarm(0);
}

TEST(PackageRestorer, CommandLineNamesThePackageAndTheFolder) {
  const fs::path own = "/opt/case";
  struct Case {
    std::vector<std::string> args;
    bool ok;
    fs::path package, folder;
  };
  const Case cases[] = {
      {{}, true, own / "Pack.exe.ppm", own},
      {{"/media/usb/Pack.exe.ppm"}, true, "/media/usb/Pack.exe.ppm", own},
      {{"p.ppm", "/home/me/case"}, true, "p.ppm", "/home/me/case"},
      {{"a", "b", "c"}, false, {}, {}},
  };
  for (const Case& c : cases) {
    RestoreRequest request;
    ASSERT_EQ(ParseRestoreArguments(c.args, own, request), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(request.package, c.package);
    EXPECT_EQ(request.folder, c.folder);
  }
}
