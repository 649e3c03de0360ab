// The automatic backup on a fresh sample root each: taken once per period into the chosen folder, through nothing
// another account planted there, and told when it stands but could not be recorded.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "carnelio/shell/AutoBackup.h"
#include "suite/records/PatientBackup.h"
#include "suite/records/FileSwitch.h"
#include "suite/records/tests/SampleRootFixture.h"
#include "suite/records/tests/UnwritableFolder.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/tests/OtherAccount.h"

namespace carnelio {
using namespace suite;
namespace {

namespace fs = std::filesystem;
using platform::db::DateTime;

using AutoBackupTest = SampleRootFixture;

TEST_F(AutoBackupTest, AnAutomaticBackupThatCannotBeRecordedIsToldAsTaken) {
  Db().Exec("CREATE TRIGGER NoRecord BEFORE INSERT ON BACKREST BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  const std::string message =
      RunAutoBackupIfDue(Db(), Root(), Folder().string(), BackupFrequency::Daily, 1, LocalNow());
  EXPECT_EQ(message.substr(0, 25), "Auto Backup was taken, bu") << message;
  EXPECT_EQ(ListBackupPatients(Folder(), 1).size(), 6u);
}

// Another account that may write the backup folder plants links and files where the copies go (the fixed names
// of before and the places themselves): the automatic backup writes nothing through them, and they are replaced
// by the patient's files, owner-only.
TEST_F(AutoBackupTest, ABackupWritesNothingThroughLinksPlantedInItsFolder) {
  const fs::path theirs = tmp_ / "theirs";
  platform::AtomicWriteFile(theirs, std::string_view("their file"));
  fs::create_directories(Folder() / "Patdata");
  for (const char* planted : {".1.rsy.copy", ".1.cas.copy", "1.cas", ".Patdata.db.new"})
    fs::create_symlink(theirs, Folder() / "Patdata" / planted);
  fs::create_symlink(tmp_ / "made-by-us", Folder() / "Patdata" / ".1.rsy.tmp");
  // A file of theirs open to all in a copy's place lends the copy neither its mode nor its group.
  const fs::path opened = Folder() / "Patdata" / "1.rsy";
  platform::AtomicWriteFile(opened, std::string_view("theirs"));
  fs::permissions(opened, fs::perms(0666));
  if (!platform::GiveToOtherAccount(opened)) GTEST_SKIP() << platform::kNoOtherAccount;

  EXPECT_EQ(RunAutoBackupIfDue(Db(), Root(), Folder().string(), BackupFrequency::Daily, 1, LocalNow()), "");
  EXPECT_EQ(platform::ReadFileText(theirs), "their file");
  EXPECT_FALSE(fs::exists(tmp_ / "made-by-us"));
  EXPECT_FALSE(fs::is_symlink(Folder() / "Patdata" / "1.cas"));
  EXPECT_EQ(platform::ReadFileText(Folder() / "Patdata" / "1.cas"),
            platform::ReadFileText(platform::ResolveDataPath(Root(), "Patdata\\1.cas")));
  EXPECT_EQ(platform::ModeOf(opened), 0600u);
  EXPECT_EQ(ListBackupPatients(Folder(), 1).size(), 6u);
}

TEST(AutoBackupDue, FollowsTheFrequencyFromTheLastBackup) {
  const auto day = [](int y, int m, int d) { return DateTime::Date(y, m, d); };
  struct Case {
    BackupFrequency frequency;
    std::optional<DateTime> last;
    DateTime now;
    bool due;
  } cases[] = {
      {BackupFrequency::None, std::nullopt, day(2024, 1, 1), false},
      {BackupFrequency::Daily, std::nullopt, day(2024, 1, 1), true},
      {BackupFrequency::Daily, DateTime{2024, 1, 1, 9, 0, 0}, DateTime{2024, 1, 1, 23, 0, 0}, false},
      {BackupFrequency::Daily, DateTime{2024, 1, 1, 23, 0, 0}, DateTime{2024, 1, 2, 8, 0, 0}, true},
      {BackupFrequency::Weekly, day(2024, 2, 26), day(2024, 3, 3), false},
      {BackupFrequency::Weekly, day(2024, 2, 26), day(2024, 3, 4), true},
      {BackupFrequency::Monthly, day(2024, 1, 15), day(2024, 2, 14), false},
      {BackupFrequency::Monthly, day(2024, 1, 15), day(2024, 2, 15), true},
      {BackupFrequency::Monthly, day(2024, 1, 31), day(2024, 2, 29), true},
      {BackupFrequency::Monthly, day(2023, 12, 20), day(2024, 1, 19), false},
      {BackupFrequency::Monthly, day(2023, 11, 20), day(2024, 1, 1), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AutoBackupDue(c.frequency, c.last, c.now), c.due)
        << FrequencyName(c.frequency) << " " << c.now.ToText() << " after " << (c.last ? c.last->ToText() : "none");
}

TEST_F(AutoBackupTest, TheAutomaticBackupCopiesEverythingOncePerPeriod) {
  const DateTime now = LocalNow();
  EXPECT_EQ(RunAutoBackupIfDue(Db(), Root(), "C:\\Patdata\\", BackupFrequency::Daily, 1, now).substr(0, 28),
            "Auto Backup could not be tak");
  EXPECT_EQ(RunAutoBackupIfDue(Db(), Root(), Folder().string(), BackupFrequency::None, 1, now), "");
  EXPECT_FALSE(fs::exists(BackupDatabasePath(Folder())));
  EXPECT_EQ(RunAutoBackupIfDue(Db(), Root(), Folder().string(), BackupFrequency::Daily, 1, now), "");
  EXPECT_EQ(ListBackupPatients(Folder(), 1).size(), 6u);
  EXPECT_TRUE(fs::exists(Folder() / "Patdata" / "1.cas"));
  ASSERT_TRUE(LastAutoBackup(Db()).has_value());
  fs::remove(BackupDatabasePath(Folder()));
  EXPECT_EQ(RunAutoBackupIfDue(Db(), Root(), Folder().string(), BackupFrequency::Daily, 1, now), "");
  EXPECT_FALSE(fs::exists(BackupDatabasePath(Folder())));  // not due again the same day
}

// The folder turns read-only after the automatic backup's database took its place: the message says what the
// folder holds; the next start finishes the backup and records it, so that it is not taken again at that start.
TEST_F(AutoBackupTest, AnAutomaticBackupFinishedAtTheStartIsRecordedAndNotTakenAgain) {
  const DateTime now = LocalNow();
  fs::create_directories(Folder() / "Patdata" / "Media");
  std::optional<UnwritableFolder> readOnly;
  DateTime committed;
  SetBreakPointHook([&](const char* where) {
    if (std::string(where) != "committed") return;
    committed = LocalNow();
    readOnly.emplace(Folder() / "Patdata" / "Media");
  });
  const std::string message = RunAutoBackupIfDue(Db(), Root(), Folder().string(), BackupFrequency::Daily, 1, now);
  SetBreakPointHook({});
  if (!readOnly || !readOnly->Made()) GTEST_SKIP() << "no folder can be made unwritable here";
  EXPECT_TRUE(message.starts_with(std::string("Auto Backup was taken. ") + kBackupNotFinished)) << message;
  EXPECT_FALSE(LastAutoBackup(Db()).has_value());
  readOnly->Release();

  // The start, a clock second later: the broken backup is finished first and recorded with the time of its commit
  // (a backup due at the start is taken), then the automatic backup is not due.
  while (LocalNow() <= committed) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::string told = FinishBrokenBackups(Db(), Root());
  EXPECT_NE(told.find(kBackupFinished), std::string::npos) << told;
  ASSERT_TRUE(LastAutoBackup(Db()).has_value());
  EXPECT_LE(*LastAutoBackup(Db()), committed);
  const auto stamp = fs::last_write_time(BackupDatabasePath(Folder()));
  EXPECT_EQ(RunAutoBackupIfDue(Db(), Root(), Folder().string(), BackupFrequency::Daily, 1, LocalNow()), "");
  EXPECT_EQ(fs::last_write_time(BackupDatabasePath(Folder())), stamp);
  EXPECT_TRUE(fs::exists(Folder() / "Patdata" / "Media" / "fairholm2.jpg"));
}

}  // namespace
}  // namespace carnelio
