// The case session of the assembled program, driven through its menu commands on a copy of the sample data root:
// each road that once wrote one visit over another, or a speed case into a patient's file, checked on disk; and the
// explorer that walks every sequence of the user's actions up to three (a seeded sample of longer ones by default).
#include <gtest/gtest.h>

#include <QMenu>

#include "lumetra/hosts/ui/tests/cases/CaseWorld.h"

namespace lumetra::casetest {
namespace {

using A = CaseWorld::Action;

// Runs the actions in order on a fresh world; the files must agree with the model after each.
void Walk(CaseWorld& world, const std::vector<A>& actions) {
  for (A action : actions) {
    SCOPED_TRACE(CaseWorld::Names()[action]);
    ASSERT_EQ(world.Step(action), platform::testing::StepOutcome::Done);
    ASSERT_TRUE(world.Started());
    ASSERT_EQ(world.Check(), "") << ::testing::PrintToString(world.LastPrompts());
  }
}

std::vector<std::string> TodayOf(CaseWorld& world, const char* regno) {
  const FileVisits visits = ReadFileVisits(world.Patdata() / (std::string(regno) + ".rsy"));
  const auto today = visits.visits.find(world.Today());
  return today == visits.visits.end() ? std::vector<std::string>{}
                                      : std::vector<std::string>(today->second.begin(), today->second.end());
}

// An earlier visit handed to the case (its table, or Sym_Rec) takes what is recorded next; today's visit, and every
// other, stays as it was, also through the table's Delete Symptom and the program's end.
TEST(CaseSession, AnEarlierVisitTakesWhatIsRecordedAndTodaysVisitStays) {
  const std::vector<std::vector<A>> roads = {
      {A::kSelect, A::kRecordBook, A::kRecordBook, A::kPrevRepTable, A::kRecordBook},
      {A::kSelect, A::kRecordBook, A::kPrevRepTable, A::kTableDelete, A::kExit},
      {A::kSelect, A::kRecordBook, A::kPrevRepTable, A::kTableDelete, A::kSigterm},
      {A::kSelect, A::kRecordBook, A::kPrevSymRec, A::kRecordWordSearch, A::kPrevClose, A::kRecordBook},
  };
  for (const std::vector<A>& road : roads) {
    CaseWorld world;
    Walk(world, road);
  }
  // The visit's own block gained the record: the case of today is what it was.
  CaseWorld world;
  Walk(world, {A::kSelect, A::kRecordBook, A::kPrevRepTable});
  const std::vector<std::string> today = TodayOf(world, "1");
  ASSERT_EQ(today.size(), 1u);
  Walk(world, {A::kRecordBook});  // the table closes after it
  EXPECT_EQ(TodayOf(world, "1"), today);
  EXPECT_EQ(world.App().Session().Case().RecordedCount(), 1u) << "today's visit is back on the screen";
}

// Cancel in Select Patient and Close in New Patient leave a case of nobody: Symptom Forwarding's Repertorise then
// writes nothing into the previous patient's visit, and the screen names nobody.
TEST(CaseSession, AfterCancelOrCloseTheSpeedCaseIsACaseOfNobody) {
  for (A leave : {A::kSelectCancel, A::kNewPatientClose}) {
    SCOPED_TRACE(CaseWorld::Names()[leave]);
    CaseWorld world;
    Walk(world, {A::kSelect, A::kRecordBook, A::kRecordBook});
    const std::vector<std::string> hers = TodayOf(world, "1");
    Walk(world, {leave, A::kForwardingRepertorise});
    EXPECT_EQ(TodayOf(world, "1"), hers);
    EXPECT_TRUE(world.App().Session().Case().speedCase);
    EXPECT_EQ(world.App().Session().Patient().regno, "");
    EXPECT_EQ(world.App().Session().Patient().firstName, "Speed Case");
    EXPECT_FALSE(world.App().Session().Case().HasCaseFile());
  }
}

// Repertorisation opened while Quick Repertorisation is open shows every recorded symptom (the step fails when the
// table shows fewer).
TEST(CaseSession, RepertorisationOverQuickRepertorisationShowsTheSymptoms) {
  CaseWorld world;
  Walk(world, {A::kSelect, A::kRecordBook, A::kRecordBook, A::kQuickRepThenRep});
  auto* table = dynamic_cast<CRepView*>(world.App().Workspace().Views().Find(kRepView));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->SymptomCount(), 2);
}

// Previous Recorded Symptoms over a table of an earlier visit closes the table and shows the dialog, in one command.
TEST(CaseSession, PreviousRecordedSymptomsFromAnEarlierVisitsTableShowsItsDialogAtOnce) {
  CaseWorld world;
  Walk(world, {A::kSelect, A::kPrevRepTable});
  int shown = 0;
  {
    DialogScript script;
    script.handlers["suite::CPrevRecordedSymptomsDlg"] = [&shown](QDialog&) {
      ++shown;
      return int(QDialog::Rejected);
    };
    AnsweringPrompter prompter;
    world.Frame().Commands().UpdateAll();
    world.Frame().ExecuteCommand(cmd::kPreviousRecordedSymptoms);
  }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(world.App().Workspace().Views().Find(kRepView), nullptr);
}

// Previous Patients names a patient as he is named now: opening the entry of a renamed patient says his new name
// and the entry takes it.
TEST(CaseSession, PreviousPatientsShowsARenamedPatientsNewName) {
  CaseWorld world;
  world.Start();
  world.Frame().CreatePreviousPatientsMenu();
  Walk(world, {A::kSelectModify, A::kSelect});
  const std::vector<std::string> regnos = world.Frame().PreviousRegnos();
  const auto entry = std::find(regnos.begin(), regnos.end(), "2");
  ASSERT_NE(entry, regnos.end());
  const int index = int(entry - regnos.begin());
  AnsweringPrompter prompter;
  world.Frame().ExecuteCommand(cmd::kFirstPreviousPatient + index);
  EXPECT_TRUE(prompter.Said("Renamed")) << ::testing::PrintToString(prompter.texts);
  EXPECT_TRUE(world.Frame().Commands().Action(cmd::kFirstPreviousPatient + index)->text().contains("Renamed"));
}

// At Exit after another program deleted the patient, the message does not promise symptoms on a closing screen.
TEST(CaseSession, ExitAfterThePatientsDeleteTellsWhatHappensToTheSymptoms) {
  CaseWorld world;
  Walk(world, {A::kSelect, A::kRecordBook, A::kRecordBook, A::kQuickRepThenRep, A::kDeleteElsewhere, A::kTableDelete,
              A::kExit});
  const std::vector<std::string> said = world.LastPrompts();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(), "This patient was deleted by another window or program. The recorded symptoms were not saved.");
  EXPECT_EQ(said.at(1), "Do you want to save Speed Case?");
}

TEST(CaseSessionExplorer, EverySequenceKeepsEachVisitAsTheUserLeftIt) {
  platform::testing::ExploreOptions options;
  // Long sequences: a visit's fault needs a patient chosen, then an earlier visit, then a record.
  options.sampleSize = 40;
  options.sampleMaxLength = 8;
  platform::testing::ExpectExploredClean(CaseWorld::Names(), [] { return std::make_unique<CaseWorld>(); }, options);
}

}  // namespace
}  // namespace lumetra::casetest
