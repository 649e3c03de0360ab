#pragma once
// Paths on the data root are written the way the installed data names them: backslashes, doubled separators,
// letter case that differs from the files on disk ("repdata\\HAVERELL\\hvmind.new", "\\Datfile\\DRUG.DAT").
// ResolveDataPath turns such a name into the native path of the file that is really there.
#include <filesystem>
#include <string_view>

namespace platform {

// Splits `relative` on '\\' and '/', ignores empty parts and ".", and matches each part against the folder's
// entries without regard to ASCII case (exact match preferred). A part that does not exist, and every part
// after it, is kept as given, so the result also names a file about to be created in an existing folder.
// Folder listings are cached per process; a new entry created through this process is found on the next call.
std::filesystem::path ResolveDataPath(const std::filesystem::path& root, std::string_view relative);

// Forgets the cached folder listings (tests that delete and re-create folders).
void ClearDataPathCache();

// A name from a user, a settings file, a data file or a package may name a file only when it is a plain file
// name: not empty, no separator, not "." or "..", no drive colon, no control character.
bool IsPlainFileName(std::string_view name);

}  // namespace platform
