// A physician's resume "Patdata\Reports\<IDDR>.res": read into the four pages and stored back, always as 1917
// entries, every list within its limit.
#include <cstdlib>

#include "carnelio/physicians/ResumeFile.h"
#include "fuzz/FuzzTarget.h"

// Parsing, showing and storing run outside fuzz::Answered, so an exception would leave the target,
// and a broken rule ends the process through std::abort.
LUMETRA_FUZZ_TARGET(resume) {
  const carnelio::ResumeLoad load = carnelio::ParseResume(fuzz::AsText(input));
  if (load.entries.size() != carnelio::kResumeEntries) std::abort();
  carnelio::ResumePage1Data p1;
  carnelio::ResumePage2Data p2;
  carnelio::ResumePage3Data p3;
  carnelio::ResumePage4Data p4;
  // The index is handed from page to page: each page starts at the entry where the one before it
  // stopped, and page 4 must stop exactly at kResumeEntries.
  std::size_t at = carnelio::ShowPage1(load.entries, 0, p1);
  at = carnelio::ShowPage2(load.entries, at, p2);
  at = carnelio::ShowPage3(load.entries, at, p3);
  if (carnelio::ShowPage4(load.entries, at, p4) != carnelio::kResumeEntries) std::abort();
  for (const auto& list : p2.experience)
    for (const carnelio::ExperienceRecord& r : list.part.Slots())
      if (r.Achievements.Count() > r.Achievements.Limit()) std::abort();
  if (p3.articles.part.Count() > carnelio::kArticleListLimit) std::abort();
  // The four pages store into one list in page order, so the size checked at the end is their
  // total.
  std::vector<std::string> stored;
  carnelio::StorePage1(p1, stored);
  carnelio::StorePage2(p2, stored);
  carnelio::StorePage3(p3, stored);
  carnelio::StorePage4(p4, stored);
  if (stored.size() != carnelio::kResumeEntries) std::abort();
}
