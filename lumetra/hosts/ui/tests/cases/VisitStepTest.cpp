// A step between visits, through the assembled program's menu commands: the step back from a visit shown for
// reading happens whole or not at all (the case file cannot be written for a moment, the patient is deleted by the
// records program), and every heading, print and saved list names the visit the case holds.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QTest>

#include "lumetra/hosts/ui/tests/cases/CaseWorld.h"
#include "lumetra/shell/ui/LumetraBookHost.h"

namespace lumetra::casetest {
namespace {

using A = CaseWorld::Action;
using platform::testing::StepOutcome;

// Runs the actions in order; the files must agree with the model after each.
void Steps(CaseWorld& world, const std::vector<A>& actions) {
  for (A action : actions) {
    SCOPED_TRACE(CaseWorld::Names()[action]);
    ASSERT_EQ(world.Step(action), StepOutcome::Done);
    ASSERT_EQ(world.Check(), "") << ::testing::PrintToString(world.LastPrompts());
  }
}

fs::path CaseFileOf(CaseWorld& world, const std::string& regno) { return world.Patdata() / (regno + ".rsy"); }

// The patient's case file cannot be written while the name of its lock is taken, as on a full disk; once the name
// is free it can again.
fs::path LockOf(CaseWorld& world, const std::string& regno) { return CaseFileOf(world, regno).string() + ".lock"; }
void BlockWrites(CaseWorld& world, const std::string& regno) {
  fs::remove(LockOf(world, regno));
  fs::create_directory(LockOf(world, regno));
}
void FreeWrites(CaseWorld& world, const std::string& regno) { fs::remove(LockOf(world, regno)); }

int TimesSaid(const std::vector<std::string>& texts, const std::string& part) {
  return int(std::count_if(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; }));
}

std::multiset<std::string> CaseTexts(const RecordedCase& rc) {
  std::multiset<std::string> texts;
  for (const SymptomPtr& s : rc.recorded)
    if (s) texts.insert(s->text);
  return texts;
}

// The book view's heading as it is painted now: the case name and the count of symptoms recorded.
struct Heading {
  std::string name;
  int count = -1;
};
Heading PaintedHeading(CaseWorld& world) {
  auto* book = dynamic_cast<CKestromView*>(world.App().Workspace().Views().Find(kKestromView));
  if (!book) return {"(no book view)", -1};
  book->grab();
  return {book->CaseNameShown().toStdString(), book->RecordedCountShown()};
}

// The texts of the labels of the open view of `kind`.
std::vector<std::string> LabelsOf(CaseWorld& world, int kind) {
  std::vector<std::string> texts;
  if (QWidget* view = world.App().Workspace().Views().Find(kind))
    for (const QLabel* label : view->findChildren<QLabel*>()) texts.push_back(label->text().toStdString());
  return texts;
}

// Patient > Recorded Symptoms List > Save As into `path`; the file's text.
std::string SaveSymptomList(CaseWorld& world, const fs::path& path) {
  DialogScript script;
  script.handlers["suite::CRecordedSymptomsDlg"] = [](QDialog& d) {
    d.findChild<QPushButton*>("saveAsButton")->click();
    return int(QDialog::Rejected);
  };
  script.handlers["QFileDialog"] = [path](QDialog& d) {
    static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(path.string()));
    return int(QDialog::Accepted);
  };
  world.Frame().Commands().UpdateAll();
  world.Frame().ExecuteCommand(cmd::kSymptomList);
  std::error_code ec;
  return fs::exists(path, ec) ? platform::ReadFileText(path) : std::string("(not saved)");
}

// Rep_Table of an earlier visit, Delete Symptom, and the case file cannot be written: a Record is refused with the
// save's reason, told once; the case stays the reading, its table open, the file as it was, and the book view names
// today's visit. Once the file can be written again, the next Record takes the step back (the deletion kept in the
// earlier visit) and goes into today's visit.
TEST(VisitStep, ARecordWhoseStepBackCannotBeSavedIsRefusedAndTheCaseStaysAReading) {
  CaseWorld world;
  Steps(world, {A::kSelect, A::kRecordBook, A::kPrevRepTable, A::kTableDelete});
  CaseSession& session = world.App().Session();
  ASSERT_TRUE(session.HoldsReading());
  const std::string earlier = world.held;
  const std::multiset<std::string> reading = CaseTexts(session.Case());
  const platform::Bytes before = platform::ReadFileBytes(CaseFileOf(world, "1"));

  BlockWrites(world, "1");
  ASSERT_EQ(world.Step(A::kRecordBook), StepOutcome::Done);
  EXPECT_EQ(TimesSaid(world.LastPrompts(), "The recorded symptoms could not be saved."), 1)
      << ::testing::PrintToString(world.LastPrompts());
  EXPECT_TRUE(session.HoldsReading());
  EXPECT_EQ(CaseTexts(session.Case()), reading) << "nothing added to any visit";
  EXPECT_EQ(platform::ReadFileBytes(CaseFileOf(world, "1")), before);
  EXPECT_NE(world.App().Workspace().Views().Find(kRepView), nullptr) << "the table stays";
  Heading heading = PaintedHeading(world);
  EXPECT_EQ(heading.name.find("Visit Date"), std::string::npos) << heading.name;
  EXPECT_EQ(heading.count, 1) << "today's visit";

  FreeWrites(world, "1");
  ASSERT_EQ(world.Step(A::kRecordBook), StepOutcome::Done);
  EXPECT_EQ(TimesSaid(world.LastPrompts(), "could not be saved"), 0);
  EXPECT_TRUE(session.Case().HoldsToday());
  const FileVisits file = ReadFileVisits(CaseFileOf(world, "1"));
  ASSERT_EQ(file.visits.count(world.Today()), 1u);
  EXPECT_EQ(file.visits.at(world.Today()), CaseTexts(session.Case()));
  EXPECT_EQ(file.visits.at(world.Today()).size(), 2u);
  EXPECT_EQ(file.visits.at(earlier), reading) << "the deletion kept, nothing recorded there";
  heading = PaintedHeading(world);
  EXPECT_EQ(heading.name.find("Visit Date"), std::string::npos) << heading.name;
  EXPECT_EQ(heading.count, 2);
}

// The same with the patient deleted by the records program meanwhile: the Record goes into a speed case of what was
// recorded today, nothing of the earlier visit, and a new patient saved from it gets that alone.
TEST(VisitStep, APatientDeletedDuringAReadingLeavesASpeedCaseOfWhatWasRecordedToday) {
  CaseWorld world;
  Steps(world, {A::kSelect, A::kRecordBook, A::kPrevRepTable, A::kTableDelete});
  const FileVisits start = ReadFileVisits(CaseFileOf(world, "1"));
  const std::multiset<std::string> today = start.visits.at(world.Today());
  const std::multiset<std::string> earlier = start.visits.at(world.held);
  Steps(world, {A::kDeleteElsewhere});

  ASSERT_EQ(world.Step(A::kRecordBook), StepOutcome::Done);
  EXPECT_EQ(TimesSaid(world.LastPrompts(), "This patient was deleted"), 1)
      << ::testing::PrintToString(world.LastPrompts());
  const RecordedCase& rc = world.App().Session().Case();
  EXPECT_TRUE(rc.SpeedCase());
  EXPECT_FALSE(rc.HasCaseFile());
  const std::multiset<std::string> kept = CaseTexts(rc);
  ASSERT_EQ(kept.size(), today.size() + 1);
  for (const std::string& t : today) EXPECT_EQ(kept.count(t), 1u) << t;
  for (const std::string& t : earlier)
    if (!today.count(t)) {
      EXPECT_EQ(kept.count(t), 0u) << t << " of the earlier visit";
    }
  EXPECT_FALSE(roads::CaseFileOrLockExists(world.Root(), "1"));
  const Heading heading = PaintedHeading(world);
  EXPECT_EQ(heading.name, "Speed Case");
  EXPECT_EQ(heading.count, int(kept.size()));

  ASSERT_EQ(world.Step(A::kSaveSpeedCase), StepOutcome::Done);
  const std::string regno = world.App().Session().Patient().regno;
  ASSERT_FALSE(regno.empty());
  const FileVisits saved = ReadFileVisits(CaseFileOf(world, regno));
  EXPECT_EQ(saved.order, std::vector<std::string>{world.Today()});
  EXPECT_EQ(saved.visits.at(world.Today()), kept);
}

// A symptom's type changed in the table of an earlier visit saves it at once; with the patient deleted meanwhile
// the case becomes a speed case of today's symptoms, and the table of the visit read closes: its rows are no
// symptoms of the case any more, so no Delete Symptom can name one.
TEST(VisitStep, ATypeChangeThatFindsThePatientDeletedClosesTheTableOfTheReading) {
  for (const A change : {A::kTableSymptomType, A::kTableTypeAnalysis}) {
    SCOPED_TRACE(CaseWorld::Names()[change]);
    CaseWorld world;
    Steps(world, {A::kSelect, A::kRecordBook, A::kRecordBook, A::kPrevRepTable, A::kDeleteElsewhere});
    ASSERT_TRUE(world.App().Session().HoldsReading());
    Steps(world, {change});
    const RecordedCase& rc = world.App().Session().Case();
    EXPECT_TRUE(rc.SpeedCase());
    EXPECT_EQ(world.App().Workspace().Views().Find(kRepView), nullptr) << "the table of the reading stays open";
    EXPECT_EQ(world.Step(A::kTableDelete), StepOutcome::NotApplicable);
    EXPECT_EQ(world.Check(), "");
  }
}

// Sym_Rec of an earlier visit, then another case by every road: the case holds today's visit, and Quick
// Repertorisation, the table and the saved list name today's date; the Record went into today's visit.
TEST(VisitStep, EveryCaseOpenedAfterAnEarlierVisitNamesTheVisitItHolds) {
  const struct {
    const char* road;
    std::vector<A> steps;
  } roads[] = {
      {"Select Patient", {A::kSelect}},
      {"Select Patient > Modify", {A::kSelectModify}},
      {"New Patient", {A::kNewPatientSave}},
      {"Speed Case", {A::kF7}},
      {"Save Speed Case", {A::kF7, A::kRecordBook, A::kSaveSpeedCase}},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    CaseWorld world;
    Steps(world, {A::kSelect, A::kPrevSymRec});
    const std::string earlier = world.held;
    ASSERT_NE(earlier, world.Today());
    Steps(world, road.steps);
    Steps(world, {A::kRecordBook, A::kQuickRepThenRep});
    const RecordedCase& rc = world.App().Session().Case();
    EXPECT_EQ(rc.VisitDateText(), world.Today());
    const auto names = [&](const std::vector<std::string>& texts, const std::string& date) {
      return std::any_of(texts.begin(), texts.end(),
                         [&](const std::string& t) { return t.find(date) != std::string::npos; });
    };
    for (const int kind : {kRepView, kQuickRep}) {
      const std::vector<std::string> labels = LabelsOf(world, kind);
      if (kind == kRepView) {
        ASSERT_FALSE(labels.empty()) << "the table is open";
      }
      if (labels.empty()) continue;
      EXPECT_TRUE(names(labels, world.Today())) << kind << ::testing::PrintToString(labels);
      EXPECT_FALSE(names(labels, earlier)) << kind << ::testing::PrintToString(labels);
    }
    const std::string list = SaveSymptomList(world, world.Root() / "SymptomList.txt");
    EXPECT_NE(list.find("Date: " + world.Today()), std::string::npos) << list;
    EXPECT_EQ(list.find(earlier), std::string::npos) << list;
    const std::string regno = world.App().Session().Patient().regno;
    if (!regno.empty()) {
      EXPECT_EQ(ReadFileVisits(CaseFileOf(world, regno)).visits[world.Today()], CaseTexts(rc));
    }
  }
}

// While an earlier visit's table is open for reading, the book views and word tools name today's visit, where a
// Record goes; after Sym_Rec they name the earlier visit and its count.
TEST(VisitStep, AReadingNamesTodaysVisitAndSymRecTheEarlierOne) {
  CaseWorld world;
  Steps(world, {A::kSelect, A::kRecordBook, A::kRecordWordSearch, A::kPrevRepTable});
  const auto wordToolsCount = [&world] {
    auto* results = dynamic_cast<CRepserView*>(world.App().Workspace().Views().Find(kRepserView));
    return results ? static_cast<QLabel*>(results->Control(CRepserView::kRecordedCount))->text().toStdString()
                   : std::string("(no word search)");
  };
  Heading heading = PaintedHeading(world);
  EXPECT_EQ(heading.name.find("Visit Date"), std::string::npos) << heading.name;
  EXPECT_EQ(heading.count, 2);
  EXPECT_EQ(wordToolsCount(), "2");

  Steps(world, {A::kCloseTable, A::kPrevSymRec, A::kRecordWordSearch});
  const std::size_t held = world.App().Session().Case().RecordedCount();
  heading = PaintedHeading(world);
  EXPECT_NE(heading.name.find("Visit Date : " + world.held), std::string::npos) << heading.name;
  EXPECT_EQ(heading.count, int(held));
  EXPECT_EQ(wordToolsCount(), std::to_string(held));
}

// Rep_Table, Delete Symptom, and the case file cannot be written: closing the table is refused with the save's
// reason and the table stays on the reading; Symptom Forwarding then forwards nothing, into no visit. Once the file
// can be written again, the table closes, its deletion saved into the earlier visit alone.
TEST(VisitStep, ATableWhoseStepBackCannotBeSavedStaysOpenAndNothingIsForwardedIntoItsVisit) {
  CaseWorld world;
  Steps(world, {A::kSelect, A::kRecordBook, A::kPrevRepTable, A::kTableDelete});
  CaseSession& session = world.App().Session();
  const std::multiset<std::string> reading = CaseTexts(session.Case());
  const platform::Bytes before = platform::ReadFileBytes(CaseFileOf(world, "1"));

  BlockWrites(world, "1");
  for (A action : {A::kCloseTable, A::kForwardingRepertorise}) {
    SCOPED_TRACE(CaseWorld::Names()[action]);
    ASSERT_EQ(world.Step(action), StepOutcome::Done);
    EXPECT_GE(TimesSaid(world.LastPrompts(), "could not be saved"), 1) << ::testing::PrintToString(world.LastPrompts());
    EXPECT_TRUE(session.HoldsReading());
    EXPECT_NE(world.App().Workspace().Views().Find(kRepView), nullptr) << "the table stays";
    EXPECT_EQ(CaseTexts(session.Case()), reading);
    EXPECT_EQ(platform::ReadFileBytes(CaseFileOf(world, "1")), before);
  }

  FreeWrites(world, "1");
  Steps(world, {A::kCloseTable});
  EXPECT_EQ(world.App().Workspace().Views().Find(kRepView), nullptr);
  EXPECT_TRUE(session.Case().HoldsToday());
}

// Today's symptom recorded while the file cannot be written; Previous Recorded Symptoms, "Yes" to save them: the
// save fails, no dialog opens, and the symptoms stay in the case for the next save, which writes them.
TEST(VisitStep, YesToSaveTodaysSymptomsWhoseSaveFailsKeepsThemAndOpensNothing) {
  CaseWorld world;
  Steps(world, {A::kSelect, A::kRecordBook});
  BlockWrites(world, "1");
  ASSERT_EQ(world.Step(A::kRecordBook), StepOutcome::Done);
  CaseSession& session = world.App().Session();
  const std::multiset<std::string> recorded = CaseTexts(session.Case());
  ASSERT_EQ(recorded.size(), 2u);

  AnsweringPrompter prompter;
  bool opened = false;
  DialogScript script;
  script.handlers["suite::CPrevRecordedSymptomsDlg"] = [&opened](QDialog&) {
    opened = true;
    return int(QDialog::Rejected);
  };
  world.Frame().Commands().UpdateAll();
  world.Frame().ExecuteCommand(cmd::kPreviousRecordedSymptoms);
  EXPECT_TRUE(prompter.Said("could not be saved")) << ::testing::PrintToString(prompter.texts);
  EXPECT_FALSE(opened);
  EXPECT_EQ(CaseTexts(session.Case()), recorded);
  EXPECT_TRUE(session.Case().todayChanged);

  FreeWrites(world, "1");
  ASSERT_TRUE(session.SaveCase());
  EXPECT_EQ(ReadFileVisits(CaseFileOf(world, "1")).visits.at(world.Today()), recorded);
}

// Sym_Rec of an earlier visit (once, or again from there), a Record into it, then the records program deletes the
// patient: the next Record leaves a speed case of what was recorded today (today's visit and the two Records),
// nothing of the earlier visit as it was read.
TEST(VisitStep, APatientDeletedAfterSymRecLeavesASpeedCaseOfWhatWasRecordedToday) {
  for (const std::vector<A>& road : {std::vector<A>{A::kPrevSymRec}, std::vector<A>{A::kPrevSymRec, A::kPrevSymRec}}) {
    SCOPED_TRACE(::testing::PrintToString(road));
    CaseWorld world;
    Steps(world, {A::kSelect, A::kRecordBook});
    const FileVisits start = ReadFileVisits(CaseFileOf(world, "1"));
    const std::multiset<std::string> today = start.visits.at(world.Today());
    Steps(world, road);
    const std::multiset<std::string> earlier = CaseTexts(world.App().Session().Case());
    ASSERT_EQ(world.Step(A::kRecordBook), StepOutcome::Done);
    ASSERT_EQ(world.Step(A::kDeleteElsewhere), StepOutcome::Done);
    ASSERT_EQ(world.Step(A::kRecordBook), StepOutcome::Done);

    const RecordedCase& rc = world.App().Session().Case();
    EXPECT_TRUE(rc.SpeedCase());
    const std::multiset<std::string> kept = CaseTexts(rc);
    EXPECT_EQ(kept.size(), today.size() + 2) << ::testing::PrintToString(kept);
    for (const std::string& t : today) EXPECT_EQ(kept.count(t), 1u) << t;
    for (const std::string& t : earlier) {
      if (!today.count(t)) {
        EXPECT_EQ(kept.count(t), 0u) << t << " of the earlier visit";
      }
    }
  }
}

// A step back that finds the case file damaged since it was read (today's block cut), whether it saves a change of
// the reading or only loads today again: the damage is told as a load tells it, the file as it was kept beside, and
// today's symptoms the window held are in today's visit again.
TEST(VisitStep, AStepBackMeetingADamagedFileTellsItAndWritesTodayBack) {
  for (const bool changed : {true, false}) {
    SCOPED_TRACE(changed ? "a change of the reading saved" : "no change of the reading");
    CaseWorld world;
    Steps(world, {A::kSelect, A::kRecordBook, A::kRecordBook, A::kPrevRepTable});
    if (changed) Steps(world, {A::kTableDelete});
    const fs::path file = CaseFileOf(world, "1");
    const FileVisits start = ReadFileVisits(file);
    const std::multiset<std::string> today = start.visits.at(world.Today());
    ASSERT_EQ(start.order.back(), world.Today());
    platform::Bytes bytes = platform::ReadFileBytes(file);
    const RsyVisit last = ListRsyVisits(bytes).back();
    bytes.resize(last.offset + kRsyBlockHeaderSize + 3);  // today's block ends inside its first record
    platform::AtomicWriteFile(file, bytes, kCaseFileMode);

    AnsweringPrompter prompter;
    world.Frame().MdiArea()->setActiveSubWindow(platform::MdiChildFrame::Of(world.App().Workspace().Views().Find(kRepView)));
    world.Frame().Commands().UpdateAll();
    world.Frame().ExecuteCommand(cmd::kClose);
    EXPECT_TRUE(prompter.Said("The case file is damaged.")) << ::testing::PrintToString(prompter.texts);
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
    const FileVisits after = ReadFileVisits(file);
    ASSERT_EQ(after.visits.count(world.Today()), 1u);
    EXPECT_EQ(after.visits.at(world.Today()), today) << ::testing::PrintToString(prompter.texts);
    EXPECT_EQ(CaseTexts(world.App().Session().Case()), today);
  }
}

// After Sym_Rec, a Record that could not be saved: Previous Recorded Symptoms asks about the visit the change is in,
// named as the headings name it.
TEST(VisitStep, TheQuestionAboutAnUnsavedChangeNamesItsVisit) {
  CaseWorld world;
  Steps(world, {A::kSelect, A::kRecordBook, A::kPrevSymRec});
  const std::string earlier = world.held;
  BlockWrites(world, "1");
  ASSERT_EQ(world.Step(A::kRecordBook), StepOutcome::Done);
  FreeWrites(world, "1");
  AnsweringPrompter prompter;
  prompter.answers["Do you want to save?"] = platform::PromptAnswer::Yes;
  DialogScript cancelled;
  world.Frame().Commands().UpdateAll();
  world.Frame().ExecuteCommand(cmd::kPreviousRecordedSymptoms);
  const std::string question = "Symptoms are recorded for the visit of " + earlier + " , Do you want to save?";
  EXPECT_TRUE(prompter.Said(question)) << ::testing::PrintToString(prompter.texts);
  EXPECT_FALSE(prompter.Said("today's date"));
}

// Symptom Forwarding's Select forwards into the case, and Cancel leaves them there: the book view on the screen
// counts them at once.
TEST(VisitStep, TheBookViewCountsWhatForwardingSelectedBeforeCancel) {
  CaseWorld world;
  Steps(world, {A::kSelect, A::kRecordBook});
  world.Frame().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&world.Frame()));
  ASSERT_EQ(PaintedHeading(world).count, 1);
  DialogScript script;
  script.handlers["suite::CSymptomForwardingDlg"] = [](QDialog& d) {
    auto* patients = d.findChild<QTreeWidget*>("patientList");
    for (int i = 0; i < patients->topLevelItemCount(); ++i)
      if (patients->topLevelItem(i)->text(1).toStdString() == "3") patients->setCurrentItem(patients->topLevelItem(i));
    d.findChild<QCheckBox*>("forwardAllCheck")->click();
    d.findChild<QPushButton*>("selectButton")->click();
    d.reject();
    return d.result();
  };
  AnsweringPrompter prompter;
  world.Frame().ExecuteCommand(cmd::kSymptomForwarding);
  const int recorded = int(world.App().Session().Case().RecordedCount());
  ASSERT_GT(recorded, 1);
  auto* book = dynamic_cast<CKestromView*>(world.App().Workspace().Views().Find(kKestromView));
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return book->RecordedCountShown() == recorded; }, 2000))
      << "painted again, without being asked to: " << book->RecordedCountShown() << " of " << recorded;
}

// The book view's heading at 1280 pixels: the visit date stays whole and left of "Total No. of Drugs:"; a name too
// long for the room gives way before the date.
TEST(VisitStep, TheBookViewsHeadingKeepsItsPartsApart) {
  CaseWorld world;
  Steps(world, {A::kSelect, A::kPrevSymRec});
  CKestromView view(world.App().BookHost(), QSize(1280, 1024));
  view.resize(1280, 900);
  view.grab();
  const QString date = QString::fromStdString("   Visit Date : " + world.held);
  EXPECT_EQ(view.CaseNameShown().toStdString(), CaseNameOf(world.App().Session())) << "the whole name and date";
  EXPECT_TRUE(view.CaseNameShown().endsWith(date)) << view.CaseNameShown().toStdString();
  EXPECT_LT(view.CaseNameBox().right(), view.DrugCountLabelBox().left());

  const QFontMetrics metrics(view.font());
  for (const char* name : {"Mr.  Bea  Stone", "Mr.  Bartholomew  Quentin  Stonewall-Fairweather-Longname"}) {
    const QString fitted = FitCaseName(QString(name) + date, metrics, 240);
    EXPECT_TRUE(fitted.endsWith(date)) << fitted.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(fitted), 240) << fitted.toStdString();
  }
}

}  // namespace
}  // namespace lumetra::casetest
