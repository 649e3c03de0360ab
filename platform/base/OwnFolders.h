#pragma once
// Folders that hold patient data on a machine that may have other accounts: made readable by their owner only,
// and a folder that is not the user's own (a link planted in its place, another account's folder) is told.
#include <filesystem>
#include <string>

namespace platform {

// Creates the folder and its missing parents, readable by their owner only from the start; a folder that is
// there is left as it is. Throws IoError.
void MakeOwnerOnlyFolder(const std::filesystem::path& folder);

// Why `folder` is not a folder of this account's own to write in ("it is a link", "it belongs to another
// account", ...); empty when it is one.
std::string NotOwnFolderReason(const std::filesystem::path& folder);

// A folder opened once and held by its descriptor: every name below Path() is looked up in the folder that was
// opened, whatever is put at the folder's name meanwhile (another account renaming it away and putting a link or
// a folder of his in its place, in a folder others may write in).
class HeldFolder {
 public:
  // Opens the folder `folder` names, never through a link at that name. The reason it cannot be opened ("it is a
  // link", "it is not a folder", "it cannot be reached (the system's reason)") is in OpenError().
  explicit HeldFolder(const std::filesystem::path& folder);
  ~HeldFolder();
  HeldFolder(HeldFolder&& other) noexcept;
  HeldFolder& operator=(HeldFolder&& other) noexcept;
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& OpenError() const { return why_; }
  // Names below the folder held: a path through the descriptor.
  std::filesystem::path Path() const;
  // Where the folder held is now, as the system names it; empty when it has been removed.
  std::filesystem::path Where() const;
  // Why the folder held is not one of this account's own ("it belongs to another account"); empty when it is.
  std::string NotOwnReason() const;

 private:
  int fd_ = -1;
  std::string why_;
};

}  // namespace platform
