// A patient of the sample root packed and opened with the real package tools as a user meets them: the viewer
// the package carries is the stripped one; the package is the owner's only; a build can be stopped, leaving the
// destination as it was; and UnPack and Pack.exe started without a terminal (from a file manager) ask and tell
// through the desktop's own programs, or extract beside the package and leave a log.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "suite/patients/CasePackage.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/BuiltPrograms.h"
#include "tools/sampledata/SampleData.h"

namespace fs = std::filesystem;

namespace {

fs::path Bin() { return platform::BuiltProgramsFolder(); }

// Whether the 64-bit ELF file `program` has a section named `name`: looked up in its section name table.
bool HasSection(const fs::path& program, const std::string& name) {
  std::ifstream in(program, std::ios::binary);
  const auto read = [&in](std::uint64_t at, std::size_t n) {
    std::string bytes(n, '\0');
    in.seekg(std::streamoff(at));
    in.read(bytes.data(), std::streamsize(n));
    return bytes;
  };
  const auto number = [](const std::string& bytes, std::size_t at, int size) {
    std::uint64_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
    return v;
  };
  const std::string header = read(0, 64);
  if (!in || header.compare(0, 4, "\x7f" "ELF") != 0 || header[4] != 2) return false;
  const std::uint64_t sections = number(header, 0x28, 8);
  const std::uint64_t entrySize = number(header, 0x3A, 2);
  const std::uint64_t namesIndex = number(header, 0x3E, 2);
  const std::string names = read(sections + namesIndex * entrySize, std::size_t(entrySize));
  const std::string table = read(number(names, 0x18, 8), std::size_t(number(names, 0x20, 8)));
  return in && table.find('\0' + name + '\0') != std::string::npos;
}

// The sample root with patient 1 packed into `destination` (a small stand-in for the viewer: the sanitizer build
// of it would take minutes to compress).
class PackedSampleRoot : public ::testing::Test {
 protected:
  PackedSampleRoot() {
    const mode_t before = ::umask(022);  // the common one, which would let others read what the root does not guard
    sampledata::BuildSampleDataRoot(root, tmp / "cfg" / "LumetraD.ini");
    ::umask(before);
    fs::create_directories(destination);
    programs.viewer = tmp / "Bundora";
    platform::AtomicWriteFile(programs.viewer, std::string_view("the viewer program"));
  }
  void Gather(suite::CasePackage& writer) {
    ASSERT_NO_THROW(writer.AddPatientFiles("1"));
    writer.AppendPatientLine("Dr. Anselm K. Darrow", "1:Mr. Sample Patient:40/00:01/01/2020");
  }
  // Runs `program` with `args` as a file manager starts it: no terminal, its output nowhere, and only the
  // folder `path` to find helper programs in.
  int RunWithoutTerminal(const fs::path& program, const std::string& args, const fs::path& path) {
    const std::string command = "cd '" + program.parent_path().string() + "' && PATH='" + path.string() + "' '" +
                                program.string() + "' " + args + " < /dev/null > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A helper program in `fakes` that records its arguments in "<name>.called" and prints `output`.
  void FakeProgram(const std::string& name, const std::string& output, int status = 0) {
    fs::create_directories(fakes);
    const fs::path script = fakes / name;
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" >> '" << (tmp / (name + ".called")).string() << "'\n"
                          << (output.empty() ? "" : "echo '" + output + "'\n") << "exit " << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }
  std::string Called(const std::string& name) {
    std::error_code ec;
    return fs::exists(tmp / (name + ".called"), ec) ? platform::ReadFileText(tmp / (name + ".called")) : "";
  }

  platform::TempDir tmp;
  fs::path root = tmp / "root";
  fs::path destination = tmp / "package";
  fs::path fakes = tmp / "fakes";
  suite::PackagePrograms programs = suite::PackagePrograms::Beside(Bin());
};

}  // namespace

// The build strips the viewer a package carries; the sample root's unpacked package gets it too.
TEST(PackagedViewer, IsTheStrippedCopyOfTheViewer) {
  const fs::path viewer = suite::PackagePrograms::Beside(Bin()).viewer;
  ASSERT_TRUE(fs::is_regular_file(viewer)) << viewer;
  EXPECT_TRUE(HasSection(viewer, ".text"));
  EXPECT_FALSE(HasSection(viewer, ".debug_info"));
  EXPECT_FALSE(HasSection(viewer, ".symtab"));
  EXPECT_LT(fs::file_size(viewer), fs::file_size(Bin() / "Bundora"));

  platform::TempDir tmp;
  fs::create_directories(tmp / "Package");
  ASSERT_TRUE(sampledata::AddPackagedViewer(tmp.Path(), Bin()));
  EXPECT_EQ(fs::file_size(tmp / "Package" / "Bundora.exe"), fs::file_size(viewer));
  EXPECT_NE(fs::status(tmp / "Package" / "Bundora.exe").permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_FALSE(sampledata::AddPackagedViewer(tmp.Path(), tmp / "nowhere"));
}

// The package holds patient cases: only its owner may read it, whatever the umask; so may the sample root's
// unpacked package.
TEST_F(PackedSampleRoot, ThePackageIsTheOwnersOnly) {
  EXPECT_EQ(fs::status(root / "Package").permissions(), fs::perms::owner_all);
  for (const char* name : {"PatDet.txt", "1.flw", "1.rsy", "1.cas"})
    EXPECT_EQ(fs::status(root / "Package" / name).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << name;
  const mode_t before = ::umask(022);
  suite::CasePackage writer(root, programs);
  Gather(writer);
  ASSERT_NO_THROW(writer.Build(destination));
  ::umask(before);
  EXPECT_EQ(fs::status(destination / suite::kPackPackageName).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(writer.TempFolder()).permissions(), fs::perms::owner_all);
  writer.Discard();
}

// A build reports its steps in order up to 100; stopped at any step it leaves the destination's package and
// the temporary folder's files as they were.
TEST_F(PackedSampleRoot, ABuildReportsItsProgressAndCanBeStopped) {
  suite::CasePackage writer(root, programs);
  Gather(writer);
  std::vector<int> percents;
  suite::PackageProgress watch;
  watch.report = [&](int percent, const std::string&) { percents.push_back(percent); };
  ASSERT_NO_THROW(writer.Build(destination, watch));
  ASSERT_FALSE(percents.empty());
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(percents.back(), 100);
  EXPECT_TRUE(std::find_if(percents.begin(), percents.end(), [](int p) { return p > 10 && p < 95; }) !=
              percents.end());
  const std::string first = platform::ReadFileText(destination / suite::kPackPackageName);

  writer.AppendPatientLine("Dr. Anselm K. Darrow", "2:Ms. Other:30/00:02/02/2021");
  for (int stopAt : {0, 5, 50, 95}) {
    SCOPED_TRACE(stopAt);
    suite::PackageProgress stop;
    int last = -1;
    stop.report = [&](int percent, const std::string&) { last = percent; };
    stop.stopRequested = [&] { return last >= stopAt; };
    EXPECT_THROW(writer.Build(destination, stop), suite::PackageCancelled);
    EXPECT_EQ(platform::ReadFileText(destination / suite::kPackPackageName), first);
    EXPECT_FALSE(fs::exists(writer.TempFolder() / suite::kPackArchiveName));
    EXPECT_FALSE(fs::exists(writer.TempFolder() / suite::kPackPackageName));
  }
  writer.Discard();
}

// Started from a file manager: UnPack tells what it restored in a desktop notification; Pack.exe asks for its
// folder in the desktop's folder dialog and tells what it extracted; a cancelled dialog extracts nothing.
TEST_F(PackedSampleRoot, WithoutATerminalTheToolsAskAndTellThroughTheDesktop) {
  {
    suite::CasePackage writer(root, programs);
    Gather(writer);
    ASSERT_NO_THROW(writer.Build(destination));
    writer.Discard();
  }
  FakeProgram("notify-send", "");
  ASSERT_EQ(RunWithoutTerminal(destination / "UnPack.exe", "", fakes), 0);
  ASSERT_TRUE(fs::is_regular_file(destination / "Pack.exe"));
  EXPECT_NE(Called("notify-send").find("Restored " + (destination / "Pack.exe").string() + "."), std::string::npos)
      << Called("notify-send");
  EXPECT_FALSE(fs::exists(destination / "UnPack.log"));

  const fs::path chosen = tmp / "chosen folder";
  FakeProgram("zenity", chosen.string());
  ASSERT_EQ(RunWithoutTerminal(destination / "Pack.exe", "", fakes), 0);
  EXPECT_NE(Called("zenity").find("--directory"), std::string::npos);
  EXPECT_EQ(platform::ReadFileText(chosen / "PatDet.txt"),
            "Dr. Anselm K. Darrow\r\n1:Mr. Sample Patient:40/00:01/01/2020");
  EXPECT_NE(Called("notify-send").find("into " + chosen.string() + "."), std::string::npos) << Called("notify-send");

  fs::remove(tmp / "zenity.called");
  FakeProgram("zenity", "", 1);  // Cancel
  EXPECT_EQ(RunWithoutTerminal(destination / "Pack.exe", "", fakes), 2);
  EXPECT_NE(Called("notify-send").find("nothing extracted"), std::string::npos);
  EXPECT_FALSE(fs::exists(destination / "Pack"));
}

// With no dialog and no notification program: Pack.exe extracts beside itself into "Pack" and both tools write
// what they did into a log beside them.
TEST_F(PackedSampleRoot, WithoutATerminalOrDesktopProgramsTheToolsExtractBesideAndLog) {
  {
    suite::CasePackage writer(root, programs);
    Gather(writer);
    ASSERT_NO_THROW(writer.Build(destination));
    writer.Discard();
  }
  fs::create_directories(fakes);  // no helper program at all
  ASSERT_EQ(RunWithoutTerminal(destination / "UnPack.exe", "", fakes), 0);
  EXPECT_EQ(platform::ReadFileText(destination / "UnPack.log"),
            "Bundora case package: Restored " + (destination / "Pack.exe").string() + ".\n");
  ASSERT_EQ(RunWithoutTerminal(destination / "Pack.exe", "", fakes), 0);
  EXPECT_EQ(fs::status(destination / "Pack").permissions(), fs::perms::owner_all);
  EXPECT_EQ(platform::ReadFileText(destination / "Pack" / "1.rsy"),
            platform::ReadFileText(platform::ResolveDataPath(root, "Patdata\\1.rsy")));
  const std::string log = platform::ReadFileText(destination / "Pack.log");
  EXPECT_NE(log.find("into " + (destination / "Pack").string()), std::string::npos) << log;
  EXPECT_NE(log.find("beside itself"), std::string::npos) << log;
}
