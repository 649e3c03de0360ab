#pragma once
// The extractor stub of the case package: the running "Pack.exe" reads the directory at the end of its own
// file and writes each archived file into the folder the user names. A name that is not a plain file name,
// or a file outside the archive's data, refuses the whole archive before anything is written.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// Writes the files of `package` (the whole archive) into `folder`, creating it; the programs (names ending in
// ".exe") are made executable. Returns the names written. Throws std::runtime_error with the message for the
// user.
std::vector<std::string> ExtractPackage(std::string_view package, const std::filesystem::path& folder);

}  // namespace suite
