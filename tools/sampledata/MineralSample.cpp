// The periodic table of the mineral filters ("period.txt", "lanth.txt", "othergrp.txt" in the data root, every
// element named), the mineral groups ("datfile\minerals.dat") and the mineral codes of the sample remedies
// ("datfile\minrcode.dat": every mineral remedy holds element 1 and, by turns, element 8 or 16, so the two have
// equal counts; Arsenicum album also holds cerium of "lanth.txt"; the file stops before the last remedy's record).
#include <string>

#include "suite/remedies/MineralTables.h"
#include "suite/remedies/RemedyProperties.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

const char* const kSymbols[] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",
    "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr",
    "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La",
    "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",  "Re", "Os",
    "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th", "Pa", "U",  "Np", "Pu", "Am",
    "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt"};

const char* const kNames[] = {
    "Hydrogen",  "Helium",      "Lithium",      "Beryllium", "Boron",       "Carbon",    "Nitrogen",   "Oxygen",
    "Fluorine",  "Neon",        "Sodium",       "Magnesium", "Aluminium",   "Silicon",   "Phosphorus", "Sulphur",
    "Chlorine",  "Argon",       "Potassium",    "Calcium",   "Scandium",    "Titanium",  "Vanadium",   "Chromium",
    "Manganese", "Iron",        "Cobalt",       "Nickel",    "Copper",      "Zinc",      "Gallium",    "Germanium",
    "Arsenic",   "Selenium",    "Bromine",      "Krypton",   "Rubidium",    "Strontium", "Yttrium",    "Zirconium",
    "Niobium",   "Molybdenum",  "Technetium",   "Ruthenium", "Rhodium",     "Palladium", "Silver",     "Cadmium",
    "Indium",    "Tin",         "Antimony",     "Tellurium", "Iodine",      "Xenon",     "Caesium",    "Barium",
    "Lanthanum", "Cerium",      "Praseodymium", "Neodymium", "Promethium",  "Samarium",  "Europium",   "Gadolinium",
    "Terbium",   "Dysprosium",  "Holmium",      "Erbium",    "Thulium",     "Ytterbium", "Lutetium",   "Hafnium",
    "Tantalum",  "Tungsten",    "Rhenium",      "Osmium",    "Iridium",     "Platinum",  "Gold",       "Mercury",
    "Thallium",  "Lead",        "Bismuth",      "Polonium",  "Astatine",    "Radon",     "Francium",   "Radium",
    "Actinium",  "Thorium",     "Protactinium", "Uranium",   "Neptunium",   "Plutonium", "Americium",  "Curium",
    "Berkelium", "Californium", "Einsteinium",  "Fermium",   "Mendelevium", "Nobelium",  "Lawrencium", "Rutherfordium",
    "Dubnium",   "Seaborgium",  "Bohrium",      "Hassium",   "Meitnerium"};

// The element of the n-th filled cell of the main table: lanthanum and actinium stand for their series, whose
// elements are on the two rows of "lanth.txt".
int MainTableElement(int n) {
  if (n <= 57) return n;
  return n <= 75 ? n + 14 : n + 28;
}
int SeriesElement(int k) { return k < 15 ? 57 + k : 74 + k; }

std::string Record(int row, int column, int element) {
  return std::to_string(row) + "*" + std::to_string(column) + "*" + std::to_string(element) + "*" +
         kSymbols[element - 1] + "*" + kNames[element - 1] + "\r\n";
}

void WriteMineralTables(SampleContext& ctx) {
  std::string period, lanth;
  int element = 0;
  for (int cell = 0; cell < suite::kMainCellCount; ++cell)
    if (!suite::IsGapCell(cell)) period += Record(cell / 18, cell % 18, MainTableElement(++element));
  for (int k = 0; k < 30; ++k) lanth += Record(8 + k / 15, k % 15, SeriesElement(k));
  platform::AtomicWriteFile(ctx.root / "period.txt", period);
  platform::AtomicWriteFile(ctx.root / "lanth.txt", lanth);
  platform::AtomicWriteFile(ctx.root / "othergrp.txt",
                            std::string_view("Halogens\r\nAlkali metals\r\nNoble metals\r\n"));

  const suite::CRemedyTable table(ctx.root);
  platform::ByteWriter out;
  for (int n = 0; n + 1 < table.RecordCount(); ++n) {
    const bool mineral = table.GetDrugLValue(n) & suite::PropertyBit(21);
    out.U16(mineral ? std::uint16_t(n % 3 + 1) : 0);
    out.U8(mineral ? 1 : 0);
    out.U8(mineral ? (n % 2 ? 8 : 16) : 0);
    out.U8(table.DrugAbbreviation(n) == "Ars" ? 58 : 0);
    out.U8(255);
  }
  platform::AtomicWriteFile(ctx.root / "datfile" / "minrcode.dat", out.Take());
  platform::AtomicWriteFile(ctx.root / "datfile" / "minerals.dat",
                            std::string_view("Halogens\r\nAlkali metals\r\nNoble metals\r\n"));
}

SampleRegistration reg(215, "mineral tables", WriteMineralTables);

}  // namespace
}  // namespace sampledata
