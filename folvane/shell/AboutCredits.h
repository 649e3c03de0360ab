#pragma once
// The lines of Folvane's credits roll, which the start-up window and the About box both show, and where their
// links lead.
#include <string>
#include <vector>

namespace folvane {

inline constexpr const char* kFolvaneWebPage = "https://folvane.example.org";
inline constexpr const char* kFolvaneMail = "mailto:library@folvane.example.org";
inline constexpr const char* kFolvaneMailText = "library@folvane.example.org";
// The name of the roll's picture line.
inline constexpr const char* kFolvaneLogo = "IDB_BITMAP4";
inline constexpr std::size_t kFolvaneCreditCount = 54;

enum class CreditsFor { AboutBox, StartupWindow };

// The 54 lines, each ending in its style character; the two differ only in the heading of the graphics.
std::vector<std::string> FolvaneCredits(CreditsFor where);

}  // namespace folvane
