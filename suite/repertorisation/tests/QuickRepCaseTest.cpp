// Quick repertorisation on the case itself: the title line, the printed method title, Replace of the symptom
// recorded last, the All Repertories query and the Save Speed Case questions.
#include <gtest/gtest.h>

#include "suite/repertorisation/QuickRepCase.h"
#include "suite/repertorisation/QuickRepLayout.h"
#include "platform/base/TempDir.h"

namespace suite {
namespace {

// Exercises the parts of quick repertorisation that act on a case: composed titles, the replacing
// of the last symptom, the All Repertories query and the saving of a speed case. Two builders make
// a stored symptom and a rubric still to be recorded, and the tests hand these to the functions
// under test. Replacing works on a case and its clipboards together, so a shared fixture prepares
// both. The save tests put lambdas in place of the session's hooks, script the answers through
// them, and then compare the questions asked and the state the case is left in.
RecordedSymptom Symptom(char kind, std::string text) {
  RecordedSymptom s;
  s.kind = kind;
  s.book = 4;
  s.text = std::move(text);
  s.SetRemedies({{2, 7}, {1, 9}});
  return s;
}

// Passing false for remedies leaves remedyBytes empty, which is the condition for the "does not
// have any remedies listed" refusal.
RubricToRecord Rubric(std::string text, char kind, bool remedies = true) {
  RubricToRecord r;
  r.text = std::move(text);
  r.kind = kind;
  r.book = 4;
  // The length is given because the literal holds a zero byte; built from the pointer alone, the
  // string would stop after two bytes.
  if (remedies) r.remedyBytes = std::string("\x02\x05\x00", 3);
  return r;
}

TEST(QuickRepCase, TitleLineNamesThePatientOrTheSpeedCase) {
  // An empty name part drops out together with its blanks: without a middle name the title reads
  // "Ada  Reyes", not "Ada    Reyes". A wholly empty patient becomes "Speed Case", while the Reg
  // No. label stays with nothing after it.
  struct Case {
    PatientInfo patient;
    const char* title;
  } cases[] = {
      {{"Mr.", "Tobin", "J", "Castell", "42", "1", ""},
       " of Mr.  Tobin  J  Castell   Reg No. : 42  Visit Date : 01/02/2026"},
      {{"Ms.", "Ada", "", "Reyes", "7", "1", ""}, " of Ms.  Ada  Reyes   Reg No. : 7  Visit Date : 01/02/2026"},
      {{}, " of Speed Case   Reg No. :   Visit Date : 01/02/2026"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuickCaseTitle(c.patient, "01/02/2026"), c.title);
}

TEST(QuickRepCase, PrintedTitleJoinsThePiecesAndCutsTheLastThreeCharacters) {
  // Sets the listed flags through pointers to members, on top of a default RepMethodFlags, so each
  // expectation names just the methods that are on.
  auto flags = [](std::initializer_list<bool RepMethodFlags::*> on) {
    RepMethodFlags f;
    for (auto flag : on) f.*flag = true;
    return f;
  };
  using F = RepMethodFlags;
  // NormalMode wins over a method flag that is also set: Cross does not appear.
  EXPECT_EQ(ComposeQuickPrintTitle(flags({&F::NormalMode, &F::MethodCross})), "Normal");
  // The pieces come in the title's own order, not in the order the flags are listed here. Cutting
  // three characters from "Weightage  +  Cross  +  " removes the last "+  " and leaves the two
  // blanks after Cross.
  EXPECT_EQ(ComposeQuickPrintTitle(flags({&F::MethodCross, &F::MethodWeightage})), "Weightage  +  Cross  ");
  EXPECT_EQ(ComposeQuickPrintTitle(flags({&F::MethodErskell, &F::MethodClipboard2, &F::MethodGrisenthal})),
            "ClipBoard #2  +  Erskell  +  Grisenthal  ");
  EXPECT_EQ(ComposeQuickPrintTitle(flags({&F::DrugMarkSetToOne})), "Drug Mark Set To 1 ");
  EXPECT_EQ(ComposeQuickPrintTitle(flags({})), "");
}

// A case with a Mind and a Generalities symptom, the latter recorded last, and two clipboards that
// both hold its text, but at different positions.
class QuickReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    rc.StoreSymptom(0, Symptom(kClassMind, "[HAVERELL ] [Mind] ANXIETY"));
    last = rc.StoreSymptom(1, Symptom(kClassGeneral, "[HAVERELL ] [Generalities] COLD"));
    rc.symptomCount = 2;
    // A separate object with the same content, so a clipboard entry can match the last symptom by
    // its text only, not by being the same object.
    const auto copy = std::make_shared<const RecordedSymptom>(*last);
    const auto other = std::make_shared<const RecordedSymptom>(Symptom(kClassMind, "other"));
    lists.clipboards[0] = {copy, other};  // not last: stays
    // The last entry is spelt in lower case, so its removal in the replace test shows that the
    // texts are compared without regard to case.
    lists.clipboards[1] = {other,
                           std::make_shared<const RecordedSymptom>(Symptom('G', "[haverell ] [generalities] cold"))};
  }
  RecordedCase rc;
  RepWorkingLists lists;
  // Kept so that the refusal test can check that the very same symptom is still in place, not
  // merely one with an equal text.
  SymptomPtr last;
};

TEST_F(QuickReplace, TheRubricTakesThePlaceOfTheSymptomRecordedLast) {
  // The returned list holds the refusals, so an empty one means the rubric was recorded.
  EXPECT_TRUE(ReplaceLastRecorded(rc, lists, Rubric("[HAVERELL ] [Head] PAIN", kClassParticular)).empty());
  ASSERT_EQ(rc.RecordedCount(), 2u);
  EXPECT_EQ(rc.recorded[1]->text, "[HAVERELL ] [Head] PAIN");
  // The old symptom leaves the list of its kind and the new one enters its own: general goes from
  // one to none, particular from none to one.
  EXPECT_TRUE(rc.general.empty());
  ASSERT_EQ(rc.particular.size(), 1u);
  EXPECT_TRUE(rc.deletedTexts.empty());  // replaced, not deleted
  EXPECT_EQ(lists.clipboards[0].size(), 2u);
  EXPECT_EQ(lists.clipboards[1].size(), 1u);  // its last entry had the same text
  EXPECT_EQ(rc.symptomCount, 2);
}

TEST_F(QuickReplace, ARefusedRubricChangesNothing) {
  rc.deletedTexts.push_back("[HAVERELL ] [Head] GONE");
  const struct {
    RubricToRecord rubric;
    std::vector<std::string> refusals;
  } cases[] = {
      {Rubric("[haverell ] [mind] anxiety", kClassMind), {"Symptom Already recorded"}},
      {Rubric("[HAVERELL ] [Generalities] COLD", kClassGeneral), {"Symptom Already recorded"}},
      {Rubric("[HAVERELL ] [Head] EMPTY", kClassParticular, false), {"This symptom does not have any remedies listed"}},
      {Rubric("[HAVERELL ] [Head] GONE", kClassParticular),
       {"This symptom is already present in Deleted symptom list.\r\nPlease undelete it from that list."}},
  };
  // The cases share one fixture without a reset, so a refusal that changed something would also
  // upset the cases after it. The second case shows that even the symptom about to be replaced
  // counts as already recorded.
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceLastRecorded(rc, lists, c.rubric), c.refusals);
    EXPECT_EQ(rc.RecordedCount(), 2u);
    EXPECT_EQ(rc.recorded[1], last);
    EXPECT_EQ(lists.clipboards[1].size(), 2u);
  }
}

TEST_F(QuickReplace, ADoubleClickRecordsInRecordModeOrWhenTheLastRubricWasDeleted) {
  // With false as the second argument the click records. With true it does so only once the
  // clicked text is among deletedTexts, and the capitals in GENERALITIES below show that case is
  // ignored there.
  EXPECT_TRUE(AlternateClickRecords(rc, false, "[HAVERELL ] [Generalities] COLD"));
  EXPECT_FALSE(AlternateClickRecords(rc, true, "[HAVERELL ] [Generalities] COLD"));
  rc.deletedTexts.push_back("[HAVERELL ] [GENERALITIES] COLD");
  EXPECT_TRUE(AlternateClickRecords(rc, true, "[HAVERELL ] [Generalities] COLD"));
  // An empty case has nothing to remove. The temporary case lives until the end of the full
  // expression, so the reference stays valid during the call.
  EXPECT_FALSE(RemoveLastRecorded(*std::make_unique<RecordedCase>(), lists));
}

TEST(QuickRepCase, AllRepertoriesSearchesTheQueryOfAQuickRecordedSymptom) {
  QuickHistory history;
  history.Remember("fear dark", "[Haverell ] [Mind] FEAR dark, of");
  history.Remember("cold", "[Haverell ] [Generalities] COLD");
  // The query remembered for the rubric replaces its text, with the blank between the words turned
  // into a colon.
  EXPECT_EQ(AllRepertoriesQuery("[Haverell ] [Mind] FEAR dark, of", history), "[Complete ] [Mind] fear:dark");
  // The symptom is longer than the remembered rubric, "COLD agg." against "COLD", and still finds
  // its query.
  EXPECT_EQ(AllRepertoriesQuery("[Haverell ] [Generalities] COLD agg.", history), "[Complete ] [Mind] cold");
  // A symptom that no remembered rubric matches comes back unchanged.
  EXPECT_EQ(AllRepertoriesQuery("[Mervale ] [Head] PAIN", history), "[Mervale ] [Head] PAIN");
}

// The questions of Save Speed Case, answered in turn, and whether the New Patient dialog said OK.
TEST(QuickRepCase, SaveSpeedCaseAnswerSequences) {
  using platform::PromptAnswer;
  const std::string save = "Do you want to save Speed Case?";
  const std::string remove = "This action will remove all your recorded Symptoms.\n Do you want to continue?";
  // The working count decides whether there is anything to save: the first case passes 0 and is
  // told so, although its session holds a symptom.
  const struct {
    const char* name;
    int working;
    std::vector<PromptAnswer> answers;
    bool dialogOk;
    SpeedCaseResult result;
    std::vector<std::string> asked;
    int dialogRuns;
  } cases[] = {
      {"nothing recorded", 0, {PromptAnswer::Ok}, true, SpeedCaseResult::NothingRecorded, {"No symptom recorded"}, 0},
      {"yes, then OK", 2, {PromptAnswer::Yes}, true, SpeedCaseResult::Saved, {save}, 1},
      {"yes, then Cancel", 2, {PromptAnswer::Yes}, false, SpeedCaseResult::NotSaved, {save}, 1},
      {"no, no: saves after all",
       2,
       {PromptAnswer::No, PromptAnswer::No},
       true,
       SpeedCaseResult::Saved,
       {save, remove},
       1},
      {"no, yes: clears", 2, {PromptAnswer::No, PromptAnswer::Yes}, true, SpeedCaseResult::Cleared, {save, remove}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaseSession session;
    session.Case().StoreSymptom(0, Symptom(kClassMind, "a"));
    session.Case().symptomCount = 1;
    std::vector<std::string> asked;
    std::vector<platform::PromptRequest> requests;
    std::size_t next = 0;
    int runs = 0, listsCleared = 0;
    session.Hooks().prompt = [&](const platform::PromptRequest& r) {
      requests.push_back(r);
      asked.push_back(r.text);
      // An unexpected extra question gets Cancel instead of reading past the answers, and then
      // shows up in the comparison of asked.
      return next < c.answers.size() ? c.answers[next++] : PromptAnswer::Cancel;
    };
    session.Hooks().runNewPatientDialog = [&] {
      ++runs;
      // as the dialog's OK makes the new patient current
      if (c.dialogOk) session.OpenPatient(session.Patient(), session.Case().CasePath());
      return c.dialogOk;
    };
    session.Hooks().clearSymptomLists = [&] { ++listsCleared; };
    session.Hooks().holdPatient = WithoutPatientDatabase;
    EXPECT_EQ(SaveQuickSpeedCase(session, c.working), c.result);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(runs, c.dialogRuns);
    // Opening the patient in the dialog ends the speed case, so a cancelled dialog or a clearing
    // leaves it one.
    EXPECT_EQ(session.Case().SpeedCase(), c.result != SpeedCaseResult::Saved);
    EXPECT_EQ(session.Case().RecordedCount(), c.result == SpeedCaseResult::Cleared ? 0u : 1u);
    EXPECT_EQ(listsCleared, c.result == SpeedCaseResult::Cleared ? 1 : 0);
    if (requests.size() == 2) {  // the second question warns and defaults to No
      EXPECT_EQ(requests[1].icon, platform::PromptIcon::Warning);
      EXPECT_EQ(requests[1].defaultButton, 1);
    }
  }
}

TEST(QuickRepCase, ASaveSpeedCaseWhoseCaseSaveFailsKeepsTheSpeedCase) {
  platform::TempDir tmp;
  CaseSession session;
  session.Case().StoreSymptom(0, Symptom(kClassMind, "a"));
  session.Case().symptomCount = 1;
  std::vector<std::string> asked;
  session.Hooks().prompt = [&](const platform::PromptRequest& r) {
    asked.push_back(r.text);
    return asked.size() == 1 ? platform::PromptAnswer::Yes : platform::PromptAnswer::Ok;
  };
  session.Hooks().holdPatient = WithoutPatientDatabase;
  session.Hooks().runNewPatientDialog = [&] {
    // Nothing creates the folder "no-folder", so the save fails after the dialog has already
    // switched the session to the new patient.
    session.OpenPatient({}, tmp / "no-folder" / "7.rsy");  // the new patient's file cannot be written
    return true;
  };
  EXPECT_EQ(SaveQuickSpeedCase(session, 1), SpeedCaseResult::NotSaved);
  EXPECT_EQ(asked.size(), 2u);  // the question, then the failure
  // The switch to the patient has been taken back, and the symptom is still there and marked as
  // changed, so the user can try again.
  EXPECT_TRUE(session.Case().SpeedCase());
  EXPECT_TRUE(session.Case().todayChanged);
  EXPECT_EQ(session.Case().RecordedCount(), 1u);
}

}  // namespace
}  // namespace suite
