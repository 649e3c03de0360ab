#pragma once
// The shared views as Bundora builds them: under its own view kinds and with its own command numbers.
#include <string>

#include "suite/extraction/ui/CoverageViewHost.h"
#include "suite/repertorisation/ui/RepView.h"

namespace bundora {

inline constexpr int kDrugListCommand = 117;  // the table's remedy popup, "Drug List"

// The repertorisation table (kBundoraRepView): a lens of 300, the loaded visit kept (it is the case), the patient line
// given, the reduced form, and Bundora's Magnify, Symptom List and Drug List.
suite::RepViewOptions RepTableOptions(std::string patientLine);

// The comparison of a converted table (kBundoraCompareView): Bundora's Magnify, no help, no printing, and the convert
// dialog back whenever the view goes.
suite::CoverageViewOptions ComparisonOptions();

}  // namespace bundora
