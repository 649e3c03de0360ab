#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/OtherAccount.h"

using namespace platform;

TEST(Profile, ReadsWithDefaultsAndWithoutRegardToCase) {
  TempDir tmp;
  AtomicWriteFile(tmp / "LumetraD.ini", std::string_view("; suite settings\r\n[PathForData]\r\npath = C:\\Lumetra \r\n"
                                                         "[Physician Info]\r\nName=Dr. A\r\nIDDR=\r\n"));
  ProfileFile p(tmp / "LumetraD.ini");
  EXPECT_EQ(p.GetString("pathfordata", "PATH"), "C:\\Lumetra");
  EXPECT_EQ(p.GetString("Physician Info", "IDDR"), "");  // present but empty
  EXPECT_EQ(p.GetString("Physician Info", "PROMPTPWD"), "NULL");
  EXPECT_EQ(p.GetString("Nowhere", "x", "dflt"), "dflt");
  EXPECT_EQ(p.GetString("Physician Info", "Name", "NULL", 4), "Dr.");  // buffer of 4
  EXPECT_EQ(ProfileFile(tmp / "none.ini").GetString("a", "b"), "NULL");
}

TEST(Profile, WritesKeepOtherLines) {
  TempDir tmp;
  auto path = tmp / "cfg" / "LumetraD.ini";
  AtomicWriteFile(tmp / "x", std::string_view(""));  // folder exists, settings folder does not
  ProfileFile p(path);
  p.WriteString("Active Physician", "IDDR", "0");
  p.WriteString("Active Physician", "Name", "LUMETRA");
  p.WriteString("Current Pat", "QuickRep", "FALSE");
  p.WriteString("ACTIVE PHYSICIAN", "name", "Dr. B");  // replaces in place
  EXPECT_EQ(ReadFileText(path),
            "[Active Physician]\r\nIDDR=0\r\nname=Dr. B\r\n\r\n[Current Pat]\r\nQuickRep=FALSE\r\n");

  AtomicWriteFile(path, std::string_view("; comment\n[A]\nk=1\nodd line\n\n[B]\nj=2\n"));
  p.WriteString("A", "new", "v");
  p.DeleteKey("B", "j");
  EXPECT_EQ(ReadFileText(path), "; comment\n[A]\nk=1\nodd line\nnew=v\n\n[B]\n");
  EXPECT_EQ(p.Keys("a"), (std::vector<std::string>{"k", "new"}));
}

// A file made read-only is left as it is, and a file whose lock cannot be taken is not written: the user reads
// that the setting could not be kept, the system's words are the details.
TEST(Profile, AWriteThatCannotBeKeptSaysSoAndLeavesTheFile) {
  TempDir tmp;
  const auto path = tmp / "LumetraD.ini";
  const std::string before = "[Current Pat]\r\nRegno=12\r\n";
  struct Case {
    const char* name;
    const char* message;
    const char* details;
  } cases[] = {
      {"read-only", "The setting could not be kept: the settings file may only be read.\n", "no write permission"},
      {"lock refused", "The setting could not be kept: the settings file cannot be written.\n", "cannot lock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtomicWriteFile(path, std::string_view(before), 0644);
    const bool readOnly = std::string(c.name) == "read-only";
    if (readOnly)
      std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    else
      std::filesystem::create_directory(tmp / "LumetraD.ini.lock");  // no lock file can be opened there
    ProfileFile p(path);
    try {
      p.WriteString("Current Pat", "Regno", "13");
      ADD_FAILURE() << "the write went through";
    } catch (const IoError& e) {
      EXPECT_EQ(std::string(e.what()), c.message + path.string());
      EXPECT_NE(e.Details().find(c.details), std::string::npos) << e.Details();
    }
    EXPECT_EQ(ReadFileText(path), before);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write,
              readOnly ? std::filesystem::perms::none : std::filesystem::perms::owner_write);
    if (readOnly) p.DeleteKey("Current Pat", "Absent");  // nothing to change: nothing said
    std::filesystem::remove_all(tmp / "LumetraD.ini.lock");
    std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  }
}

// A value that is there already is not written again: a read-only file takes it without complaint and stays the
// same file; a changed value is still refused.
TEST(Profile, AnUnchangedValueIsNotWritten) {
  TempDir tmp;
  const auto path = tmp / "LumetraD.ini";
  AtomicWriteFile(path, std::string_view("[Physician Info]\r\nPROMPTPWD = TRUE\r\n"));
  const FileIdentity before = IdentityOf(path);
  ProfileFile p(path);
  p.WriteString("physician info", "promptpwd", "TRUE");
  EXPECT_EQ(IdentityOf(path), before) << "the file was rewritten";
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_NO_THROW(p.WriteString("Physician Info", "PROMPTPWD", "TRUE"));
  if (::access(path.c_str(), W_OK) != 0) {  // root may write it anyway
    EXPECT_THROW(p.WriteString("Physician Info", "PROMPTPWD", "FALSE"), IoError);
  }
  EXPECT_EQ(ReadFileText(path), "[Physician Info]\r\nPROMPTPWD = TRUE\r\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

TEST(Profile, ConcurrentWritersLeaveEveryKey) {
  TempDir tmp;
  auto path = tmp / "LumetraD.ini";
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&, t] {
      ProfileFile p(path);
      for (int i = 0; i < 25; ++i) p.WriteString("S" + std::to_string(t), "k" + std::to_string(i), std::to_string(i));
    });
  for (auto& w : writers) w.join();
  ProfileFile p(path);
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 25; ++i)
      EXPECT_EQ(p.GetString("S" + std::to_string(t), "k" + std::to_string(i)), std::to_string(i));
}

// A settings file shared through a link: one program writes through the link, another the file itself, each
// its own keys at once. Both change the one file under one lock, and the link stays a link.
TEST(Profile, WritersThroughALinkAndThroughItsTargetShareOneFileAndOneLock) {
  namespace fs = std::filesystem;
  // Thousands of flushes: a memory file system, where there is one, spares the test the waits for the disk.
  TempDir tmp(::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path());
  fs::create_directories(tmp / "shared");
  fs::create_directories(tmp / "cfg");
  const fs::path target = tmp / "shared" / "LumetraD.ini", link = tmp / "cfg" / "LumetraD.ini";
  AtomicWriteFile(target, std::string_view("[Shared]\r\nkept=1\r\n"));
  fs::create_symlink("../shared/LumetraD.ini", link);
  constexpr int kKeys = 1000;
  const fs::path named[] = {link, target};
  int start[2];  // the writers start together when the test closes it
  ASSERT_EQ(::pipe(start), 0);
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    if (writers[w] == 0) {
      ::close(start[1]);
      char none;
      if (::read(start[0], &none, 1) != 0) ::_exit(2);
      ProfileFile p(named[w]);
      for (int i = 0; i < kKeys; ++i) p.WriteString("Writer" + std::to_string(w), "k" + std::to_string(i), "v");
      ::_exit(0);
    }
  }
  ::close(start[0]);
  ::close(start[1]);
  for (pid_t writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_TRUE(fs::is_symlink(link));
  ProfileFile p(link);
  EXPECT_EQ(p.GetString("Shared", "kept"), "1");
  for (int w = 0; w < 2; ++w)
    EXPECT_EQ(p.Keys("Writer" + std::to_string(w)).size(), std::size_t(kKeys)) << "the keys written through " << named[w];
  std::vector<std::string> shared, cfg;
  for (const auto& e : fs::directory_iterator(tmp / "shared")) shared.push_back(e.path().filename().string());
  for (const auto& e : fs::directory_iterator(tmp / "cfg")) cfg.push_back(e.path().filename().string());
  std::sort(shared.begin(), shared.end());
  EXPECT_EQ(shared, (std::vector<std::string>{"LumetraD.ini", "LumetraD.ini.lock"}));
  EXPECT_EQ(cfg, std::vector<std::string>{"LumetraD.ini"});
}

TEST(Profile, ConfigDirFromEnvironment) {
  ::setenv("LUMETRA_CONFIG_DIR", "/tmp/lumetra-cfg-test", 1);
  EXPECT_EQ(ConfigDir(), std::filesystem::path("/tmp/lumetra-cfg-test"));
  EXPECT_EQ(SettingsFilePath(), std::filesystem::path("/tmp/lumetra-cfg-test/LumetraD.ini"));
  ::unsetenv("LUMETRA_CONFIG_DIR");
}

// A settings file shared through a link at 0664 keeps its mode when a log-in rewrites it, and a rewrite clears
// the temporaries that killed rewrites left beside it, under its lock.
TEST(Profile, ARewriteKeepsTheSharedModeAndClearsKilledTemporaries) {
  namespace fs = std::filesystem;
  TempDir tmp;
  fs::create_directories(tmp / "shared");
  fs::create_directories(tmp / "cfg");
  const fs::path target = tmp / "shared" / "LumetraD.ini", link = tmp / "cfg" / "LumetraD.ini";
  AtomicWriteFile(target, std::string_view("[Physician Info]\r\nIDDR=1\r\n"));
  fs::permissions(target, fs::perms(0664));
  fs::create_symlink("../shared/LumetraD.ini", link);
  for (const char* killed : {".LumetraD.ini.tmp123", ".LumetraD.ini.tmp0a1b2c3d4e5f6a7b"})
    AtomicWriteFile(tmp / "shared" / killed, std::string_view("[Physician Info]\r\nIDDR=half"));

  ProfileFile(link).WriteString("Physician Info", "Name", "Dr. Hana Ito");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ModeOf(target), 0664u);
  EXPECT_EQ(ProfileFile(link).GetString("Physician Info", "Name"), "Dr. Hana Ito");
  std::vector<std::string> shared;
  for (const auto& e : fs::directory_iterator(tmp / "shared")) shared.push_back(e.path().filename().string());
  std::sort(shared.begin(), shared.end());
  EXPECT_EQ(shared, (std::vector<std::string>{"LumetraD.ini", "LumetraD.ini.lock"}));

  ProfileFile fresh(tmp / "cfg" / "new" / "LumetraD.ini");
  fresh.WriteString("Physician Info", "IDDR", "1");
  EXPECT_EQ(ModeOf(fresh.Path()), 0600u) << "a new settings file is the owner's only";
}
