#pragma once
// "Backup & Restore": backs up all, the current or the selected patients or the physician data to the default
// or a chosen folder, and restores them from there; also restores the data of a backup whole, and imports the
// patients of an older version-7 database, whose list it shows. The choices follow BackupRestoreRules.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "carnelio/shell/BackupRestoreRules.h"
#include "carnelio/shell/CarnelioContext.h"
#include "suite/records/PatientBackup.h"
#include "carnelio/shell/ui/BackupFolderPicker.h"
#include "platform/db/Database.h"
#include "platform/gui/HelpDialog.h"

class QLineEdit;
class QTreeWidget;

namespace carnelio {
using namespace suite;

inline constexpr const char* kBackupDone = "Backup Completed Successfully.";
inline constexpr const char* kBackupRunning = "Taking the Backup   Please Wait...";
inline constexpr const char* kRestoreDone = "Restore Completed Successfully.";
inline constexpr const char* kSelectBackupFolder = "Please select a folder first.";
inline constexpr const char* kSelectPatientsFirst = "Please select the patients first.";

class CBackupRestoreDlg : public platform::HelpDialog {
  Q_OBJECT
 public:
  static constexpr unsigned long kHelpTopic = 361;

  CBackupRestoreDlg(CarnelioContext& context, platform::db::Database& db, ShowHelp help, QWidget* parent = nullptr);

  void SetVolumeProbe(VolumeProbe probe) { m_probe = std::move(probe); }
  const BackupRestoreRules& Rules() const { return m_rules; }
  const std::string& BackupFolder() const { return m_backupFolder; }
  const std::string& RestoreFolder() const { return m_restoreFolder; }
  QTreeWidget* BackupList() const { return m_backupList; }
  QTreeWidget* RestoreList() const { return m_restoreList; }

  // A click on one of the radio buttons (its control id).
  void OnChoice(int id);
  void OnBrowseBackup();
  void OnBrowseRestore();
  void OnOK();

  // The restore list from the backup database of the folder the location names.
  void LoadBackupList();
  // The restore list from the version-7 database of the restore folder.
  void ListOldPatients();

 private:
  QWidget* Control(int id) const { return m_controls.at(id); }
  void Apply();
  void DoBackup();
  void DoRestore();
  void ImportVersion7();
  std::vector<long> SelectedPatients(QTreeWidget* list) const;
  // What the mode's choices name (its Current, Selected and Physician Data buttons); nothing, after the message,
  // when Selected has no patient selected.
  std::optional<BackupChoice> Choice(int current, int selected, int physician, QTreeWidget* list) const;
  std::string LocationFolder(int defaultId, int chosenId, const std::string& chosen) const;
  long PhysicianId() const;

  CarnelioContext& m_context;
  platform::db::Database& m_db;
  BackupRestoreRules m_rules;
  std::map<int, QWidget*> m_controls;
  QLineEdit* m_backupFolderEdit = nullptr;
  QLineEdit* m_restoreFolderEdit = nullptr;
  QTreeWidget* m_backupList = nullptr;
  QTreeWidget* m_restoreList = nullptr;
  std::string m_backupFolder, m_restoreFolder;
  VolumeProbe m_probe;
  ShowHelp m_help;
};

}  // namespace carnelio
