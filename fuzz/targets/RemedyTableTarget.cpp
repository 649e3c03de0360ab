// The remedy name table of "datfile": "drug.dat", "drugl.dat" and "fulldrug.txt", loaded as at start-up, then
// looked up both ways.
#include "fuzz/FuzzTarget.h"
#include "suite/repertory/RemedyTable.h"

LUMETRA_FUZZ_TARGET(remedy_table) {
  const auto parts = fuzz::SplitParts(input, 3);
  const auto root = fuzz::FreshScratchFolder();
  fuzz::WriteFile(root / "datfile" / "drug.dat", parts[0]);
  fuzz::WriteFile(root / "datfile" / "drugl.dat", parts[1]);
  fuzz::WriteFile(root / "datfile" / "fulldrug.txt", parts[2]);

  fuzz::Answered([&] {
    const suite::CRemedyTable table(root);
    std::string abbreviation;
    for (int key = -1; key <= table.RecordCount() && key < 64; ++key) {
      table.GetRemedyNumber(key);
      table.GetAbbreviation(key, abbreviation);
      table.GetDrugLValue(key);
      table.Find(key);
    }
    int number = 0;
    std::string wanted = "acon";
    table.FindByAbbreviation(number, wanted);
  });
}
