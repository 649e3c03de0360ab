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

}  // namespace platform
