// The case session of the assembled program, driven through its menu commands on a copy of the sample data root:
// each road that once wrote one visit over another, or a speed case into a patient's file, checked on disk; and the
// explorer that walks every sequence of the user's actions up to three (a seeded sample of longer ones by default).
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>

#include "lumetra/hosts/ui/tests/cases/CaseWorld.h"
#include "lumetra/shell/ui/LumetraBookHost.h"
#include "suite/repertorisation/ui/QuickRep.h"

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

std::multiset<std::string> VisitOf(CaseWorld& world, const std::string& date) {
  return ReadFileVisits(world.Patdata() / "1.rsy").visits[date];
}

// The visit the case holds is the visit written, on every road: Rep_Table shows an earlier visit for reading (a
// Record, or closing its table by any road, brings today's visit back, keeping what was deleted in it); Sym_Rec
// hands it over to record more into, past its tables, until another visit or today's is chosen; a refused
// Rep_Table changes nothing.
TEST(CaseSession, TheVisitOnTheScreenIsTheVisitWritten) {
  const std::vector<std::vector<A>> roads = {
      {A::kSelect, A::kRecordBook, A::kRecordBook, A::kPrevRepTable, A::kRecordBook},
      {A::kSelect, A::kRecordBook, A::kPrevRepTable, A::kRecordWordSearch, A::kRecordBook},
      {A::kSelect, A::kRecordBook, A::kPrevRepTable, A::kTableDelete, A::kExit},
      {A::kSelect, A::kRecordBook, A::kPrevRepTable, A::kTableDelete, A::kSigterm},
      {A::kSelect, A::kRecordBook, A::kPrevRepTable, A::kTableSymptomType, A::kPrevSymRec, A::kRecordBook},
      {A::kSelect, A::kRecordBook, A::kPrevSymRec, A::kRecordWordSearch, A::kPrevClose, A::kRecordBook},
      {A::kSelect, A::kPrevSymRec, A::kRecordBook, A::kQuickRepThenRep, A::kTableDelete, A::kCloseTable,
       A::kRecordWordSearch},
      {A::kSelect, A::kRecordBook, A::kPrevSymRecEmpty, A::kRecordBook, A::kListDelete, A::kPrevTodayClose,
       A::kRecordBook},
      {A::kSelect, A::kRecordBook, A::kPrevRepTableEmpty, A::kRecordBook, A::kViewPatients, A::kRecordBook},
  };
  for (const std::vector<A>& road : roads) {
    SCOPED_TRACE(::testing::PrintToString(road));
    CaseWorld world;
    Walk(world, road);
  }
}

// A deletion reaches the file by the next road that saves (the model checks it after each): also when View
// Patients reads the case again after its dialog, and when the list's deletion could not be saved at first.
TEST(CaseSession, ADeletionReachesTheFileByTheNextRoadThatSaves) {
  const std::vector<std::vector<A>> roads = {
      {A::kSelect, A::kRecordBook, A::kRecordBook, A::kQuickRepThenRep, A::kTableDelete, A::kViewPatients,
       A::kRecordBook},
      {A::kSelect, A::kRecordBook, A::kRecordBook, A::kUnwritable, A::kListDelete, A::kWritable, A::kSelect},
      {A::kSelect, A::kRecordBook, A::kRecordBook, A::kUnwritable, A::kRecordBook, A::kListDelete, A::kWritable,
       A::kExit},
  };
  for (const std::vector<A>& road : roads) {
    SCOPED_TRACE(::testing::PrintToString(road));
    CaseWorld world;
    Walk(world, road);
  }
}

// A symptom deleted here and saved, then recorded again by another window, stays in today's visit when this
// window saves the visit again.
TEST(CaseSession, ASymptomRecordedAgainElsewhereAfterItsDeletionWasSavedStays) {
  CaseWorld world;
  Walk(world, {A::kSecondRepTable, A::kSelect, A::kListDelete, A::kSecondWindow, A::kPrevSymRec});
}

// Rep_Table, then a Record: the rubric goes into today's visit, which the screen shows with it; the earlier visit
// stays as it was.
TEST(CaseSession, ARecordOverAnEarlierVisitsTableGoesIntoToday) {
  CaseWorld world;
  Walk(world, {A::kSelect, A::kRecordBook, A::kPrevRepTable});
  ASSERT_EQ(TodayOf(world, "1").size(), 1u);
  const std::multiset<std::string> earliest = VisitOf(world, world.held);
  Walk(world, {A::kRecordBook});
  EXPECT_EQ(TodayOf(world, "1").size(), 2u);
  EXPECT_EQ(VisitOf(world, "10/01/2025"), earliest);
  EXPECT_EQ(world.App().Session().Case().RecordedCount(), 2u) << "today's visit is on the screen with the rubric";
  EXPECT_TRUE(world.App().Session().Case().HoldsToday());
}

// A refused Rep_Table leaves the case as it was, and Close with today's date chosen keeps today's visit.
TEST(CaseSession, ARefusedRepTableHandsNothingOver) {
  CaseWorld world;
  Walk(world, {A::kSelect, A::kRecordBook, A::kRecordBook, A::kPrevRepTableEmpty});
  EXPECT_TRUE(world.App().Session().Case().HoldsToday());
  EXPECT_EQ(world.App().Session().Case().RecordedCount(), 2u);
  Walk(world, {A::kRecordBook});
  EXPECT_EQ(TodayOf(world, "1").size(), 3u);
}

// A step found not possible changes nothing, in the program or in the model: over an earlier visit's table, a
// Previous road to today's visit (there is none yet) leaves the table and the visit it shows as they were.
TEST(CaseSession, AStepNotPossibleOverAnEarlierVisitsTableLeavesItOpen) {
  CaseWorld world;
  Walk(world, {A::kSelect, A::kPrevRepTable});
  EXPECT_EQ(world.Step(A::kPrevTodayClose), platform::testing::StepOutcome::NotApplicable);
  EXPECT_EQ(world.Check(), "");
  Walk(world, {A::kListDelete, A::kTableDelete});
}

// A symptom deleted in an earlier visit's table is written as its table closes by Window > Close.
TEST(CaseSession, ADeletionInAnEarlierVisitsTableIsWrittenAsTheTableCloses) {
  CaseWorld world;
  Walk(world, {A::kSelect, A::kPrevRepTable});
  const std::size_t before = VisitOf(world, "10/01/2025").size();
  Walk(world, {A::kTableDelete, A::kCloseTable});
  EXPECT_EQ(VisitOf(world, "10/01/2025").size(), before - 1);
  EXPECT_TRUE(world.App().Session().Case().HoldsToday());
}

// After Sym_Rec the book view's Repertorise opens a table dated by the held visit.
TEST(CaseSession, ATableOfTheHeldVisitIsDatedByIt) {
  CaseWorld world;
  Walk(world, {A::kSelect, A::kPrevSymRec, A::kRecordBook});
  auto* book = dynamic_cast<CKestromView*>(world.App().Workspace().Views().Find(kKestromView));
  ASSERT_NE(book, nullptr);
  {
    AnsweringPrompter prompter;
    book->RunCommand(kRepertoriseButtonId);
    platform::testing::Settle();
  }
  auto* table = world.App().Workspace().Views().Find(kRepView);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(world.App().Session().Case().VisitDateText(), "10/01/2025");
  bool dated = false;
  for (const QLabel* label : table->findChildren<QLabel*>()) dated = dated || label->text().contains("10/01/2025");
  EXPECT_TRUE(dated);
}

// A visit is known by its place in the file: of two visits of one date, the one chosen takes the record, and no
// other window is said to have changed it.
TEST(CaseSession, OfTwoVisitsOfOneDateTheChosenOneIsWritten) {
  CaseWorld world;
  world.Start();
  const fs::path file = world.Patdata() / "1.rsy";
  platform::Bytes bytes = platform::ReadFileBytes(file);
  const RsyVisit first = ListRsyVisits(bytes).front();
  const auto start = bytes.begin() + first.offset;
  bytes.insert(bytes.end(), start, start + kRsyBlockHeaderSize + first.payload);  // the same visit again, at the end
  platform::AtomicWriteFile(file, bytes);
  for (A action : {A::kSelect, A::kPrevSymRec, A::kRecordBook})  // the model knows one visit per date: no Check
    ASSERT_EQ(world.Step(action), platform::testing::StepOutcome::Done);
  EXPECT_FALSE(::testing::PrintToString(world.LastPrompts()).find("changed meanwhile") != std::string::npos)
      << ::testing::PrintToString(world.LastPrompts());
  const platform::Bytes after = platform::ReadFileBytes(file);
  std::vector<std::size_t> sizes;
  for (const RsyVisit& visit : ListRsyVisits(after))
    if (visit.date == first.date) sizes.push_back(ReadRsyVisitSymptoms(after, visit.offset).symptoms.size());
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[0], sizes[1] + 1) << "the first of the two took the record";
}

// The headings name the case as it is at once: the book view the patient a speed case was saved as, Quick
// Repertorisation nobody once the case is nobody's.
TEST(CaseSession, HeadingsNameTheCaseAtOnce) {
  int told = 0;
  CaseWorld world;
  Walk(world, {A::kRecordBook});
  world.App().Session().headingChanged.Subscribe([&told] { ++told; });
  Walk(world, {A::kSaveSpeedCase});
  EXPECT_GT(told, 0) << "the book view is told to paint its heading again";
  EXPECT_NE(CaseNameOf(world.App().Session()).find("Speedy"), std::string::npos);

  Walk(world, {A::kSelect, A::kRecordBook});
  {
    AnsweringPrompter prompter;
    world.Frame().Commands().UpdateAll();
    world.Frame().ExecuteCommand(cmd::kQuickRepertory);
    platform::testing::Settle();
  }
  auto* quick = dynamic_cast<CQuickRep*>(world.App().Workspace().Views().Find(kQuickRep));
  ASSERT_NE(quick, nullptr);
  EXPECT_TRUE(quick->ControlText(CQuickRep::kCaseTitle).contains("Reg No. : 1 "));
  world.App().Session().ForgetPatient();  // as a save that finds the patient deleted in another program does
  EXPECT_FALSE(quick->ControlText(CQuickRep::kCaseTitle).contains("Reg No. : 1 "));
  EXPECT_TRUE(quick->ControlText(CQuickRep::kCaseTitle).startsWith(" of Speed Case "));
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
    EXPECT_TRUE(world.App().Session().Case().SpeedCase());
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
  EXPECT_EQ(said.front(),
            "This patient was deleted by another window or program. The recorded symptoms were not saved.");
  EXPECT_EQ(said.at(1), "Do you want to save Speed Case?");
}

// The program's end is a step like another. Exit and the window's close, whose save cannot be written, ask whether to
// lose the symptoms (No the default) and stay open with them; once the file can be written, the end saves them. An end
// signal, where nobody can be asked, keeps them beside the settings, and the next start with the patient offers them:
// they go into the visit they were recorded into (today's, or Sym_Rec's earlier one).
TEST(CaseSession, TheEndKeepsWhatItCannotSave) {
  for (A end : {A::kExit, A::kCloseWindow}) {
    SCOPED_TRACE(CaseWorld::Names()[end]);
    CaseWorld world;
    Walk(world, {A::kSelect, A::kRecordBook, A::kUnwritable, A::kRecordBook, end});
    EXPECT_EQ(world.App().Session().Case().RecordedCount(), 2u);
    ASSERT_NE(world.LastPrompter(), nullptr);
    EXPECT_TRUE(world.LastPrompter()->Said(kEndAndLoseSymptoms));
    Walk(world, {A::kWritable, end});
    EXPECT_EQ(TodayOf(world, "1").size(), 2u);
  }
  const std::vector<std::vector<A>> signalled = {
      {A::kSelect, A::kRecordBook, A::kUnwritable, A::kRecordBook, A::kSigterm, A::kRestart},
      {A::kSelect, A::kRecordBook, A::kPrevSymRec, A::kUnwritable, A::kRecordBook, A::kSigterm, A::kRestart},
      {A::kSelect, A::kRecordBook, A::kRecordBook, A::kPrevRepTable, A::kUnwritable, A::kListDelete, A::kSigterm,
       A::kRestart},
  };
  for (const std::vector<A>& road : signalled) {
    SCOPED_TRACE(::testing::PrintToString(road));
    CaseWorld world;
    Walk(world, road);
    EXPECT_FALSE(fs::exists(KeptVisitPath(world.Patdata().parent_path().parent_path(), "1")));
  }
}

// A save made while an earlier visit is held meets today's visit cut by a damage: whichever save it is (a Record
// after Sym_Rec, the list's deletion or type choice, a table's type), the damage is told, the file kept as it was,
// and today's symptoms the window held are in today's visit again (the world checks each).
TEST(CaseSession, EverySaveMeetingADamagedFileWritesTodayBack) {
  const std::vector<std::vector<A>> roads = {
      {A::kSelect, A::kRecordBook, A::kRecordBook, A::kPrevSymRec, A::kDamage, A::kRecordBook},
      {A::kSelect, A::kRecordBook, A::kRecordBook, A::kPrevSymRec, A::kDamage, A::kListType},
      {A::kSelect, A::kRecordBook, A::kRecordBook, A::kPrevRepTable, A::kDamage, A::kListDelete},
      {A::kSelect, A::kRecordBook, A::kRecordBook, A::kPrevRepTable, A::kDamage, A::kTableSymptomType},
  };
  for (const std::vector<A>& road : roads) {
    SCOPED_TRACE(::testing::PrintToString(road));
    CaseWorld world;
    Walk(world, road);
    EXPECT_EQ(TodayOf(world, "1").size(), 2u);
  }
}

// Save Speed Case whose new patient's case file cannot be written leaves the symptoms his, unsaved: the next save
// writes them into his file, and no second patient is made.
TEST(CaseSession, ASpeedCaseWhoseSaveFailsIsSavedIntoTheSamePatient) {
  CaseWorld world;
  Walk(world, {A::kRecordBook, A::kRecordBook});
  std::vector<fs::path> blocked;
  for (int n = 1; n < 100; ++n)
    if (!fs::exists(world.Patdata() / (std::to_string(n) + ".rsy"))) {
      blocked.push_back(world.Patdata() / (std::to_string(n) + ".rsy.lock"));
      fs::remove(blocked.back());
      fs::create_directory(blocked.back());
    }
  AnsweringPrompter prompter;
  prompter.answers["Do you want to save Speed Case?"] = platform::PromptAnswer::Yes;
  int details = 0;
  {
    DialogScript script;
    script.handlers["suite::CPatientDetailsDlg"] = [&details](QDialog& d) {
      ++details;
      d.findChild<QLineEdit*>("firstNameEdit")->setText("Eve");
      d.findChild<QLineEdit*>("lastNameEdit")->setText("Stone");
      static_cast<CPatientDetailsDlg&>(d).OnSave();
      return d.result();
    };
    world.App().Session().Patient().physicianId = "1";
    world.Frame().Commands().UpdateAll();
    world.Frame().ExecuteCommand(cmd::kSaveSpeedCase);
  }
  ASSERT_TRUE(prompter.Said("could not be saved")) << ::testing::PrintToString(prompter.texts);
  const std::string regno = world.App().Session().Patient().regno;
  ASSERT_FALSE(regno.empty());
  EXPECT_FALSE(world.App().Session().Case().SpeedCase());
  EXPECT_TRUE(world.App().Session().Case().todayChanged);
  for (const fs::path& lock : blocked) fs::remove(lock);
  {
    DialogScript script;  // Select Patient saves the case first, then is cancelled
    world.Frame().ExecuteCommand(cmd::kSelectPatient);
  }
  EXPECT_EQ(details, 1) << "no second patient";
  EXPECT_EQ(TodayOf(world, regno.c_str()).size(), 2u);
}

TEST(CaseSessionExplorer, EverySequenceKeepsEachVisitAsTheUserLeftIt) {
  platform::testing::ExploreOptions options;
  // Long sequences: a visit's fault needs a patient chosen, then an earlier visit, then a record, and a step
  // between may undo any of them.
  options.sampleSize = 60;
  options.sampleMaxLength = 16;
  platform::testing::ExpectExploredClean(
      CaseWorld::Names(), [] { return std::make_unique<CaseWorld>(); }, options);
}

// The full run walks the table's roads a step further than it could from the start.
TEST(CaseSessionExplorer, EveryRoadFromTheTableKeepsEachVisitAsTheUserLeftIt) {
  platform::testing::ExploreOptions options;
  options.sampleSize = 12;
  options.sampleMaxLength = 8;
  platform::testing::ExpectExploredClean(
      CaseWorld::Names(), [] { return CaseWorld::AtTheTable(); }, options);
}

// On a reading: a Record, the list's and the table's changes, the file failing or damaged under it, and the roads
// that step back or end the program (with the start after an end signal).
TEST(CaseSessionExplorer, EveryRoadFromAReadingKeepsEachVisitAsTheUserLeftIt) {
  platform::testing::ExploreOptions options;
  options.sampleSize = 12;
  options.sampleMaxLength = 6;
  platform::testing::ExpectExploredClean(
      CaseWorld::Names(), [] { return CaseWorld::OnAReading(); }, options);
}

// The roads to an earlier visit meet a case file that cannot be written, a damaged one and a deleted patient.
TEST(CaseSessionExplorer, EveryRoadToAnEarlierVisitKeepsEachVisitAsTheUserLeftIt) {
  platform::testing::ExploreOptions options;
  options.sampleSize = 16;
  options.sampleMaxLength = 8;
  platform::testing::ExpectExploredClean(
      CaseWorld::Names(), [] { return CaseWorld::BeforeAnEarlierVisit(); }, options);
}

}  // namespace
}  // namespace lumetra::casetest
