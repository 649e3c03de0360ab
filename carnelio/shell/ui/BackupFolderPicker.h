#pragma once
// The folder picker of the backup dialogs ("Select Backup Folder") and the check that a chosen folder lies on a
// fixed local disk, through the volume the system mounts it on.
#include <functional>
#include <optional>
#include <string>

#include "carnelio/shell/BackupVolume.h"

class QWidget;

namespace carnelio {

// The kind of volume a folder lies on; tests give the dialogs one of their own.
using VolumeProbe = std::function<VolumeKind(const std::string& folder)>;
VolumeKind VolumeOfFolder(const std::string& folder);

// Runs the picker from `initialFolder`; the chosen folder with one trailing separator, or nothing.
std::optional<std::string> PickBackupFolder(QWidget* parent, const std::string& initialFolder, bool showFiles);

// Picks a folder and accepts it only on a fixed local disk; otherwise `refusal` is shown (information icon).
std::optional<std::string> PickFixedFolder(QWidget* parent, const std::string& initialFolder, const char* refusal,
                                           const VolumeProbe& probe);

}  // namespace carnelio
