/*
 * Tests how a packed patient list is read from its text, how a registration number becomes a file
 * name, and how one of two folders is chosen by where the list file lies. The reader gets its text
 * directly, while the folder test works on temporary directories.
 */
#include <gtest/gtest.h>

#include "bundora/shell/PackedPatients.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace bundora {
namespace {

std::vector<std::string> RegNos(const PackedPatientList& list) {
  std::vector<std::string> numbers;
  for (const PackedPatient& p : list.patients) numbers.push_back(p.regNo);
  return numbers;
}

TEST(PackedPatients, EveryNumberOnceComparedWhole) {
  // Both orders of 1 and 12 are tried because a search for "1" as mere text would find it inside
  // "12" and drop a patient.
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> regNos;
  } cases[] = {
      {"12 before 1", "Dr. X\r\n12:Mr. A B:35/06:05/03/2004\r\n1:Mrs. C D:40/00:01/01/2020", {"12", "1"}},
      {"1 before 12", "Dr. X\r\n1:Mrs. C D:40/00:01/01/2020\r\n12:Mr. A B:35/06:05/03/2004", {"1", "12"}},
      {"a duplicate left out", "Dr. X\r\n1:A:1:d\r\n1:B:2:e\r\n", {"1"}},
      {"no patient", "Dr. X", {}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RegNos(ReadPackedPatients(c.text)), c.regNos) << c.what;
}

TEST(PackedPatients, LineSplitsIntoItsFourValues) {
  // The age and the date both hold slashes, so only the colons divide the line; the blanks after
  // the physician and after the date must be trimmed.
  const PackedPatientList list =
      ReadPackedPatients("Dr. Anselm K. Darrow  \r\n7:Mrs. Lena Fairholm:43/03:14/02/2023 \r\n");
  EXPECT_EQ(list.physician, "Dr. Anselm K. Darrow");
  ASSERT_EQ(list.patients.size(), 1u);
  const PackedPatient& p = list.patients[0];
  EXPECT_EQ(p.regNo, "7");
  EXPECT_EQ(p.name, "Mrs. Lena Fairholm");
  EXPECT_EQ(p.age, "43/03");
  EXPECT_EQ(p.visitDate, "14/02/2023");
}

TEST(PackedPatients, OnlyDigitsNameAFile) {
  EXPECT_EQ(PackageFileName("12", ".rsy"), "12.rsy");
  for (const char* bad : {"", "../1", "1a", "1 ", "/1"}) EXPECT_EQ(PackageFileName(bad, ".cas"), "") << bad;
}

TEST(PackedPatients, PackageFolderIsTheProgramsWhenItHoldsTheList) {
  platform::TempDir program, start;
  EXPECT_EQ(PackageFolder(program.Path(), start.Path()), start.Path());
  platform::AtomicWriteFile(program / "patdet.TXT", std::string("Dr. X"));
  EXPECT_EQ(PackageFolder(program.Path(), start.Path()), program.Path());
}

}  // namespace
}  // namespace bundora
