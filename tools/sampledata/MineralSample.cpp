// The periodic table of the mineral filters ("period.txt", "lanth.txt", "othergrp.txt" in the data root) and the
// mineral codes of the sample remedies ("datfile\minrcode.dat": every mineral remedy holds element 1 and, by
// turns, element 8 or 16, so the two have equal counts; the file stops before the last remedy's record).
#include <string>

#include "lumetra/remedies/MineralTables.h"
#include "lumetra/remedies/RemedyProperties.h"
#include "lumetra/repertory/RemedyTable.h"
#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

const char* const kSymbols[] = {"H",  "He", "Li", "Be", "B",  "C",  "N", "O",  "F",  "Ne", "Na", "Mg",
                                "Al", "Si", "P",  "S",  "Cl", "Ar", "K", "Ca", "Sc", "Ti", "V",  "Cr"};
const char* const kNames[] = {"Hydrogen",  "Helium",  "Lithium",    "Beryllium", "Boron",    "Carbon",
                              "Nitrogen",  "Oxygen",  "Fluorine",   "Neon",      "Sodium",   "Magnesium",
                              "Aluminium", "Silicon", "Phosphorus", "Sulphur",   "Chlorine", "Argon",
                              "Potassium", "Calcium", "Scandium",   "Titanium",  "Vanadium", "Chromium"};

std::string Record(int row, int column, int element) {
  const bool known = element <= 24;
  const std::string symbol = known ? kSymbols[element - 1] : "E" + std::to_string(element);
  const std::string name = known ? kNames[element - 1] : "Element " + std::to_string(element);
  return std::to_string(row) + "*" + std::to_string(column) + "*" + std::to_string(element) + "*" + symbol + "*" +
         name + "\r\n";
}

void WriteMineralTables(SampleContext& ctx) {
  std::string period, lanth;
  int element = 0;
  for (int cell = 0; cell < lumetra::kMainCellCount; ++cell)
    if (!lumetra::IsGapCell(cell)) period += Record(cell / 18, cell % 18, ++element);
  for (int k = 0; k < 30; ++k) lanth += Record(8 + k / 15, k % 15, 57 + k);
  platform::AtomicWriteFile(ctx.root / "period.txt", period);
  platform::AtomicWriteFile(ctx.root / "lanth.txt", lanth);
  platform::AtomicWriteFile(ctx.root / "othergrp.txt",
                            std::string_view("Halogens\r\nAlkali metals\r\nNoble metals\r\n"));

  const lumetra::CRemedyTable table(ctx.root);
  platform::ByteWriter out;
  for (int n = 0; n + 1 < table.RecordCount(); ++n) {
    const bool mineral = table.GetDrugLValue(n) & lumetra::PropertyBit(21);
    out.U16(mineral ? std::uint16_t(n % 3 + 1) : 0);
    out.U8(mineral ? 1 : 0);
    out.U8(mineral ? (n % 2 ? 8 : 16) : 0);
    out.U8(0);
    out.U8(255);
  }
  platform::AtomicWriteFile(ctx.root / "datfile" / "minrcode.dat", out.Take());
}

SampleRegistration reg(215, "mineral tables", WriteMineralTables);

}  // namespace
}  // namespace sampledata
