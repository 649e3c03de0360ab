#pragma once
// The visits of a packed patient's recorded case ("<regno>.rsy" in the package folder) and the loading of one
// of them as the case the viewer shows. Failures come back as the viewer's message texts.
#include <filesystem>
#include <string>
#include <vector>

#include "suite/cases/CaseSession.h"
#include "suite/cases/RsyFormat.h"

namespace bundora {

struct PackageVisitList {
  std::vector<suite::RsyVisit> visits;  // in file order
  std::string message;                    // why there is no list; empty when it was read
};
PackageVisitList LoadPackageVisitList(const std::filesystem::path& folder, const std::string& regNo);

// Loads `visit` of the list as the session's case, dated with the visit's date; on failure the case is left
// empty and the message given (a file gone since the list was read is named).
struct PackageVisitLoad {
  bool ok = false;
  std::string message;
};
PackageVisitLoad LoadPackageVisit(suite::CaseSession& session, const std::filesystem::path& folder,
                                  const std::string& regNo, const suite::RsyVisit& visit);

}  // namespace bundora
