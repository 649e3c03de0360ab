/*
 * Runs the shared folder picker for the backup dialogs and, for those that need it, turns down a
 * folder whose volume is not a fixed disk.
 */
#include "carnelio/shell/ui/BackupFolderPicker.h"

#include <QStorageInfo>

#include "suite/patients/ui/CSelectFolderDialog.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace carnelio {

VolumeKind VolumeOfFolder(const std::string& folder) {
  const QStorageInfo storage(QString::fromStdString(folder));
  // A path on no mounted or ready volume gives Unknown, which PickFixedFolder refuses like any
  // other kind but Fixed.
  if (!storage.isValid() || !storage.isReady()) return VolumeKind::Unknown;
  const std::string device = storage.device().toStdString();
  return ClassifyVolume(storage.fileSystemType().toStdString(), device, BlockDeviceRemovable(device));
}

std::optional<std::string> PickBackupFolder(QWidget* parent, const std::string& initialFolder, bool showFiles) {
  suite::SelectFolderOptions options;
  options.caption = "Select Backup Folder";
  options.showFiles = showFiles;
  options.createSingleFolder = true;
  return suite::RunSelectFolder(parent, QString::fromStdString(initialFolder), options);
}

std::optional<std::string> PickFixedFolder(QWidget* parent, const std::string& initialFolder, const char* refusal,
                                           const VolumeProbe& probe) {
  std::optional<std::string> folder = PickBackupFolder(parent, initialFolder, false);
  // An empty `probe` falls back to VolumeOfFolder. A cancelled picker skips the check and the
  // message, yet gives the same empty result as a refusal, so callers simply keep the folder they
  // had.
  if (folder && (probe ? probe(*folder) : VolumeOfFolder(*folder)) != VolumeKind::Fixed) {
    platform::Prompt(refusal, platform::PromptButtons::Ok, platform::PromptIcon::Information);
    return std::nullopt;
  }
  return folder;
}

}  // namespace carnelio
