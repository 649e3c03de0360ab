#pragma once
// The extractor stub of the case package: the running "Pack.exe" reads the directory at the end of its own
// file and writes each archived file into the folder the user names. A name that is not a plain file name,
// or a file outside the archive's data, refuses the whole archive before anything is written. The files are
// written into a new folder beside the named one, which then takes its place whole: the folder holds exactly
// what the package holds, and a failure leaves the folder as it was.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// Writes the files of `package` (the whole archive) into `folder` (the owner's only), replacing an earlier
// package there; a folder holding other files is refused. The programs (names ending in ".exe") are made
// executable. Returns the names written. Throws std::runtime_error with the message for the user, naming the
// file that could not be written.
std::vector<std::string> ExtractPackage(std::string_view package, const std::filesystem::path& folder);

}  // namespace suite
