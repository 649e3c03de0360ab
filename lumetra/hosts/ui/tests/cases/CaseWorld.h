#pragma once
// The assembled Lumetra program on a copy of the sample data root, driven through its menu commands as a user
// does, beside a small model of what the user did to each patient's visits. The model says where each symptom
// belongs; Check() compares every patient's case file with it: a symptom recorded into a visit stays there until
// the user deletes it from that visit (and is gone from the file after the next road that saves it), no other visit
// changes, and nothing is written for a speed case or a deleted patient; every other file of the patients' folder
// stays as it was, and no case file is there for nobody.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumetra/app/LumetraProgram.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/tests/PatientRoads.h"
#include "lumetra/shell/ui/tests/SharedSampleRoot.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/Explorer.h"
#include "platform/gui/testmain/ReachabilityWalk.h"
#include "suite/cases/CaseStore.h"
#include "suite/cases/KeptVisit.h"
#include "suite/cases/RsyFormat.h"
#include "suite/patients/ui/CPatientDetailsDlg.h"
#include "suite/patients/ui/PatientListModel.h"
#include "suite/repertorisation/ui/RepTableCommands.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertory/ui/KestromView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/wordsearch/ui/RepserView.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"

namespace lumetra::casetest {
using namespace suite;
namespace fs = std::filesystem;

// A symptom record as its text, a NUL and its bytes in a case file: two records are the same when every field is.
inline std::string RecordKey(const RecordedSymptom& symptom) {
  platform::ByteWriter out;
  WriteRsySymptomRecord(out, RsySymptomRecord::FromSymptom(symptom));
  return symptom.text + '\0' + std::string(out.Data().begin(), out.Data().end());
}
inline std::string KeyText(const std::string& key) { return key.substr(0, key.find('\0')); }

// The visits of a case file: the texts of each visit by its date, and its records whole; two blocks of one date
// are a fault of their own.
struct FileVisits {
  std::map<std::string, std::multiset<std::string>> visits;
  std::map<std::string, std::multiset<std::string>> records;  // RecordKey of each record, by date
  std::vector<std::string> order;                             // the dates in file order
  bool duplicateDate = false;
};

inline FileVisits ReadFileVisits(const fs::path& file) {
  FileVisits out;
  std::error_code ec;
  if (!fs::exists(file, ec)) return out;
  const platform::Bytes bytes = platform::ReadFileBytes(file);
  for (const RsyVisit& visit : ListRsyVisits(bytes)) {
    const std::string date = visit.date.Text();
    if (out.visits.count(date)) out.duplicateDate = true;
    out.order.push_back(date);
    std::multiset<std::string>& texts = out.visits[date];
    for (const RecordedSymptom& s : ReadRsyVisitSymptoms(bytes, visit.offset).symptoms) {
      texts.insert(s.text);
      out.records[date].insert(RecordKey(s));
    }
  }
  return out;
}

// Answers the questions by their text, as a user who keeps nothing of a speed case does; a step may answer one
// otherwise.
class AnsweringPrompter : public platform::Prompter {
 public:
  AnsweringPrompter() : previous_(platform::CurrentPrompter()) { platform::SetPrompter(this); }
  ~AnsweringPrompter() override { platform::SetPrompter(previous_); }
  platform::PromptAnswer Ask(const platform::PromptRequest& request) override {
    texts.push_back(request.text);
    for (const auto& [part, answer] : answers)
      if (request.text.find(part) != std::string::npos) return answer;
    if (request.buttons == platform::PromptButtons::Ok) return platform::PromptAnswer::Ok;
    return platform::AnswerOfButton(request.buttons, request.defaultButton);
  }
  bool Said(const std::string& part) const {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  std::map<std::string, platform::PromptAnswer> answers = {
      {"Do you want to save Speed Case?", platform::PromptAnswer::No},
      {"remove all your recorded Symptoms", platform::PromptAnswer::Yes},
      {"Symptoms are recorded for ", platform::PromptAnswer::Yes},
      {"Do you want to Delete", platform::PromptAnswer::Yes},
  };
  std::vector<std::string> texts;

 private:
  platform::Prompter* previous_;
};

// The dialogs of one step, each handled by its class name ("*": any); any other dialog is cancelled.
class DialogScript {
 public:
  DialogScript() {
    for (int i = 0; i < 8; ++i)
      runner_.Queue([this](QDialog& d) {
        auto found = handlers.find(d.metaObject()->className());
        if (found == handlers.end()) found = handlers.find("*");
        if (found == handlers.end()) return int(QDialog::Rejected);
        return found->second(d);
      });
  }
  std::map<std::string, std::function<int(QDialog&)>> handlers;

 private:
  platform::ScriptedModalRunner runner_;
};

inline void SelectRow(QDialog& d, const std::string& regno) {
  auto* list = d.findChild<QTreeView*>("patientList");
  for (int i = 0; i < list->model()->rowCount(); ++i)
    if (list->model()->index(i, 0).data().toString().toStdString() == regno) SelectListRow(*list, i);
}

// What the model knows of each patient's visits.
struct VisitModel {
  std::set<std::string> must;           // there from the start or recorded there, and not deleted since
  std::set<std::string> gone;           // deleted there by the user: the file may hold it until the next save
  std::set<std::string> confirmedGone;  // ... and seen gone from the file: it never comes back
  std::set<std::string> saved;          // ... and a road that saves the visit was taken since: it must be gone
};

class CaseWorld : public platform::testing::ExplorerRun {
 public:
  enum Action {
    kSelect,
    kSelectCancel,
    kSelectModify,
    kNewPatientSave,
    kNewPatientClose,
    kF7,
    kSaveSpeedCase,
    kRecordBook,
    kRecordWordSearch,
    kPrevRepTable,
    kPrevSymRec,
    kPrevForward,
    kPrevClose,
    kTableDelete,
    kCloseTable,
    kForwardingRepertorise,
    kQuickRepThenRep,
    kExit,
    kSigterm,
    kDeleteElsewhere,
    kSecondWindow,
    kPrevRepTableEmpty,
    kPrevSymRecEmpty,
    kPrevTodayClose,
    kTableSymptomType,
    kListDelete,
    kViewPatients,
    kTableTypeAnalysis,
    kTableFullScreen,
    kPrevSaveAs,
    kSecondSymRec,
    kSecondRepTable,
    kUnwritable,
    kWritable,
    kCarnelioDeletes,
    kTableWeightage,
    kTableCombine,
    kTableCross,
    kDamage,
    kListType,
    kCloseWindow,
    kRestart,
  };
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"Select Patient",
                                                   "Select Patient > Cancel",
                                                   "Select Patient > Modify",
                                                   "New Patient > Save",
                                                   "New Patient > Close",
                                                   "F7",
                                                   "Save Speed Case",
                                                   "Record from a book view",
                                                   "Record from a word-search hit",
                                                   "Previous > Rep_Table",
                                                   "Previous > Sym_Rec",
                                                   "Previous > Forward",
                                                   "Previous > Close",
                                                   "Table > Delete Symptom",
                                                   "Close the table",
                                                   "Symptom Forwarding > Repertorise",
                                                   "Quick Rep > Repertorisation",
                                                   "Exit",
                                                   "SIGTERM",
                                                   "Another program deletes the patient",
                                                   "A second window records",
                                                   "Previous > Rep_Table of an empty visit > today's date > Close",
                                                   "Previous > Sym_Rec of an empty visit",
                                                   "Previous > today's date > Close",
                                                   "Table > Symptom Type",
                                                   "Recorded Symptoms List > Delete",
                                                   "View Patients > Save",
                                                   "Table > Type Analysis",
                                                   "Table > Full Screen > back",
                                                   "Previous > Save As",
                                                   "A second window takes Sym_Rec and records",
                                                   "A second window takes Rep_Table and records",
                                                   "The case file cannot be written",
                                                   "The case file can be written again",
                                                   "Carnelio deletes the patient",
                                                   "Table > Weightage",
                                                   "Table > Combine",
                                                   "Table > Cross",
                                                   "The case file is damaged",
                                                   "Recorded Symptoms List > Symptom Type or Miasm",
                                                   "Close the main window",
                                                   "The program starts again and the patient is selected"};
    return names;
  }

  // The world is made at its first possible step: a fresh copy of the sample root, the program started on it and
  // logged in, then the `opening` steps taken (checked at the first step after them). `only`, when not empty, is
  // the one alphabet the walk draws from.
  explicit CaseWorld(std::vector<Action> opening = {}, std::set<Action> only = {});
  // Where a practitioner spends most of a visit: patient 1 chosen and his symptoms repertorised; then the
  // table's own commands and the roads that open another table, close it or save the visit it shows.
  static std::unique_ptr<CaseWorld> AtTheTable();
  // Patient 1 chosen with a symptom of today: the roads to an earlier visit (read in a table or recorded into),
  // what changes it, and what can befall the case file or the patient meanwhile.
  static std::unique_ptr<CaseWorld> BeforeAnEarlierVisit();
  // Patient 1's earlier visit shown for reading in its table, over a symptom of today: what changes the reading, the
  // file failing or damaged under it, and every road that steps back from it or ends the program.
  static std::unique_ptr<CaseWorld> OnAReading();
  ~CaseWorld() override;
  void Start();

  bool Started() const { return started_; }
  CLumetraApp& App() { return program_->App(); }
  CMainFrame& Frame() { return *App().MainFrame(); }
  fs::path Root() const { return dir_.Path() / "root"; }
  fs::path Patdata() const { return platform::ResolveDataPath(Root(), "patdata"); }
  const std::string& Today() const { return today_; }
  const AnsweringPrompter* LastPrompter() const { return lastPrompts_.get(); }
  std::vector<std::string> LastPrompts() const {
    return lastPrompts_ ? lastPrompts_->texts : std::vector<std::string>{};
  }

  platform::testing::StepOutcome Step(std::size_t action) override;
  std::string Check() override;
  // The sample follows what a user's last steps left open: a patient is chosen, symptoms recorded and
  // repertorised, the table worked on, a change to it seen in a new table, a deletion taken to a save.
  double Weight(std::size_t action) override;
  std::vector<std::size_t> Candidates(std::size_t alphabet) override;
  // Every file the world writes is under its folder (the data root's copy and the settings).
  std::vector<fs::path> Folders() override {
    return begun_ ? std::vector<fs::path>{dir_.Path()} : std::vector<fs::path>{};
  }

  // What the window holds, as the model sees it.
  std::string patient;   // "" for a speed case
  std::string held;      // the date of the visit the case holds
  bool reading = false;  // ... handed over by Rep_Table: a Record, or closing its table, brings today's back

 private:
  std::vector<std::string> CaseTexts() {
    std::vector<std::string> texts;
    for (const SymptomPtr& s : App().Session().Case().recorded)
      if (s) texts.push_back(s->text);
    return texts;
  }
  static std::vector<std::string> Added(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::vector<std::string> added;
    for (const std::string& t : after)
      if (std::find(before.begin(), before.end(), t) == before.end()) added.push_back(t);
    return added;
  }
  void Settle() {
    platform::testing::Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  bool Deleted(const std::string& regno) const { return deleted_.count(regno) > 0; }
  // The symptoms join the visit the window holds, when it belongs to a patient still there.
  // A Record over an earlier visit shown for reading goes into today's visit, which the case then holds.
  void Recorded(const std::vector<std::string>& texts) {
    if (patient.empty()) return;
    if (Deleted(patient)) {
      // Told, and kept as a speed case; over an earlier visit (read or recorded into), of what was recorded today.
      if (held != today_) CheckSpeedCaseOfToday(texts);
      patient.clear();
      HoldToday();
      return;
    }
    if (unwritable_ == patient) {
      // A step back to today's visit with a change to write cannot be made: the Record is refused and the case
      // stays a reading. Else the Record goes where it goes, and stays in the case until a save can write it.
      if (reading && unsaved_) {
        if (!texts.empty()) fault_ += "a Record over a reading was taken while its step back could not be written\n";
        return;
      }
      if (reading) HoldToday();
      for (const std::string& t : texts) Join(patient, held, t);
      NoteRecordedIntoEarlierVisit(texts);
      if (texts.empty()) return;
      unsaved_ = true;
      if (!lastPrompts_->Said("could not be saved")) fault_ += "a Record that could not be written told nothing\n";
      return;
    }
    if (reading) {
      SavesHeld();
      HoldToday();
    }
    for (const std::string& t : texts) Join(patient, held, t);
    NoteRecordedIntoEarlierVisit(texts);
    if (!texts.empty()) SavesHeld();
  }
  void NoteRecordedIntoEarlierVisit(const std::vector<std::string>& texts) {
    if (held != today_ && !reading) sinceHandOver_.insert(texts.begin(), texts.end());
  }
  // The patient is gone while the case held an earlier visit: the speed case is today's visit as the user left
  // it, what he recorded into the earlier visit since it was handed over, and what he just recorded; nothing else.
  void CheckSpeedCaseOfToday(const std::vector<std::string>& texts) {
    std::set<std::string> today = Touch(patient, today_).must;
    today.insert(sinceHandOver_.begin(), sinceHandOver_.end());
    today.insert(texts.begin(), texts.end());
    const std::vector<std::string> kept = CaseTexts();
    for (const std::string& t : kept)
      if (!today.count(t))
        fault_ += "the speed case left by a deleted patient holds \"" + t + "\", not recorded today\n";
    if (second_) return;  // another window may have recorded into today's visit, which this one never held
    const std::set<std::string>& deletedSince = model_[patient][held].gone;
    for (const std::string& t : today)
      if (!deletedSince.count(t) && std::find(kept.begin(), kept.end(), t) == kept.end())
        fault_ += "the speed case left by a deleted patient lost \"" + t + "\", recorded today\n";
  }
  // A reading changed in its table (a deletion, a type) cannot take its step back while its file cannot be written.
  bool StepBackRefused() const { return tableOpen_ && reading && unwritable_ == patient && unsaved_; }
  // A step that leaves the visit the case holds saves first what the file lacks of it; while the file cannot be
  // written that save fails, and the step does not happen.
  bool SaveRefused() const { return !patient.empty() && !Deleted(patient) && unwritable_ == patient && unsaved_; }
  // Notes what a refused step did otherwise: it tells the failure, and the case keeps its symptoms and patient.
  void ExpectRefused(const std::string& step, const AnsweringPrompter& prompter,
                     const std::vector<std::string>& before) {
    if (!prompter.Said("could not be saved")) fault_ += step + ", whose save could not be written, told nothing\n";
    if (CaseTexts() != before) fault_ += step + ", whose save could not be written, changed the case's symptoms\n";
    if (App().Session().Patient().regno != patient)
      fault_ += step + ", whose save could not be written, let go of patient " + patient + "\n";
    if (tableOpen_ && reading && !Table())
      fault_ += step + ", whose save could not be written, closed the reading's table\n";
  }
  void HoldToday() {
    held = today_;
    reading = false;
    unsaved_ = false;
    sinceHandOver_.clear();
  }
  // A save of an earlier visit (a list's deletion, a symptom's type) found its patient deleted: a speed case of
  // today's symptoms stays, and the tables that showed the earlier visit close. False otherwise.
  bool EarlierVisitsSaveFoundPatientGone() {
    if (patient.empty() || !Deleted(patient) || held == today_) return false;
    tableOpen_ = false;
    Recorded({});
    return true;
  }
  // The symptom the user named leaves the visit the case holds; what left the case must be that symptom, once.
  void DeletedFromHeld(const std::vector<std::string>& before, const std::string& named) {
    if (std::find(before.begin(), before.end(), named) == before.end()) {
      fault_ += "the deletion named \"" + named + "\", which the case did not hold\n";
      return;
    }
    std::vector<std::string> after = CaseTexts(), left = before;  // what left the case (a merge may add some)
    for (const std::string& t : after)
      if (const auto there = std::find(left.begin(), left.end(), t); there != left.end()) left.erase(there);
    if (left != std::vector<std::string>{named}) {
      fault_ += "Delete Symptom named \"" + named + "\", and the case lost";
      for (const std::string& t : left) fault_ += " \"" + t + "\"";
      fault_ += "\n";
    }
    if (patient.empty()) return;
    VisitModel& v = Touch(patient, held);
    if (std::find(after.begin(), after.end(), named) != after.end()) return;  // another copy stays
    v.must.erase(named);
    v.gone.insert(named);
    v.saved.erase(named);
  }
  // A road that saves the visit the case holds (Exit, a kill, closing a reading's table, another patient or
  // visit, a Record into it): what was deleted from it must be gone from its block from now on.
  void SavesHeld() {
    if (patient.empty() || Deleted(patient) || unwritable_ == patient) return;
    unsaved_ = false;
    if (stale_ == patient) stale_.clear();
    if (!touched_[patient].count(held)) return;
    VisitModel& v = model_[patient][held];
    v.saved.insert(v.gone.begin(), v.gone.end());
  }
  // The visit the user works on: from now on the model knows its every symptom, starting from what it held.
  VisitModel& Touch(const std::string& regno, const std::string& date) {
    VisitModel& v = model_[regno][date];
    if (touched_[regno].insert(date).second) {
      const auto file = start_.find(regno);
      if (file != start_.end() && file->second.visits.count(date))
        v.must.insert(file->second.visits.at(date).begin(), file->second.visits.at(date).end());
    }
    return v;
  }
  void Join(const std::string& regno, const std::string& date, const std::string& text) {
    VisitModel& v = Touch(regno, date);
    v.must.insert(text);
    v.gone.erase(text);
    v.confirmedGone.erase(text);
    v.saved.erase(text);
  }
  // A symptom deleted from the visit the case holds that no road has saved since (and the file still holds).
  bool DeletionUnsaved() const {
    if (patient.empty() || Deleted(patient) || unwritable_ == patient) return false;
    const auto visits = model_.find(patient);
    if (visits == model_.end() || !visits->second.count(held)) return false;
    const VisitModel& v = visits->second.at(held);
    return std::any_of(v.gone.begin(), v.gone.end(),
                       [&v](const std::string& t) { return !v.saved.count(t) && !v.confirmedGone.count(t); });
  }
  bool HasEarlierVisit() const {
    if (patient != "1" || Deleted(patient)) return false;
    return true;
  }
  std::string EarliestDate() const { return start_.at("1").order.front(); }  // visit dates never change
  // The first visit of patient 1 that held no symptom at the start.
  std::string EmptyDate() const {
    for (const std::string& date : start_.at("1").order)
      if (start_.at("1").visits.at(date).empty()) return date;
    return {};
  }
  // Only a table of a visit shown for reading hands the case back to today's visit as it closes.
  // A table of a reading goes only with its step back: one that could not be saved leaves the table, and the
  // reading, as they were.
  void TableClosed() {
    if (StepBackRefused()) return;
    if (tableOpen_ && reading) {
      SavesHeld();
      HoldToday();
    }
    tableOpen_ = false;
  }
  // A road that leaves the visit the case holds: not possible (nothing changed), refused (its save could not be
  // written; checked here), or taken, when the caller's model follows it.
  enum class Road { NotPossible, Refused, Taken };
  static platform::testing::StepOutcome OutcomeOf(Road road) {
    return road == Road::NotPossible ? platform::testing::StepOutcome::NotApplicable
                                     : platform::testing::StepOutcome::Done;
  }
  // Previous Recorded Symptoms, when it is possible (it closes the tables first), then `inDialog`.
  using DialogHandlers = std::map<std::string, std::function<int(QDialog&)>>;
  Road RunPrevious(const std::function<int(QDialog&)>& inDialog, const DialogHandlers& more = {});
  // Previous Recorded Symptoms with the visit of `date` chosen (its place in the file's list), then `inDialog`.
  Road RunPreviousOn(const std::string& date, const std::function<int(QDialog&)>& inDialog);
  // Every record the case holds, whole: a symptom's type is part of it.
  std::multiset<std::string> CaseRecords() {
    std::multiset<std::string> keys;
    for (const SymptomPtr& s : App().Session().Case().recorded)
      if (s) keys.insert(RecordKey(*s));
    return keys;
  }
  // A symptom's type chosen in the table is saved at once: while the file cannot be written the case keeps it.
  void TypeChanged(const std::multiset<std::string>& before) {
    if (patient.empty() || CaseRecords() == before) return;
    Touch(patient, held);  // a symptom's type is part of the visit's records
    if (unwritable_ != patient) return SavesHeld();
    unsaved_ = true;
    if (!lastPrompts_->Said("could not be saved")) fault_ += "a type whose save could not be written told nothing\n";
  }
  void SelectInDialog(const std::string& regno, bool modify);
  // Starts the program on the world's data root and settings, logged in.
  void StartProgram();
  // Exit, the main window's close, or an end signal (nobody to ask).
  void EndProgram(Action action, AnsweringPrompter& prompter, const std::vector<std::string>& before);
  CLumetraApp& Second();

  static bool PossibleAtStart(std::size_t action);
  static bool PatdataOwnFile(const std::string& name);
  static bool RecordFromBook(CLumetraApp& app, int line);
  // Notes every record the case holds now, whole, and how often it holds each text at once.
  void NoteHeldRecords();
  std::string CheckRecords(const std::string& regno, const std::string& date, const FileVisits& now);
  std::string CheckOrder(const std::string& regno, const FileVisits& now);
  // Every file of the patients' folder but the database, the lock files and the case files (which the visits'
  // model reads): as they were, but for what a deletion took.
  std::string CheckPatdataFiles();
  std::string CheckSavedList(const fs::path& list, const std::string& date);
  std::string CheckFreshTable();
  // The Combine and Cross marks of the open table stand beside the symptoms the user picked, wherever the table
  // has put them since.
  std::string CheckMarks();
  // A damaged case file stays as it was until a road meets it; that road tells it, keeps the file as it was beside,
  // and from then on the visits are checked as before.
  std::string CheckDamage();
  CRepView* Table();

  std::vector<Action> opening_;
  std::set<Action> only_;
  platform::TempDir dir_;
  bool begun_ = false;
  std::unique_ptr<LumetraProgram> program_;
  bool started_ = false;
  bool ended_ = false;
  bool tableOpen_ = false;
  bool tableChanged_ = false;  // the open table was reordered, weighed or its symptoms picked
  std::string today_;
  std::map<std::string, FileVisits> start_;
  std::map<std::string, std::map<std::string, VisitModel>> model_;
  std::map<std::string, std::set<std::string>> touched_;
  std::set<std::string> deleted_;
  std::map<std::string, std::set<std::string>> heldRecords_;  // by text: each whole record the user had of it
  std::map<std::string, std::size_t> heldAtOnce_;             // by text: the most copies a case held at once
  int lines_ = 0;
  // The patient whose case file cannot be written (its lock file's name taken by a folder): while it cannot, or
  // until a road saves his visit after it can again, his file stays as it was then.
  std::string unwritable_, stale_;
  platform::Bytes frozen_;
  bool unsaved_ = false;                 // the case holds a change of its visit that its file lacks
  std::set<std::string> sinceHandOver_;  // recorded into the earlier visit the case holds since it was handed over
  std::string damaged_;                  // the patient whose case file was damaged between steps, until it is met
  platform::Bytes damagedBytes_;
  bool damageTold_ = false;
  std::multiset<std::string> picked_;  // the symptoms ticked in the open table's last Combine or Cross
  int deletes_ = 0;
  int savedLists_ = 0;
  std::string fault_;                     // what a step found wrong as it went
  platform::testing::FileModel patdata_;  // the patients' folder's files but the database, locks and case files
  std::set<std::string> created_;         // patients made during the walk
  std::unique_ptr<AnsweringPrompter> lastPrompts_;
  // The patient and visit whose change an end without anyone to ask kept beside the settings, until the next start
  // offers it.
  std::string keptPatient_, keptHeld_;
  int choices_ = 0;  // the Recorded Symptoms List's type and miasm choices, in turn
  struct SecondWindow;
  std::unique_ptr<SecondWindow> second_;
};

}  // namespace lumetra::casetest
