// A recorded case "<regno>.rsy": its visit list, then every visit loaded the way the program opens a case.
#include "fuzz/FuzzTarget.h"
#include "lumetra/cases/CaseStore.h"
#include "lumetra/cases/RecordedCase.h"

LUMETRA_FUZZ_TARGET(case_file) {
  const auto path = fuzz::FreshScratchFolder() / "Patdata" / "1.rsy";
  fuzz::WriteFile(path, fuzz::AsText(input));

  fuzz::Answered([&] {
    lumetra::RecordedCase rc;
    rc.SetCasePath(path);
    if (!lumetra::LoadVisitList(rc).ok) return;
    const int visits = int(rc.visitDates.size());
    for (int v = 0; v < visits && v < 16; ++v) {
      rc.visitIndex = v;
      fuzz::Answered([&] { lumetra::LoadVisit(rc); });
    }
  });
}
