// Recording a rubric: the checks with their messages, the class letters, and the case file a patient's case
// gets at once.
#include "suite/cases/RecordRubric.h"

#include <gtest/gtest.h>

#include "suite/cases/CaseStore.h"
#include "suite/cases/RsyFormat.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Makes a rubric that passes the checks unless the caller asks for 0 remedies or reuses a text.
// Grades cycle through 1 to 4 and remedy numbers count up from 10, so the default two are {1, 10}
// and {2, 11}.
RubricToRecord Rubric(const std::string& text, int remedies = 2) {
  RubricToRecord r;
  r.text = text;
  for (int i = 0; i < remedies; ++i) AppendRemedyEntry(r.remedyBytes, {1 + i % 4, 10 + i});
  r.level = 3;
  r.book = 4;
  // File number 0 gives class 'M'; a test that needs another class overwrites this field.
  r.kind = ClassOfFileNumber(0);
  r.sourceCaption = "/root/repdata/HAVERELL/hvmind";
  return r;
}

// Default wording, the same that RecordRubric uses when no messages are passed, so expectations
// need not repeat the texts.
const RecordMessages kMessages;

TEST(RecordRubric, FilesTheRubricAtTheNextPosition) {
  RecordedCase rc;
  // The result is the list of refusals; an empty list means the rubric was recorded.
  EXPECT_TRUE(RecordRubric(rc, Rubric("[HAVERELL ] [Mind]ANGERviolent")).empty());
  EXPECT_TRUE(RecordRubric(rc, Rubric("[HAVERELL ] [Mind]FEAR")).empty());
  ASSERT_EQ(rc.RecordedCount(), 2u);
  const RecordedSymptom& s = *rc.recorded[1];
  EXPECT_EQ(s.text, "[HAVERELL ] [Mind]FEAR");
  EXPECT_EQ(s.book, 4);
  EXPECT_EQ(s.kind, kClassMind);
  EXPECT_EQ(s.level, 3);
  // Type, miasm and index are not set by the helper; recording fills them in. The index counts
  // from 0, so the second rubric gets 1.
  EXPECT_EQ(s.symptomType, 26);
  EXPECT_EQ(s.miasm, kNoMiasm);
  EXPECT_EQ(s.symptomIndex, 1);
  EXPECT_EQ(s.RemedyCount(), 2u);
  EXPECT_EQ(rc.symptomCount, 2);
  EXPECT_EQ(rc.mind.size(), 2u);
  EXPECT_EQ(rc.remedyCounts[1], "2");
  EXPECT_EQ(rc.sourceCaptions.at(1), "/root/repdata/HAVERELL/hvmind");
  EXPECT_TRUE(rc.todayChanged);
}

TEST(RecordRubric, EveryCheckRunsAndRefuses) {
  RecordedCase rc;
  ASSERT_TRUE(RecordRubric(rc, Rubric("[A ] [B]Anger")).empty());
  rc.deletedTexts.push_back("[A ] [B]FEAR");
  // Also matches "Fear" when case is ignored, yet the table expects a single message: the search
  // stops at the first hit.
  rc.deletedTexts.push_back("[a ] [b]fear");
  struct Case {
    std::string text;
    int remedies;
    std::vector<std::string> refusals;
  };
  // The lists are compared in order, so the sequence of the messages matters: already recorded,
  // then no remedy. A failed check does not stop the later ones, as the last row shows with two
  // refusals.
  for (const Case& c : std::vector<Case>{
           {"[A ] [B]Anger", 2, {kMessages.alreadyRecorded}},
           {"[a ] [b]ANGER", 2, {kMessages.alreadyRecorded}},  // the text is compared without regard to case
           {"[A ] [B]Grief", 0, {kMessages.noRemedy}},
           {"[A ] [B]Fear", 2, {kMessages.deleted}},  // the first deleted text only
           {"[A ] [B]anger", 0, {kMessages.alreadyRecorded, kMessages.noRemedy}},
       }) {
    EXPECT_EQ(RecordRubric(rc, Rubric(c.text, c.remedies)), c.refusals) << c.text;
  }
  EXPECT_EQ(rc.RecordedCount(), 1u);
  // A rubric both recorded and deleted shows both messages and is not recorded.
  rc.deletedTexts.push_back("[A ] [B]Anger");
  EXPECT_EQ(RecordRubric(rc, Rubric("[A ] [B]Anger")),
            (std::vector<std::string>{kMessages.alreadyRecorded, kMessages.deleted}));
  // The caller's own wording.
  RecordMessages own;
  own.alreadyRecorded = "Symptom already selected";
  // This text is now on the deleted list too, so the already-recorded message is not the only one
  // returned; just the first is compared.
  EXPECT_EQ(RecordRubric(rc, Rubric("[A ] [B]ANGER", 1), own).front(), "Symptom already selected");
  // A check of the caller's own comes last and refuses as well.
  RubricToRecord sample = Rubric("[CU]Sample1 :");
  // The text is new and has remedies, so the built-in checks pass and this refusal stands alone.
  sample.ownRefusal = "Selected symptom is Sample Symptom";
  EXPECT_EQ(RecordRubric(rc, sample), std::vector<std::string>{"Selected symptom is Sample Symptom"});
  EXPECT_EQ(rc.RecordedCount(), 1u);
}

TEST(RecordRubric, ClassByFileNumber) {
  struct Case {
    int fileNumber;
    char kind;
  };
  // Numbers next to each other can differ in class: 500 is 'M', 501 is 'G' and 502 is 'F'. Numbers
  // without a class of their own, -1 included, fall to 'F'.
  for (Case c : {Case{0, 'M'}, Case{500, 'M'}, Case{15, 'G'}, Case{24, 'G'}, Case{25, 'G'}, Case{501, 'G'},
                 Case{502, 'F'}, Case{7, 'F'}, Case{-1, 'F'}})
    EXPECT_EQ(ClassOfFileNumber(c.fileNumber), c.kind) << c.fileNumber;
}

TEST(RecordRubric, APatientsCaseFileReadsBackTheRecord) {
  platform::TempDir tmp;
  RecordedCase rc;
  // The saved visit block carries this date, which is read back below.
  rc.today = {14, 3, 2025};
  rc.SetCasePath(tmp / "1001.rsy");
  RubricToRecord rubric = Rubric("[HAVERELL ] [Mind]FEAR");
  // Class 'G' although the text says Mind: the letter in the file must come from kind and not from
  // the text.
  rubric.kind = ClassOfFileNumber(15);
  ASSERT_TRUE(RecordRubric(rc, rubric).empty());
  ASSERT_TRUE(SaveCase(rc, WithoutPatientDatabase).ok);
  platform::Bytes bytes = platform::ReadFileBytes(tmp / "1001.rsy");
  platform::ByteReader in(bytes);
  // The reader moves forward with each call, so the order has to follow the file: header, block
  // header, then the first record.
  in.Skip(kRsyHeaderSize);
  EXPECT_EQ(ReadRsyBlockHeader(in).date, (CaseDate{14, 3, 2025}));
  RsySymptomRecord record;
  ASSERT_EQ(ReadRsySymptomRecord(in, record), RsyRecordStatus::Ok);
  EXPECT_EQ(record.text, "[HAVERELL ] [Mind]FEAR");
  EXPECT_EQ(record.classLetter, 'G');
  EXPECT_EQ(record.bookCode, 4);
  EXPECT_EQ(record.symptomType, 26);
  EXPECT_EQ(record.remedies, rubric.remedyBytes);
}

}  // namespace
}  // namespace suite
