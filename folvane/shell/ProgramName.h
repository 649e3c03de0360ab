#pragma once
// The program's name: the title of its main window and the caption of its messages.
namespace folvane {

inline constexpr const char* kProgramName = "Folvane";

}  // namespace folvane
