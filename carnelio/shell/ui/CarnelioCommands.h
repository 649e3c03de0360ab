#pragma once
// Every command binding of Carnelio in one place: the targets the application object serves.
#include "platform/gui/CommandTargets.h"

namespace carnelio {

class CCarnelioApp;

// Help > "&About Carnelio..."
inline constexpr int kAppAbout = 57664;
inline constexpr platform::TargetKey<void> kAppAboutTarget{"AppAbout"};

// Reports: Tools > "&Open Report..." (32843)
inline constexpr platform::TargetKey<void> kOpenReportTarget{"OpenReport"};

void BindCarnelioCommands(CCarnelioApp& app);

}  // namespace carnelio
