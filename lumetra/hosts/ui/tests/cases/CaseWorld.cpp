#include "lumetra/hosts/ui/tests/cases/CaseWorld.h"

#include <QMdiArea>
#include <QTest>

#include "lumetra/shell/ui/LumetraBookHost.h"
#include "suite/repertorisation/RepMethodCommands.h"
#include "suite/repertorisation/ui/SymptomTypeDlg.h"
#include "suite/repertory/ui/NewFindSym.h"
#include "platform/gui/MdiChildFrame.h"

namespace lumetra::casetest {

using platform::testing::StepOutcome;

// A further main window of Lumetra on the same data root, as the program's "start new one" makes.
struct CaseWorld::SecondWindow {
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
  ~SecondWindow() {
    program.App().Workspace().CloseAllViews();
    frame.reset();
  }
  LumetraProgram program;
  std::unique_ptr<CMainFrame> frame;
};

CaseWorld::CaseWorld() = default;

// Nothing is open at the start, no patient and no symptom: these actions are not possible then, and the explorer
// drops their sequences without making the world.
bool CaseWorld::PossibleAtStart(std::size_t action) {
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
    case kListDelete: return false;
    default: return true;
  }
}

void CaseWorld::Start() {
  begun_ = true;
  sampletest::CopySharedSampleRoot(dir_.Path());
  ::setenv("LUMETRA_CONFIG_DIR", dir_.Path().c_str(), 1);
  platform::ClearDataPathCache();
  program_ = std::make_unique<LumetraProgram>();
  {
    DialogScript login;
    login.handlers["*"] = [](QDialog& d) {
      d.findChild<QLineEdit*>("passwordEdit")->setText("sample42");
      d.findChild<QPushButton*>("okButton")->click();
      return d.result();
    };
    started_ = App().InitInstance();
  }
  today_ = App().Session().Case().today.Text();
  for (const auto& entry : fs::directory_iterator(Patdata()))
    if (entry.path().extension() == ".rsy") start_[entry.path().stem().string()] = ReadFileVisits(entry.path());
  for (const auto& [regno, file] : start_)
    for (const auto& [date, records] : file.records)
      for (const std::string& key : records) heldRecords_[KeyText(key)].insert(key);
}

CaseWorld::~CaseWorld() {
  second_.reset();
  if (!ended_ && started_) {
    AnsweringPrompter prompter;
    App().Workspace().CloseAllViews();
    App().ExitInstance();
  }
}

CLumetraApp& CaseWorld::Second() {
  if (!second_) second_ = std::make_unique<SecondWindow>(App());
  return second_->program.App();
}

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
bool CaseWorld::RunPrevious(const std::function<int(QDialog&)>& inDialog) {
  Frame().Commands().UpdateAll();
  if (!Frame().Commands().Action(cmd::kPreviousRecordedSymptoms)->isEnabled()) return false;
  TableClosed();  // the command closes the tables before its dialog
  DialogScript script;
  script.handlers["suite::CPrevRecordedSymptomsDlg"] = [&inDialog](QDialog& d) {
    d.findChild<QComboBox*>("visitCombo")->setCurrentIndex(0);
    return inDialog(d);
  };
  Frame().ExecuteCommand(cmd::kPreviousRecordedSymptoms);
  Settle();
  return true;
}

bool CaseWorld::RunPreviousOn(const std::string& date, const std::function<int(QDialog&)>& inDialog) {
  const FileVisits file = ReadFileVisits(Patdata() / "1.rsy");
  const auto place = std::find(file.order.begin(), file.order.end(), date);
  if (date.empty() || place == file.order.end()) return false;
  const int index = int(place - file.order.begin());
  return RunPrevious([index, &inDialog](QDialog& d) {
    d.findChild<QComboBox*>("visitCombo")->setCurrentIndex(index);
    return inDialog(d);
  });
}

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

StepOutcome CaseWorld::Step(std::size_t action) {
  if (!begun_) {
    if (!PossibleAtStart(action)) return StepOutcome::NotApplicable;
    Start();
  }
  if (ended_ || !started_) return StepOutcome::NotApplicable;
  lastPrompts_.reset();  // the last step's prompter goes before this step's takes its place
  lastPrompts_ = std::make_unique<AnsweringPrompter>();
  AnsweringPrompter& prompter = *lastPrompts_;
  const std::vector<std::string> before = CaseTexts();
  auto click = [](const char* button) {
    return [button](QDialog& d) {
      d.findChild<QPushButton*>(button)->click();
      if (d.isVisible() && d.result() != QDialog::Accepted) d.reject();
      return d.result();
    };
  };
  switch (Action(action)) {
    case kSelect:
      if (Deleted("1")) return StepOutcome::NotApplicable;
      SelectInDialog("1", false);
      patient = "1";
      HoldToday();
      tableOpen_ = false;
      break;
    case kSelectCancel: {
      DialogScript script;  // Cancel
      Frame().ExecuteCommand(cmd::kSelectPatient);
      patient.clear();
      HoldToday();
      tableOpen_ = false;
      break;
    }
    case kSelectModify:
      if (Deleted("2")) return StepOutcome::NotApplicable;
      SelectInDialog("2", true);
      patient = "2";
      HoldToday();
      tableOpen_ = false;
      break;
    case kNewPatientSave:
    case kNewPatientClose: {
      const bool save = Action(action) == kNewPatientSave;
      DialogScript script;
      script.handlers["suite::CPatientDetailsDlg"] = [save](QDialog& d) {
        if (!save) return int(QDialog::Rejected);
        d.findChild<QLineEdit*>("firstNameEdit")->setText("Ada");
        d.findChild<QLineEdit*>("lastNameEdit")->setText("Quill");
        static_cast<CPatientDetailsDlg&>(d).OnSave();
        return d.result();
      };
      App().Session().Patient().physicianId = "1";
      Frame().ExecuteCommand(cmd::kNewPatient);
      patient = save ? App().Session().Patient().regno : std::string();
      HoldToday();
      tableOpen_ = false;
      break;
    }
    case kF7:
      Frame().Commands().UpdateAll();
      Frame().ExecuteCommand(cmd::kSpeedCase);
      patient.clear();
      HoldToday();
      tableOpen_ = false;
      break;
    case kSaveSpeedCase: {
      Frame().Commands().UpdateAll();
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
      HoldToday();
      for (const std::string& t : before) Join(patient, today_, t);
      tableOpen_ = false;
      break;
    }
    case kRecordBook: {
      auto* book = dynamic_cast<CKestromView*>(App().Workspace().Views().Find(kKestromView));
      if (!book) {
        App().LoadDefaultChapters();
        App().Workspace().OpenRepertoryBooks();
        Settle();
        book = dynamic_cast<CKestromView*>(App().Workspace().Views().Find(kKestromView));
      }
      if (!book) return StepOutcome::NotApplicable;
      book->SelectLine(1 + (lines_++ % 20));
      book->RunCommand(kRecordButtonId);
      Recorded(Added(before, CaseTexts()));
      Settle();
      TableClosed();
      break;
    }
    case kRecordWordSearch: {
      App().Workspace().Targets().Execute(kAllRepertoriesSearchTarget, 0, SymptomSelection("anxiety", 0));
      Settle();
      auto* results = dynamic_cast<CRepserView*>(App().Workspace().Views().Find(kRepserView));
      if (!results || results->HitList().count() == 0) return StepOutcome::NotApplicable;
      results->HitList().setCurrentRow(lines_++ % results->HitList().count());
      results->RecordSelectedHit();
      Recorded(Added(before, CaseTexts()));
      Settle();
      TableClosed();
      break;
    }
    case kPrevRepTable:
    case kPrevSymRec: {
      if (!HasEarlierVisit()) return StepOutcome::NotApplicable;
      const bool table = Action(action) == kPrevRepTable;
      if (!RunPrevious(click(table ? "repTableButton" : "symRecButton"))) return StepOutcome::NotApplicable;
      held = EarliestDate();
      reading = table;
      tableOpen_ = table;
      break;
    }
    case kPrevForward: {
      const FileVisits file = ReadFileVisits(Patdata() / "1.rsy");
      if (!HasEarlierVisit() || file.visits.count(today_)) return StepOutcome::NotApplicable;
      const std::multiset<std::string> earliest = file.visits.at(file.order.front());
      if (!RunPrevious([](QDialog& d) {
            d.findChild<QPushButton*>("forwardButton")->click();
            d.findChild<QPushButton*>("symRecButton")->click();
            return d.result();
          }))
        return StepOutcome::NotApplicable;
      HoldToday();
      tableOpen_ = false;
      for (const std::string& t : earliest) Join("1", today_, t);
      break;
    }
    case kPrevClose:
      if (!HasEarlierVisit() || !RunPrevious(click("closeButton"))) return StepOutcome::NotApplicable;
      HoldToday();
      tableOpen_ = false;
      break;
    case kTableDelete: {
      auto* view = dynamic_cast<CRepView*>(App().Workspace().Views().Find(kRepView));
      if (!tableOpen_ || !view || view->SymptomCount() == 0) return StepOutcome::NotApplicable;
      view->SelectSymptom(0);
      view->OnSymptomCommand(repcmd::kDeleteSymptom);
      DeletedFromHeld(before);
      break;
    }
    case kPrevRepTableEmpty: {
      // Refused: the case stays as it was; today's date chosen before Close leaves today's visit held.
      if (!HasEarlierVisit() || !ReadFileVisits(Patdata() / "1.rsy").visits[EmptyDate()].empty())
        return StepOutcome::NotApplicable;
      const std::string today = today_;
      if (!RunPreviousOn(EmptyDate(), [today](QDialog& d) {
            d.findChild<QPushButton*>("repTableButton")->click();
            auto* visits = d.findChild<QComboBox*>("visitCombo");
            const int todays = visits->findText(QString::fromStdString(today));
            if (todays >= 0) visits->setCurrentIndex(todays);
            d.findChild<QPushButton*>("closeButton")->click();
            return d.result();
          }))
        return StepOutcome::NotApplicable;
      if (!prompter.Said("No symptoms are recorded for this visit.")) throw std::runtime_error("Rep_Table was not refused");
      HoldToday();
      break;
    }
    case kPrevSymRecEmpty:
      if (!HasEarlierVisit()) return StepOutcome::NotApplicable;
      if (!RunPreviousOn(EmptyDate(), click("symRecButton"))) return StepOutcome::NotApplicable;
      held = EmptyDate();
      reading = false;
      break;
    case kPrevTodayClose:
      if (!HasEarlierVisit()) return StepOutcome::NotApplicable;
      if (!RunPreviousOn(today_, click("closeButton"))) return StepOutcome::NotApplicable;
      HoldToday();
      break;
    case kTableSymptomType: {
      auto* view = dynamic_cast<CRepView*>(App().Workspace().Views().Find(kRepView));
      if (!tableOpen_ || !view || view->SymptomCount() == 0) return StepOutcome::NotApplicable;
      DialogScript script;
      script.handlers["suite::CSymptomTypeDlg"] = [](QDialog& d) {
        QComboBox* first = static_cast<CSymptomTypeDlg&>(d).List(0);
        const int type = (first->currentIndex() + 1) % std::max(1, first->count());
        first->setCurrentIndex(type);
        emit first->activated(type);
        d.reject();
        return d.result();
      };
      view->OnRepMethodCommand(repmethod::kSymptomType);
      Settle();
      if (!patient.empty()) Touch(patient, held);  // a symptom's type is part of the visit's records
      break;
    }
    case kListDelete: {
      if (App().Session().Case().RecordedCount() == 0) return StepOutcome::NotApplicable;
      DialogScript script;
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
      DeletedFromHeld(before);
      break;
    }
    case kViewPatients: {
      if (!patient.empty() && Deleted(patient)) return StepOutcome::NotApplicable;
      DialogScript script;  // without a patient it is Select Patient, cancelled
      script.handlers["suite::CPatientDetailsDlg"] = [](QDialog& d) {
        static_cast<CPatientDetailsDlg&>(d).OnSave();
        return d.result();
      };
      App().Session().Patient().physicianId = "1";
      Frame().Commands().UpdateAll();
      Frame().ExecuteCommand(cmd::kViewPatients);
      Settle();
      if (patient.empty()) tableOpen_ = false;
      HoldToday();
      break;
    }
    case kCloseTable: {
      QWidget* view = App().Workspace().Views().Find(kRepView);
      if (!view) return StepOutcome::NotApplicable;
      Frame().MdiArea()->setActiveSubWindow(platform::MdiChildFrame::Of(view));
      Frame().Commands().UpdateAll();
      Frame().ExecuteCommand(cmd::kClose);
      Settle();
      TableClosed();
      break;
    }
    case kForwardingRepertorise: {
      const std::string from = patient == "3" ? "4" : "3";
      DialogScript script;
      script.handlers["suite::CSymptomForwardingDlg"] = [from](QDialog& d) {
        auto* patients = d.findChild<QTreeWidget*>("patientList");
        for (int i = 0; i < patients->topLevelItemCount(); ++i)
          if (patients->topLevelItem(i)->text(1).toStdString() == from)
            patients->setCurrentItem(patients->topLevelItem(i));
        d.findChild<QCheckBox*>("forwardAllCheck")->click();
        d.findChild<QPushButton*>("selectButton")->click();
        if (d.findChild<QPushButton*>("repertoriseButton")->isEnabled())
          d.findChild<QPushButton*>("repertoriseButton")->click();
        else
          d.reject();
        return d.result();
      };
      TableClosed();  // the command closes the tables before its dialog
      Frame().ExecuteCommand(cmd::kSymptomForwarding);
      Recorded(Added(before, CaseTexts()));
      Settle();
      tableOpen_ = App().Workspace().Views().Find(kRepView) != nullptr;
      break;
    }
    case kQuickRepThenRep: {
      Frame().Commands().UpdateAll();
      if (!Frame().Commands().Action(cmd::kRepertorisation)->isEnabled()) return StepOutcome::NotApplicable;
      Frame().ExecuteCommand(cmd::kQuickRepertory);
      Settle();
      Frame().Commands().UpdateAll();
      Frame().ExecuteCommand(cmd::kRepertorisation);
      Settle();
      auto* table = dynamic_cast<CRepView*>(App().Workspace().Views().Find(kRepView));
      tableOpen_ = table != nullptr;
      if (table && std::size_t(table->SymptomCount()) != App().Session().Case().RecordedCount())
        throw std::runtime_error("the table shows " + std::to_string(table->SymptomCount()) + " of the case's " +
                                 std::to_string(App().Session().Case().RecordedCount()) + " symptoms");
      break;
    }
    case kExit:
      Frame().ExecuteCommand(cmd::kExit);
      Settle();
      App().ExitInstance();
      ended_ = true;
      break;
    case kSigterm:
      Frame().QueryEndSession();
      App().ExitInstance();
      ended_ = true;
      break;
    case kDeleteElsewhere:
      if (patient.empty() || Deleted(patient)) return StepOutcome::NotApplicable;
      roads::DeleteInAnotherProgram(Root(), std::stol(patient));
      deleted_.insert(patient);
      break;
    case kSecondWindow: {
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
      roads::Record(second, "FEAR", "death");
      std::vector<std::string> secondAfter;
      for (const SymptomPtr& s : second.Session().Case().recorded)
        if (s) secondAfter.push_back(s->text);
      for (const std::string& t : Added(secondBefore, secondAfter)) Join(regno, today_, t);
      Settle();
      break;
    }
  }
  return StepOutcome::Done;
}

// Each record of a visit the user worked on is whole, as the case held it or the file had it, and no text is
// there more often than the visit had it or a case held it at once.
std::string CaseWorld::CheckRecords(const std::string& regno, const std::string& date, const FileVisits& now) {
  std::string differs;
  const std::string where = "patient " + regno + ", visit " + date + ": ";
  const auto records = now.records.find(date);
  if (records == now.records.end()) return differs;
  std::map<std::string, std::size_t> copies;
  for (const std::string& key : records->second) {
    const std::string text = KeyText(key);
    ++copies[text];
    const auto known = heldRecords_.find(text);
    if (known != heldRecords_.end() && !known->second.count(key))
      differs += where + "\"" + text + "\" was written with fields the user never had\n";
  }
  const FileVisits& then = start_.count(regno) ? start_.at(regno) : FileVisits{};
  for (const auto& [text, n] : copies) {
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
  std::vector<std::string> kept;
  for (const std::string& date : now.order)
    if (std::find(then.begin(), then.end(), date) != then.end()) kept.push_back(date);
  std::vector<std::string> expected;
  for (const std::string& date : then)
    if (std::find(now.order.begin(), now.order.end(), date) != now.order.end()) expected.push_back(date);
  std::string differs;
  if (kept != expected) differs += "patient " + regno + ": the visits changed their order\n";
  for (std::size_t i = 0; i + 1 < now.order.size(); ++i)
    if (std::find(then.begin(), then.end(), now.order[i]) == then.end() &&
        std::find(then.begin(), then.end(), now.order[i + 1]) != then.end())
      differs += "patient " + regno + ": the new visit of " + now.order[i] + " was written before an earlier one\n";
  return differs;
}

std::string CaseWorld::Check() {
  if (!begun_) return {};
  NoteHeldRecords();
  std::string differs;
  // The visit on the screen is the visit the next save writes; the book view's heading names an earlier one.
  if (started_ && !ended_ && !patient.empty() && !Deleted(patient)) {
    CaseSession& session = App().Session();
    const std::string holds = session.Case().HeldVisit().Text();
    if (holds != held) differs += "the case holds the visit of " + holds + ", the user chose " + held + "\n";
    const bool named = CaseNameOf(session).find(held) != std::string::npos;
    if (named != (held != today_ && !reading)) differs += "the book view's heading \"" + CaseNameOf(session) + "\"\n";
  }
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
    const FileVisits now = ReadFileVisits(file);
    if (now.duplicateDate) differs += "patient " + regno + ": two visits of one date\n";
    differs += CheckOrder(regno, now);
    const FileVisits& then = start_.count(regno) ? start_.at(regno) : FileVisits{};
    std::set<std::string> dates;
    for (const auto& [date, texts] : then.visits) dates.insert(date);
    for (const auto& [date, texts] : now.visits) dates.insert(date);
    for (const std::string& date : dates) {
      const auto nowVisit = now.visits.find(date);
      const std::multiset<std::string> texts = nowVisit == now.visits.end() ? std::multiset<std::string>{} : nowVisit->second;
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
      for (const std::string& t : v.must)
        if (!texts.count(t)) differs += "patient " + regno + ", visit " + date + ": \"" + t + "\" was lost\n";
      for (const std::string& t : texts)
        if (!v.must.count(t) && !v.gone.count(t))
          differs += "patient " + regno + ", visit " + date + ": \"" + t + "\" was written there, not recorded there\n";
      for (const std::string& t : v.gone) {
        if (!texts.count(t)) v.confirmedGone.insert(t);
        else if (v.confirmedGone.count(t))
          differs += "patient " + regno + ", visit " + date + ": deleted \"" + t + "\" came back\n";
      }
    }
  }
  return differs;
}

}  // namespace lumetra::casetest
