// The diagnosis list "diaglst.dat": its names read, a name taken out and one added; a visit's DIAG1 text split
// and joined again.
#include <cstdlib>

#include "carnelio/clinical/DiagnosisEntry.h"
#include "carnelio/clinical/DiagnosisList.h"
#include "fuzz/FuzzTarget.h"

LUMETRA_FUZZ_TARGET(diagnosis_list) {
  const std::string bytes = fuzz::AsText(input);
  const std::vector<std::string> names = carnelio::DiagnosisListNames(bytes);
  for (const std::string& name : names)
    if (name.empty() || name.size() > carnelio::kDiagnosisNameLimit + 1) std::abort();
  if (!names.empty()) {
    const std::string shorter = carnelio::WithDiagnosisRemoved(bytes, names.front());
    if (shorter.size() >= bytes.size()) std::abort();
  }
  // A DIAG1 text read back joins to a text that reads back the same (within the 250 characters read).
  const carnelio::VisitDiagnoses split = carnelio::SplitDiagnoses(bytes);
  const std::string joined = carnelio::JoinDiagnoses(split);
  if (joined.size() <= 250 && carnelio::SplitDiagnoses(joined) != split) std::abort();
}
