// The plant and animal classification of the sample remedies: three plant families, three animal groups, and
// the code of every remedy ("datfile\plcode.dat" stops where the last remedy's word would start, so that remedy
// has code 0).
#include <cstdint>
#include <vector>

#include "suite/remedies/RemedyProperties.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/BinaryIO.h"
#include "tools/sampledata/SampleData.h"

namespace sampledata {
namespace {

// Family (group) 1..3 and a few types, varied by remedy number.
std::uint32_t CodeOf(int number) {
  std::uint32_t types = 0;
  if (number % 2 == 0) types |= 1u;  // Roots / Animal Process
  if (number % 3 == 0) types |= 8u;  // Leaves / Milk
  if (number % 5 == 0) types |= 16u;
  return (std::uint32_t(number % 3 + 1) << 16) | types;
}

std::vector<std::uint8_t> CodeFile(const suite::CRemedyTable& table, int kingdomProperty, int count) {
  platform::ByteWriter out;
  for (int n = 0; n < count; ++n)
    out.U32(table.GetDrugLValue(n) & suite::PropertyBit(kingdomProperty) ? CodeOf(n) : 0);
  return out.Take();
}

void WriteKingdomTables(SampleContext& ctx) {
  const std::filesystem::path dir = ctx.root / "datfile";
  const suite::CRemedyTable table(ctx.root);
  const int count = table.RecordCount();
  platform::AtomicWriteFile(dir / "plants.dat", std::string_view("Ranunculaceae\r\nSolanaceae\r\nAsteraceae\r\n"));
  platform::AtomicWriteFile(dir / "animals.dat", std::string_view("Arachnida\r\nOphidia\r\nMammalia\r\n"));
  platform::AtomicWriteFile(dir / "plcode.dat", CodeFile(table, 20, count - 1));
  platform::AtomicWriteFile(dir / "anmlcode.dat", CodeFile(table, 22, count));
}

SampleRegistration reg(210, "plant and animal codes", WriteKingdomTables);

}  // namespace
}  // namespace sampledata
