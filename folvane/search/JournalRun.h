#pragma once
// Folvane's search over the books of a kind runs on the materia medica engine and its run of a request
// (RunMmRequest in MmSearchTerms.h: the "or" groups, the grade word joined by Ln, every chosen book in ten topic
// windows, the words to mark).
#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/MmSearchTerms.h"

namespace folvane {

using CSrCls = suite::CMatSrCls;

inline constexpr const char* kNoResults = "Results for this combination Not Found";

}  // namespace folvane
