/*
 * Runs the listing and the loading of visits over a small case file written as "12.rsy" in a
 * temporary folder. U16 and U32 write the low byte first, and SymptomRecord and Visit put the
 * records together from them. The loading tests take their visit from the list just read, so the
 * offset they load by comes from the listing itself.
 */
#include <gtest/gtest.h>

#include "bundora/shell/PackageVisits.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace bundora {
namespace {

// Case files built byte by byte: 8 blanks, then per visit u32 payload, u16 day, month, year and the records
// (u16 length, u16 kind, u16 book, u16 n, 3n remedy bytes, u16 level, text, u16 type, u16 miasm).
void U16(std::string& out, unsigned v) { out += char(v & 0xFF), out += char(v >> 8); }
void U32(std::string& out, unsigned v) { U16(out, v & 0xFFFF), U16(out, v >> 16); }

std::string SymptomRecord(char kind, const std::string& text, int remedies = 1) {
  std::string r;
  // The length counts the whole record, its own two bytes included: seven 16-bit numbers make 14,
  // so "FEAR" with one remedy is 14 + 3 + 4 = 21.
  U16(r, unsigned(14 + 3 * remedies + text.size()));
  U16(r, unsigned(kind));
  U16(r, 1);
  U16(r, unsigned(remedies));
  for (int i = 0; i < remedies; ++i) r += "3\x21\x12";
  U16(r, 2);
  r += text;
  U16(r, 0);
  U16(r, 0xFFFF);
  return r;
}
std::string Visit(int day, const std::string& records) {
  std::string v;
  // The payload counts the records alone, not the six date bytes after it: one "FEAR" record gives
  // 21 in a visit of 31 bytes.
  U32(v, unsigned(records.size()));
  U16(v, unsigned(day)), U16(v, 3), U16(v, 2025);
  return v + records;
}

// GoogleTest makes the fixture anew for each test, so no file or loaded case carries over from one
// to the next.
class PackageVisits : public ::testing::Test {
 protected:
  void Write(const std::string& bytes) { platform::AtomicWriteFile(folder / "12.rsy", bytes); }
  platform::TempDir folder;
  suite::CaseSession session;
};

TEST_F(PackageVisits, ListsAreReadOrRefusedWithTheirMessage) {
  // Nothing is written yet, so this is the missing file; the eight blanks after it are a header
  // without visits.
  EXPECT_EQ(LoadPackageVisitList(folder.Path(), "12").message, "Cannot read recorded symptom File");
  Write("        ");
  EXPECT_EQ(LoadPackageVisitList(folder.Path(), "12").message, "Symptoms not available");
  Write("        " + Visit(1, SymptomRecord('M', "FEAR")) + Visit(9, SymptomRecord('G', "COLD")));
  const PackageVisitList list = LoadPackageVisitList(folder.Path(), "12");
  EXPECT_EQ(list.message, "");
  ASSERT_EQ(list.visits.size(), 2u);
  EXPECT_EQ(list.visits[1].date.Text(), "09/03/2025");
  // "12.rsy" exists by now, so the refusal comes from the number, which is not all digits.
  EXPECT_EQ(LoadPackageVisitList(folder.Path(), "../12").message, "Cannot read recorded symptom File");
}

TEST_F(PackageVisits, AVisitFillingItsPayloadLoadsWholeAndOtherKindsAreParticular) {
  // The last record ends exactly where the payload does, at 21 + 20 + 21 = 62 bytes, so a reader
  // that stops early would lose "HEAD".
  Write("        " + Visit(1, SymptomRecord('M', "FEAR") + SymptomRecord('X', "ODD") + SymptomRecord('F', "HEAD")));
  const PackageVisitList list = LoadPackageVisitList(folder.Path(), "12");
  ASSERT_EQ(list.visits.size(), 1u);
  const PackageVisitLoad load = LoadPackageVisit(session, folder.Path(), "12", list.visits[0]);
  EXPECT_TRUE(load.ok) << load.message;
  const suite::RecordedCase& rc = session.Case();
  EXPECT_EQ(rc.RecordedCount(), 3u);
  EXPECT_EQ(rc.VisitDateText(), "01/03/2025");
  ASSERT_EQ(rc.particular.size(), 2u);
  EXPECT_EQ(rc.particular[0]->text, "ODD");
  EXPECT_EQ(rc.mind.size(), 1u);
}

TEST_F(PackageVisits, ADamagedVisitIsToldAndLeavesNoCase) {
  // The first record is good and the second has no remedies; the count of 0 below shows that the
  // good one is not kept either.
  Write("        " + Visit(1, SymptomRecord('M', "FEAR") + SymptomRecord('G', "COLD", 0)));
  const PackageVisitList list = LoadPackageVisitList(folder.Path(), "12");
  ASSERT_EQ(list.visits.size(), 1u);
  const PackageVisitLoad load = LoadPackageVisit(session, folder.Path(), "12", list.visits[0]);
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(load.message, "Error in Remedy Count");
  EXPECT_EQ(session.Case().RecordedCount(), 0u);
}

}  // namespace
}  // namespace bundora
