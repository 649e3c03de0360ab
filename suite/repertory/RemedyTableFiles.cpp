/*
 * Checks and sorts the rows, builds the contents of the three remedy table files in one pass, so
 * that a row has the same position in each, and then writes them.
 */
#include "suite/repertory/RemedyTableFiles.h"

#include <algorithm>
#include <stdexcept>

#include "suite/repertory/RemedyTable.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Text.h"

namespace suite {
namespace {

void Check(const RemedyFileRow& row) {
  const std::string& a = row.abbreviation;
  // The length 5 is given because a view made from the bare literal would end before its zero
  // byte.
  if (a.empty() || a.size() > kDrugRecordSize || a.find_first_of(std::string_view(" *\r\n\0", 5)) != std::string::npos)
    throw std::invalid_argument("remedy abbreviation \"" + a + "\" cannot be stored");
  // With CR LF a name of 197 characters takes 199, within the 200 that CRemedyTable reads as one
  // line.
  if (row.fullName.size() > 197 || row.fullName.find_first_of("\r\n") != std::string::npos)
    throw std::invalid_argument("full name of " + a + " cannot be stored");
}

}  // namespace

std::vector<RemedyFileRow> WriteRemedyTableFiles(const std::filesystem::path& datfileDir,
                                                 std::vector<RemedyFileRow> rows) {
  for (const auto& row : rows) Check(row);
  std::stable_sort(rows.begin(), rows.end(), [](const RemedyFileRow& a, const RemedyFileRow& b) {
    return platform::CompareNoCase(a.abbreviation, b.abbreviation) < 0;
  });
  std::string drug, names;
  platform::ByteWriter drugL;
  for (const auto& row : rows) {
    drug += row.abbreviation;
    // Check has limited the length to 10, so this subtraction cannot wrap.
    drug.append(kDrugRecordSize - row.abbreviation.size(), ' ');
    drugL.U32(row.property);
    names += row.abbreviation + "*" + row.fullName + "\r\n";
  }
  platform::AtomicWriteFile(datfileDir / "drug.dat", drug);
  platform::AtomicWriteFile(datfileDir / "drugl.dat", std::span<const std::uint8_t>(drugL.Data()));
  platform::AtomicWriteFile(datfileDir / "fulldrug.txt", names);
  return rows;
}

}  // namespace suite
