/*
 * Writes a small case file by hand and reads it back, one visit at a time by byte offset or all
 * visits at once. The symptoms read land in the case's previousSymptoms list. From there a whole
 * visit can be made the current case, or chosen symptoms can be forwarded into it. The tests share
 * one fixture, which builds a fresh file and an empty case for each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "suite/cases/CaseStore.h"
#include "suite/cases/PreviousVisits.h"
#include "suite/cases/tests/RsyBytes.h"
#include "platform/base/TempDir.h"

using namespace suite;
using namespace rsytest;

namespace {

// Visits of 01/02/2003 (two symptoms, the first listing one remedy twice), 05/03/2003 (no records) and
// 06/03/2003 (one symptom, then a record without remedies).
const std::string kFirst = Block(1, 2, 2003,
                                 Record('M', 2, Remedy('3', 5) + Remedy('3', 5), 2, "[Mervale ][Mind]ANXIETY") +
                                     Record('F', 3, Remedy('1', 7), 3, "[Grisen ][Head]PAIN, morning", 4, 2));
// With no records the payload length is 0, so this block is just its 4 + 2 + 2 + 2 = 10 header
// bytes.
const std::string kSecond = Block(5, 3, 2003, "");
const std::string kThird = Block(6, 3, 2003,
                                 Record('G', 2, Remedy('2', 9), 2, "[Mervale ][Generals]COLD") +
                                     Record('G', 2, "", 2, "[Mervale ][Generals]HEAT", 26, 0xFFFF, -1, 0));

class PreviousVisitsTest : public ::testing::Test {
 protected:
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before a test body opens it.
  PreviousVisitsTest() { std::ofstream(file_, std::ios::binary) << kHeader + kFirst + kSecond + kThird; }
  // Byte position where a visit's block starts: visit 0 at 8, right after the header, and each
  // later one after the blocks before it. Only 0 to 2 are valid, as the table has three entries.
  std::uint32_t Offset(int visit) const {
    const std::size_t sizes[] = {0, kFirst.size(), kFirst.size() + kSecond.size()};
    return std::uint32_t(kHeader.size() + sizes[visit]);
  }
  std::vector<std::string> PreviousTexts() const {
    std::vector<std::string> texts;
    for (const SymptomPtr& s : rc_.previousSymptoms) texts.push_back(s->text);
    return texts;
  }

  platform::TempDir dir_;
  // Built from dir_, so it must stay declared after it: members are initialised in declaration
  // order.
  std::filesystem::path file_ = dir_.Path() / "4.rsy";
  RecordedCase rc_;
};

}  // namespace

TEST_F(PreviousVisitsTest, ReadsOneVisitAndKeepsWhatWasReadBeforeADamagedRecord) {
  EXPECT_EQ(ReadPreviousVisit(rc_, file_, Offset(0)), VisitReadStatus::Ok);
  ASSERT_EQ(rc_.previousSymptoms.size(), 2u);
  EXPECT_EQ(rc_.previousSymptoms[0]->RemedyCount(), 2u);  // a remedy listed twice stays twice
  EXPECT_EQ(rc_.previousSymptoms[1]->miasm, 2);

  // Each read replaces the list: the two symptoms of the first visit are gone although this visit
  // has none of its own.
  EXPECT_EQ(ReadPreviousVisit(rc_, file_, Offset(1)), VisitReadStatus::Ok);
  EXPECT_TRUE(rc_.previousSymptoms.empty());

  // The second record has a remedy count of 0, which ends the read with NoRemedies; COLD, read
  // before it, stays in the list.
  EXPECT_EQ(ReadPreviousVisit(rc_, file_, Offset(2)), VisitReadStatus::NoRemedies);
  EXPECT_EQ(PreviousTexts(), (std::vector<std::string>{"[Mervale ][Generals]COLD"}));

  EXPECT_EQ(ReadPreviousVisit(rc_, dir_.Path() / "missing.rsy", 8), VisitReadStatus::CannotOpen);
}

TEST_F(PreviousVisitsTest, ReadsEveryVisitWithTheDateOfEachSymptom) {
  std::vector<std::string> dates;
  EXPECT_EQ(ReadAllVisits(rc_, file_, dates), VisitReadStatus::NoRemedies);
  EXPECT_EQ(PreviousTexts().size(), 3u);
  // One date per symptom, in step with previousSymptoms: 2 + 0 + 1 entries, so the visit of 05/03
  // leaves no trace.
  EXPECT_EQ(dates, (std::vector<std::string>{"01/02/2003", "01/02/2003", "06/03/2003"}));
  dates.clear();
  rc_.ClearPreviousSymptoms();
  // Unlike ReadPreviousVisit, which reports CannotOpen, reading all visits of a missing file gives
  // Ok and an empty list.
  EXPECT_EQ(ReadAllVisits(rc_, dir_.Path() / "none.rsy", dates), VisitReadStatus::Ok);
  EXPECT_TRUE(rc_.previousSymptoms.empty());
}

TEST_F(PreviousVisitsTest, AVisitHandedToTheCaseIsItsOwnCopyThroughClearing) {
  // Gives the case a symptom beforehand, to show that the visit replaces it: afterwards position 0
  // holds ANXIETY and the count is 2.
  rc_.StoreSymptom(0, RecordedSymptom{});
  ReadPreviousVisit(rc_, file_, Offset(0));
  RecordVisitSymptoms(rc_, "01/02/2003");
  EXPECT_EQ(rc_.symptomCount, 2);
  EXPECT_EQ(rc_.VisitDateText(), "01/02/2003");
  EXPECT_EQ(rc_.HeldVisit(), (CaseDate{1, 2, 2003})) << "its saves write that visit";
  EXPECT_EQ(rc_.mind.size(), 1u);
  EXPECT_EQ(rc_.particular.size(), 1u);
  EXPECT_EQ(rc_.symptomTexts[1], "[Grisen ][Head]PAIN, morning");

  // Emptying either list leaves the other's records whole.
  rc_.ClearPreviousSymptoms();
  EXPECT_EQ(rc_.recorded[0]->text, "[Mervale ][Mind]ANXIETY");
  ReadPreviousVisit(rc_, file_, Offset(0));
  ClearCase(rc_);
  EXPECT_TRUE(rc_.previousSymptoms.empty());
  EXPECT_TRUE(rc_.recorded.empty());
}

TEST_F(PreviousVisitsTest, ForwardingSkipsTextsRecordedOrDeletedInAnyCase) {
  RecordedSymptom recorded;
  // Differs from the text in the file only in its letter case, and must still count as the same
  // symptom.
  recorded.text = "[mervale ][mind]anxiety";
  rc_.StoreSymptom(0, recorded);
  auto deleted = std::make_shared<const RecordedSymptom>([] {
    RecordedSymptom s;
    s.text = "[Mervale ][Generals]COLD";
    return s;
  }());
  rc_.deleted.push_back(deleted);
  rc_.deletedTexts.push_back(deleted->text);
  std::vector<std::string> dates;
  ReadAllVisits(rc_, file_, dates);

  // Positions in previousSymptoms: 2 (COLD) is on the deleted list and 0 (ANXIETY) is already
  // recorded, so only 1 (PAIN) is added.
  EXPECT_EQ(ForwardSymptoms(rc_, {2, 1, 0}).added, 1);
  ASSERT_EQ(rc_.recorded.size(), 2u);
  EXPECT_EQ(rc_.recorded[1]->text, "[Grisen ][Head]PAIN, morning");
  EXPECT_EQ(rc_.remedyCounts[1], "1");
  EXPECT_EQ(rc_.symptomCount, 2);
  EXPECT_EQ(ForwardSymptoms(rc_, {1}).added, 0);  // forwarded once only
}
