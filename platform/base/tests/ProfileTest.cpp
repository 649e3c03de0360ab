#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/TempDir.h"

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

TEST(Profile, ConfigDirFromEnvironment) {
  ::setenv("LUMETRA_CONFIG_DIR", "/tmp/lumetra-cfg-test", 1);
  EXPECT_EQ(ConfigDir(), std::filesystem::path("/tmp/lumetra-cfg-test"));
  EXPECT_EQ(SettingsFilePath(), std::filesystem::path("/tmp/lumetra-cfg-test/LumetraD.ini"));
  ::unsetenv("LUMETRA_CONFIG_DIR");
}
