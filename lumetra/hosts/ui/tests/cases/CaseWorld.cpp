/*
 * Plays a user's actions, one Step at a time, against a real main window on a private copy of the
 * sample data, and keeps beside it a model of what the patients' case files may hold. Step runs
 * the program's own command and then moves the model: which patient and visit are held, whether a
 * table is open, what was recorded, deleted or left unsaved. Check then reads the files anew and
 * returns every difference as text, empty when there is none; what a step itself noticed waits in
 * fault_ for it. Candidates and Weight steer which actions come next. The sample copy and the
 * program are made at the first Step, so a world that was never stepped costs nothing.
 */
#include "lumetra/hosts/ui/tests/cases/CaseWorld.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QTest>

#include "lumetra/shell/ui/LumetraBookHost.h"
#include "platform/base/tests/BuiltPrograms.h"
#include "platform/gui/MdiChildFrame.h"
#include "suite/repertorisation/RepMethodCommands.h"
#include "suite/repertorisation/ui/SelectSymptomDlg.h"
#include "suite/repertorisation/ui/SymptomTypeDlg.h"
#include "suite/repertorisation/ui/WeightageDlg.h"
#include "suite/repertory/ui/NewFindSym.h"

namespace lumetra::casetest {

using platform::testing::StepOutcome;

// A further main window of Lumetra on the same data root, as the program's "start new one" makes.
struct CaseWorld::SecondWindow {
  // InitInstance is not called for this program, so there is no login to answer and the set-up is
  // done by hand. The paths and the record size are taken from the first program before the table
  // calls, and the frame is made last, over an app whose tables are already there.
  explicit SecondWindow(CLumetraApp& first) {
    CLumetraApp& app = program.App();
    app.m_szDataPath = first.m_szDataPath;
    app.m_szMatMedPath = first.m_szMatMedPath;
    app.m_nRepRecSize = first.m_nRepRecSize;
    app.Tables().CreateRemedyTable();
    app.Tables().LoadRepertoryDescriptions();
    app.Tables().InitCellRects();
    frame = std::make_unique<CMainFrame>(app);
    frame->resize(1024, 720);
  }
  // The views are closed while the frame still exists, and the frame goes while its app still
  // does; the other way round the frame would outlive what it was built on.
  ~SecondWindow() {
    program.App().Workspace().CloseAllViews();
    frame.reset();
  }
  // Declared before the frame, because members are destroyed in reverse order and the frame refers
  // to this program's app.
  LumetraProgram program;
  std::unique_ptr<CMainFrame> frame;
};

// Stores the two lists and does nothing else. The opening actions are played at the first Step and
// need not be in `only`; an empty `only` leaves the choice of actions unrestricted.
CaseWorld::CaseWorld(std::vector<Action> opening, std::set<Action> only)
    : opening_(std::move(opening)), only_(std::move(only)) {}

// Begins with patient 1 chosen and another patient's symptoms forwarded and repertorised. Since
// the case is patient 1's, kForwardingRepertorise takes them from patient 3, so the first explored
// action finds a table with today's visit held. Choosing a patient is not among the later actions.
std::unique_ptr<CaseWorld> CaseWorld::AtTheTable() {
  return std::make_unique<CaseWorld>(
      std::vector<Action>{kSelect, kForwardingRepertorise},
      std::set<Action>{kTableDelete, kTableSymptomType, kTableTypeAnalysis, kTableFullScreen, kTableWeightage,
                       kTableCombine, kTableCross, kCloseTable, kForwardingRepertorise, kPrevRepTable, kExit,
                       kRecordBook, kUnwritable, kWritable, kDamage});
}

// Begins with patient 1 and one line recorded from the book, so that today's visit has content
// before an earlier visit is opened over it. The allowed actions then mix both visits with
// deletions, unwritable and damaged files.
std::unique_ptr<CaseWorld> CaseWorld::BeforeAnEarlierVisit() {
  return std::make_unique<CaseWorld>(
      std::vector<Action>{kSelect, kRecordBook},
      std::set<Action>{kPrevRepTable, kPrevSymRec, kTableDelete, kTableSymptomType, kRecordBook, kRecordWordSearch,
                       kCloseTable, kForwardingRepertorise, kListDelete, kSelect, kUnwritable, kWritable, kDamage,
                       kCarnelioDeletes, kDeleteElsewhere, kSaveSpeedCase, kExit});
}

// Goes one step further than the world before an earlier visit: the earliest visit's table is
// already open, so `reading` is true and `held` is not today. Program ends and kRestart are
// allowed here, to meet a change made in a reading that could not be saved.
std::unique_ptr<CaseWorld> CaseWorld::OnAReading() {
  return std::make_unique<CaseWorld>(
      std::vector<Action>{kSelect, kRecordBook, kPrevRepTable},
      std::set<Action>{kTableDelete, kTableSymptomType, kListDelete, kListType, kRecordBook, kCloseTable, kUnwritable,
                       kWritable, kDamage, kExit, kCloseWindow, kSigterm, kRestart, kPrevSymRec});
}

std::vector<std::size_t> CaseWorld::Candidates(std::size_t alphabet) {
  std::vector<std::size_t> possible = ExplorerRun::Candidates(alphabet);
  if (!only_.empty()) std::erase_if(possible, [this](std::size_t action) { return !only_.count(Action(action)); });
  return possible;
}

// Nothing is open at the start, no patient and no symptom: these actions are not possible then, and the explorer
// drops their sequences without making the world.
bool CaseWorld::PossibleAtStart(std::size_t action) {
  // Consulted by Step only for a world without opening actions, since an opening makes more things
  // possible. A true here is no promise: Step can still answer NotApplicable once the world
  // exists.
  switch (Action(action)) {
    case kSaveSpeedCase:
    case kPrevRepTable:
    case kPrevSymRec:
    case kPrevForward:
    case kPrevClose:
    case kTableDelete:
    case kCloseTable:
    case kQuickRepThenRep:
    case kDeleteElsewhere:
    case kPrevRepTableEmpty:
    case kPrevSymRecEmpty:
    case kPrevTodayClose:
    case kTableSymptomType:
    case kListDelete:
    case kTableTypeAnalysis:
    case kTableFullScreen:
    case kPrevSaveAs:
    case kTableWeightage:
    case kTableCombine:
    case kTableCross:
    case kUnwritable:
    case kWritable:
    case kCarnelioDeletes:
    case kDamage:
    case kListType:
    case kRestart: return false;
    default: return true;
  }
}

// The order matters. The sample is copied and the settings folder and cached path are renewed
// before the program starts, or it would work on the folder of an earlier world. The file snapshot
// is taken after the start, so whatever the start itself writes belongs to the baseline and is not
// reported as a change.
void CaseWorld::Start() {
  begun_ = true;
  sampletest::CopySharedSampleRoot(dir_.Path());
  ::setenv("LUMETRA_CONFIG_DIR", dir_.Path().c_str(), 1);
  platform::ClearDataPathCache();
  StartProgram();
  today_ = App().Session().Case().today.Text();
  for (const auto& entry : fs::directory_iterator(Patdata()))
    if (entry.path().extension() == ".rsy") start_[entry.path().stem().string()] = ReadFileVisits(entry.path());
  // Records that were in the files from the beginning count as known, field for field; without
  // this CheckRecords could take an old record for one the user never had.
  for (const auto& [regno, file] : start_)
    for (const auto& [date, records] : file.records)
      for (const std::string& key : records) heldRecords_[KeyText(key)].insert(key);
  for (const auto& [name, content] : platform::testing::ReadFolderFiles(Patdata(), PatdataOwnFile))
    patdata_.Expect(name, content);
}

// Used for the first start and for kRestart. On a restart the new LumetraProgram is constructed
// before the old one is destroyed, because the assignment first evaluates its right side. A failed
// InitInstance leaves started_ false, and from then on Step turns every action away.
void CaseWorld::StartProgram() {
  program_ = std::make_unique<LumetraProgram>();
  DialogScript login;
  login.handlers["*"] = [](QDialog& d) {
    d.findChild<QLineEdit*>("passwordEdit")->setText("sample42");
    d.findChild<QPushButton*>("okButton")->click();
    return d.result();
  };
  started_ = App().InitInstance();
}

// The end is a step like another: a change its save cannot write keeps the program open (Exit and the window's
// close ask whether to lose it, No the default); where nobody can be asked it is kept beside the settings.
void CaseWorld::EndProgram(Action action, AnsweringPrompter& prompter, const std::vector<std::string>& before) {
  // Whether the save will be refused is asked before SavesHeld and before the window closes,
  // because the answer must describe the case as the user left it.
  const bool signal = action == kSigterm;
  const bool unwritten = SaveRefused();
  SavesHeld();
  if (signal) {
    // As the program's end signal does: no prompter (questions take their default answer), dialogs cancelled.
    DialogScript cancelled;
    // With no prompter set, questions raised by the close take their defaults; the step's own
    // prompter is put back right after, so that ExitInstance below runs with it again.
    platform::SetPrompter(nullptr);
    Frame().close();
    platform::SetPrompter(&prompter);
  } else {
    if (action == kExit)
      Frame().ExecuteCommand(cmd::kExit);
    else
      Frame().close();
    Settle();
  }
  // A refused Exit or close must have asked its question, and the answer No must have left both
  // the program and the unsaved change in place. Returning here keeps ended_ false, so the
  // following steps go on with the same window.
  if (unwritten && !signal) {
    if (!prompter.Said(kEndAndLoseSymptoms)) fault_ += Names()[action] + " did not ask whether to lose the symptoms\n";
    if (!App().Workspace().ReturnsOnClose() || !App().Session().Case().todayChanged)
      fault_ += Names()[action] + ", answered No, went on ending the program\n";
    ExpectRefused(Names()[action], prompter, before);
    return;
  }
  // Reached when the save worked, or when a signal ended the program regardless. In the second
  // case the patient and the visit date are put aside for kRestart, which needs both to know where
  // the kept symptoms belong, and the kept file must exist by now.
  App().ExitInstance();
  ended_ = true;
  if (!unwritten) return;
  keptPatient_ = patient;
  keptHeld_ = held;
  if (!fs::exists(KeptVisitPath(dir_.Path(), patient)))
    fault_ += "an end signal lost the change it could not save: nothing was kept for the next start\n";
}

// The database, the lock files and the case files: the check reads these in its own ways.
bool CaseWorld::PatdataOwnFile(const std::string& name) {
  // True for names the plain file comparison must skip. A .rsy counts only at the top level:
  // "1.rsy" is skipped, "media/1.rsy" is compared. "1.rsy.lock" is skipped by its extension, while
  // "1.rsy.damaged" is not, which is why CheckDamage has to register such copies as expected.
  const fs::path path(name);
  const std::string extension = path.extension().string();
  return (extension == ".rsy" && !path.has_parent_path()) || extension == ".lock" || name.starts_with("Patdata.db") ||
         name.starts_with("patdata.db");
}

// Null when no table is open, or when the view found is of another type; callers test it besides
// tableOpen_, which is the model's belief and not the program's state.
CRepView* CaseWorld::Table() { return dynamic_cast<CRepView*>(App().Workspace().Views().Find(kRepView)); }

// Records a book view's line in `app`, the book views opened first where none is; false when none opens. (Through
// the view's command, not keys: the two windows of a test share one application, and a key would be the
// application's shortcut in whichever window.)
bool CaseWorld::RecordFromBook(CLumetraApp& app, int line) {
  // True means that the Record command was run, not that a symptom was added. Callers therefore
  // compare the case's texts before and after to learn what was recorded.
  auto* book = dynamic_cast<CKestromView*>(app.Workspace().Views().Find(kKestromView));
  if (!book) {
    app.LoadDefaultChapters();
    app.Workspace().OpenRepertoryBooks();
    platform::testing::Settle();
    book = dynamic_cast<CKestromView*>(app.Workspace().Views().Find(kKestromView));
  }
  if (!book) return false;
  book->SelectLine(line);
  book->RunCommand(kRecordButtonId);
  return true;
}

// The second window goes first, while the first program is still whole. A world that ended has
// already been through ExitInstance, and one that failed to start must not go through it;
// otherwise the views are closed here with a prompter at hand for questions.
CaseWorld::~CaseWorld() {
  second_.reset();
  if (!ended_ && started_) {
    AnsweringPrompter prompter;
    App().Workspace().CloseAllViews();
    App().ExitInstance();
  }
}

// Made at the first request and kept until the world ends, so later steps meet the same second
// window with whatever case it still holds. Its existence also rules out kDamage.
CLumetraApp& CaseWorld::Second() {
  if (!second_) second_ = std::make_unique<SecondWindow>(App());
  return second_->program.App();
}

// Changes nothing in the model: the caller sets `patient` and `held` afterwards, once it knows
// whether the save was refused. With `modify` the dialog's Modify button leads to the patient's
// details, where the first name is changed and saved. The script must stay alive until the command
// returns.
void CaseWorld::SelectInDialog(const std::string& regno, bool modify) {
  DialogScript script;
  script.handlers["suite::CSelectPatientDlg"] = [regno, modify](QDialog& d) {
    SelectRow(d, regno);
    if (modify)
      d.findChild<QPushButton*>("modifyButton")->click();
    else
      d.accept();
    return d.result();
  };
  script.handlers["suite::CPatientDetailsDlg"] = [](QDialog& d) {
    d.findChild<QLineEdit*>("firstNameEdit")->setText("Renamed");
    static_cast<CPatientDetailsDlg&>(d).OnSave();
    return d.result();
  };
  App().Session().Patient().physicianId = "1";
  Frame().Commands().UpdateAll();
  Frame().ExecuteCommand(cmd::kSelectPatient);
}

// Previous Recorded Symptoms with the earliest visit chosen, then what `inDialog` clicks.
CaseWorld::Road CaseWorld::RunPrevious(const std::function<int(QDialog&)>& inDialog, const DialogHandlers& more) {
  Frame().Commands().UpdateAll();
  if (!Frame().Commands().Action(cmd::kPreviousRecordedSymptoms)->isEnabled()) return Road::NotPossible;
  // The refusal and the case's texts are taken before the command, since it saves and closes
  // before its dialog appears. A disabled command has already returned NotPossible above, with the
  // model untouched.
  const bool refused = SaveRefused();
  const std::vector<std::string> before = CaseTexts();
  SavesHeld();
  TableClosed();  // the command closes the tables before its dialog
  DialogScript script;
  script.handlers = more;
  // Set after `more` is copied in, so this handler wins over one given there under the same name.
  // Capturing `inDialog` by reference is enough because the dialog runs inside this call.
  script.handlers["suite::CPrevRecordedSymptomsDlg"] = [&inDialog](QDialog& d) {
    d.findChild<QComboBox*>("visitCombo")->setCurrentIndex(0);
    return inDialog(d);
  };
  Frame().ExecuteCommand(cmd::kPreviousRecordedSymptoms);
  Settle();
  // Taken leaves it to the caller to say which visit is held now. Refused has already been checked
  // against the state before, so callers just pass the outcome on and leave the model as it is.
  if (!refused) return Road::Taken;
  ExpectRefused("Previous Recorded Symptoms", *lastPrompts_, before);
  return Road::Refused;
}

// Chooses a visit of patient 1 by date. The combo box is set by position in the file: with visits
// A, B, C in the file's order, B is index 1. An empty date or one the file does not have gives
// NotPossible. RunPrevious sets index 0 first and this replaces it.
CaseWorld::Road CaseWorld::RunPreviousOn(const std::string& date, const std::function<int(QDialog&)>& inDialog) {
  const FileVisits file = ReadFileVisits(Patdata() / "1.rsy");
  const auto place = std::find(file.order.begin(), file.order.end(), date);
  if (date.empty() || place == file.order.end()) return Road::NotPossible;
  const int index = int(place - file.order.begin());
  return RunPrevious([index, &inDialog](QDialog& d) {
    d.findChild<QComboBox*>("visitCombo")->setCurrentIndex(index);
    return inDialog(d);
  });
}

// Remembers, for CheckRecords, every form in which a record was held and the greatest number of
// copies of a text held at one moment. The copies are added up over both windows: a text held
// twice in the first and once in the second counts 3, and the maximum never goes down again.
void CaseWorld::NoteHeldRecords() {
  std::map<std::string, std::size_t> copies;
  auto note = [&](CLumetraApp& app) {
    for (const SymptomPtr& s : app.Session().Case().recorded)
      if (s) {
        heldRecords_[s->text].insert(RecordKey(*s));
        ++copies[s->text];
      }
  };
  if (started_ && !ended_) note(App());
  if (second_) note(second_->program.App());
  for (const auto& [text, n] : copies) heldAtOnce_[text] = std::max(heldAtOnce_[text], n);
}

// Returns NotApplicable when the action makes no sense in the present state. Otherwise it runs the
// action and updates the model to what should now be true. The differences are not returned here;
// Check finds them or takes them from fault_. A thrown error means that the script itself could
// not do its part.
StepOutcome CaseWorld::Step(std::size_t action) {
  if (!begun_) {
    if (opening_.empty() && !PossibleAtStart(action)) return StepOutcome::NotApplicable;
    Start();
    // Step calls itself for the opening; begun_ is already true, so the inner calls do not start
    // the world again. An opening action that is refused is an error, because the explored
    // sequence would begin somewhere else than intended.
    for (const Action step : opening_)
      if (Step(step) != StepOutcome::Done)
        throw std::runtime_error("the world's opening step " + Names()[step] + " was not possible");
  }
  // After the end of the program nothing can be done but start it again.
  if ((ended_ && Action(action) != kRestart) || !started_) return StepOutcome::NotApplicable;
  // While a case file cannot be written, and until a road has saved what the case kept meanwhile, every road of
  // this window stays open; another window's or program's change of the patients' files waits.
  static const std::set<Action> elsewhere = {kUnwritable,      kSecondWindow,    kSecondSymRec, kSecondRepTable,
                                             kDeleteElsewhere, kCarnelioDeletes, kDamage};
  if ((!unwritable_.empty() || !stale_.empty()) && elsewhere.count(Action(action))) return StepOutcome::NotApplicable;
  // A case file damaged under a reading's table: the roads that meet it by the step back, and those that write
  // nothing.
  static const std::set<Action> whileDamaged = {kRecordBook,     kRecordWordSearch, kCloseTable, kTableDelete,
                                                kTableWeightage, kTableCombine,     kTableCross, kListDelete,
                                                kListType,       kTableSymptomType};
  if (!damaged_.empty() && !whileDamaged.count(Action(action))) return StepOutcome::NotApplicable;
  lastPrompts_.reset();  // the last step's prompter goes before this step's takes its place
  lastPrompts_ = std::make_unique<AnsweringPrompter>();
  AnsweringPrompter& prompter = *lastPrompts_;
  // The symptoms' texts as they stand before the action: the basis for finding what was added, and
  // for showing that a refused road changed nothing.
  const std::vector<std::string> before = CaseTexts();
  // Clicks the named button and, if the dialog stays open without being accepted, rejects it;
  // otherwise a button that was refused with a message would leave the modal dialog waiting.
  auto click = [](const char* button) {
    return [button](QDialog& d) {
      d.findChild<QPushButton*>(button)->click();
      if (d.isVisible() && d.result() != QDialog::Accepted) d.reject();
      return d.result();
    };
  };
  switch (Action(action)) {
    case kSelect: {
      if (Deleted("1")) return StepOutcome::NotApplicable;
      // The pattern of the roads that leave the case: ask whether the save will be refused, tell
      // the model of the save, run the command. If refused, patient, held and tableOpen_ must stay
      // as they were; if not, the new patient's visit of today is held and no table is open.
      const bool refused = SaveRefused();
      SavesHeld();
      SelectInDialog("1", false);
      if (refused) {
        ExpectRefused(Names()[action], prompter, before);
        break;
      }
      patient = "1";
      HoldToday();
      tableOpen_ = false;
      break;
    }
    case kSelectCancel: {
      const bool refused = SaveRefused();
      SavesHeld();
      DialogScript script;  // Cancel
      Frame().ExecuteCommand(cmd::kSelectPatient);
      if (refused) {
        ExpectRefused(Names()[action], prompter, before);
        break;
      }
      // Cancelling Select Patient still leaves the old one: the case then belongs to nobody, as
      // after F7.
      patient.clear();
      HoldToday();
      tableOpen_ = false;
      break;
    }
    case kSelectModify: {
      // Patient 2 is used here so that the choice with a changed name differs from kSelect's
      // patient 1, whose file most roads read.
      if (Deleted("2")) return StepOutcome::NotApplicable;
      const bool refused = SaveRefused();
      SavesHeld();
      SelectInDialog("2", true);
      if (refused) {
        ExpectRefused(Names()[action], prompter, before);
        break;
      }
      patient = "2";
      HoldToday();
      tableOpen_ = false;
      break;
    }
    case kNewPatientSave:
    case kNewPatientClose: {
      const bool save = Action(action) == kNewPatientSave;
      DialogScript script;
      script.handlers["suite::CPatientDetailsDlg"] = [save](QDialog& d) {
        // Closing the details without saving still gives up the former patient, so the model has
        // no patient afterwards.
        if (!save) return int(QDialog::Rejected);
        d.findChild<QLineEdit*>("firstNameEdit")->setText("Ada");
        d.findChild<QLineEdit*>("lastNameEdit")->setText("Quill");
        static_cast<CPatientDetailsDlg&>(d).OnSave();
        return d.result();
      };
      App().Session().Patient().physicianId = "1";
      const bool refused = SaveRefused();
      SavesHeld();
      Frame().ExecuteCommand(cmd::kNewPatient);
      if (refused) {
        ExpectRefused(Names()[action], prompter, before);
        break;
      }
      // The number is given by the program and has to be read from it. Putting it in created_
      // makes the new patient's case file legitimate for CheckPatdataFiles, which otherwise
      // reports a file belonging to nobody.
      patient = save ? App().Session().Patient().regno : std::string();
      if (save) created_.insert(patient);
      HoldToday();
      tableOpen_ = false;
      break;
    }
    case kF7: {
      const bool refused = SaveRefused();
      SavesHeld();
      Frame().Commands().UpdateAll();
      Frame().ExecuteCommand(cmd::kSpeedCase);
      if (refused) {
        ExpectRefused(Names()[action], prompter, before);
        break;
      }
      patient.clear();
      HoldToday();
      tableOpen_ = false;
      break;
    }
    case kSaveSpeedCase: {
      Frame().Commands().UpdateAll();
      // Only a case without a patient can be saved as a Speed Case, whatever the command's own
      // state says.
      if (!patient.empty() || !Frame().Commands().Action(cmd::kSaveSpeedCase)->isEnabled())
        return StepOutcome::NotApplicable;
      prompter.answers["Do you want to save Speed Case?"] = platform::PromptAnswer::Yes;
      DialogScript script;
      script.handlers["suite::CPatientDetailsDlg"] = [](QDialog& d) {
        d.findChild<QLineEdit*>("firstNameEdit")->setText("Speedy");
        d.findChild<QLineEdit*>("lastNameEdit")->setText("Case");
        static_cast<CPatientDetailsDlg&>(d).OnSave();
        return d.result();
      };
      App().Session().Patient().physicianId = "1";
      Frame().ExecuteCommand(cmd::kSaveSpeedCase);
      Settle();
      patient = App().Session().Patient().regno;
      created_.insert(patient);
      HoldToday();
      // The symptoms recorded while there was no patient now belong to today's visit of the new
      // one. They come from `before`, the case as it was when the command began, and are joined
      // after HoldToday.
      for (const std::string& t : before) Join(patient, today_, t);
      tableOpen_ = false;
      break;
    }
    case kRecordBook: {
      if (!RecordFromBook(App(), 1 + (lines_++ % 20))) return StepOutcome::NotApplicable;
      const bool refused = StepBackRefused();  // the reading's table stays
      // The model learns of the record even when the step back was refused, because the symptom is
      // in the case although the file could not take it. In that case the table stays open;
      // otherwise recording has closed it.
      Recorded(Added(before, CaseTexts()));
      if (refused) ExpectRefused(Names()[action], prompter, before);
      Settle();
      if (!refused) TableClosed();
      break;
    }
    case kRecordWordSearch: {
      App().Workspace().Targets().Execute(kAllRepertoriesSearchTarget, 0, SymptomSelection("anxiety", 0));
      Settle();
      auto* results = dynamic_cast<CRepserView*>(App().Workspace().Views().Find(kRepserView));
      // The search has already opened its view when this gives up; that is harmless to the model,
      // which has not been touched yet.
      if (!results || results->HitList().count() == 0) return StepOutcome::NotApplicable;
      results->HitList().setCurrentRow(lines_++ % results->HitList().count());
      results->RecordSelectedHit();
      const bool refused = StepBackRefused();
      Recorded(Added(before, CaseTexts()));
      if (refused) ExpectRefused(Names()[action], prompter, before);
      Settle();
      if (!refused) TableClosed();
      break;
    }
    case kPrevRepTable:
    case kPrevSymRec: {
      if (!HasEarlierVisit()) return StepOutcome::NotApplicable;
      const bool table = Action(action) == kPrevRepTable;
      if (const Road road = RunPrevious(click(table ? "repTableButton" : "symRecButton")); road != Road::Taken)
        return OutcomeOf(road);
      // Set by hand, not by HoldToday, because an earlier visit is held now. Rep_Table opens it
      // for reading with a table; Sym_Rec hands it over to be recorded into, without one. It comes
      // fresh from the file, so nothing is unsaved.
      held = EarliestDate();
      unsaved_ = false;
      sinceHandOver_.clear();
      reading = table;
      tableOpen_ = table;
      fault_ += CheckFreshTable();
      break;
    }
    case kPrevForward: {
      // Only into a today's visit with nothing in it: none in the file, and none the question before the dialog
      // would save.
      const FileVisits file = ReadFileVisits(Patdata() / "1.rsy");
      if (!HasEarlierVisit() || file.visits.count(today_) || (held == today_ && !before.empty()))
        return StepOutcome::NotApplicable;
      // The earliest visit's symptoms are read before the dialog and are what must appear in
      // today's visit afterwards. The source visit itself is not touched in the model, so Check
      // also sees to it that forwarding leaves it unchanged.
      const std::multiset<std::string> earliest = file.visits.at(file.order.front());
      const Road road = RunPrevious([](QDialog& d) {
        d.findChild<QPushButton*>("forwardButton")->click();
        d.findChild<QPushButton*>("symRecButton")->click();
        return d.result();
      });
      if (road != Road::Taken) return OutcomeOf(road);
      HoldToday();
      tableOpen_ = false;
      for (const std::string& t : earliest) Join("1", today_, t);
      unsaved_ = unwritable_ == "1" && !earliest.empty();  // saved at once, or kept in the case
      break;
    }
    case kPrevClose:
      if (!HasEarlierVisit()) return StepOutcome::NotApplicable;
      if (const Road road = RunPrevious(click("closeButton")); road != Road::Taken) return OutcomeOf(road);
      // Looking at an earlier visit and closing the dialog must not leave that visit held: the
      // next record belongs to today.
      HoldToday();
      tableOpen_ = false;
      break;
    case kTableDelete: {
      CRepView* view = Table();
      if (!tableOpen_ || !view || view->SymptomCount() == 0) return StepOutcome::NotApplicable;
      // The first row or the last, in turn: after a reorder a row's place in the table is not its place in the case.
      view->SelectSymptom(deletes_++ % 2 ? 0 : view->SymptomCount() - 1);
      view->OnSymptomCommand(repcmd::kDeleteSymptom);
      // The deleted symptom is learnt from the program's own question, since the row alone does
      // not tell which record it is. The opening is 22 characters long and the ending 2, so "Do
      // you want to Delete Fear ?" has 28 and leaves 4, "Fear".
      const std::string question = "Do you want to Delete ";
      std::string named;
      for (const std::string& text : prompter.texts)
        if (text.starts_with(question) && text.ends_with(" ?"))
          named = text.substr(question.size(), text.size() - question.size() - 2);
      if (named.empty()) throw std::runtime_error("Delete Symptom asked nothing");
      DeletedFromHeld(before, named);
      // A case without a patient has no file, so its deletion is not waiting for one.
      unsaved_ = !patient.empty();  // the deletion waits for the next road that saves
      picked_.clear();              // the table starts again, in its Normal method, without the deleted symptom
      break;
    }
    case kPrevRepTableEmpty: {
      // Refused: the case stays as it was; today's date chosen before Close leaves today's visit held.
      if (!HasEarlierVisit() || !ReadFileVisits(Patdata() / "1.rsy").visits[EmptyDate()].empty())
        return StepOutcome::NotApplicable;
      const std::string today = today_;
      // Rep_Table is refused with a message and the dialog stays open, so the same handler can
      // then choose today's date and press Close. If today has no visit in the list, the combo box
      // stays on the empty one.
      const Road road = RunPreviousOn(EmptyDate(), [today](QDialog& d) {
        d.findChild<QPushButton*>("repTableButton")->click();
        auto* visits = d.findChild<QComboBox*>("visitCombo");
        const int todays = visits->findText(QString::fromStdString(today));
        if (todays >= 0) visits->setCurrentIndex(todays);
        d.findChild<QPushButton*>("closeButton")->click();
        return d.result();
      });
      if (road != Road::Taken) return OutcomeOf(road);
      if (!prompter.Said("No symptoms are recorded for this visit."))
        throw std::runtime_error("Rep_Table was not refused");
      HoldToday();
      break;
    }
    case kPrevSymRecEmpty:
      if (!HasEarlierVisit()) return StepOutcome::NotApplicable;
      if (const Road road = RunPreviousOn(EmptyDate(), click("symRecButton")); road != Road::Taken)
        return OutcomeOf(road);
      // Sym_Rec may take up a visit without symptoms, which Rep_Table may not. That date is then
      // held, and the next record must be written into it and not into today's.
      held = EmptyDate();
      reading = false;
      unsaved_ = false;
      sinceHandOver_.clear();
      break;
    case kPrevTodayClose:
      if (!HasEarlierVisit()) return StepOutcome::NotApplicable;
      if (const Road road = RunPreviousOn(today_, click("closeButton")); road != Road::Taken) return OutcomeOf(road);
      HoldToday();
      break;
    case kTableSymptomType: {
      auto* view = dynamic_cast<CRepView*>(App().Workspace().Views().Find(kRepView));
      if (!tableOpen_ || !view || view->SymptomCount() == 0) return StepOutcome::NotApplicable;
      DialogScript script;
      script.handlers["suite::CSymptomTypeDlg"] = [](QDialog& d) {
        QComboBox* first = static_cast<CSymptomTypeDlg&>(d).List(0);
        // Takes the next type and wraps round: with 3 entries, index 2 goes to 0; the max keeps an
        // empty list from dividing by zero. Qt sends `activated` for a user's choice but not for
        // setCurrentIndex, so the signal is sent by hand.
        const int type = (first->currentIndex() + 1) % std::max(1, first->count());
        first->setCurrentIndex(type);
        emit first->activated(type);
        d.reject();
        return d.result();
      };
      // Whole records and not just texts, as a changed type leaves the text the same. TypeChanged
      // compares them with the case afterwards.
      const std::multiset<std::string> records = CaseRecords();
      view->OnRepMethodCommand(repmethod::kSymptomType);
      Settle();
      if (EarlierVisitsSaveFoundPatientGone()) break;
      TypeChanged(records);
      break;
    }
    case kListDelete: {
      if (App().Session().Case().RecordedCount() == 0) return StepOutcome::NotApplicable;
      DialogScript script;
      std::string named;
      // Read before the dialog, because the symptom is gone from the case by the time the command
      // returns.
      for (const SymptomPtr& s : App().Session().Case().recorded)  // the first row shows the first record
        if (s && named.empty()) named = s->text;
      script.handlers["suite::CRecordedSymptomsDlg"] = [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("symptomList");
        list->setCurrentRow(0);
        list->item(0)->setSelected(true);
        d.findChild<QPushButton*>("deleteButton")->click();
        d.reject();
        return d.result();
      };
      Frame().Commands().UpdateAll();
      Frame().ExecuteCommand(cmd::kSymptomList);
      Settle();
      if (EarlierVisitsSaveFoundPatientGone()) break;
      DeletedFromHeld(before, named);
      picked_.clear();  // a table open starts again without the deleted symptom
      SavesHeld();      // the list saves a deletion as it closes, or keeps it in the case
      // A case without a patient, or a file that can be written, is finished here. Otherwise the
      // deletion remains in the case alone, and the user must have been told so.
      if (patient.empty() || unwritable_ != patient) break;
      unsaved_ = true;
      if (!prompter.Said("could not be saved")) fault_ += "a list's deletion that could not be written told nothing\n";
      break;
    }
    case kViewPatients: {
      if (!patient.empty() && Deleted(patient)) return StepOutcome::NotApplicable;
      const bool refused = SaveRefused();
      SavesHeld();          // the case is read again after the dialog
      DialogScript script;  // without a patient it is Select Patient, cancelled
      script.handlers["suite::CPatientDetailsDlg"] = [](QDialog& d) {
        static_cast<CPatientDetailsDlg&>(d).OnSave();
        return d.result();
      };
      App().Session().Patient().physicianId = "1";
      Frame().Commands().UpdateAll();
      Frame().ExecuteCommand(cmd::kViewPatients);
      Settle();
      if (refused) {
        ExpectRefused(Names()[action], prompter, before);
        break;
      }
      // With a patient chosen the table survives the dialog, so tableOpen_ is changed only where
      // the command turned into a cancelled Select Patient.
      if (patient.empty()) tableOpen_ = false;
      HoldToday();
      break;
    }
    case kCloseTable: {
      QWidget* view = App().Workspace().Views().Find(kRepView);
      if (!view) return StepOutcome::NotApplicable;
      // Close acts on the active window, so the table is made active first; after other steps a
      // book or a search view may be in front.
      Frame().MdiArea()->setActiveSubWindow(platform::MdiChildFrame::Of(view));
      Frame().Commands().UpdateAll();
      const bool refused = StepBackRefused();
      Frame().ExecuteCommand(cmd::kClose);
      Settle();
      if (refused) ExpectRefused(Names()[action], prompter, before);
      // Unlike a Record, closing takes the table away even when the step back could not be saved.
      TableClosed();
      break;
    }
    case kForwardingRepertorise: {
      // The source is never the patient in the case: patient 3 takes from patient 4, all others
      // from patient 3.
      const std::string from = patient == "3" ? "4" : "3";
      DialogScript script;
      script.handlers["suite::CSymptomForwardingDlg"] = [from](QDialog& d) {
        auto* patients = d.findChild<QTreeWidget*>("patientList");
        for (int i = 0; i < patients->topLevelItemCount(); ++i)
          if (patients->topLevelItem(i)->text(1).toStdString() == from)
            patients->setCurrentItem(patients->topLevelItem(i));
        d.findChild<QCheckBox*>("forwardAllCheck")->click();
        d.findChild<QPushButton*>("selectButton")->click();
        // Repertorise is disabled when there is nothing to work on; the dialog is then rejected,
        // or it would wait forever.
        if (d.findChild<QPushButton*>("repertoriseButton")->isEnabled())
          d.findChild<QPushButton*>("repertoriseButton")->click();
        else
          d.reject();
        return d.result();
      };
      const bool refused = StepBackRefused();
      TableClosed();  // the command closes the tables before its dialog
      Frame().ExecuteCommand(cmd::kSymptomForwarding);
      Recorded(Added(before, CaseTexts()));
      Settle();
      if (refused) {  // the reading's table stays, and nothing is forwarded
        ExpectRefused(Names()[action], prompter, before);
        break;
      }
      if (!CaseTexts().empty()) SavesHeld();  // Repertorise saves the visit first
      // Asked of the program and not assumed, since the handler may have had to reject the dialog.
      tableOpen_ = App().Workspace().Views().Find(kRepView) != nullptr;
      fault_ += CheckFreshTable();
      break;
    }
    case kQuickRepThenRep: {
      // Not while an earlier visit's table is open: Quick Repertory is off then.
      Frame().Commands().UpdateAll();
      if (!Frame().Commands().Action(cmd::kRepertorisation)->isEnabled() ||
          !Frame().Commands().Action(cmd::kQuickRepertory)->isEnabled())
        return StepOutcome::NotApplicable;
      Frame().ExecuteCommand(cmd::kQuickRepertory);
      Settle();
      Frame().Commands().UpdateAll();
      Frame().ExecuteCommand(cmd::kRepertorisation);
      Settle();
      auto* table = dynamic_cast<CRepView*>(App().Workspace().Views().Find(kRepView));
      tableOpen_ = table != nullptr;
      fault_ += CheckFreshTable();
      // The table after Quick Repertory must show the whole case. A different count throws at
      // once, because rows and records would no longer correspond in the steps that follow.
      if (table && std::size_t(table->SymptomCount()) != App().Session().Case().RecordedCount())
        throw std::runtime_error("the table shows " + std::to_string(table->SymptomCount()) + " of the case's " +
                                 std::to_string(App().Session().Case().RecordedCount()) + " symptoms");
      break;
    }
    case kExit:
    case kCloseWindow:
    case kSigterm: EndProgram(Action(action), prompter, before); break;
    case kRestart: {
      // Once the file can be written again, the next start with the patient offers what the end kept, and Yes
      // writes it into the visit it was recorded into.
      if (!ended_ || keptPatient_.empty()) return StepOutcome::NotApplicable;
      // The lock is an empty directory put there by kUnwritable, and fs::remove takes such a
      // directory away as it does a file. It goes before the start, so that the kept symptoms can
      // be written.
      if (!unwritable_.empty()) fs::remove(Patdata() / (unwritable_ + ".rsy.lock"));
      unwritable_.clear();
      StartProgram();
      if (!started_) throw std::runtime_error("the program did not start again");
      ended_ = false;
      tableOpen_ = false;
      const std::string offer = "could not be saved when the program last ended";
      // Set before the patient is chosen, because the offer comes up during that command; without
      // the answer the default would be taken.
      prompter.answers[offer] = platform::PromptAnswer::Yes;
      SelectInDialog(keptPatient_, false);
      if (!prompter.Said(offer)) fault_ += "the next start did not offer the symptoms kept at the program's end\n";
      // Emptying the kept values makes a further kRestart impossible until another end keeps
      // something. The old date is held while SavesHeld runs, so the save is booked to the visit
      // the symptoms were recorded into; today's visit is held after that.
      patient = std::exchange(keptPatient_, {});
      held = std::exchange(keptHeld_, {});
      SavesHeld();
      HoldToday();
      break;
    }
    case kListType: {
      if (App().Session().Case().RecordedCount() == 0) return StepOutcome::NotApplicable;
      DialogScript script;
      // Alternates between the symptom type and the miasm from one use to the next, on the first
      // record of the list. Both are fields of a record that a save must carry over whole.
      script.handlers["suite::CRecordedSymptomsDlg"] = [miasm = choices_++ % 2 == 1](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("symptomList");
        list->setCurrentRow(0);
        list->item(0)->setSelected(true);
        auto* box = d.findChild<QComboBox*>(miasm ? "miasm" : "symptomType");
        box->setCurrentIndex((box->currentIndex() + 1) % std::max(1, box->count()));
        d.reject();
        return d.result();
      };
      const std::multiset<std::string> records = CaseRecords();
      Frame().Commands().UpdateAll();
      Frame().ExecuteCommand(cmd::kSymptomList);
      Settle();
      if (EarlierVisitsSaveFoundPatientGone()) break;
      TypeChanged(records);
      break;
    }
    case kDeleteElsewhere:
      if (patient.empty() || Deleted(patient)) return StepOutcome::NotApplicable;
      // The window is not told: it still shows the patient while his data are gone. From here on
      // Check demands that no road writes his case file again.
      roads::DeleteInAnotherProgram(Root(), std::stol(patient));
      deleted_.insert(patient);
      break;
    case kTableTypeAnalysis: {
      CRepView* view = Table();
      if (!tableOpen_ || !view || view->SymptomCount() < 2) return StepOutcome::NotApplicable;
      DialogScript script;
      // The last row the dialog can show: with 5 symptoms and room for more it is row 4; with more
      // symptoms than rows it is the dialog's last one.
      const int last = std::min(view->SymptomCount(), int(CSymptomTypeDlg::kRows)) - 1;
      script.handlers["suite::CSymptomTypeDlg"] = [last](QDialog& d) {
        // The last row shown takes the type the analysis weighs most: it goes to the top of the table.
        if (QComboBox* list = static_cast<CSymptomTypeDlg&>(d).List(last)) {
          // Starting at -1 lets a weight of 0 win over types that have none. Of equal weights the
          // first is kept, and if no type has a weight the first in the list is taken.
          int best = 0, weight = -1;
          for (int type = 0; type < list->count(); ++type)
            if (const std::optional<int> w = TypeAnalysisWeight(1, type); w && *w > weight) {
              weight = *w;
              best = type;
            }
          list->setCurrentIndex(best);
          emit list->activated(best);
        }
        d.accept();
        return d.result();
      };
      const std::multiset<std::string> records = CaseRecords();
      view->OnRepMethodCommand(repmethod::kTypeAnalysis1);
      Settle();
      if (EarlierVisitsSaveFoundPatientGone()) break;
      TypeChanged(records);
      break;
    }
    case kUnwritable: {
      if (patient.empty() || Deleted(patient) || !unwritable_.empty()) return StepOutcome::NotApplicable;
      const fs::path file = Patdata() / (patient + ".rsy"), lock = Patdata() / (patient + ".rsy.lock");
      if (!fs::exists(file)) return StepOutcome::NotApplicable;
      fs::remove(lock);
      // A directory in place of the lock file keeps the program from locking, and so from saving,
      // while the case file stays readable. The plain lock file has to be removed first, as both
      // need the same name.
      fs::create_directory(lock);
      // Two names for two spans: unwritable_ ends with kWritable, stale_ lasts until a road has
      // saved afterwards. As long as stale_ is set, Check expects the file to equal the bytes
      // frozen here.
      unwritable_ = stale_ = patient;
      frozen_ = platform::ReadFileBytes(file);
      break;
    }
    case kDamage: {
      // While the case holds an earlier visit (a reading, or Sym_Rec's), today's visit, which the window keeps
      // aside, cut inside its first record, as a program killed in the middle of a write without our care would
      // leave it: whichever save meets it first (a step back, a Record, a list's deletion, a type) writes today back.
      // While the case holds today's visit, the cut falls inside its last record: what the case holds of it and the
      // file lost is no deletion, and the save that meets it writes it back.
      if (patient.empty() || Deleted(patient) || !damaged_.empty() || second_) return StepOutcome::NotApplicable;
      const fs::path file = Patdata() / (patient + ".rsy");
      std::error_code ec;
      if (!fs::exists(file, ec)) return StepOutcome::NotApplicable;
      platform::Bytes bytes = platform::ReadFileBytes(file);
      // The cut shortens the end of the file, so today's visit must be the last block and hold
      // something; otherwise another visit would be damaged.
      const std::vector<RsyVisit> visits = ListRsyVisits(bytes);
      if (visits.empty() || visits.back().date.Text() != today_ || ReadFileVisits(file).visits[today_].empty())
        return StepOutcome::NotApplicable;
      // The save that repairs the file changes today's visit, so it is marked as worked on;
      // unmarked, Check would report the change as one nobody made.
      Touch(patient, today_);
      // With another visit held, the file keeps today's block header and 3 bytes of its first
      // record. With today held, 3 bytes are cut off the end, and at least two records are
      // required so that a whole one remains before the damaged one.
      if (held != today_)
        bytes.resize(visits.back().offset + kRsyBlockHeaderSize + 3);
      else if (ReadFileVisits(file).visits[today_].size() >= 2)
        bytes.resize(bytes.size() - 3);
      else
        return StepOutcome::NotApplicable;
      platform::AtomicWriteFile(file, bytes, kCaseFileMode);
      damaged_ = patient;
      damagedBytes_ = bytes;
      damageTold_ = false;
      break;
    }
    case kWritable:
      if (unwritable_.empty()) return StepOutcome::NotApplicable;
      fs::remove(Patdata() / (unwritable_ + ".rsy.lock"));
      // stale_ is left set on purpose: the lock is gone, but the file still lacks what the case
      // kept until some road saves it.
      unwritable_.clear();
      break;
    case kCarnelioDeletes: {
      if (patient.empty() || Deleted(patient)) return StepOutcome::NotApplicable;
      // Taken before the deletion, to know afterwards which files disappeared through it.
      const std::map<std::string, std::string> had = platform::testing::ReadFolderFiles(Patdata(), PatdataOwnFile);
      const std::string command =
          "'" + platform::BuiltProgram("carnelio-delete-patient").string() + "' '" + Root().string() + "' " + patient;
      if (std::system(command.c_str()) != 0) throw std::runtime_error("Carnelio could not delete patient " + patient);
      deleted_.insert(patient);
      // His files go with him: his case record and follow-ups, and the media and reports only his lists named.
      const std::map<std::string, std::string> left = platform::testing::ReadFolderFiles(Patdata(), PatdataOwnFile);
      // Files that vanished are no longer expected if they carry the patient's number or lie in a
      // subfolder. The dot belongs to the test: for patient 1, "1.txt" matches and "12.txt" does
      // not. Any other file missing at the top level stays expected and is reported.
      for (const auto& [name, content] : had)
        if (!left.count(name) && (name.starts_with(patient + ".") || name.find('/') != std::string::npos))
          patdata_.Remove(name);
      break;
    }
    case kTableWeightage: {
      // The last row shown weighs 9; the next table starts without the weights.
      CRepView* view = Table();
      if (!tableOpen_ || !view || view->SymptomCount() == 0) return StepOutcome::NotApplicable;
      DialogScript script;
      const int last = std::min(view->SymptomCount(), int(CWeightageDlg::kRows)) - 1;
      script.handlers["suite::CWeightageDlg"] = [last](QDialog& d) {
        if (QComboBox* list = static_cast<CWeightageDlg&>(d).List(last)) {
          // The last entry of the list is the greatest weight; `activated` is sent by hand because
          // setCurrentIndex does not send it.
          list->setCurrentIndex(list->count() - 1);
          emit list->activated(list->count() - 1);
        }
        d.accept();
        return d.result();
      };
      view->OnRepMethodCommand(repmethod::kWeightage);
      Settle();
      break;
    }
    case kTableCombine:
    case kTableCross: {
      // The first and the last rows picked; the next table shows none of the picks.
      CRepView* view = Table();
      if (!tableOpen_ || !view || view->SymptomCount() < 2) return StepOutcome::NotApplicable;
      DialogScript script;
      const int last = std::min(view->SymptomCount(), int(CSelectSymptomDlg::kRows)) - 1;
      std::multiset<std::string> picked;
      script.handlers["suite::CSelectSymptomDlg"] = [last, view, &picked](QDialog& d) {
        auto& picks = static_cast<CSelectSymptomDlg&>(d);
        // A box already ticked is left alone, because a click would untick it. Earlier picks are
        // still ticked when the dialog opens again.
        for (int row : {0, last})
          if (!picks.Box(row)->isChecked()) picks.Box(row)->click();
        // What the user picked: every symptom ticked as he confirms, those an earlier pick left ticked too.
        const std::vector<int>& ticks = picks.Ticks();
        // The position in Ticks is the place in the working set, which gives the text. Texts are
        // kept and not positions, since a later reorder moves the symptoms but not what the user
        // picked.
        for (int p = 0; p < int(ticks.size()); ++p)
          if (const RecordedSymptom* s = view->Engine().WorkingSet().Symptom(p); s && ticks[std::size_t(p)] == 1)
            picked.insert(s->text);
        d.accept();
        return d.result();
      };
      view->OnFormButton(Action(action) == kTableCross ? CRepView::kCrossButton : CRepView::kCombineButton);
      Settle();
      // Nothing collected means that the dialog did not run or gave no symptoms, and the former
      // picks remain.
      if (!picked.empty()) picked_ = picked;
      break;
    }
    case kTableFullScreen: {
      CRepView* view = Table();
      if (!tableOpen_ || !view) return StepOutcome::NotApplicable;
      Frame().MdiArea()->setActiveSubWindow(platform::MdiChildFrame::Of(view));
      view->OnFullScreen();
      Settle();
      Frame().ToggleFullScreen();  // back: the table closes and opens anew over the case, a reading's still held
      Settle();
      tableOpen_ = Table() != nullptr;
      fault_ += CheckFreshTable();
      break;
    }
    case kPrevSaveAs: {
      if (!HasEarlierVisit()) return StepOutcome::NotApplicable;
      // A new name for each list, in the world's own folder and outside Patdata, so it neither
      // meets the question about overwriting nor appears in the comparison of the patient files.
      const fs::path list = dir_.Path() / ("saved list " + std::to_string(++savedLists_) + ".txt");
      const DialogHandlers saveAs = {{"QFileDialog", [&list](QDialog& d) {
                                        static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(list.string()));
                                        return int(QDialog::Accepted);
                                      }}};
      std::string date;
      const Road road = RunPrevious(
          [&date](QDialog& d) {
            // The date is read in the dialog, as the user sees it, and is later looked for both in
            // the list's heading and in the case file.
            date = d.findChild<QComboBox*>("visitCombo")->currentText().toStdString();
            d.findChild<QPushButton*>("saveAsButton")->click();
            d.findChild<QPushButton*>("closeButton")->click();
            return d.result();
          },
          saveAs);
      if (road != Road::Taken) return OutcomeOf(road);
      HoldToday();
      tableOpen_ = false;
      fault_ += CheckSavedList(list, date);
      break;
    }
    case kSecondSymRec:
    case kSecondRepTable: {
      if (Deleted("1")) return StepOutcome::NotApplicable;
      const bool symRec = Action(action) == kSecondSymRec;
      CLumetraApp& second = Second();
      DialogScript script;
      script.handlers["suite::CSelectPatientDlg"] = [](QDialog& d) {
        SelectRow(d, "1");
        d.accept();
        return d.result();
      };
      script.handlers["suite::CPrevRecordedSymptomsDlg"] = [symRec](QDialog& d) {
        d.findChild<QComboBox*>("visitCombo")->setCurrentIndex(0);
        d.findChild<QPushButton*>(symRec ? "symRecButton" : "repTableButton")->click();
        if (d.isVisible() && d.result() != QDialog::Accepted) d.reject();
        return d.result();
      };
      second.Session().Patient().physicianId = "1";
      second_->frame->ExecuteCommand(cmd::kSelectPatient);
      second_->frame->Commands().UpdateAll();
      second_->frame->ExecuteCommand(cmd::kPreviousRecordedSymptoms);
      Settle();
      // Sym_Rec hands the earlier visit over to record into; a Record over Rep_Table's reading goes into today's,
      // which the case then holds: what it holds beyond today's block as it was is the record.
      std::vector<std::string> secondBefore;
      // The starting point differs with the road. After Sym_Rec it is the case's own list. After
      // Rep_Table the case still holds the reading, and comparing with that would count today's
      // old symptoms as new, so today's block is read from the file.
      if (symRec) {
        for (const SymptomPtr& s : second.Session().Case().recorded)
          if (s) secondBefore.push_back(s->text);
      } else {
        FileVisits file = ReadFileVisits(Patdata() / "1.rsy");
        for (const std::string& t : file.visits[today_]) secondBefore.push_back(t);
      }
      RecordFromBook(second, 5);
      std::vector<std::string> secondAfter;
      for (const SymptomPtr& s : second.Session().Case().recorded)
        if (s) secondAfter.push_back(s->text);
      // The second window's record is booked to patient 1 whatever the first window has open; both
      // windows write the same file and neither may lose the other's symptom.
      for (const std::string& t : Added(secondBefore, secondAfter)) Join("1", symRec ? EarliestDate() : today_, t);
      Settle();
      break;
    }
    case kSecondWindow: {
      // The same patient as in the first window where possible, so that both windows hold one
      // visit at once; patient 1 where the first has none or a deleted one.
      const std::string regno = patient.empty() || Deleted(patient) ? "1" : patient;
      if (Deleted(regno)) return StepOutcome::NotApplicable;
      CLumetraApp& second = Second();
      DialogScript script;
      script.handlers["suite::CSelectPatientDlg"] = [regno](QDialog& d) {
        SelectRow(d, regno);
        d.accept();
        return d.result();
      };
      second.Session().Patient().physicianId = "1";
      second_->frame->ExecuteCommand(cmd::kSelectPatient);
      std::vector<std::string> secondBefore;
      for (const SymptomPtr& s : second.Session().Case().recorded)
        if (s) secondBefore.push_back(s->text);
      RecordFromBook(second, 5);
      std::vector<std::string> secondAfter;
      for (const SymptomPtr& s : second.Session().Case().recorded)
        if (s) secondAfter.push_back(s->text);
      for (const std::string& t : Added(secondBefore, secondAfter)) Join(regno, today_, t);
      Settle();
      break;
    }
  }
  // A new table starts as the case is; the table's own commands change it.
  static const std::set<Action> changes = {kTableTypeAnalysis, kTableWeightage, kTableCombine, kTableCross,
                                           kTableSymptomType};
  static const std::set<Action> newTables = {kQuickRepThenRep, kForwardingRepertorise, kPrevRepTable, kTableFullScreen};
  if (changes.count(Action(action))) tableChanged_ = true;
  // A method that leaves no remedy says so, and the table falls back to its Normal method, without picks.
  if (changes.count(Action(action)) && (prompter.Said("does not have any") || prompter.Said("not found")))
    picked_.clear();
  // Weights, picks and order belong to one table. A freshly opened one, or none, starts without
  // them; left standing, old picks would make CheckMarks demand marks that a new table rightly
  // lacks.
  if (newTables.count(Action(action)) || !tableOpen_) {
    tableChanged_ = false;
    picked_.clear();
  }
  return StepOutcome::Done;
}

// A higher number makes an action more likely, and nothing is forbidden here. The first matching
// rule decides, so the rare and urgent states come before the general ones.
double CaseWorld::Weight(std::size_t action) {
  static const std::set<Action> choosePatient = {kSelect, kSelectModify, kNewPatientSave};
  static const std::set<Action> record = {kRecordBook, kRecordWordSearch};
  static const std::set<Action> openTable = {kQuickRepThenRep, kForwardingRepertorise, kPrevRepTable};
  static const std::set<Action> onTable = {kTableDelete, kTableTypeAnalysis, kTableWeightage, kTableCombine,
                                           kTableCross,  kTableSymptomType,  kTableFullScreen};
  static const std::set<Action> newTable = {kTableFullScreen, kQuickRepThenRep, kForwardingRepertorise, kPrevRepTable};
  // The roads that save the visit the case holds without recording into it.
  static const std::set<Action> save = {kSelect,     kSelectModify, kViewPatients, kPrevClose, kPrevTodayClose,
                                        kPrevSaveAs, kPrevSymRec,   kPrevRepTable, kExit,      kSigterm};
  // The roads that leave the visit the case holds, saving what changed in it first.
  static const std::set<Action> leave = {kSelect,    kSelectCancel, kSelectModify, kNewPatientSave,
                                         kF7,        kViewPatients, kPrevSymRec,   kPrevRepTable,
                                         kPrevClose, kPrevSaveAs,   kCloseTable,   kForwardingRepertorise,
                                         kExit,      kCloseWindow,  kSigterm};
  const Action a = Action(action);
  // These two tests must come first: before the start there is no program, and the rules at the
  // end ask it for its case.
  if (!begun_) return choosePatient.count(a) ? 3.0 : 1.0;
  if (ended_ || !started_) return 1.0;
  // A damaged file is met by the next step back; an unwritable one refuses the roads that leave a change.
  if (!damaged_.empty()) return a == kCloseTable || record.count(a) || a == kListDelete || a == kListType ? 8.0 : 1.0;
  if (!unwritable_.empty() && unsaved_) return leave.count(a) || record.count(a) ? 6.0 : 1.0;
  if (!unwritable_.empty()) return record.count(a) || a == kListDelete || a == kTableDelete ? 6.0 : 1.0;
  const bool ours = !patient.empty() && !Deleted(patient);
  // An earlier visit's table over today's, changed in it, then the file cannot be written, or is damaged.
  if (ours && held == today_ && (a == kPrevRepTable || a == kPrevSymRec)) return a == kPrevRepTable ? 6.0 : 4.0;
  // Builds a chain. In an unchanged reading a deletion or a type change has weight 6 and
  // kUnwritable 3; once something is unsaved, kUnwritable rises to 12, so the lock tends to come
  // when there is a change to lose. Actions not named here fall through to the rules below.
  if (ours && tableOpen_ && reading) {
    if (a == kDamage) return 12.0;
    if (a == kUnwritable) return unsaved_ ? 12.0 : 3.0;
    if (!unsaved_ && (a == kTableDelete || a == kTableSymptomType)) return 6.0;
  }
  if (ours && a == kUnwritable) return 2.0;
  if (ours && a == kDamage) return held != today_ ? 6.0 : 2.0;
  // Sym_Rec's visit, then the patient deleted, then a Record.
  if (ours && held != today_ && !reading && (a == kCarnelioDeletes || a == kDeleteElsewhere)) return 6.0;
  if (!patient.empty() && !ours && held != today_ && record.count(a)) return 10.0;
  // Marks picked, then the table reordered.
  if (!picked_.empty() && a == kTableTypeAnalysis) return 8.0;
  if (DeletionUnsaved()) return save.count(a) || (a == kCloseTable && reading) ? 6.0 : 1.0;
  if (tableOpen_) {
    // After a table was changed, a deletion shows whether the row still leads to the right record,
    // and a new table whether it forgets the changes.
    if (tableChanged_) return a == kTableDelete ? 10.0 : newTable.count(a) ? 5.0 : 1.0;
    return onTable.count(a) ? 4.0 : 1.0;
  }
  // With fewer than 3 symptoms recording is favoured, from 2 on opening a table; at exactly 2 both
  // have weight 3.
  const std::size_t symptoms = App().Session().Case().RecordedCount();
  if (symptoms < 3 && record.count(a)) return 3.0;
  if (symptoms >= 2 && openTable.count(a)) return 3.0;
  return 1.0;
}

// Each record of a visit the user worked on is whole, as the case held it or the file had it, and no text is
// there more often than the visit had it or a case held it at once.
std::string CaseWorld::CheckRecords(const std::string& regno, const std::string& date, const FileVisits& now) {
  // Returns nothing when the file has no such visit; symptoms that should have been there are
  // reported by Check itself.
  std::string differs;
  const std::string where = "patient " + regno + ", visit " + date + ": ";
  const auto records = now.records.find(date);
  if (records == now.records.end()) return differs;
  std::map<std::string, std::size_t> copies;
  for (const std::string& key : records->second) {
    const std::string text = KeyText(key);
    ++copies[text];
    const auto known = heldRecords_.find(text);
    // A text never held in any form is passed over here, since Check reports it as not recorded
    // there.
    if (known != heldRecords_.end() && !known->second.count(key))
      differs += where + "\"" + text + "\" was written with fields the user never had\n";
  }
  // Uses count and at, not the index operator, which would add an empty patient to the baseline.
  // For an unknown patient the reference keeps the temporary alive to the end of the function.
  const FileVisits& then = start_.count(regno) ? start_.at(regno) : FileVisits{};
  for (const auto& [text, n] : copies) {
    // At least one copy is allowed, more if a visit began with more or the windows held more at
    // one moment. A text held once in each of two windows may be written twice; a third copy is
    // reported.
    std::size_t allowed = std::max<std::size_t>(1, heldAtOnce_[text]);
    if (then.visits.count(date)) allowed = std::max(allowed, then.visits.at(date).count(text));
    if (n > allowed) differs += where + "\"" + text + "\" was written " + std::to_string(n) + " times\n";
  }
  return differs;
}

// The visits there at the start keep their order; the new ones (today's) come after them.
std::string CaseWorld::CheckOrder(const std::string& regno, const FileVisits& now) {
  if (!start_.count(regno)) return {};
  const std::vector<std::string>& then = start_.at(regno).order;
  // Both lists are cut down to the dates found then and now, so a visit that was removed does not
  // count as a change of order. With A, B before and A, C, B now, both lists are A, B and equal;
  // the loop below reports C because the old B follows it.
  std::vector<std::string> kept;
  for (const std::string& date : now.order)
    if (std::find(then.begin(), then.end(), date) != then.end()) kept.push_back(date);
  std::vector<std::string> expected;
  for (const std::string& date : then)
    if (std::find(now.order.begin(), now.order.end(), date) != now.order.end()) expected.push_back(date);
  std::string differs;
  if (kept != expected) differs += "patient " + regno + ": the visits changed their order\n";
  // Written as i + 1 < size so that a file without visits, whose size is 0, does not wrap round.
  for (std::size_t i = 0; i + 1 < now.order.size(); ++i)
    if (std::find(then.begin(), then.end(), now.order[i]) == then.end() &&
        std::find(then.begin(), then.end(), now.order[i + 1]) != then.end())
      differs += "patient " + regno + ": the new visit of " + now.order[i] + " was written before an earlier one\n";
  return differs;
}

// A table just opened starts as it says, "Normal": each remedy's total and count are those of a fresh scoring of
// the symptoms it shows, every grade counted once, and no remedy is there that none of them names.
std::string CaseWorld::CheckFreshTable() {
  CRepView* view = Table();
  if (!view) return {};
  // Adds up grades and symptoms for each remedy: grades 3 and 2 in two symptoms give total 5,
  // count 2. The comparison goes from the table's results to this map and stops at the first
  // difference.
  std::map<int, std::pair<int, int>> fresh;  // remedy number: total, count
  const RepWorkingSet& working = view->Engine().WorkingSet();
  for (int i = 0; i < working.Size(); ++i)
    if (const RecordedSymptom* symptom = working.Symptom(i))
      for (const RemedyEntry& entry : symptom->Remedies()) {
        fresh[entry.remedy].first += entry.grade;
        ++fresh[entry.remedy].second;
      }
  for (const RepResult* result : view->Engine().Sorted()) {
    const auto found = fresh.find(result->remedyNumber);
    if (found == fresh.end() || found->second != std::pair(result->score, result->count))
      return "a new table gives " + result->name + " " + std::to_string(result->score) + " (" +
             std::to_string(result->count) + " symptoms), a fresh scoring of its symptoms " +
             (found == fresh.end()
                  ? std::string("nothing")
                  : std::to_string(found->second.first) + " (" + std::to_string(found->second.second) + ")") +
             "\n";
  }
  return {};
}

// A saved list: the heading names the visit listed, and the lines are its symptoms as its block holds them.
std::string CaseWorld::CheckSavedList(const fs::path& list, const std::string& date) {
  std::error_code ec;
  if (!fs::exists(list, ec)) return "Save As wrote no list\n";
  const platform::Bytes bytes = platform::ReadFileBytes(list);
  const std::string text(bytes.begin(), bytes.end());
  // Built from the visit's block in the file, one text to a line ending in CR LF. "Fear" and
  // "Cold" give two lines in the block's order, and an empty visit gives an empty body.
  std::string expected;
  const platform::Bytes file = platform::ReadFileBytes(Patdata() / "1.rsy");
  for (const RsyVisit& visit : ListRsyVisits(file))
    if (visit.date.Text() == date) {
      for (const RecordedSymptom& s : ReadRsyVisitSymptoms(file, visit.offset).symptoms) expected += s.text + "\r\n";
      break;
    }
  std::string differs;
  if (text.find("  Date: " + date + "\r\n") == std::string::npos)
    differs += "the saved list does not name the visit of " + date + "\n";
  // The first blank line ends the heading; the 4 characters skipped are its two line ends. The
  // rest must match exactly, so a line too many is found as well as one missing.
  const auto body = text.find("\r\n\r\n");
  if (body == std::string::npos || text.substr(body + 4) != expected)
    differs += "the saved list of " + date + " holds other symptoms than its visit\n";
  return differs;
}

std::string CaseWorld::CheckDamage() {
  if (damaged_.empty()) return {};
  // Remembered across steps, because each step replaces the prompter and the message may come
  // earlier than the write.
  if (lastPrompts_ && lastPrompts_->Said("The case file is damaged.")) damageTold_ = true;
  // The file as it was, kept beside by whichever road met it first.
  bool kept = false;
  for (const auto& entry : fs::directory_iterator(Patdata())) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(damaged_ + ".rsy.damaged")) continue;
    // The copy's content must be the damaged bytes as they were cut. Once registered it is
    // compared like any other file in the folder, so later steps may neither change nor remove it.
    if (!patdata_.Expects(name)) patdata_.Expect(name, std::string(damagedBytes_.begin(), damagedBytes_.end()));
    kept = true;
  }
  const fs::path file = Patdata() / (damaged_ + ".rsy");
  std::error_code ec;
  // Nobody has written the file yet, so there is nothing to judge. The damaged bytes are a
  // legitimate state until the first save.
  if (fs::exists(file, ec) && platform::ReadFileBytes(file) == damagedBytes_) return {};
  // Written since: from now on its visits are checked as any other's.
  const std::string where = "patient " + std::exchange(damaged_, {}) + ": the damaged case file was written anew";
  std::string differs;
  if (!damageTold_) differs += where + " without a word\n";
  if (!kept) differs += where + ", and not kept as it was\n";
  return differs;
}

std::string CaseWorld::CheckMarks() {
  CRepView* view = Table();
  // Without picks there is nothing to demand, and marks are not examined.
  if (!tableOpen_ || !view || picked_.empty()) return {};
  const RepWorkingSet& working = view->Engine().WorkingSet();
  std::multiset<std::string> marked, expected;
  for (const auto& [position, mark] : view->Engine().Lists().symptomMarks)
    if (const RecordedSymptom* s = working.Symptom(position); s && (mark.Ticked == 1 || mark.Ticked == 6))
      marked.insert(s->text);
  // A picked symptom that is no longer in the table cannot carry a mark, so the expectation is
  // limited to the symptoms shown. Comparing texts makes the result independent of the rows'
  // order.
  for (int i = 0; i < working.Size(); ++i)
    if (const RecordedSymptom* s = working.Symptom(i); s && picked_.count(s->text)) expected.insert(s->text);
  if (marked == expected) return {};
  std::string differs = "the table's Combine/Cross marks stand beside";
  for (const std::string& t : marked) differs += " \"" + t + "\"";
  differs += "; the user picked";
  for (const std::string& t : expected) differs += " \"" + t + "\"";
  return differs + "\n";
}

std::string CaseWorld::CheckPatdataFiles() {
  std::string differs = patdata_.Compare("Patdata/", platform::testing::ReadFolderFiles(Patdata(), PatdataOwnFile));
  for (const auto& entry : fs::directory_iterator(Patdata())) {
    if (entry.path().extension() != ".rsy") continue;
    const std::string regno = entry.path().stem().string();
    // Case files are left out of the plain comparison above, so here each must belong to a patient
    // from the start or to one created on the way.
    if (!start_.count(regno) && !created_.count(regno))
      differs += "Patdata/" + entry.path().filename().string() + " is there for nobody\n";
  }
  return differs;
}

std::string CaseWorld::Check() {
  if (!begun_) return {};
  // Comes before the comparisons, so that what the windows hold after this step already counts as
  // known when the files are judged.
  NoteHeldRecords();
  // Handed over and emptied, so that a difference found by one step is not reported again after
  // the next.
  std::string differs = std::exchange(fault_, {});
  // Has to run before CheckPatdataFiles: it registers the copy of a damaged file, which would
  // otherwise be reported as unexpected.
  differs += CheckDamage();
  differs += CheckPatdataFiles();
  if (started_ && !ended_) differs += CheckMarks();
  // The visit on the screen is the visit the next save writes; the book view's heading names an earlier one.
  if (started_ && !ended_ && !patient.empty() && !Deleted(patient)) {
    CaseSession& session = App().Session();
    if (session.Patient().regno != patient)
      differs += "the case is patient " + session.Patient().regno + "'s, the user chose " + patient + "\n";
    const std::string holds = session.Case().HeldVisit().Text();
    if (holds != held) differs += "the case holds the visit of " + holds + ", the user chose " + held + "\n";
    // The heading must name the held date exactly when an earlier visit was handed over to record
    // into. Today's visit and a reading must both leave the heading without it.
    const bool named = CaseNameOf(session).find(held) != std::string::npos;
    if (named != (held != today_ && !reading)) differs += "the book view's heading \"" + CaseNameOf(session) + "\"\n";
  }
  // Patients from the start and files found now are put together, so that a file that vanished is
  // examined as well as one that appeared.
  std::set<std::string> regnos;
  for (const auto& [regno, visits] : start_) regnos.insert(regno);
  for (const auto& entry : fs::directory_iterator(Patdata()))
    if (entry.path().extension() == ".rsy") regnos.insert(entry.path().stem().string());
  for (const std::string& regno : regnos) {
    const fs::path file = Patdata() / (regno + ".rsy");
    if (Deleted(regno)) {
      if (fs::exists(file)) differs += "patient " + regno + " was deleted, and his case file was written again\n";
      continue;
    }
    if (regno == damaged_) continue;  // CheckDamage: as it was made
    if (regno == stale_) {
      // Compared byte for byte: a file that could not be written must not be half changed either,
      // nor before the first successful save afterwards.
      if (platform::ReadFileBytes(file) != frozen_)
        differs +=
            "patient " + regno + ": the case file changed while it could not be written, or before a save since\n";
      continue;
    }
    const FileVisits now = ReadFileVisits(file);
    if (now.duplicateDate) differs += "patient " + regno + ": two visits of one date\n";
    differs += CheckOrder(regno, now);
    const FileVisits& then = start_.count(regno) ? start_.at(regno) : FileVisits{};
    std::set<std::string> dates;
    for (const auto& [date, texts] : then.visits) dates.insert(date);
    for (const auto& [date, texts] : now.visits) dates.insert(date);
    for (const std::string& date : dates) {
      const auto nowVisit = now.visits.find(date);
      const std::multiset<std::string> texts =
          nowVisit == now.visits.end() ? std::multiset<std::string>{} : nowVisit->second;
      // A visit nobody worked on must keep its records with all their fields, not just its texts.
      // A date that is new and was not worked on is reported too. A deleted visit also differs, as
      // its records are then an empty set.
      if (!touched_[regno].count(date)) {
        const auto recordsOf = [&date](const FileVisits& file) {
          const auto visit = file.records.find(date);
          return visit == file.records.end() ? std::multiset<std::string>{} : visit->second;
        };
        if (!then.visits.count(date) || recordsOf(then) != recordsOf(now))
          differs += "patient " + regno + ": the visit of " + date + " changed, the user did not work on it\n";
        continue;
      }
      differs += CheckRecords(regno, date, now);
      VisitModel& v = model_[regno][date];
      // `must` holds what has to be in the file and `gone` what was deleted. A text in neither was
      // never recorded into this visit and has come from elsewhere.
      for (const std::string& t : v.must)
        if (!texts.count(t)) differs += "patient " + regno + ", visit " + date + ": \"" + t + "\" was lost\n";
      for (const std::string& t : texts)
        if (!v.must.count(t) && !v.gone.count(t))
          differs += "patient " + regno + ", visit " + date + ": \"" + t + "\" was written there, not recorded there\n";
      // A deletion may lag behind in the file until a save. While "Fear" is deleted but not saved
      // it may still stand there; if `saved` names it, it may not. Once it has been seen missing
      // it is confirmed, and any later appearance is a return.
      for (const std::string& t : v.gone) {
        if (!texts.count(t))
          v.confirmedGone.insert(t);
        else if (v.confirmedGone.count(t))
          differs += "patient " + regno + ", visit " + date + ": deleted \"" + t + "\" came back\n";
        else if (v.saved.count(t))
          differs += "patient " + regno + ", visit " + date + ": deleted \"" + t + "\" is still there after a save\n";
      }
    }
  }
  return differs;
}

}  // namespace lumetra::casetest
