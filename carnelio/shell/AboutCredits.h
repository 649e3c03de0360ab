#pragma once
// The lines of Carnelio's About box roll, and where its links lead.
#include <string>
#include <vector>

namespace carnelio {

inline constexpr const char* kCarnelioWebPage = "https://carnelio.example.org";
inline constexpr const char* kCarnelioMail = "mailto:records@carnelio.example.org";
inline constexpr const char* kCarnelioMailText = "records@carnelio.example.org";
// The name of the roll's picture line.
inline constexpr const char* kCarnelioLogo = "IDB_CARNELIO_LOGO";

// Each line ends in its style character.
const std::vector<std::string>& CarnelioCredits();

}  // namespace carnelio
