#pragma once
// The program's name: the title of its main window and the caption of its messages.
namespace carnelio {

inline constexpr const char* kProgramName = "Carnelio";

}  // namespace carnelio
