// A recorded case "<regno>.rsy": its visit list, then every visit loaded the way the program opens a case.
#include "fuzz/FuzzTarget.h"
#include "suite/cases/CaseStore.h"
#include "suite/cases/RecordedCase.h"

LUMETRA_FUZZ_TARGET(case_file) {
  const auto path = fuzz::FreshScratchFolder() / "Patdata" / "1.rsy";
  fuzz::WriteFile(path, fuzz::AsText(input));

  fuzz::Answered([&] {
    suite::RecordedCase rc;
    rc.SetCasePath(path);
    if (!suite::LoadVisitList(rc).ok) return;
    const int visits = int(rc.visitDates.size());
    for (int v = 0; v < visits && v < 16; ++v) {
      rc.visitIndex = v;
      // A load stopped by a damaged record answers with its message; the next visit is read all the same.
      fuzz::Answered([&] { return suite::LoadVisit(rc).ok; });
    }
  });
}
