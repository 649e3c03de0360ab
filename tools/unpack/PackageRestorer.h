#pragma once
// Restores "Pack.exe" from a compressed package ("Pack.exe.ppm"). The file is written into a folder of this
// computer, never at the path recorded in the package, which names a folder of the computer that made it.
// A package that is not one, or is damaged or cut short, is refused and leaves nothing behind.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace suite {

inline constexpr const char* kRestoredName = "Pack.exe";
inline constexpr const char* kPackageName = "Pack.exe.ppm";

// Decodes `package` into `folder`/Pack.exe and returns that path; a package extraction interrupted in `folder`
// is finished first. A Pack.exe already there is replaced only
// when the whole package has been restored. `progress` (optional) hears now and then how much of the package
// has been read, in percent. Throws PpmdFileError with the message for the user.
std::filesystem::path RestorePackage(const std::filesystem::path& package, const std::filesystem::path& folder,
                                     const std::function<void(int percent)>& progress = {});

// The package and the folder named on the command line (after the program name): none means Pack.exe.ppm in
// the program's own folder, restored there; one names the package, restored in the program's folder; two name
// the package and the folder. False when there are more.
struct RestoreRequest {
  std::filesystem::path package, folder;
};
bool ParseRestoreArguments(const std::vector<std::string>& args, const std::filesystem::path& ownFolder,
                           RestoreRequest& request);

}  // namespace suite
