#pragma once
// The extractor stub of the case package: the running "Pack.exe" reads the directory at the end of its own
// file and writes each archived file into the folder the user names. A name that is not a plain file name,
// or a file outside the archive's data, refuses the whole archive before anything is written. The folder keeps
// what the user put there: only an earlier package's own files are replaced or removed, each file replaced
// whole, and an interrupted extraction is finished by the next program of the package that runs there
// (suite/archive/PackageFolder.h).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/OwnFolders.h"
#include "suite/archive/PackageFolder.h"

namespace suite {

// Writes the files of `package` (the whole archive) into the folder held, named `shown` in what is said. The files
// of an earlier package there are replaced or removed; a file of the user's that has a name of the package refuses
// the extraction, and so do a viewer running on the folder and a folder that holds, or lies inside, the practice's
// patient data. Every file is looked at and written in the folder held, whatever is at its name meanwhile. The
// programs (names ending in ".exe") are made executable. Returns the names written. Throws std::runtime_error with
// the message for the user, naming the folder and why. `observe` hears each step (for the tests).
std::vector<std::string> ExtractPackage(std::string_view package, const platform::HeldFolder& folder,
                                        const std::filesystem::path& shown, const ExtractionObserver& observe = {});
// The same into the folder `folder` names (a folder chosen or typed by the user), opened once by
// OpenChosenFolder.
std::vector<std::string> ExtractPackage(std::string_view package, const std::filesystem::path& folder,
                                        const ExtractionObserver& observe = {});

// The folder the user chose, as the system resolves its name (a link to a folder is its target), created the
// owner's only when missing, and opened once. A folder inside the practice's patient data is refused before it is
// made. Throws std::runtime_error saying why it cannot be opened.
platform::HeldFolder OpenChosenFolder(const std::filesystem::path& folder);

// The folder beside the package that an extraction goes into when no folder could be asked for: made new, the
// owner's only, and opened once. One that is there already is taken only when it is a folder of the user's own: a
// link or another account's folder at that name (in a folder others may write in) throws std::runtime_error saying
// so.
platform::HeldFolder PrepareFolderBeside(const std::filesystem::path& folder);

}  // namespace suite
