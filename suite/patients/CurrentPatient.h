#pragma once
// Making a patient the case session's current patient.
#include <filesystem>

#include "suite/cases/CaseSession.h"

namespace suite {

// Names the current patient's case file: the data root's "patdata" folder, the registration number of the
// session's patient up to its first blank (at most 10 characters), ".rsy". A number that is not a plain file
// name leaves the case without a file.
void SetCurrentRsyPath(CaseSession& session, const std::filesystem::path& dataRoot);

}  // namespace suite
