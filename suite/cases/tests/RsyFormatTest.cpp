/*
 * Checks the byte layout of symptom records and visit blocks in both directions, against strings
 * built without the writer. Single records are read, refused or written first; then records go
 * through RecordedSymptom and back to show what a load and save preserves. The last test works on
 * whole files, where the intact visits and records of a damaged file are gathered into a new file
 * that must itself read whole.
 */
#include <gtest/gtest.h>

#include "suite/cases/RecordedCase.h"
#include "suite/cases/RsyFormat.h"
#include "suite/cases/tests/RsyBytes.h"

using namespace suite;
using namespace rsytest;

namespace {

// Treats the string as the whole block, so a length field larger than the string counts as running
// past the block.
RsyRecordStatus ReadOne(const std::string& bytes, RsySymptomRecord& out) {
  platform::ByteReader block(bytes);
  return ReadRsySymptomRecord(block, out);
}

}  // namespace

TEST(RsyFormat, ReadsRecordLaidOutByTheTable) {
  // Remedy 0 gives m = 1, so the code bytes are 0 + 33 and 1 + 33, '!' and '"'. Remedy 221 gives m
  // = 222, so they are 1 + 33 and 0 + 33, '"' and '!'. The literals below carry explicit sizes
  // because they contain zero bytes, which would otherwise end them.
  const std::string remedies = Remedy('3', 0) + Remedy('1', 221);
  // L = 14 + 6 + 9; 'M', book 4, n 2, remedies, level 3, text, type 5, miasm 2
  const std::string bytes = std::string("\x1D\x00\x4D\x00\x04\x00\x02\x00", 8) + "3!\"1\"!" +
                            std::string("\x03\x00", 2) + "3 anxiety" + std::string("\x05\x00\x02\x00", 4);
  RsySymptomRecord r;
  ASSERT_EQ(ReadOne(bytes, r), RsyRecordStatus::Ok);
  // The length counts its own two bytes: seven 2-byte fields make 14, plus 6 bytes of remedies and
  // 9 of text.
  EXPECT_EQ(r.length, 29);
  EXPECT_EQ(r.classLetter, 'M');
  EXPECT_EQ(r.bookCode, 4);
  EXPECT_EQ(r.remedyCount, 2);
  EXPECT_EQ(r.remedies, remedies);
  EXPECT_EQ(r.level, 3);
  EXPECT_EQ(r.text, "3 anxiety");
  EXPECT_EQ(r.symptomType, 5);
  EXPECT_EQ(r.miasm, 2);
}

TEST(RsyFormat, RefusesDamagedRecords) {
  // With one remedy the smallest accepted length is 15 + 3 = 18, which leaves one byte of text.
  // The cases with 17 and 15 fall below that, and 40 exceeds the 14 + 3 + 6 = 23 bytes present.
  const std::string one = Remedy('2', 7);
  struct Case {
    const char* what;
    std::string bytes;
    RsyRecordStatus status;
  } cases[] = {
      {"end mark", U16(0), RsyRecordStatus::EndMark},
      {"no remedies", Record('F', 1, "", 2, "2 Head", 26, 0xFFFF, -1, 0), RsyRecordStatus::NoRemedies},
      {"no room for text (L = 14 + 3n)", Record('F', 1, one, 2, "", 26, 0xFFFF, 17), RsyRecordStatus::BadLength},
      {"L below 15 + 3n", Record('F', 1, one, 2, "2 Head", 26, 0xFFFF, 15), RsyRecordStatus::BadLength},
      {"L past the block", Record('F', 1, one, 2, "2 Head", 26, 0xFFFF, 40), RsyRecordStatus::BadLength},
      {"L too small for its fields", U16(4) + U16('F'), RsyRecordStatus::BadLength},
      {"length field cut", std::string(1, '\x10'), RsyRecordStatus::BadLength},
  };
  for (const Case& c : cases) {
    RsySymptomRecord r;
    EXPECT_EQ(ReadOne(c.bytes, r), c.status) << c.what;
  }
}

TEST(RsyFormat, WriterProducesTheTableBytes) {
  RecordedSymptom s;
  s.kind = 'G';
  s.book = 21;
  // The highest pair of the scheme: m = 49505 = 222 * 222 + 221, so the bytes are 222 + 33 = 0xFF
  // and 221 + 33 = 0xFE. It shows that bytes above 127 are written unchanged.
  s.SetRemedyBytes(Remedy('1', 49504));
  s.level = 2;
  s.text = "2 Cold";
  // The "none" values have a form in the file as well: 26 (0x1A) for the type and 0xFFFF for the
  // miasm.
  s.symptomType = kNoSymptomType;
  s.miasm = kNoMiasm;
  platform::ByteWriter out;
  WriteRsySymptomRecord(out, RsySymptomRecord::FromSymptom(s));
  const std::string expected = std::string("\x17\x00G\x00\x15\x00\x01\x00", 8) + "1\xFF\xFE" +
                               std::string("\x02\x00", 2) + "2 Cold" + std::string("\x1A\x00\xFF\xFF", 4);
  EXPECT_EQ(std::string(out.Data().begin(), out.Data().end()), expected);
}

TEST(RsyFormat, RemedyBytesSurviveALoadAndSave) {
  // "!!" and "!#" both decode to remedy 1; the record keeps the bytes it was read with.
  for (const std::string& remedies : {std::string("2!!"), std::string("2!#"), std::string("\xFF!#")}) {
    RsySymptomRecord r;
    ASSERT_EQ(ReadOne(Record('F', 2, remedies, 2, "2 Ear", 1, 0), r), RsyRecordStatus::Ok);
    const RecordedSymptom s = r.ToSymptom();
    EXPECT_EQ(s.Remedies().size(), 1u);
    // Encoding again from the remedy number would turn "!!" into "!#"; the grade byte 0xFF, which
    // is no digit, has to survive too.
    EXPECT_EQ(RsySymptomRecord::FromSymptom(s).remedies, remedies);
  }
}

TEST(RsyFormat, MiasmAboveTenLoadsAsNone) {
  // 10 is the last value kept and 11 the first one dropped; 0 is a real miasm, not a missing one.
  for (unsigned miasm : {0u, 10u, 11u, 0xFFFFu}) {
    RsySymptomRecord r;
    ASSERT_EQ(ReadOne(Record('F', 2, Remedy('1', 3), 2, "2 Ear", 1, miasm), r), RsyRecordStatus::Ok);
    EXPECT_EQ(r.ToSymptom().miasm, miasm <= 10 ? int(miasm) : kNoMiasm) << miasm;
  }
}

// A file cut short or damaged inside: what of it reads whole is found and rebuilt into a whole file.
TEST(RsyFormat, WholeFileKeepsWhatReadsWhole) {
  const std::string a = Record('M', 1, Remedy('3', 0), 2, "[MERVALE ] [Mind] ANXIETY");
  const std::string b = Record('F', 2, Remedy('2', 5) + Remedy('1', 9), 3, "[MERVALE ] [Head] PAIN");
  const std::string c = Record('G', 3, Remedy('1', 7), 2, "[MERVALE ] [Generalities] COLD agg.");
  const std::string first = Block(1, 3, 2025, a + b);
  const std::string second = Block(5, 3, 2025, a + b + c);
  const std::string file = kHeader + first + second;
  // Its length is correct (14 + 0 + 6 = 20), so only the zero remedy count makes it damaged.
  const std::string noRemedies = Record('F', 1, "", 2, "2 Head", 26, 0xFFFF, -1, 0);
  // A shortened visit gets a new payload length, as Block(a + b) shows, and a visit cut before its
  // first whole record is dropped with its header. After a damaged record the rest of that visit
  // is lost, here b, but the next visit is still found and kept.
  struct Case {
    const char* what;
    std::string damaged;
    std::string whole;  // empty: the file reads whole and is kept as it is
  } cases[] = {
      {"whole", file, ""},
      {"empty", "", ""},
      {"cut in a record", file.substr(0, file.size() - 5), kHeader + first + Block(5, 3, 2025, a + b)},
      {"cut after a record", file.substr(0, file.size() - c.size()), kHeader + first + Block(5, 3, 2025, a + b)},
      {"cut after a block header", kHeader + first + second.substr(0, 10), kHeader + first},
      {"cut in a block header", kHeader + first + second.substr(0, 6), kHeader + first},
      {"damaged record in an earlier visit", kHeader + Block(1, 3, 2025, a + noRemedies + b) + second,
       kHeader + Block(1, 3, 2025, a) + second},
  };
  for (const Case& k : cases) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(k.damaged.data()),
                                              k.damaged.size());
    EXPECT_EQ(IsRsyFileWhole(bytes), k.whole.empty()) << k.what;
    if (k.whole.empty()) continue;
    const platform::Bytes rebuilt = WholeRsyFile(bytes);
    EXPECT_EQ(std::string(rebuilt.begin(), rebuilt.end()), k.whole) << k.what;
    // The result must need no further repair, so rebuilding it again is never called for.
    EXPECT_TRUE(IsRsyFileWhole(rebuilt)) << k.what;
  }
}
