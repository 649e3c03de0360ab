#pragma once
// The program's main title: the main window's caption and the caption of its small dialogs.
namespace suite {

inline constexpr const char* kProgramTitle = "Kestrom Lumetra 8.0";

}  // namespace suite
