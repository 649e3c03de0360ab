#pragma once
// What a patient form shows of a row another window or program saved after the form read it.
#include <optional>
#include <string>

#include "suite/patients/CNewDAOPatientSet.h"

namespace suite {

// The fields of `now` that differ from `read` (all of them without `read`), one a line, as the question about a
// change made meanwhile shows them; platform::kGoneMeanwhile when the row is gone.
std::string DescribePatientChange(const std::optional<PatientRecord>& read, const std::optional<PatientRecord>& now);

}  // namespace suite
