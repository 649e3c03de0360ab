#pragma once
// The program's name: the title of its main window and the caption of its messages.
namespace bundora {

inline constexpr const char* kProgramName = "Bundora";

}  // namespace bundora
