#pragma once
// Every command binding of Carnelio in one place: the targets the application object serves.
namespace carnelio {

class CCarnelioApp;

// Help > "&About Carnelio..."
inline constexpr int kAppAbout = 57664;
inline constexpr const char* kAppAboutTarget = "AppAbout";

void BindCarnelioCommands(CCarnelioApp& app);

}  // namespace carnelio
