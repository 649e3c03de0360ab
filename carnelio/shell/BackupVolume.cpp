/*
 * Sorts a mounted volume by file system type, device name and removable flag; the flag is read
 * from sysfs by a separate function, and the caller has to pass it in.
 */
#include "carnelio/shell/BackupVolume.h"

#include <filesystem>
#include <fstream>

#include "platform/base/Text.h"

namespace carnelio {
namespace {

bool OneOf(std::string_view value, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (platform::EqualsNoCase(value, name)) return true;
  return false;
}

// A missing or empty file makes the read fail and counts as not removable.
bool ReadFlag(const std::filesystem::path& file) {
  std::ifstream in(file);
  char c = '0';
  return in >> c && c == '1';
}

}  // namespace

VolumeKind ClassifyVolume(std::string_view fileSystemType, std::string_view device, bool removableFlag) {
  if (fileSystemType.empty()) return VolumeKind::Unknown;
  // Network types are tested first, so an nfs mount is Network even when the removable flag is
  // set.
  if (OneOf(fileSystemType, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph", "glusterfs", "davfs",
                             "fuse.sshfs", "sshfs", "fuse.davfs2", "fuse.rclone", "fuse.glusterfs"}))
    return VolumeKind::Network;
  if (OneOf(fileSystemType, {"iso9660", "udf"}) || device.starts_with("/dev/sr") || device.starts_with("/dev/fd") ||
      removableFlag)
    return VolumeKind::Removable;
  if (OneOf(fileSystemType, {"proc", "sysfs", "devtmpfs", "devpts", "autofs", "squashfs"})) return VolumeKind::Unknown;
  // Whatever the tests above do not name, such as ext4 on a plain disk, counts as Fixed.
  return VolumeKind::Fixed;
}

bool BlockDeviceRemovable(std::string_view device) {
  if (!device.starts_with("/dev/")) return false;
  const std::filesystem::path entry = std::filesystem::path("/sys/class/block") / std::string(device.substr(5));
  std::error_code ec;
  if (!std::filesystem::exists(entry, ec)) return false;
  if (ReadFlag(entry / "removable")) return true;
  // A partition has no flag of its own: its disk is the folder above it.
  const std::filesystem::path disk = std::filesystem::canonical(entry, ec).parent_path();
  // canonical() resolves the sysfs link, so sdb1 becomes a path ending in sdb/sdb1 and its parent
  // is sdb; when it fails, ec is set and no flag is read.
  return !ec && ReadFlag(disk / "removable");
}

}  // namespace carnelio
