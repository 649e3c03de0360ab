#pragma once
// Every command binding of Carnelio in one place: the targets the application object serves.
#include "platform/gui/CommandTargets.h"

namespace carnelio {

class CCarnelioApp;

// Help > "&About Carnelio..."
inline constexpr int kAppAbout = 57664;
inline constexpr platform::TargetKey<void> kAppAboutTarget{"AppAbout"};

// Reports: Tools > "&Open Report..." (32843), "&New Report..." (32818); Patient Info > "&Prescription Print..."
// (32814) and the tree's Prescription Print item
inline constexpr platform::TargetKey<void> kOpenReportTarget{"OpenReport"};
inline constexpr platform::TargetKey<void> kNewReportTarget{"NewReport"};
inline constexpr platform::TargetKey<void> kPrescriptionPrintTarget{"PrescriptionPrint"};

void BindCarnelioCommands(CCarnelioApp& app);

}  // namespace carnelio
