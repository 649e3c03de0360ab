// The properties page of Carnelio's drug information dialog: the remedy table ("drug.dat", "drugl.dat",
// "fulldrug.txt") gives a remedy's kingdom, and the kingdom's files its family and types (one code file and one
// name file stand for both the plants' and the animals'), or its elements and group (the mineral codes
// "Minrcode.dat" with "period.txt", "lanth.txt" and "othergrp.txt").
#include <algorithm>

#include "carnelio/clinical/DrugInfoPages.h"
#include "fuzz/FuzzTarget.h"
#include "suite/repertory/RemedyTable.h"

LUMETRA_FUZZ_TARGET(drug_info) {
  fuzz::QuietPrompts();
  const auto root = fuzz::FreshScratchFolder();
  const auto parts =
      fuzz::WriteParts(input, root,
                       {"datfile/drug.dat", "datfile/drugl.dat", "datfile/fulldrug.txt", "datfile/plcode.dat",
                        "datfile/plants.dat", "datfile/Minrcode.dat", "period.txt", "lanth.txt", "othergrp.txt"});
  fuzz::WriteFile(root / "datfile" / "anmlcode.dat", parts[3]);
  fuzz::WriteFile(root / "datfile" / "animals.dat", parts[4]);
  fuzz::Answered([&] {
    const suite::CRemedyTable table(root);
    // Each remedy's page reads its files anew, as the dialog does: a few remedies keep a run short.
    const int numbers = std::min(table.RecordCount(), 6);
    for (int number = -1; number <= numbers; ++number)
      suite::BuildPropertyPage(carnelio::LoadDrugProperties(root, table, number), suite::KingdomPictureSet::Main,
                               suite::PageLayout::DrugInfo);
  });
}
