// The symptom types "datfile\symptype.dat" that the symptom type dialog, the statistics and the options offer.
#include "fuzz/FuzzTarget.h"
#include "suite/cases/SymptomListEdit.h"

LUMETRA_FUZZ_TARGET(symptom_types) {
  const auto root = fuzz::FreshScratchFolder();
  fuzz::WriteFile(root / "datfile" / "symptype.dat", fuzz::AsText(input));
  fuzz::Answered([&] { suite::ReadSymptomTypeFile(root); });
}
