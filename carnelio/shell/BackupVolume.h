#pragma once
// Backups are taken to and restored from folders on a fixed local disk only: a folder on a removable medium
// (CD, DVD, floppy, a disk the system marks removable) or on a network share is refused with the dialog's message.
#include <string>
#include <string_view>

namespace carnelio {

enum class VolumeKind { Fixed, Removable, Network, Unknown };

// The kind of a mounted volume from its file system type and device ("/dev/sr0"); `removableFlag` is the
// block device's own removable flag.
VolumeKind ClassifyVolume(std::string_view fileSystemType, std::string_view device, bool removableFlag);

// The removable flag that the system gives a block device ("/dev/sdb1" reads /sys/class/block/sdb1 and, for a
// partition, its disk). False for anything that is not a block device.
bool BlockDeviceRemovable(std::string_view device);

inline constexpr const char* kCannotBackupOnRemovable =
    "Please NOTE that you 'Cannot Take Backup' on a Removable Medium\nsuch as a Floppy Disk or CD-ROM.\n\n"
    "Please select a folder on your Hard Disk. You can then transfer this\nfolder to a floppy using a compression "
    "software such as WinZIP.";
inline constexpr const char* kCannotRestoreFromRemovable =
    "Please NOTE that you 'Cannot Restore' from a Removable Medium\nsuch as a Floppy Disk.\n\n"
    "If your Backup is on a Floppy Disk then copy it to a floder on \nyour Hard Disk and then select this folder for "
    "restoring.";

}  // namespace carnelio
