// Screenshots of Backup & Restore (backing up, and restoring from a backup it lists), Auto Backup and the
// version-7 folder dialog.
#include <gtest/gtest.h>

#include <QRadioButton>

#include "suite/records/PatientBackup.h"
#include "carnelio/shell/ui/CAutoBackupDlg.h"
#include "carnelio/shell/ui/CBackupRestoreDlg.h"
#include "carnelio/shell/ui/CRestoreOldDbDlg.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "carnelio/shell/ui/tests/ProgressWatch.h"
#include "platform/base/TempDir.h"
#include "platform/gui/Gallery.h"

// Adds nothing to the main window fixture but a suite name, under which the screenshots can be run
// on their own.
class BackupGallery : public CarnelioMainWindow {};

TEST_F(BackupGallery, BackupRestoreAutoBackupAndVersion7Folder) {
  platform::TempDir backup;
  AddPatient(15, 1, "Mrs.", "Lena", "", "Fairholm");
  context_.m_szDataRoot = Root().string();
  context_.m_strActivePhysicianId = "1";
  // Patient 12 is current here, so the choice of the current patient is shown available.
  context_.m_strPatRegNo = "12";
  context_.m_strBackupPath = backup.Path().string() + "/";
  // This backup is taken before any dialog opens, so the restore list has both patients to show.
  suite::TakeBackup(Db(), Root(), backup.Path(), {suite::BackupScope::AllPatients, 1, {}});

  carnelio::CBackupRestoreDlg dialog(context_, Db(), {});
  dialog.findChild<QRadioButton*>("backupSelected")->click();
  platform::SaveGalleryShot(dialog, "carnelio_backup_restore_backup");
  {  // a backup of all patients on its way
    carnelio::CBackupRestoreDlg all(context_, Db(), {});
    all.findChild<QRadioButton*>("backupAll")->click();
    // The second name is that of the picture, which is taken while OnOK() is still running. It
    // cannot be taken afterwards, when the progress display is over.
    carnelio::ProgressWatch watch("backupProgress", "carnelio_backup_progress");
    all.OnOK();
    EXPECT_TRUE(watch.shotTaken);
    prompts_.Clear();  // the backup's own message
  }
  // The dialog of the first picture is switched to restoring, so both pictures come from one
  // object.
  dialog.findChild<QRadioButton*>("restoreRadio")->click();
  dialog.findChild<QRadioButton*>("restoreSelected")->click();
  platform::SaveGalleryShot(dialog, "carnelio_backup_restore_restore");

  // Written before the dialog is made, so that it opens with a frequency already chosen.
  Settings().WriteString("AutoBackup", "frequency", "Weekly");
  carnelio::CAutoBackupDlg autoBackup(context_, Settings(), {});
  platform::SaveGalleryShot(autoBackup, "carnelio_auto_backup");
  carnelio::CRestoreOldDbDlg old(Root().string() + "/Version7/", {});
  platform::SaveGalleryShot(old, "carnelio_restore_version7");
  EXPECT_TRUE(prompts_.Texts().empty());
}
