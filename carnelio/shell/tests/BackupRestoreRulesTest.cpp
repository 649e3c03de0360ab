// The Backup & Restore dialog's choices and enabling rules, and which volumes a backup may use.
#include <gtest/gtest.h>

#include "carnelio/shell/BackupRestoreRules.h"
#include "carnelio/shell/BackupVolume.h"

namespace carnelio {
namespace {

using namespace brc;

TEST(BackupRestoreRules, BackupModeEnablesTheBackupChoicesOnly) {
  // The constructor's argument decides whether the "current" choice is enabled; the other
  // expectations hold for both values.
  for (bool current : {false, true}) {
    BackupRestoreRules rules(current);
    EXPECT_TRUE(rules.InBackupMode());
    EXPECT_EQ(rules.Enabled(kBackupCurrent), current);
    for (int id : {kBackupAll, kBackupSelected, kBackupPhysician, kBackupDefault, kBackupChosen})
      EXPECT_TRUE(rules.Enabled(id)) << id;
    for (int id : {kBackupList, kBackupFolder, kBackupBrowse, kRestoreAll, kRestoreDefault, kRestoreList})
      EXPECT_FALSE(rules.Enabled(id)) << id;
    // Being shown and being enabled are separate states: the backup list is visible here although
    // it is still disabled, while the restore list is hidden.
    EXPECT_TRUE(rules.State(kBackupList).shown);
    EXPECT_FALSE(rules.State(kRestoreList).shown);
  }
}

// Walks one rules object through a series of clicks, so each expectation depends on the choices
// made before it.
TEST(BackupRestoreRules, BackupChoicesEnableTheListAndTheFolder) {
  BackupRestoreRules rules(true);
  rules.OnChoice(kBackupSelected);
  EXPECT_TRUE(rules.Enabled(kBackupList));
  EXPECT_FALSE(rules.Checked(kBackupAll));
  rules.OnChoice(kBackupChosen);
  EXPECT_TRUE(rules.Enabled(kBackupFolder) && rules.Enabled(kBackupBrowse));
  // Going from selected patients to the physician's choice must turn the list off again.
  rules.OnChoice(kBackupPhysician);
  EXPECT_FALSE(rules.Enabled(kBackupList));
  rules.OnChoice(kBackupDefault);
  EXPECT_FALSE(rules.Enabled(kBackupFolder) || rules.Enabled(kBackupBrowse));
  // Restore and back: the backup choices are as they were left.
  rules.OnChoice(kRestore);
  EXPECT_FALSE(rules.Enabled(kBackupPhysician));
  rules.OnChoice(kBackup);
  // The physician choice was made before the default location and is still checked, so whose
  // records to back up and where to put them are independent choices.
  EXPECT_TRUE(rules.Checked(kBackupPhysician));
  EXPECT_FALSE(rules.Enabled(kBackupList));
}

TEST(BackupRestoreRules, RestoreChoicesSetTheLocationAndTheList) {
  BackupRestoreRules rules(false);
  rules.OnChoice(kRestore);
  // The constructor got false, and that disables the "current" choice for restoring as well as for
  // backing up.
  EXPECT_FALSE(rules.Enabled(kRestoreCurrent));
  EXPECT_FALSE(rules.Enabled(kBackupAll));
  EXPECT_TRUE(rules.State(kRestoreList).shown && !rules.State(kBackupList).shown);
  // OnChoice also tells the caller whether the patient list must be filled anew; choosing selected
  // patients asks for it from the backup.
  EXPECT_EQ(rules.OnChoice(kRestoreSelected), ListLoad::FromBackup);
  EXPECT_TRUE(rules.Enabled(kRestoreList));

  // Version 7 overrides the location as well: the default place is unchecked and disabled, the
  // chosen one takes over, and the list just enabled goes off with no load requested.
  EXPECT_EQ(rules.OnChoice(kRestoreVersion7), ListLoad::None);
  EXPECT_FALSE(rules.Checked(kRestoreDefault) || rules.Enabled(kRestoreDefault));
  EXPECT_TRUE(rules.Checked(kRestoreChosen) && rules.Enabled(kRestoreBrowse));
  EXPECT_FALSE(rules.Enabled(kRestoreList));
  // Back to Backup and to Restore again: version 7 still keeps the default location off and browse on.
  rules.OnChoice(kBackup);
  rules.OnChoice(kRestore);
  EXPECT_FALSE(rules.Enabled(kRestoreDefault));
  EXPECT_TRUE(rules.Enabled(kRestoreBrowse) && rules.Enabled(kRestoreFolder));

  // This choice forces the location the opposite way to version 7: the default is checked and the
  // chosen place is disabled along with its browse button.
  rules.OnChoice(kRestoreLumetraData);
  EXPECT_TRUE(rules.Checked(kRestoreDefault) && rules.Enabled(kRestoreDefault));
  EXPECT_FALSE(rules.Checked(kRestoreChosen) || rules.Enabled(kRestoreChosen) || rules.Enabled(kRestoreBrowse));
  EXPECT_FALSE(rules.Checked(kRestoreVersion7));

  EXPECT_EQ(rules.OnChoice(kRestoreChosen), ListLoad::None);  // disabled: the click changes nothing
  rules.OnChoice(kRestoreAll);
  EXPECT_TRUE(rules.Enabled(kRestoreDefault));
  // The list is asked for again even though "all" is the current choice, since a change of
  // location means another backup to read.
  EXPECT_EQ(rules.OnChoice(kRestoreDefault), ListLoad::FromBackup);
  EXPECT_FALSE(rules.Enabled(kRestoreFolder));
}

// The removable flag is not the sole ground for the result: the floppy row /dev/fd0 passes false
// and still expects Removable. The overlay and proc rows both repeat the type as the device, yet
// one is Fixed and the other Unknown, so the type matters too.
TEST(BackupVolume, OnlyAFixedLocalDiskIsAccepted) {
  struct Case {
    const char* type;
    const char* device;
    bool removable;
    VolumeKind kind;
  } cases[] = {
      {"ext4", "/dev/sda2", false, VolumeKind::Fixed},
      {"btrfs", "/dev/nvme0n1p3", false, VolumeKind::Fixed},
      {"overlay", "overlay", false, VolumeKind::Fixed},
      {"vfat", "/dev/sdb1", true, VolumeKind::Removable},
      {"iso9660", "/dev/sr0", false, VolumeKind::Removable},
      {"udf", "/dev/sr1", false, VolumeKind::Removable},
      {"vfat", "/dev/fd0", false, VolumeKind::Removable},
      {"nfs4", "server:/export", false, VolumeKind::Network},
      {"cifs", "//server/share", false, VolumeKind::Network},
      {"fuse.sshfs", "me@host:", false, VolumeKind::Network},
      {"", "", false, VolumeKind::Unknown},
      {"proc", "proc", false, VolumeKind::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyVolume(c.type, c.device, c.removable), c.kind) << c.type;
  // A name that is no device path gives false, the same flag the overlay row above passes in.
  EXPECT_FALSE(BlockDeviceRemovable("overlay"));
}

}  // namespace
}  // namespace carnelio
