// The extractor stub: writes the archived files into the named folder beside the user's own files, refuses names
// that are not plain file names, leaves an earlier package or the new one whole when it is killed, and works as
// the built program reading its own file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "suite/archive/SfxArchive.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/BuiltPrograms.h"
#include "platform/base/tests/OtherAccount.h"
#include "tools/sfx/SfxExtractor.h"
#include "tools/sfx/tests/InterruptedExtraction.h"

using namespace suite;
namespace fs = std::filesystem;

namespace {

using sfxtest::U32;

// A package of one file `name` holding "abc" behind a 4-byte stub.
std::string OneFile(const std::string& name) {
  return "STUBabc" + U32(4) + U32(3) + name + U32(std::uint32_t(name.size())) + U32(1) + "!LYME_SFX!";
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

const std::string kEarlierPatDet = "Dr. A\r\n1:Mr. B:1/0:1/1/2020\r\n3:Ms. C:1/0:1/1/2020";

// An earlier package in `folder`: two patients with follow-ups and the viewer.
void EarlierPackage(const fs::path& folder) {
  ExtractPackage(sfxtest::PackageOf({{"1.cas", "case 1"}, {"1.rsy", "symptoms 1"}, {"1.flw", "visits 1"},
                          {"3.rsy", "symptoms 3"}, {"PatDet.txt", kEarlierPatDet},
                          {"Bundora.exe", std::string(4000, 'v')}}),
                 folder);
}

const std::string kNewPatDet = "Dr. A\r\n1:Mr. B:1/0:1/1/2020";
const std::string kNewPackage = sfxtest::PackageOf({{"1.rsy", "symptoms 1, later"}, {"PatDet.txt", kNewPatDet},
                                         {"Bundora.exe", std::string(4000, 'w')}});

const std::set<std::string> kEarlierNames = {"1.cas", "1.rsy", "1.flw", "3.rsy", "PatDet.txt", "Bundora.exe"};
const std::set<std::string> kNewNames = {"1.rsy", "PatDet.txt", "Bundora.exe"};

// What the user keeps beside a package: his notes, a report saved from the viewer and a folder of letters.
void UsersFiles(const fs::path& folder) {
  std::ofstream(folder / "notes.txt") << "my notes";
  std::ofstream(folder / "Report.rtf") << "{\\rtf1 report}";
  fs::create_directories(folder / "letters");
  std::ofstream(folder / "letters" / "1.rsy") << "a letter";
}

std::set<std::string> WithUsersFiles(std::set<std::string> names) {
  names.insert({"notes.txt", "Report.rtf", "letters"});
  return names;
}

void ExpectUsersFiles(const fs::path& folder) {
  EXPECT_EQ(platform::ReadFileText(folder / "notes.txt"), "my notes");
  EXPECT_EQ(platform::ReadFileText(folder / "Report.rtf"), "{\\rtf1 report}");
  EXPECT_EQ(Names(folder / "letters"), std::set<std::string>{"1.rsy"});
}

void ExpectEarlierPackage(const fs::path& folder) {
  EXPECT_EQ(Names(folder), WithUsersFiles(kEarlierNames));
  EXPECT_EQ(platform::ReadFileText(folder / "PatDet.txt"), kEarlierPatDet);
  EXPECT_EQ(platform::ReadFileText(folder / "1.rsy"), "symptoms 1");
  ExpectUsersFiles(folder);
}

void ExpectNewPackage(const fs::path& folder) {
  EXPECT_EQ(Names(folder), WithUsersFiles(kNewNames));
  EXPECT_EQ(platform::ReadFileText(folder / "PatDet.txt"), kNewPatDet);
  EXPECT_EQ(platform::ReadFileText(folder / "1.rsy"), "symptoms 1, later");
  EXPECT_EQ(platform::ReadFileText(folder / "Bundora.exe"), std::string(4000, 'w'));
  ExpectUsersFiles(folder);
}

}  // namespace

// Over an earlier package only that package's own files are replaced or removed: a follow-up the sender left out
// and the other patient go, the user's notes, report and folder stay. A folder without a package takes one beside
// the user's files, unless one of them has the name of a package file.
TEST(SfxExtractor, OverAnEarlierPackageOnlyItsOwnFilesAreReplacedOrRemoved) {
  platform::TempDir tmp;
  const fs::path folder = tmp / "viewer";
  EarlierPackage(folder);
  UsersFiles(folder);
  EXPECT_EQ(ExtractPackage(kNewPackage, folder), (std::vector<std::string>{"1.rsy", "PatDet.txt", "Bundora.exe"}));
  ExpectNewPackage(folder);
  EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(folder / "1.rsy").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Names(tmp.Path()), std::set<std::string>{"viewer"});  // nothing left beside it

  fs::create_directories(tmp / "documents");
  std::ofstream(tmp / "documents" / "letter.txt") << "mine";
  ExtractPackage(kNewPackage, tmp / "documents");
  EXPECT_EQ(Names(tmp / "documents"), (std::set<std::string>{"letter.txt", "1.rsy", "PatDet.txt", "Bundora.exe"}));
  EXPECT_EQ(platform::ReadFileText(tmp / "documents" / "letter.txt"), "mine");

  fs::create_directories(tmp / "cases");
  std::ofstream(tmp / "cases" / "1.rsy") << "my own case";
  try {
    ExtractPackage(kNewPackage, tmp / "cases");
    ADD_FAILURE() << "a file of the user's was replaced";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "The folder " + (tmp / "cases").string() +
                                         " holds 1.rsy, which is not a file of a case package; nothing was extracted. "
                                         "Choose an empty folder or the folder of an earlier package.");
  }
  EXPECT_EQ(Names(tmp / "cases"), std::set<std::string>{"1.rsy"});
  EXPECT_EQ(platform::ReadFileText(tmp / "cases" / "1.rsy"), "my own case");
}

// The practice's own patient data never takes a package: its data root, its patient folder, a folder of case files
// no package's list names. Another practice's patient 7 would become this practice's next new patient 7.
TEST(SfxExtractor, ThePracticesOwnPatientDataIsRefused) {
  platform::TempDir tmp;
  const struct {
    const char* name;
    std::vector<std::string> files;
    std::string found;
  } cases[] = {
      {"patient folder", {"Patdata.db", "7.cas"}, "the patient database"},
      {"data root", {"Patdata/PATDATA.DB", "Period.txt.bak"}, "the patient database"},
      {"case files", {"12.rsy"}, "the case file 12.rsy"},
      {"follow-ups", {"12.FLW"}, "the case file 12.FLW"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = tmp / c.name;
    for (const std::string& file : c.files) {
      fs::create_directories((folder / file).parent_path());
      std::ofstream(folder / file) << "the practice's";
    }
    const std::set<std::string> before = Names(folder);
    try {
      ExtractPackage(kNewPackage, folder);
      ADD_FAILURE() << "extracted into the practice's data";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "The folder " + folder.string() + " holds the practice's own patient data (" +
                                           c.found + "); nothing was extracted. Choose an empty folder or the "
                                           "folder of an earlier package.");
    }
    EXPECT_EQ(Names(folder), before);
  }
  // Case files the earlier package lists are its own: the next package replaces them.
  EarlierPackage(tmp / "earlier");
  EXPECT_NO_THROW(ExtractPackage(kNewPackage, tmp / "earlier"));
}

// Nor does any folder inside the practice's data: its media and reports beside the database, a backup, a folder
// still to be made there (which is not made).
TEST(SfxExtractor, AFolderInsideThePracticesDataIsRefused) {
  platform::TempDir tmp;
  const fs::path root = tmp / "practice";
  fs::create_directories(root / "Patdata" / "Media");
  fs::create_directories(root / "Patdata" / "Reports");
  fs::create_directories(root / "Backup" / "Patdata");
  std::ofstream(root / "Patdata" / "Patdata.db") << "the practice's";
  const struct {
    fs::path folder;
    fs::path above;
  } cases[] = {
      {root / "Patdata" / "Media", root / "Patdata"},
      {root / "Patdata" / "Reports", root / "Patdata"},
      {root / "Backup", root},
      {root / "Backup" / "Patdata", root},
      {root / "Patdata" / "Media" / "new", root / "Patdata"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const bool existed = fs::exists(c.folder);
    const std::set<std::string> before = existed ? Names(c.folder) : std::set<std::string>{};
    try {
      ExtractPackage(kNewPackage, c.folder);
      ADD_FAILURE() << "extracted inside the practice's data";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "The folder " + c.folder.string() + " is inside the practice's own patient "
                                           "data (" + c.above.string() + "); nothing was extracted. Choose an empty "
                                           "folder or the folder of an earlier package.");
    }
    if (existed) {
      EXPECT_EQ(Names(c.folder), before);
    } else {
      EXPECT_FALSE(fs::exists(c.folder));
    }
  }
  // Beside the data, not inside it: a folder of its own takes the package.
  EXPECT_NO_THROW(ExtractPackage(kNewPackage, tmp / "viewer"));
}

// Without a folder dialog the package goes into a folder beside itself, in a folder others may write in: that
// folder is made new, and a link or another account's folder found at its name is refused.
TEST(SfxExtractor, TheFolderBesideThePackageIsMadeNewOrTheUsersOwn) {
  platform::TempDir tmp;
  fs::create_directories(tmp / "elsewhere");
  fs::create_directories(tmp / "own");
  const fs::path made = PrepareFolderBeside(tmp / "made").Where();
  EXPECT_EQ(made, fs::canonical(tmp / "made"));
  EXPECT_EQ(fs::status(tmp / "made").permissions(), fs::perms::owner_all);
  EXPECT_EQ(PrepareFolderBeside(tmp / "own").Where(), fs::canonical(tmp / "own"));

  fs::create_symlink(tmp / "elsewhere", tmp / "link");
  fs::create_directories(tmp / "theirs");
  const bool otherAccount = platform::GiveToOtherAccount(tmp / "theirs");
  for (const char* name : {"link", "theirs"}) {
    SCOPED_TRACE(name);
    if (std::string_view(name) == "theirs" && !otherAccount) GTEST_SKIP() << platform::kNoOtherAccount;
    try {
      PrepareFolderBeside(tmp / name);
      ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("The package cannot be extracted into " + (tmp / name).string() + ": ", 0),
                0u)
          << e.what();
    }
  }
  EXPECT_TRUE(Names(tmp / "elsewhere").empty());
}

namespace {

// The files of kNewPackage, as the folder they went into holds them.
void ExpectNewPackageAlone(const fs::path& folder) {
  EXPECT_EQ(Names(folder), kNewNames);
  EXPECT_EQ(platform::ReadFileText(folder / "1.rsy"), "symptoms 1, later");
}

}  // namespace

// In a folder others may write in, another account renames the package's folder away once it has been looked at
// and puts a link to a folder of his, or a folder of his, in its place. Both roads open the folder once, so every
// file goes into the folder that was looked at, never into his.
TEST(SfxExtractor, AFolderSwappedAfterItsCheckKeepsTheFilesInTheFolderLookedAt) {
  platform::TempDir tmp;
  fs::create_directories(tmp / "share");
  fs::permissions(tmp / "share", fs::perms::all);
  fs::create_directories(tmp / "his");
  const bool otherAccount = platform::GiveToOtherAccount(tmp / "his");
  const auto swapIn = [&](const fs::path& named, const fs::path& away, bool link) {
    fs::rename(named, away);
    if (link)
      fs::create_directory_symlink(tmp / "his", named);
    else
      fs::create_directories(named);
  };
  for (bool beside : {true, false}) {
    for (bool link : {true, false}) {
      SCOPED_TRACE(std::string(beside ? "beside the package" : "chosen") + (link ? ", a link" : ", a folder"));
      const fs::path named = tmp / "share" / "Pack";
      platform::HeldFolder held = beside ? PrepareFolderBeside(named) : OpenChosenFolder(named);
      swapIn(named, tmp / "share" / "away", link);
      EXPECT_EQ(ExtractPackage(kNewPackage, held, named).size(), kNewNames.size());
      ExpectNewPackageAlone(tmp / "share" / "away");
      EXPECT_TRUE(Names(tmp / "his").empty());
      fs::remove_all(named);
      fs::remove_all(tmp / "share" / "away");
    }
  }
  // A link or his folder found at the name at the look (planted between the folder's making and its opening).
  fs::create_directory_symlink(tmp / "his", tmp / "share" / "Pack");
  EXPECT_THROW(PrepareFolderBeside(tmp / "share" / "Pack"), std::runtime_error);
  fs::remove(tmp / "share" / "Pack");
  if (!otherAccount) GTEST_SKIP() << platform::kNoOtherAccount;
  fs::create_directories(tmp / "share" / "Pack");
  platform::GiveToOtherAccount(tmp / "share" / "Pack");
  EXPECT_THROW(PrepareFolderBeside(tmp / "share" / "Pack"), std::runtime_error);
}

// The same as two processes race: another process swaps a link to his folder in for every new folder at the name
// while the package is extracted beside itself again and again. Each extraction either is refused or puts every
// file into the user's own folder that it made; his folder gets nothing.
TEST(SfxExtractor, TwoProcessesRacingAtTheFoldersNameNeverWriteIntoHisFolder) {
  platform::TempDir tmp;
  fs::create_directories(tmp / "share");
  fs::create_directories(tmp / "moved");
  fs::create_directories(tmp / "his");
  const fs::path named = tmp / "share" / "Pack";
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    for (unsigned i = 0; i < 20000000; ++i) {
      const fs::path away = tmp / "moved" / std::to_string(i);
      struct stat st {};
      if (::lstat(named.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::rename(named.c_str(), away.c_str()) == 0)
        ::symlink((tmp / "his").c_str(), named.c_str());
      if (i % 1000 == 0 && ::getppid() == 1) ::_exit(0);
    }
    ::_exit(0);
  }
  int extracted = 0, refused = 0;
  for (int i = 0; i < 100; ++i) {
    ::unlink(named.c_str());
    try {
      platform::HeldFolder held = PrepareFolderBeside(named);
      const fs::path where = held.Where();
      ExtractPackage(kNewPackage, held, named);
      ++extracted;
      EXPECT_EQ(Names(held.Path()), kNewNames) << where;
      EXPECT_EQ(held.NotOwnReason(), "");
    } catch (const std::runtime_error&) {
      ++refused;
    }
  }
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  EXPECT_TRUE(Names(tmp / "his").empty());
  EXPECT_GT(extracted, 0);
  for (const auto& moved : fs::directory_iterator(tmp / "moved")) {
    const std::set<std::string> names = Names(moved.path());
    EXPECT_TRUE(names.empty() || names == kNewNames) << moved.path();
  }
  RecordProperty("refused", refused);
}

// A file that cannot be written (here: larger than the process may write) stops the extraction with that file's
// name, and the earlier package stays whole.
TEST(SfxExtractor, AFileThatCannotBeWrittenLeavesTheEarlierPackage) {
  platform::TempDir tmp;
  const fs::path folder = tmp / "viewer";
  EarlierPackage(folder);
  UsersFiles(folder);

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

  EXPECT_EQ(message, "Could not write " + (folder / "Bundora.exe").string() + ": File too large; " + folder.string() +
                         " was left as it was.");
  ExpectEarlierPackage(folder);
  EXPECT_EQ(Names(tmp.Path()), std::set<std::string>{"viewer"});
}

// A program still running from the folder (the viewer's program, not holding the folder) does not keep its file
// from being replaced whole.
TEST(SfxExtractor, AProgramRunningFromTheFolderIsReplacedWhole) {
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
  EXPECT_EQ(Names(folder), kNewNames);
  EXPECT_EQ(platform::ReadFileText(folder / "Bundora.exe"), std::string(4000, 'w'));
}

// An extraction killed at any step is undone (before its journal) or finished (after it) by the next program of
// the package that runs there; the folder then holds the earlier or the new package whole, with the user's files.
TEST(SfxExtractor, AnExtractionKilledAtEachStepIsUndoneOrFinished) {
  struct Case {
    ExtractionStep step;
    int count;
    bool finished;
  };
  const Case cases[] = {
      {ExtractionStep::FileWritten, 1, false},    {ExtractionStep::FileWritten, 3, false},
      {ExtractionStep::JournalWritten, 1, true},  {ExtractionStep::FilePutInPlace, 1, true},
      {ExtractionStep::FilePutInPlace, 3, true},  {ExtractionStep::FileRemoved, 1, true},
      {ExtractionStep::FileRemoved, 3, true},     {ExtractionStep::Finished, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.step)) + " #" + std::to_string(c.count));
    platform::TempDir tmp;
    const fs::path folder = tmp / "viewer";
    EarlierPackage(folder);
    UsersFiles(folder);
    ASSERT_TRUE(sfxtest::ExtractKilledAt(kNewPackage, folder, c.step, c.count));
    FinishInterruptedExtractionIfFree(folder);
    if (c.finished)
      ExpectNewPackage(folder);
    else
      ExpectEarlierPackage(folder);
    EXPECT_EQ(Names(tmp.Path()), std::set<std::string>{"viewer"});

    // The next extraction goes through over what is there.
    ExtractPackage(kNewPackage, folder);
    ExpectNewPackage(folder);
  }
}

// A folder the user may write in, inside one he may not, takes the package file by file: nothing is made beside
// it.
TEST(SfxExtractor, AFolderInsideAFolderTheUserMayNotWriteTakesThePackage) {
  platform::TempDir tmp;
  const fs::path parent = tmp / "shared", folder = parent / "viewer";
  EarlierPackage(folder);
  UsersFiles(folder);
  const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();  // as root, the test runs as an ordinary user
  fs::permissions(tmp.Path(), fs::perms::owner_all | fs::perms::others_exec);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) ASSERT_EQ(::chown(entry.path().c_str(), user, user), 0);
  ASSERT_EQ(::chown(folder.c_str(), user, user), 0);
  fs::permissions(parent, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(user) != 0 || ::setuid(user) != 0)) ::_exit(3);
    try {
      ExtractPackage(kNewPackage, folder);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      ::_exit(1);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ExpectNewPackage(folder);
  fs::permissions(parent, fs::perms::owner_all);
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

// Another account swaps his package in at the running Pack.exe's name while it asks for a folder (in a folder
// others may write in): what is extracted is the archive of the program that runs.
TEST(SfxExtractor, TheStubExtractsItsOwnArchiveWhateverIsAtItsNameMeanwhile) {
  platform::TempDir tmp;
  const auto packageOf = [&](const std::string& list, const fs::path& to) {
    std::ofstream(tmp / "PatDet.txt", std::ios::trunc) << list;
    CSfxArchive archive;
    ASSERT_TRUE(archive.AddFile(tmp / "PatDet.txt"));
    ASSERT_EQ(archive.CreateFromStub(platform::BuiltProgram("Pack"), to), kSfxCreated);
    fs::permissions(to, fs::perms::owner_exec, fs::perm_options::add);
  };
  fs::create_directories(tmp / "bin");
  fs::create_directories(tmp / "package");
  packageOf("Dr. A\r\n1:Mr. B C:35/06:05/03/2004", tmp / "package" / "Pack.exe");
  packageOf("Dr. Z\r\n9:His patient:1/0:1/1/2020", tmp / "his.exe");
  // The folder dialog: swaps his package in, then answers with the folder.
  std::ofstream(tmp / "bin" / "zenity") << "#!/bin/sh\nmv " << (tmp / "his.exe").string() << " "
                                        << (tmp / "package" / "Pack.exe").string() << "\necho "
                                        << (tmp / "out").string() << "\n";
  fs::permissions(tmp / "bin" / "zenity", fs::perms::owner_all);
  const std::string command = "PATH=" + (tmp / "bin").string() + ":/usr/bin:/bin " +
                              (tmp / "package" / "Pack.exe").string() + " < /dev/null > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(platform::ReadFileText(tmp / "out" / "PatDet.txt"), "Dr. A\r\n1:Mr. B C:35/06:05/03/2004");
}
