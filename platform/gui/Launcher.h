#pragma once
// Starting a sibling program of the suite: the executable of that name in the folder of the running program,
// started directly (no shell, no arguments) and left running on its own. A failure is reported to the user.
#include <filesystem>
#include <string>

namespace platform {

// The sibling executable `program` next to the running program.
std::filesystem::path SiblingProgramPath(const std::string& program);

// Starts `executable` detached; false (after telling the user, through the prompt service) when it is not
// there or does not start.
bool LaunchProgram(const std::filesystem::path& executable, const std::string& program);

// LaunchProgram of SiblingProgramPath(program).
bool LaunchSiblingProgram(const std::string& program);

}  // namespace platform
