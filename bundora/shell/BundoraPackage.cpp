#include "bundora/shell/BundoraPackage.h"

namespace bundora {

void BundoraPackage::Choose(const PackedPatient& chosen, const std::string& physicianLine,
                            std::vector<suite::RsyVisit> list) {
  if (chosen.regNo != patient.regNo) {
    session.ClearCase();
    visitDate.clear();
  }
  patient = chosen;
  physician = physicianLine;
  visits = std::move(list);
}

}  // namespace bundora
