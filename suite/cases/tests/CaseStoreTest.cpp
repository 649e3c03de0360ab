/*
 * Checks how a case is read from and written to its visit file, often byte for byte. Tests build
 * files from kHeader, Block and Record, call LoadVisitList to find the visits and their offsets,
 * set visitIndex where another visit is wanted and call LoadVisit to read it into a RecordedCase.
 * They then record or drop symptoms, call SaveCase and compare the file with one assembled the
 * same way. A second RecordedCase on the same path plays another window, whose symptoms a save has
 * to merge. Failures, messages and damage notices come back in a CaseResult.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "suite/cases/CaseSession.h"
#include "suite/cases/CaseStore.h"
#include "suite/cases/RsyFormat.h"
#include "suite/cases/SymptomListEdit.h"
#include "suite/cases/tests/RsyBytes.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"

using namespace suite;
using namespace rsytest;
namespace fs = std::filesystem;

namespace {

// Returns the raw bytes as a string, so that a whole file can be compared with a concatenation of
// header, blocks and records.
std::string ReadAll(const fs::path& p) {
  auto bytes = platform::ReadFileBytes(p);
  return std::string(bytes.begin(), bytes.end());
}

void WriteAll(const fs::path& p, const std::string& content) { platform::AtomicWriteFile(p, content, 0600); }

// The text of the message a result carries; empty for none.
std::string TextOf(const CaseResult& result) { return result.message ? result.message->text : ""; }

// The in-memory counterpart of Record with its default type and miasm: saving this symptom must
// give the bytes of a Record called with the same kind, book, remedies, level and text.
RecordedSymptom Symptom(char cls, int book, const std::string& remedies, const std::string& text, int level = 2) {
  RecordedSymptom s;
  s.kind = cls;
  s.book = book;
  s.SetRemedyBytes(remedies);
  s.level = level;
  s.text = text;
  s.symptomType = kNoSymptomType;
  s.miasm = kNoMiasm;
  return s;
}

// Records a symptom the way the recording commands do: at the next position.
void RecordSymptom(RecordedCase& rc, RecordedSymptom s) {
  // symptomCount is the position of the next store, so it is first set to the number recorded.
  // With 2 symptoms held, the new one goes to position 2 and the count becomes 3.
  rc.symptomCount = int(rc.RecordedCount());
  rc.StoreSymptom(rc.symptomCount++, std::move(s));
  // SaveCase resets this once the file is written and leaves it set when the save fails.
  rc.todayChanged = true;
}

class CaseStoreTest : public ::testing::Test {
 protected:
  // The fixed date makes a block of 14 March 2025 today's visit in these tests; a test that needs
  // another day sets today itself.
  void SetUp() override {
    fs::create_directories(tmp / "Patdata");
    rc.today = {14, 3, 2025};
    rc.SetCasePath(PathOf("1001"));
  }
  fs::path PathOf(const std::string& regno) const { return tmp / "Patdata" / (regno + ".rsy"); }
  // This case and `other`, a second window's, both load today's visit of case 1001, of `count` symptoms.
  void OpenTodayInTwoWindows(RecordedCase& other, std::size_t count) {
    other.today = rc.today;
    other.SetCasePath(PathOf("1001"));
    for (RecordedCase* window : {&rc, &other}) {
      // Set before the list is read, this makes LoadVisitList load today's symptoms as well,
      // without a call of LoadVisit.
      window->loadTodayDirect = true;
      // A failed ASSERT leaves only this helper, so callers wrap the call in
      // ASSERT_NO_FATAL_FAILURE to stop the test too.
      ASSERT_TRUE(LoadVisitList(*window).ok);
      ASSERT_EQ(window->RecordedCount(), count);
    }
  }

  platform::TempDir tmp;
  platform::ScriptedPrompter prompter;
  RecordedCase rc;
};

// The first record has two remedies and no type of its own. The second has one remedy, level 3,
// type 4 and miasm 11, a value that loads as none.
const std::string kEarlierVisit =
    Block(1, 3, 2025,
          Record('M', 1, Remedy('3', 0) + Remedy('1', 221), 2, "[MERVALE ] [Mind] ANXIETY") +
              Record('F', 21, Remedy('2', 5), 3, "[UR] [Head] PAIN, morning", 4, 11));

}  // namespace

TEST_F(CaseStoreTest, ListsAndLoadsHandMadeVisits) {
  const std::string deletedOnly = Block(5, 3, 2025, "");
  const std::string today = Block(14, 3, 2025, Record('G', 18, Remedy('1', 9), 2, "2 Cold, agg.", 3, 7));
  WriteAll(PathOf("1001"), kHeader + kEarlierVisit + deletedOnly + today);

  ASSERT_TRUE(LoadVisitList(rc).ok);
  EXPECT_EQ(rc.visitDates, (std::vector<std::string>{"01/03/2025", "05/03/2025", "14/03/2025"}));
  // A visit without records takes 10 bytes: 4 for the payload length and 2 each for day, month and
  // year. The first block follows the 8-byte header, so if the earlier visit has n bytes, the
  // second starts at 8 + n and the third at 18 + n.
  const std::uint32_t second = std::uint32_t(8 + kEarlierVisit.size()), third = second + 10;
  EXPECT_EQ(rc.visitOffsets, (std::vector<std::uint32_t>{8, second, third}));
  EXPECT_TRUE(rc.todayVisitExists);
  // The list leaves visitIndex on today's visit, the third one. Loading another visit means
  // setting visitIndex before LoadVisit, as done below.
  EXPECT_EQ(rc.visitIndex, 2);
  EXPECT_EQ(rc.todayBlockOffset, third);
  EXPECT_TRUE(rc.symptomTexts.empty()) << "the list alone loads nothing";

  rc.visitIndex = 0;
  ASSERT_TRUE(LoadVisit(rc).ok);
  ASSERT_EQ(rc.RecordedCount(), 2u);
  EXPECT_EQ(rc.symptomCount, 2);
  const RecordedSymptom& mind = *rc.recorded[0];
  EXPECT_EQ(mind.text, "[MERVALE ] [Mind] ANXIETY");
  EXPECT_EQ(mind.RemedyBytes(), Remedy('3', 0) + Remedy('1', 221));
  EXPECT_EQ(mind.RemedyCount(), 2u);
  EXPECT_EQ(mind.book, 1);
  EXPECT_EQ(mind.symptomType, 26);
  EXPECT_EQ(mind.miasm, kNoMiasm);
  EXPECT_EQ(rc.recorded[1]->book, 21);
  EXPECT_EQ(rc.recorded[1]->level, 3);
  EXPECT_EQ(rc.recorded[1]->miasm, kNoMiasm) << "miasm 11 loads as none";
  EXPECT_EQ(rc.symptomTexts, (std::vector<std::string>{mind.text, "[UR] [Head] PAIN, morning"}));
  EXPECT_EQ(rc.remedyCounts, (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(rc.mind.size(), 1u);
  EXPECT_EQ(rc.particular.size(), 1u);
  // Compares pointers: both lists hold the same symptom object, not two equal copies.
  EXPECT_EQ(rc.repSymptoms[1], rc.recorded[1]);
  EXPECT_EQ(rc.symptomTypes[1].type, 4);
  EXPECT_EQ(rc.VisitDateText(), "01/03/2025") << "the case names the visit it holds";

  ClearCase(rc);
  rc.visitIndex = 1;
  EXPECT_TRUE(LoadVisit(rc).ok) << "a deleted-only visit loads as an empty visit";
  EXPECT_EQ(rc.RecordedCount(), 0u);
  EXPECT_TRUE(prompter.Texts().empty());
}

TEST_F(CaseStoreTest, HandOverMarkLoadsTodayDirectly) {
  WriteAll(PathOf("1001"), kHeader + Block(14, 3, 2025, Record('F', 3, Remedy('2', 1), 2, "2 Cough")));
  // The list uses the mark up: it becomes -1 and sets loadTodayDirect, and today's symptoms are in
  // the case without a call of LoadVisit.
  rc.handOverMark = kHandOverLoadToday;
  ASSERT_TRUE(LoadVisitList(rc).ok);
  EXPECT_EQ(rc.handOverMark, -1);
  EXPECT_TRUE(rc.loadTodayDirect);
  ASSERT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(rc.recorded[0]->text, "2 Cough");
}

TEST_F(CaseStoreTest, FilesWithoutVisits) {
  // For a missing file the result is not ok but carries no message, so the caller has nothing to
  // show. The file created in its place has 0 bytes, without even the header, and only its owner
  // can read and write it.
  const CaseResult missing = LoadVisitList(rc);
  EXPECT_FALSE(missing.ok) << "missing file";
  EXPECT_FALSE(missing.message);
  ASSERT_TRUE(fs::exists(PathOf("1001"))) << "a missing case file is created empty";
  EXPECT_EQ(fs::file_size(PathOf("1001")), 0u);
  EXPECT_EQ(fs::status(PathOf("1001")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  // Neither content has room for a visit: one ends after the header, the other has 5 bytes more
  // where a block needs at least 10.
  for (const std::string& content : {kHeader, kHeader + std::string(5, '\x05')}) {
    WriteAll(PathOf("1001"), content);
    const CaseResult list = LoadVisitList(rc);
    EXPECT_FALSE(list.ok) << content.size() << " bytes";
    EXPECT_EQ(TextOf(list), "Symptoms not available");
    EXPECT_TRUE(rc.visitOffsets.empty());
  }
}

TEST_F(CaseStoreTest, DamagedRecordStopsTheLoadKeepingEarlierRecords) {
  const std::string good = Record('M', 2, Remedy('1', 4), 2, "2 Fear");
  const std::string one = Remedy('2', 6);
  // Each bad piece follows a good record in the same block. With one remedy, L must be at least 15
  // + 3 * 1 = 18, so 17 is refused; 200 is large enough but runs past the block. An L of 0 is a
  // regular end, so that load is ok and has no message.
  struct Case {
    const char* what;
    std::string bad;
    const char* message;
  } cases[] = {
      {"L smaller than 15 + 3n", Record('F', 1, one, 2, "2 Head", 26, 0xFFFF, 17), "Error in Symptom"},
      {"no remedies", Record('F', 1, "", 2, "2 Head", 26, 0xFFFF, -1, 0), "Error in Remedy Count"},
      {"L past the block", Record('F', 1, one, 2, "2 Head", 26, 0xFFFF, 200), "Error in Symptom"},
      {"L of 0: the records end, and what follows is no record", U16(0) + std::string(20, 'x'), nullptr},
  };
  for (const Case& c : cases) {
    // Drops the record loaded by the row before, so that the count of 1 below speaks for this row
    // alone.
    ClearCase(rc);
    WriteAll(PathOf("1001"), kHeader + Block(2, 2, 2025, good + c.bad));
    ASSERT_TRUE(LoadVisitList(rc).ok) << c.what;
    const CaseResult load = LoadVisit(rc);
    EXPECT_EQ(load.ok, c.message == nullptr) << c.what;
    ASSERT_EQ(rc.RecordedCount(), 1u) << c.what;
    EXPECT_EQ(rc.recorded[0]->text, "2 Fear") << c.what;
    EXPECT_EQ(rc.symptomCount, 1) << c.what;
    EXPECT_EQ(TextOf(load), c.message ? c.message : "") << c.what;
  }
}

TEST_F(CaseStoreTest, PayloadLongerThanTheFileIsDamage) {
  const std::string good = Record('M', 2, Remedy('1', 4), 2, "2 Fear");
  // Put together by hand because the length has to be wrong: it promises 30 bytes more than the
  // file holds. The list still accepts the visit, and the load keeps the whole record in front of
  // the gap before it reports the damage.
  WriteAll(PathOf("1001"), kHeader + U32(std::uint32_t(good.size() + 30)) + U16(2) + U16(2) + U16(2025) + good);
  ASSERT_TRUE(LoadVisitList(rc).ok);
  const CaseResult load = LoadVisit(rc);
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(rc.RecordedCount(), 1u);
  EXPECT_EQ(TextOf(load), "Error in Symptom");
}

TEST_F(CaseStoreTest, NewFileStartsWithBlanksAndIsPrivate) {
  RecordSymptom(rc, Symptom('M', 1, Remedy('3', 2), "2 Grief"));
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  // Spells out type 26 and miasm 0xFFFF, the stored forms of kNoSymptomType and kNoMiasm. As there
  // was no file, the save writes the header too, which puts today's block at offset 8.
  const std::string expected = kHeader + Block(14, 3, 2025, Record('M', 1, Remedy('3', 2), 2, "2 Grief", 26, 0xFFFF));
  EXPECT_EQ(ReadAll(PathOf("1001")), expected);
  EXPECT_EQ(fs::status(PathOf("1001")).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(rc.todayVisitExists);
  EXPECT_EQ(rc.todayBlockOffset, 8u);
  EXPECT_FALSE(rc.todayChanged);
}

TEST_F(CaseStoreTest, SameDaySavesLeaveOneBlockAndTheNextDayAppends) {
  // Last saved on 25 December; opened again on 1 January: not today's visit, although the day
  // numbers of the two dates add up alike.
  rc.today = {1, 1, 2025};
  const std::string december = Block(25, 12, 2024, Record('F', 5, Remedy('1', 1), 2, "2 Back"));
  WriteAll(PathOf("1001"), kHeader + december);
  ASSERT_TRUE(LoadVisitList(rc).ok);
  EXPECT_FALSE(rc.todayVisitExists);

  RecordSymptom(rc, Symptom('M', 1, Remedy('3', 2), "2 Grief"));
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  // The second save of the day has to replace the block of the first, not add another one. Remedy
  // 300 is more than a single byte can hold, so a number cut to one byte would show in the
  // comparison.
  RecordSymptom(rc, Symptom('G', 3, Remedy('2', 8) + Remedy('1', 300), "2 Heat"));
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);

  const std::string grief = Record('M', 1, Remedy('3', 2), 2, "2 Grief");
  const std::string heat = Record('G', 3, Remedy('2', 8) + Remedy('1', 300), 2, "2 Heat");
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + december + Block(1, 1, 2025, grief + heat));

  // The next day starts with a fresh visit list; its save appends.
  RecordedCase next;
  next.today = {2, 1, 2025};
  next.SetCasePath(PathOf("1001"));
  ASSERT_TRUE(LoadVisitList(next).ok);
  RecordSymptom(next, Symptom('F', 5, Remedy('1', 1), "2 Back"));
  ASSERT_TRUE(SaveCase(next, WithoutPatientDatabase).ok);
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + december + Block(1, 1, 2025, grief + heat) +
                                         Block(2, 1, 2025, Record('F', 5, Remedy('1', 1), 2, "2 Back")));
}

// Of two visits of one date (an old build wrote them), the one at the held place takes the save, and no other
// window is said to have changed it; the other stays as it was.
TEST_F(CaseStoreTest, OfTwoVisitsOfOneDateTheHeldPlaceIsWritten) {
  const std::string back = Record('F', 5, Remedy('1', 1), 2, "2 Back");
  const std::string grief = Record('M', 1, Remedy('3', 2), 2, "2 Grief");
  const std::string heat = Record('G', 3, Remedy('2', 8), 2, "2 Heat");
  // Both places are tried because the date cannot tell the two blocks apart. With place 0 the new
  // record lands behind Grief, with place 1 behind Heat, and the other block must not change.
  for (std::size_t place : {0u, 1u}) {
    SCOPED_TRACE(place);
    WriteAll(PathOf("1001"), kHeader + Block(1, 3, 2025, grief) + Block(1, 3, 2025, heat));
    RecordedCase visit;
    visit.today = rc.today;
    visit.SetCasePath(PathOf("1001"));
    ASSERT_TRUE(LoadVisitList(visit).ok);
    visit.visitIndex = int(place);
    ASSERT_TRUE(LoadVisit(visit).ok);
    RecordSymptom(visit, Symptom('F', 5, Remedy('1', 1), "2 Back"));
    const CaseResult saved = SaveCase(visit, WithoutPatientDatabase);
    ASSERT_TRUE(saved.ok);
    EXPECT_FALSE(saved.message.has_value());
    EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + Block(1, 3, 2025, place == 0 ? grief + back : grief) +
                                           Block(1, 3, 2025, place == 1 ? heat + back : heat));
  }
}

// A case holding an earlier visit writes that visit's block in its place; the visits before and after it, today's
// among them, stay as they were. Loading the earlier visit does not make it today's.
TEST_F(CaseStoreTest, ACaseHoldingAnEarlierVisitWritesThatVisitAlone) {
  const std::string back = Record('F', 5, Remedy('1', 1), 2, "2 Back");
  const std::string grief = Record('M', 1, Remedy('3', 2), 2, "2 Grief");
  const std::string heat = Record('G', 3, Remedy('2', 8), 2, "2 Heat");
  const std::string today = Block(14, 3, 2025, heat);
  WriteAll(PathOf("1001"), kHeader + Block(25, 12, 2024, back) + Block(1, 3, 2025, grief) + today);
  ASSERT_TRUE(LoadVisitList(rc).ok);
  rc.visitIndex = 1;
  ASSERT_TRUE(LoadVisit(rc).ok);
  EXPECT_EQ(rc.HeldVisit(), (CaseDate{1, 3, 2025}));
  // The block of 1 March grows by a record, so the save has to move today's block to a later
  // offset without changing its bytes.
  RecordSymptom(rc, Symptom('F', 5, Remedy('1', 1), "2 Back"));
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + Block(25, 12, 2024, back) + Block(1, 3, 2025, grief + back) + today);

  // Deleting from it writes it without the symptom; today's block is still untouched.
  rc.deleted.push_back(rc.recorded[0]);
  // The slot becomes null and is not erased, so the other symptoms keep their positions; the save
  // passes over it. No deletion mark is expected in the block here.
  rc.recorded[0] = nullptr;
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + Block(25, 12, 2024, back) + Block(1, 3, 2025, back) + today);
}

// Two programs with the case open save in turn: each save re-reads the file and keeps one visit of today with
// the symptoms of both, and the earlier visit as it was.
TEST_F(CaseStoreTest, SavesOfTwoProgramsKeepEachOthersVisits) {
  const std::string december = Block(25, 12, 2024, Record('F', 5, Remedy('1', 1), 2, "2 Back"));
  WriteAll(PathOf("1001"), kHeader + december);
  RecordedCase other;
  other.today = rc.today;
  other.SetCasePath(PathOf("1001"));
  // Both lists are read before either save, so each window starts out knowing only the visit of
  // December.
  ASSERT_TRUE(LoadVisitList(rc).ok);
  ASSERT_TRUE(LoadVisitList(other).ok);

  RecordSymptom(rc, Symptom('M', 1, Remedy('3', 2), "2 Grief"));
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  RecordSymptom(other, Symptom('G', 3, Remedy('2', 8), "2 Heat"));
  ASSERT_TRUE(SaveCase(other, WithoutPatientDatabase).ok);
  const std::string grief = Record('M', 1, Remedy('3', 2), 2, "2 Grief");
  const std::string heat = Record('G', 3, Remedy('2', 8), 2, "2 Heat");
  // A save puts the window's own symptoms first and those it finds in the file after them. That
  // gives Heat, Grief here, and Grief, Thirst, Heat when the first window saves again below.
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + december + Block(14, 3, 2025, heat + grief));

  RecordSymptom(rc, Symptom('M', 1, Remedy('3', 2), "2 Thirst"));
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  const std::string thirst = Record('M', 1, Remedy('3', 2), 2, "2 Thirst");
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + december + Block(14, 3, 2025, grief + thirst + heat));
  // Saved again, the one visit of today is replaced, the earlier one kept.
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + december + Block(14, 3, 2025, grief + thirst + heat));
}

TEST_F(CaseStoreTest, DeletedOnlyVisitIsSavedWithAnEmptyBlock) {
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  EXPECT_FALSE(fs::exists(PathOf("1001"))) << "nothing recorded, nothing deleted: nothing written";

  // A deleted symptom alone is reason enough to write: the day gets a block without records, which
  // loads as an empty visit.
  rc.deleted.push_back(std::make_shared<const RecordedSymptom>(Symptom('F', 2, Remedy('1', 1), "2 Ear")));
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + Block(14, 3, 2025, ""));
}

TEST_F(CaseStoreTest, BookCodes1To21RoundTrip) {
  // The kind goes round with the book: 1 gives G, 2 gives F, 3 gives M. The remedy numbers run
  // from 1000 to 21000, so each of them needs more than one byte.
  for (int book = 1; book <= 21; ++book) {
    RecordedSymptom s =
        Symptom("MGF"[book % 3], book, Remedy('1', unsigned(book * 1000)), "2 Rubric " + std::to_string(book));
    s.symptomType = book;
    // Stays between 0 and 10, because a stored 11 would load as none: book 11 gives 0 and book 21
    // gives 10.
    s.miasm = book % 11;
    RecordSymptom(rc, s);
  }
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  // Empties the case, so that the values compared below have come from the file.
  ClearCase(rc);
  ASSERT_TRUE(LoadVisitList(rc).ok);
  ASSERT_TRUE(LoadVisit(rc).ok);
  ASSERT_EQ(rc.RecordedCount(), 21u);
  for (int book = 1; book <= 21; ++book) {
    const RecordedSymptom& s = *rc.recorded[std::size_t(book - 1)];
    EXPECT_EQ(s.book, book);
    EXPECT_EQ(s.text, "2 Rubric " + std::to_string(book));
    EXPECT_EQ(s.RemedyBytes(), Remedy('1', unsigned(book * 1000)));
    EXPECT_EQ(s.symptomType, book);
    EXPECT_EQ(s.miasm, book % 11);
  }
}

TEST_F(CaseStoreTest, SaveAfterSwitchingPatientsNeverTouchesTheFirstFile) {
  const std::string first = kHeader + kEarlierVisit + Block(14, 3, 2025, Record('F', 1, Remedy('1', 1), 2, "2 Eye"));
  WriteAll(PathOf("1001"), first);
  ASSERT_TRUE(LoadVisitList(rc).ok);
  ASSERT_TRUE(rc.todayVisitExists);

  // The second patient's file holds one earlier visit that reaches past the first file's today offset.
  const std::string second =
      kHeader +
      Block(3, 3, 2025, Record('M', 2, Remedy('2', 2), 2, "2 Sadness with a long rubric text " + std::string(60, 'x')));
  WriteAll(PathOf("1002"), second);
  ClearCase(rc);
  // The new path drops the offset of today's block in 1001.rsy, which would point into the long
  // visit of 1002.rsy. No list is read for the second file, so the save itself has to find the
  // visit already there and append behind it.
  rc.SetCasePath(PathOf("1002"));
  RecordSymptom(rc, Symptom('G', 4, Remedy('3', 3), "2 Thirst"));
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);

  EXPECT_EQ(ReadAll(PathOf("1001")), first);
  EXPECT_EQ(ReadAll(PathOf("1002")), second + Block(14, 3, 2025, Record('G', 4, Remedy('3', 3), 2, "2 Thirst")));
}

TEST_F(CaseStoreTest, InterruptedSaveLeavesTheOldFileAndReportsIt) {
  const std::string old = kHeader + Block(14, 3, 2025, Record('F', 1, Remedy('1', 1), 2, "2 Eye"));
  WriteAll(PathOf("1001"), old);
  ASSERT_TRUE(LoadVisitList(rc).ok);
  RecordSymptom(rc, Symptom('G', 4, Remedy('3', 3), "2 Thirst"));

  // The content is produced into the temporary file, then the writer dies before the rename.
  auto interrupted = [](const fs::path& path, const std::function<void(platform::ByteWriter&)>& fill) {
    platform::AtomicWriteFile(
        path,
        [&](platform::ByteWriter& out) {
          fill(out);
          throw platform::IoError("interrupted");
        },
        kCaseFileMode);
  };
  // The third argument replaces the function that writes the file. Its exception must not leave
  // SaveCase: it becomes the result's message, with the exception's text as the second line.
  const CaseResult saved = SaveCase(rc, WithoutPatientDatabase, interrupted);
  EXPECT_FALSE(saved.ok);
  EXPECT_EQ(ReadAll(PathOf("1001")), old);
  for (const auto& entry : fs::directory_iterator(tmp / "Patdata"))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "no temporary left";
  ASSERT_TRUE(saved.message);
  EXPECT_EQ(saved.message->text, "The recorded symptoms could not be saved.\ninterrupted");
  EXPECT_EQ(saved.message->caption, PathOf("1001").string());
  EXPECT_EQ(saved.message->icon, platform::PromptIcon::Error);
  EXPECT_TRUE(rc.todayChanged) << "the changes are still unsaved";
  // The old file is still in place, so the offset of its block for today has to stay valid for the
  // next attempt.
  EXPECT_EQ(rc.todayBlockOffset, 8u);
}

TEST_F(CaseStoreTest, MissingFolderIsReported) {
  // SaveCase creates a missing file but not a missing folder, so this write fails and is reported
  // in the result.
  rc.SetCasePath(tmp / "missing-folder" / "1001.rsy");
  RecordSymptom(rc, Symptom('G', 4, Remedy('3', 3), "2 Thirst"));
  const CaseResult saved = SaveCase(rc, WithoutPatientDatabase);
  EXPECT_FALSE(saved.ok);
  EXPECT_TRUE(saved.message);
}

TEST_F(CaseStoreTest, CaseFilePathTakesPlainRegistrationNumbersOnly) {
  EXPECT_EQ(CaseFilePath(tmp.Path(), "1001"), tmp / "Patdata" / "1001.rsy");
  // A number that could lead out of the Patdata folder or into a folder below it, with either kind
  // of slash, gives an empty path, and so does an empty number.
  for (const char* bad : {"", "..", "../1001", "a/b", "a\\b"})
    EXPECT_TRUE(CaseFilePath(tmp.Path(), bad).empty()) << bad;
}

TEST_F(CaseStoreTest, ChangingTheCasePathForgetsTheVisitState) {
  WriteAll(PathOf("1001"), kHeader + Block(14, 3, 2025, Record('F', 1, Remedy('1', 1), 2, "2 Eye")));
  ASSERT_TRUE(LoadVisitList(rc).ok);
  // Setting the path already held must not lose the place of today's block. Another path must drop
  // the visit state, since offsets of one file mean nothing in another.
  rc.SetCasePath(PathOf("1001"));
  EXPECT_TRUE(rc.todayVisitExists) << "the same file keeps its state";
  rc.SetCasePath(PathOf("1002"));
  EXPECT_FALSE(rc.todayVisitExists);
  EXPECT_EQ(rc.todayBlockOffset, 0u);
  EXPECT_TRUE(rc.visitOffsets.empty());
}

TEST_F(CaseStoreTest, ClearCaseEmptiesTheCaseAndTellsItsSubscribersInOrder) {
  RecordSymptom(rc, Symptom('M', 1, Remedy('3', 2), "2 Grief"));
  RecordSymptom(rc, Symptom('F', 9, Remedy('1', 2), "2 Knee"));
  rc.deleted.push_back(rc.recorded[1]);
  rc.deletedTexts.push_back("2 Knee");
  rc.sourceCaptions[0] = "MERVALE->Mind";
  // The premises as the case session leaves them: a speed case, then a patient open.
  CaseSession session;
  // Two cases are at work here: the session's shows what a clear does to the speed case and the
  // open patient, while the fixture's rc shows the emptied lists and the subscribers.
  session.ForgetPatient();
  ClearCase(session.Case());
  EXPECT_FALSE(session.Case().SpeedCase());
  session.OpenPatient({}, {});

  std::vector<std::string> order;
  auto note = [&](const char* name) {
    // Each subscriber looks at the case at the moment it is told. If recorded still holds
    // something then, " too early" is added to its name and the comparison of order fails, which
    // proves that the case is emptied before anyone hears of it.
    return [&order, name, this] { order.push_back(name + std::string(rc.recorded.empty() ? "" : " too early")); };
  };
  rc.cleared.Subscribe(note("rows"));
  const Notice::Id gone = rc.cleared.Subscribe(note("gone"));
  rc.cleared.Subscribe(note("clipboards"));
  // Takes out the middle one of three, to show that the other two stay and keep their order.
  rc.cleared.Unsubscribe(gone);
  rc.keepPatient = true;
  ClearCase(rc);
  EXPECT_EQ(order, (std::vector<std::string>{"rows", "clipboards"}));
  EXPECT_TRUE(rc.recorded.empty() && rc.repSymptoms.empty() && rc.deleted.empty() && rc.deletedTexts.empty());
  EXPECT_TRUE(rc.mind.empty() && rc.particular.empty() && rc.symptomTexts.empty() && rc.remedyCounts.empty());
  EXPECT_TRUE(rc.sourceCaptions.empty() && rc.symptomTypes.empty());
  EXPECT_EQ(rc.symptomCount, 0);
  session.Case().keepPatient = true;
  ClearCase(session.Case());
  EXPECT_TRUE(session.Case().PatientOpen()) << "kept while the keep-patient mark is set";
  session.Case().keepPatient = false;
  ClearCase(session.Case());
  EXPECT_FALSE(session.Case().PatientOpen());
  rc.keepPatient = false;
  ClearCase(rc);
  // Two remaining subscribers times two clears of rc make 4. The clears of session.Case() in
  // between add nothing, as that case has its own notice.
  EXPECT_EQ(order.size(), 4u) << "told at every clear";
}

TEST_F(CaseStoreTest, TruncatedFileIsKeptAsItWasAndSavedWholeWithTheNewSymptoms) {
  const std::string fear = Record('M', 2, Remedy('1', 4), 2, "2 Fear");
  const std::string head = Record('F', 1, Remedy('2', 6), 2, "2 Head");
  // Cuts the second block 5 bytes into its third record. Fear and Head give records of the same
  // length, each with one remedy and six characters of text, so 10 + 2 * fear.size() covers the
  // block's length and date and two whole records.
  const std::string truncated =
      kHeader + kEarlierVisit + Block(5, 3, 2025, fear + head + fear).substr(0, 10 + 2 * fear.size() + 5);
  WriteAll(PathOf("1001"), truncated);

  const CaseResult list = LoadVisitList(rc);
  // Damage does not make the list fail: the visits are still usable, and the notice comes in a
  // field of its own. Only LoadVisit on the cut visit, below, is not ok, and it still delivers the
  // two whole records.
  ASSERT_TRUE(list.ok);
  ASSERT_TRUE(list.damage);
  EXPECT_NE(list.damage->text.find("\"1001.rsy.damaged\""), std::string::npos) << list.damage->text;
  EXPECT_EQ(ReadAll(PathOf("1001").string() + ".damaged"), truncated);
  EXPECT_EQ(rc.visitDates, (std::vector<std::string>{"01/03/2025", "05/03/2025"}));
  rc.visitIndex = 1;
  EXPECT_FALSE(LoadVisit(rc).ok);
  ASSERT_EQ(rc.RecordedCount(), 2u);

  // The case holds the visit of 5 March: what is recorded joins it, written whole.
  RecordSymptom(rc, Symptom('G', 3, Remedy('2', 8), "2 Heat"));
  // The cut third record is not carried over; its 5 bytes remain only in the copy.
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  EXPECT_EQ(ReadAll(PathOf("1001")),
            kHeader + kEarlierVisit + Block(5, 3, 2025, fear + head + Record('G', 3, Remedy('2', 8), 2, "2 Heat")));

  // Whole again: read without a notice; the copy stays the only one.
  const CaseResult again = LoadVisitList(rc);
  EXPECT_FALSE(again.damage);
  EXPECT_EQ(rc.visitDates.size(), 2u);
  EXPECT_FALSE(fs::exists(PathOf("1001").string() + ".damaged-2"));

  // Another damaged file beside an older copy gets a copy of its own; the same bytes twice get one.
  WriteAll(PathOf("1001"), truncated + "x");
  // The added x makes the content differ from the first copy, so a second is made. The repeated
  // load finds the same bytes already kept and makes no third.
  EXPECT_TRUE(LoadVisitList(rc).damage);
  EXPECT_TRUE(LoadVisitList(rc).damage);
  EXPECT_EQ(ReadAll(PathOf("1001").string() + ".damaged-2"), truncated + "x");
  EXPECT_FALSE(fs::exists(PathOf("1001").string() + ".damaged-3"));
}

// Two windows hold today's visit of one patient: whichever records last keeps what the other recorded meanwhile,
// and is told; what it dropped itself stays dropped.
TEST_F(CaseStoreTest, TwoWindowsOnTodaysVisitKeepEachOthersSymptoms) {
  const std::string anxiety = Record('M', 1, Remedy('3', 2), 2, "2 Anxiety");
  WriteAll(PathOf("1001"), kHeader + Block(14, 3, 2025, anxiety));
  RecordedCase other;
  ASSERT_NO_FATAL_FAILURE(OpenTodayInTwoWindows(other, 1));
  RecordSymptom(rc, Symptom('M', 1, Remedy('3', 2), "2 Grief"));
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  RecordSymptom(other, Symptom('G', 3, Remedy('2', 8), "2 Heat"));
  const CaseResult merged = SaveCase(other, WithoutPatientDatabase);
  ASSERT_TRUE(merged.ok);
  EXPECT_NE(TextOf(merged).find("changed meanwhile in another window"), std::string::npos) << TextOf(merged);
  const std::string grief = Record('M', 1, Remedy('3', 2), 2, "2 Grief");
  const std::string heat = Record('G', 3, Remedy('2', 8), 2, "2 Heat");
  // Anxiety and Heat are what this window held, in its own order; Grief was found in the file and
  // follows them.
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + Block(14, 3, 2025, anxiety + heat + grief));
  // The merge reaches the case in memory too, so what the window holds and what the file holds
  // agree after the save.
  ASSERT_EQ(other.RecordedCount(), 3u);
  EXPECT_EQ(other.recorded[2]->text, "2 Grief");

  // The first window drops Anxiety (its own case no longer holds it) and saves: the others' Heat joins, and
  // Anxiety, which it saw, stays dropped.
  rc.recorded[0] = nullptr;
  // Emptying the slot by hand does not mark the case as changed, so the test does.
  rc.todayChanged = true;
  EXPECT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  // Before this save the file held Anxiety, Heat and Grief. Heat is new to this window and joins;
  // Anxiety was loaded by it and is no longer held, so it counts as dropped and is not taken back.
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + Block(14, 3, 2025, grief + heat));
}

// Two windows hold today's visit. A record a damaged file lost is no deletion: the window whose save meets the damage
// writes it back, and the other keeps it. A deletion leaves a mark after the block's end mark (which readers that
// stop there never see), and the other window follows that.
TEST_F(CaseStoreTest, ARecordLostToDamageIsNoDeletionWhileADeletionLeavesAMark) {
  const std::string anxiety = Record('M', 1, Remedy('3', 2), 2, "2 Anxiety");
  const std::string grief = Record('M', 1, Remedy('3', 3), 2, "2 Grief");
  const std::string whole = kHeader + Block(14, 3, 2025, anxiety + grief);
  WriteAll(PathOf("1001"), whole);
  RecordedCase other;
  ASSERT_NO_FATAL_FAILURE(OpenTodayInTwoWindows(other, 2));
  WriteAll(PathOf("1001"), whole.substr(0, whole.size() - 5));  // Grief's record cut

  auto texts = [](const RecordedCase& c) {
    // A multiset leaves out the order, which differs from window to window, yet still shows a
    // symptom that was stored twice.
    std::multiset<std::string> out;
    for (const SymptomPtr& s : c.recorded)
      if (s) out.insert(s->text);
    return out;
  };
  auto fileTexts = [&] {
    const platform::Bytes bytes = platform::ReadFileBytes(PathOf("1001"));
    std::multiset<std::string> out;
    // Offset 8 is the file's only visit, directly after the header.
    for (const RecordedSymptom& s : ReadRsyVisitSymptoms(bytes, 8).symptoms) out.insert(s.text);
    return out;
  };
  RecordSymptom(rc, Symptom('G', 3, Remedy('2', 8), "2 Heat"));
  const CaseResult met = SaveCase(rc, WithoutPatientDatabase);
  ASSERT_TRUE(met.ok);
  EXPECT_TRUE(met.damage);
  EXPECT_EQ(texts(rc), (std::multiset<std::string>{"2 Anxiety", "2 Grief", "2 Heat"}));
  EXPECT_EQ(fileTexts(), texts(rc));
  RecordSymptom(other, Symptom('G', 3, Remedy('2', 9), "2 Cold"));
  // The first save made the file whole again, so this one is a plain merge: Cold is this window's
  // own and Heat comes from the file. Both now hold what the deletion below needs, Anxiety
  // included.
  ASSERT_TRUE(SaveCase(other, WithoutPatientDatabase).ok);
  EXPECT_EQ(texts(other), (std::multiset<std::string>{"2 Anxiety", "2 Grief", "2 Heat", "2 Cold"}));

  // Goes through DeleteRecordedSymptom because the mark is what this part is about; the tests that
  // only empty a slot expect blocks without a mark.
  DeleteRecordedSymptom(rc, 0, nullptr);  // Anxiety
  rc.todayChanged = true;
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  const platform::Bytes marked = platform::ReadFileBytes(PathOf("1001"));
  // The bytes behind the end mark must not count as damage, or an ordinary deletion would be
  // reported as a damaged file.
  EXPECT_TRUE(IsRsyFileWhole(marked));
  const RsyVisitSymptoms block = ReadRsyVisitSymptoms(marked, 8);
  EXPECT_EQ(block.status, RsyRecordStatus::EndMark);
  EXPECT_EQ(block.deletionMarks, std::vector<std::string>{"2 Anxiety"});
  // An end mark is a length of 0; the deletion mark behind it is the length of the text and then
  // the text. "2 Anxiety" has 9 characters, so the last 2 + 2 + 9 = 13 bytes of the file are
  // compared.
  const std::string tail = U16(0) + U16(9) + "2 Anxiety";
  EXPECT_EQ(std::string(marked.end() - std::ptrdiff_t(tail.size()), marked.end()), tail);

  // This window has recorded nothing new and still holds Anxiety. Its save reads the mark, drops
  // the symptom from both the case and the file, and tells the user.
  other.todayChanged = true;
  const CaseResult followed = SaveCase(other, WithoutPatientDatabase);
  ASSERT_TRUE(followed.ok);
  EXPECT_NE(TextOf(followed).find("1 symptom(s) deleted there"), std::string::npos) << TextOf(followed);
  EXPECT_EQ(texts(other), (std::multiset<std::string>{"2 Grief", "2 Heat", "2 Cold"}));
  EXPECT_EQ(fileTexts(), texts(other));
}

// A save while the patient is gone from the patient database writes nothing and says so; the symptoms stay.
TEST_F(CaseStoreTest, ASaveForAPatientWhoIsGoneWritesNothing) {
  WriteAll(PathOf("1001"), kHeader + kEarlierVisit);
  ASSERT_TRUE(LoadVisitList(rc).ok);
  RecordSymptom(rc, Symptom('M', 1, Remedy('3', 2), "2 Grief"));
  int held = 0;
  // SaveCase leaves the moment of writing to this callback, which gets the write as a function.
  // Returning false without calling it means that the patient is gone: patientGone is set and the
  // file keeps its bytes.
  const CaseResult gone = SaveCase(rc, [&](const std::function<void()>&) {
    ++held;
    return false;
  });
  EXPECT_EQ(held, 1);
  EXPECT_FALSE(gone.ok);
  EXPECT_TRUE(gone.patientGone);
  EXPECT_NE(TextOf(gone).find("deleted by another window or program"), std::string::npos);
  EXPECT_EQ(ReadAll(PathOf("1001")), kHeader + kEarlierVisit);
  EXPECT_EQ(rc.RecordedCount(), 1u);
  EXPECT_TRUE(rc.todayChanged);

  // The same case again, now with a callback that runs the write and returns true: the symptom
  // that outlived the refusal reaches the file in a block for today.
  const CaseResult saved = SaveCase(rc, [](const std::function<void()>& write) {
    write();
    return true;
  });
  EXPECT_TRUE(saved.ok);
  EXPECT_EQ(ReadAll(PathOf("1001")),
            kHeader + kEarlierVisit + Block(14, 3, 2025, Record('M', 1, Remedy('3', 2), 2, "2 Grief")));
}
