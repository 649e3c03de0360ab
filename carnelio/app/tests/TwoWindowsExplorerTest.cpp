// Two Carnelio windows on one data root, explored: sequences of opening an editor of patient 12 or of physician 1
// (the patient form, the case record (Complaints in A, Mind in B), his saved report, More Info., his media files,
// the diagnosis of today, a follow-up visit's Modify, the follow-up view's new visit, Lumetra's Modify Patient
// beside the window, Physician Details, the resume, the password, the diagnosis list, Patient Instructions with
// Modify of a condition's sheet) in window A or B or both at once, typing into it, saving it, deleting in it (a
// media file, a visit, the condition), adding a media file of a name a list holds, leaving it as Exit does and
// starting again, Select Patient; deleting the patient or the physician in B (the patient's deletion also killed
// before or after its commit), A's New Physician under the deleted one's number, backing the patient up and
// restoring him in A (also while B saves, from the last restore's safety copy, and killed before or after its
// commit), and a media file gone from disk. Lumetra's main window beside them, logged in as physician 1, selects the
// patient and records rubrics into his visit of today (his recorded case), and selects another physician: a
// restore or a deletion of the patient, or his physician's number given to a new one, while it holds his case.
// A also backs up all patients, or the patient chosen in the list, after a deletion or a restore broken off; B's
// deletion of the physician is also killed after its commit, or followed at once by A's new physician under his
// number, and B, its physician gone, adds a new patient. A's Select Physician (physician 3 chosen) or Select Patient
// (the patient chosen) stays open while B deletes the physician and another program gives his number to a new one,
// or B deletes the patient; then the list's Delete or Open acts on the row it showed or refuses and says why.
//
// The model holds every record a step may touch: the patient's and the physician's rows (every column), and every
// file under Patdata (the case record's every entry, the recorded case, the reports, the media files, the resume),
// besides the diagnosis list and the instruction sheets with their list. A text typed is a token of its own: a
// column typed into keeps the tokens a save reported written (they must be there) and those a restore took away
// (they must not come back); every other column and file must be as the model says (of the recorded case, the
// symptoms of today's visit and every byte of the others). After every step the check reads them all and names a
// record for nobody, one lost, one of two moments, one that came back after a deletion; the rows of every other
// patient and physician must be as they were. Questions about a change made meanwhile are answered with the
// default, Cancel: nothing is written then, and nothing is undone.
//
// Writes fail now and then (the disk full, Patdata's folders and the case record read-only, or the database
// read-only) while the windows type, save and delete, until they can be made again: a step that wrote nothing
// must say why and keep what was typed, and the window's next save writes it without asking about a change. A's
// save while its writes fail, with writes made possible again after it, is also one step of its own.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDate>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "carnelio/clinical/CaseRecordSections.h"
#include "carnelio/clinical/InstructionStore.h"
#include "carnelio/clinical/ui/CAddInstructionDlg.h"
#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "carnelio/clinical/ui/CFirstPrescriptionDlg.h"
#include "carnelio/clinical/ui/CFollowUp.h"
#include "carnelio/clinical/ui/CListCtrlView.h"
#include "carnelio/clinical/ui/CPatientInstructionDlg.h"
#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ResumeFile.h"
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/CResumePage1.h"
#include "carnelio/physicians/ui/CResumeSheet.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "carnelio/shell/CarnelioMenus.h"
#include "carnelio/shell/NavigationController.h"
#include "carnelio/shell/ui/CBackupRestoreDlg.h"
#include "carnelio/shell/ui/CChoosePatientDlg.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CMediaFilesDlg.h"
#include "carnelio/shell/ui/CMoreInfoDlg.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "controls/FormatRichEdit.h"
#include "lumetra/app/LumetraViewKinds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/LumetraChapterViews.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/PatientCommands.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/base/tests/FileSizeLimit.h"
#include "platform/base/tests/ImmutableFile.h"
#include "platform/db/DateFormat.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/Explorer.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "suite/cases/CaseStore.h"
#include "suite/cases/RecordRubric.h"
#include "suite/cases/RsyFormat.h"
#include "suite/patients/CDiagSet.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianPassword.h"
#include "suite/patients/tests/QuickPassword.h"
#include "suite/patients/ui/CPatientDetailsDlg.h"
#include "suite/patients/ui/CSelectFolderDialog.h"
#include "suite/patients/ui/PatientFields.h"
#include "suite/patients/ui/PatientListModel.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "suite/records/MediaLists.h"
#include "suite/records/PatientBackup.h"
#include "suite/records/RecordDeletion.h"
#include "suite/records/tests/KilledAt.h"
#include "suite/workspace/ui/CommandIds.h"

using namespace carnelio;
using namespace suite;
using platform::testing::StepOutcome;

namespace {

enum Kind {
  kPatientForm,
  kCaseRecord,
  kReport,
  kMoreInfo,
  kMedia,
  kDiagnosis,
  kVisit,
  kFollowUp,       // the follow-up view's new visit
  kModifyPatient,  // of the patient
  kPhysicianForm,
  kResume,
  kPassword,       // of the physician
  kDiagnosisList,  // of the practice
  kInstructions,   // a condition's patient instruction sheet, of the practice
  kKinds
};
const char* const kKindNames[kKinds] = {"patient form",
                                        "case record",
                                        "report",
                                        "More Info.",
                                        "media files",
                                        "diagnosis",
                                        "follow-up Modify",
                                        "follow-up view",
                                        "Lumetra's Modify Patient",
                                        "physician details",
                                        "resume",
                                        "password",
                                        "diagnosis list",
                                        "patient instructions"};
bool OfPatient(int kind) { return kind <= kModifyPatient; }
// The editors whose one change is its own save (an added file or list entry): nothing is typed and left unsaved.
bool SavedAsTyped(int kind) { return kind == kMedia || kind == kDiagnosisList; }
// The editors that are a view of the window (Exit asks to save them); the others are dialogs, closed unsaved.
bool IsView(int kind) {
  return kind == kPatientForm || kind == kCaseRecord || kind == kFollowUp || kind == kPhysicianForm;
}
// Editors of one row or file: two windows meet there.
int RecordOf(int kind) {
  switch (kind) {
    case kModifyPatient: return kPatientForm;
    case kMedia: return kMoreInfo;
    case kFollowUp: return kVisit;
    default: return kind;
  }
}

// The actions: per window, open each kind, type (and leave it unsaved), type and save, delete (a media file, a
// visit), leave the editor as Exit does and start again; both windows open each kind in one step (where two saves
// meet: the full run reaches a save in each after it in three steps); then the deletions, the restore, the backup,
// a media file gone from disk, and Lumetra's window.
enum Action { kOpen = 0, kType = kKinds, kSave, kDelete, kRestart, kSelect, kPerWindow };
constexpr int kBothOpen = 2 * kPerWindow, kDeletePatient = kBothOpen + kKinds, kDeletePhysician = kDeletePatient + 1,
              kRestore = kDeletePhysician + 1, kBackup = kRestore + 1, kMediaGone = kBackup + 1,
              kKilledBeforeCommit = kMediaGone + 1, kKilledAfterCommit = kKilledBeforeCommit + 1,
              kUndoRestore = kKilledAfterCommit + 1, kNewPhysician = kUndoRestore + 1,
              kRestoreWhileSaving = kNewPhysician + 1, kRestoreKilledBeforeCommit = kRestoreWhileSaving + 1,
              kRestoreKilledAfterCommit = kRestoreKilledBeforeCommit + 1,
              kLumetraRecords = kRestoreKilledAfterCommit + 1, kLumetraSelectsPatient = kLumetraRecords + 1,
              kLumetraSelectsPhysician = kLumetraSelectsPatient + 1;
// Writes that fail, and the end of that.
constexpr int kDiskFull = kLumetraSelectsPhysician + 1, kFoldersReadOnly = kDiskFull + 1,
              kDatabaseReadOnly = kFoldersReadOnly + 1, kWritesAgain = kDatabaseReadOnly + 1;
// A's backups of all patients and of the patient chosen in the list (also while a command broken off waits), B's
// deletion of the physician with A's new physician under his number in one step (the stale window's saves are then
// one step away), B's new patient, and B's deletion of the physician killed after its commit.
constexpr int kBackupAll = kWritesAgain + 1, kBackupSelected = kBackupAll + 1,
              kPhysicianGivenAgain = kBackupSelected + 1, kStaleNewPatient = kPhysicianGivenAgain + 1,
              kPhysicianDeletionKilled = kStaleNewPatient + 1;
// The roads that give, take or move a media name.
constexpr int kMediaAddKilled = kPhysicianDeletionKilled + 1, kAddKilledAgain = kMediaAddKilled + 1,
              kAddOwnListedName = kAddKilledAgain + 1, kSecondList = kAddOwnListedName + 1,
              kDeleteTwiceListed = kSecondList + 1, kOtherTakesName = kDeleteTwiceListed + 1,
              kEditOtherPatient = kOtherTakesName + 1, kRestoreAllFromSafetyCopy = kEditOtherPatient + 1;
// Stale lists: A shows a list to pick from, B changes its rows (deletes the physician listed and gives his number to
// a new one, or deletes the patient), and A's command acts on the row listed: on the row it showed, or refused with
// the reason, never on the row now under that number.
constexpr int kPhysicianListShown = kRestoreAllFromSafetyCopy + 1, kListedNumberGivenAgain = kPhysicianListShown + 1,
              kDeleteListedPhysician = kListedNumberGivenAgain + 1, kPatientListShown = kDeleteListedPhysician + 1,
              kOpenListedPatient = kPatientListShown + 1, kDeleteListedPatient = kOpenListedPatient + 1;
// A's save of what it types while its writes fail, and writes made possible again, in one step: the editor opened
// before and the save after it are within three steps for every kind of editor.
constexpr int kFailedSaveThenWritesAgain = kDeleteListedPatient + 1;

std::vector<std::string> ActionNames() {
  std::vector<std::string> names;
  for (const char* window : {"A", "B"}) {
    for (const char* kind : kKindNames) names.push_back(std::string(window) + " opens the " + kind);
    names.push_back(std::string(window) + " types");
    names.push_back(std::string(window) + " types and saves");
    names.push_back(std::string(window) + " deletes");
    names.push_back(std::string(window) + " exits and starts again");
    names.push_back(std::string(window) + " selects the patient");
  }
  for (const char* kind : kKindNames) names.push_back(std::string("A and B open the ") + kind);
  names.insert(
      names.end(),
      {"B deletes the patient", "B deletes the physician", "A restores the patient", "A backs the patient up",
       "a media file is gone from disk", "B's deletion of the patient is killed before its commit",
       "B's deletion of the patient is killed after its commit",
       "A restores the patient from the last restore's safety copy", "A adds a new physician with number 1",
       "A restores the patient while B types and saves", "A's restore of the patient is killed before its commit",
       "A's restore of the patient is killed after its commit", "Lumetra records for the patient",
       "Lumetra selects the patient", "Lumetra selects physician 2"});
  names.insert(names.end(),
               {"the disk is full", "Patdata, its Media and Reports folders and the case record are read-only",
                "the patient database is read-only", "writes can be made again"});
  names.insert(names.end(), {"A backs up all patients", "A backs up the patient chosen in the list",
                             "B deletes the physician and A gives his number to a new physician",
                             "B adds a new patient", "B's deletion of the physician is killed after its commit"});
  names.insert(names.end(), {"A's media Add is killed midway", "A's media adds again the file whose Add was killed",
                             "a media file is gone from disk and A adds its name to another list of the patient",
                             "an older program lists a media name of the patient on a second list of his",
                             "A deletes a media name two of the patient's lists hold",
                             "A deletes a media name of the backup and B adds a file of that name for patient 13",
                             "another program edits patient 15 of physician 1",
                             "A restores all patients from the last restore's safety copy"});
  names.insert(names.end(), {"A opens Select Physician's list on physician 3",
                             "B deletes physician 3 and another program gives his number to a new physician",
                             "A deletes the physician listed", "A opens Select Patient's list on the patient",
                             "A opens the patient listed", "A deletes the patient listed"});
  names.push_back("A types and saves while its writes fail, then writes can be made again");
  return names;
}

std::set<std::string> Tokens(const std::string& text) {
  std::set<std::string> tokens;
  std::string word;
  for (char c : text + " ") {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += c;
    } else if (!word.empty()) {
      tokens.insert(word);
      word.clear();
    }
  }
  return tokens;
}
// A token typed by a window: "a12", "b3".
bool IsTyped(const std::string& t) {
  return t.size() > 1 && (t[0] == 'a' || t[0] == 'b') && std::isdigit(static_cast<unsigned char>(t[1]));
}
std::string Short(const std::string& text) { return text.size() > 60 ? text.substr(0, 57) + "..." : text; }

// What the check reads of a record (a row, a file): its fields by name.
using Fields = std::map<std::string, std::string>;

// The model of one field: its value, or the tokens typed into it.
struct Field {
  bool typed = false;
  std::string value;                          // not typed: what it must hold
  std::set<std::string> required, forbidden;  // typed: tokens that must be there, and must not
  bool settles = false;  // empty at the start: the first value a form saves (its default) is taken, then kept
};
// The model of one record; `adopt`: a record a program makes with values of its own (a new visit, the resume):
// its fields not typed into are taken when it is first seen, then kept.
struct Record {
  std::map<std::string, Field> fields;
  bool adopt = false;
};
using Model = std::map<std::string, Record>;

// The records of the patient: his rows, his case record, recorded case, reports and media files.
bool OfPatient12(const std::string& key) {
  for (const char* prefix : {"row PBNEW", "row MOREINFO", "row CASEANL", "row FOLLOW", "row REPORTS", "file 12.",
                             "file Reports/", "file Media/"})
    if (key.rfind(prefix, 0) == 0) return key != "file Reports/1.res";
  return false;
}
bool OfPhysician1(const std::string& key) {
  return OfPatient12(key) || key == "row PHYSIDAT" || key == "row PHYSIPWD" || key == "row REPGENINFO" ||
         key == "file Reports/1.res";
}

// The media patient 13 lists (a file both patients share).
const std::set<std::string> kOthersMedia = {"shared.jpg"};
const char* const kMediaColumns[3] = {"SOUND", "VIDEO", "IMAGE"};
const char* const kMediaExtensions[3] = {".wav", ".avi", ".jpg"};

class World : public CarnelioMainWindow, public platform::testing::ExplorerRun {
 public:
  // The roads a world takes: every one, or only those where both windows meet on the favoured kind's record.
  enum class Roads { kEvery, kMeetings };
  // `favoured`: the kind of editor both windows open in one step more often in the sample.
  World(int favoured, Roads roads) : CarnelioMainWindow(false), m_favoured(favoured), m_roads(roads) {
    std::filesystem::create_directories(Root() / "reports");
    std::ofstream(Root() / "reports" / "phyresum.tpl") << "{\\rtf1 [NAME]\\par}";
    Db().Exec(
        "UPDATE PBNEW SET CITY = 'base', MOBILE = 'base', ADD1 = 'Hill Road', ZIPCODE = '400050', "
        "RESPHONE = '2640', EMAIL = 'tobin@castell' WHERE REG_NO = 12");
    Db().Exec("UPDATE PHYSIDAT SET CITY = 'base', QUALIFCT = 'BHMS', TEL_RES = '2641' WHERE IDDR = 1");
    Db().Exec(
        "INSERT INTO MOREINFO (REG_NO, OCCUPATION, RELIGION, DIET, OPD_DATE, OPD_NO, IPD_NO, COMMENTS, SOUND, "
        "VIDEO, IMAGE) VALUES (12, 'clerk', 'none', 'Vegetarian', '2024-01-09 00:00:00', 'OPD-77', '', 'base', "
        "'base.wav', 'base.avi', 'shared.jpg:base.jpg')");
    Db().Exec("INSERT INTO MOREINFO (REG_NO, COMMENTS, IMAGE) VALUES (13, 'other', 'shared.jpg')");
    AddOtherPatient();
    NoPassword(3);  // as New Physician leaves one who is given none
    for (const char* name : {"base.wav", "base.avi", "base.jpg", "shared.jpg"})
      WriteMedia(name, std::string("media ") + name);
    const QDate today = QDate::currentDate();
    m_today = {today.year(), today.month(), today.day(), 9, 0, 0};
    suite::CDiagSet(Db()).AddNew({12, 1, m_today, "base : second : third", "Sulph", 0}, {1});
    AddVisit(12);
    Db().Exec(
        "UPDATE FOLLOW SET COMP = 'base', POTENCY = '200', REPETITION = 'TDS', EVALN = '' "
        "WHERE REG_NO = 12");
    m_visit = suite::CFollowRec(Db()).Select(12).at(0).flwid;
    std::filesystem::create_directories(Root() / "datfile");
    platform::AtomicWriteFile(Root() / "datfile" / "diaglst.dat", "base:");
    std::filesystem::create_directories(Root() / "patins" / "EngPI");
    std::filesystem::create_directories(Root() / "MetMad");  // where a sheet's page is shown from
    platform::AtomicWriteFile(Root() / "patins" / "EngPI" / "pilist.dat", InstructionListBytes());
    for (const auto& [title, file] : m_instructions) {
      std::string heading = title;
      for (char& c : heading) c = char(std::toupper(static_cast<unsigned char>(c)));
      platform::AtomicWriteFile(Root() / "patins" / "EngPI" / file, "\x8C" + heading +
                                                                        "\n\n\x8C"
                                                                        "DIET\nbase\n");
    }
    suite::CaseRecord record = suite::DefaultCaseRecord();
    record[0] = "base";
    m_entry[1] = EntryOf("MIND");
    record[std::size_t(m_entry[1])] = "base";
    record[1] = "other entry";
    suite::WriteCaseRecordFile(suite::CaseRecordPath(Root(), "12"), record);
    WriteRecordedCase();
    m_report = SaveNewReport(Db(), Root(), {12, 0, {}, "PRESCRIPTION", ""}, "{\\rtf1 base\\par}");
    TakeBackup(Db(), Root(), m_backups.Path(), {BackupScope::SelectedPatients, 1, {12}});
    for (Window& w : m_windows) StartWindow(w);
    // The physician's resume is there from the start, as in a practice that keeps one: his deletion must take it.
    CResumeSheet(CResumeSheet::kCaption, m_windows[0].app->Context(), *m_windows[0].app->Db(),
                 platform::HelpDialog::ShowHelp{})
        .SaveResume();

    m_model = ReadAll();
    for (auto& [key, record] : m_model)
      for (auto& [name, field] : record.fields)
        field.settles = (key == "row PBNEW" || key == "row PHYSIDAT" || key == "row MOREINFO") &&
                        (field.value == "NULL" || field.value == "''") &&
                        name.find("DATE") == std::string::npos;  // an empty date stays empty
    for (int kind = 0; kind < kKinds; ++kind)
      for (int window = 0; window < 2; ++window)
        if (kind != kResume && kind != kPassword && kind != kFollowUp && kind != kMedia && kind != kInstructions)
          Typed(Target(kind, window)).insert("base");
    for (const auto& [title, file] : m_instructions) Typed({"file patins/" + file, "text"}).insert("base");
    m_backup = PatientRecords(m_model);
    m_others = OthersDump();
  }
  ~World() override {
    m_physicianList.reset();
    m_patientList.reset();
    m_lumetra.reset();
    for (Window& w : m_windows) {
      w.Close();
      if (w.app) w.app->ExitInstance();
    }
  }
  void TestBody() override {}
  // Every file the world writes: the data root and settings, and the backups.
  std::vector<std::filesystem::path> Folders() override {
    return {Root().parent_path(), m_backups.Path(), m_picked.Path()};
  }

  // ---- The points inside a step (platform/gui/testmain/PointSweep.h): every message shown counts as telling;
  // a window's failed save is written by its next one; the start after an end at a point is both windows' start
  // as after a kill; and at a point of one window's save, deletion or long command the other window saves, or B
  // deletes the patient, where neither would wait for what the step holds.
  bool HasPoints(std::size_t action) override {
    static const std::set<int> worlds = {kMediaGone,        kKilledBeforeCommit,       kKilledAfterCommit,
                                         kRestoreKilledBeforeCommit, kRestoreKilledAfterCommit,
                                         kPhysicianDeletionKilled,   kMediaAddKilled,  kEditOtherPatient,
                                         kDiskFull, kFoldersReadOnly, kDatabaseReadOnly, kWritesAgain,
                                         kSecondList,       kPhysicianGivenAgain};  // two steps in one
    return !worlds.contains(int(action));
  }
  std::optional<std::size_t> Told() override { return prompts_.Requests().size(); }
  std::optional<std::size_t> NextSave(std::size_t action) override {
    if (action >= std::size_t(kBothOpen) || action % kPerWindow != std::size_t(kSave)) return std::nullopt;
    return action;
  }
  StepOutcome StartAgain() override {
    if (m_physicianGone || m_fault != WriteFault::kNone) return StepOutcome::NotApplicable;
    for (Window& w : m_windows) {
      w.Close();  // killed: nothing typed is saved, nothing asked
      w.app.reset();
      StartWindow(w);
    }
    m_deletionBroken = m_restoreBroken = false;  // the start finished or undid them
    m_addsKilled = 0;
    return StepOutcome::Done;
  }
  std::vector<std::size_t> Interleaved(std::size_t action) override {
    const std::size_t aSaves = kSave, bSaves = kPerWindow + kSave;
    if (action < std::size_t(kBothOpen)) {
      const std::size_t what = action % kPerWindow;
      if (what != std::size_t(kSave) && what != std::size_t(kDelete)) return {};
      return action < std::size_t(kPerWindow) ? std::vector<std::size_t>{bSaves, std::size_t(kDeletePatient)}
                                              : std::vector<std::size_t>{aSaves};
    }
    if (action == std::size_t(kDeletePatient) || action == std::size_t(kDeletePhysician) ||
        action == std::size_t(kRestore) || action == std::size_t(kUndoRestore) || action == std::size_t(kBackup) ||
        action == std::size_t(kBackupAll) || action == std::size_t(kBackupSelected))
      return {aSaves, bSaves};
    return {};
  }
  // Not while a write transaction is open on the database: the other window's write would wait for it.
  bool MayInterleave() override {
    sqlite3* probe = nullptr;
    const std::string file = (Root() / "Patdata" / "Patdata.db").string();
    bool free = sqlite3_open_v2(file.c_str(), &probe, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (free) sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(probe);
    return free;
  }

  // The sample opens in one window the editor of a record the other window has open more often, and types and
  // saves there more often while both are on it: that is where two saves meet. Both windows open the world's
  // favoured kind in one step more often while neither has it open.
  // Lumetra records more often once a restore or a deletion has met the case it holds, and the restores and the
  // deletion come more often while it holds one. Its Select Physician checks a password (slow by design).
  double Weight(std::size_t action) override {
    if (const double list = ListWeight(int(action)); list > 0) return list;
    if (const double media = MediaWeight(int(action)); media > 0) return media;
    if (const double media = MediaRoadWeight(int(action)); media > 0) return media;
    if (action == std::size_t(kFailedSaveThenWritesAgain)) return 6.0;
    if (const std::optional<double> weight = WeightAfterPhysicianOrBrokenCommand(action)) return *weight;
    if (const double weight = FaultWeight(action); weight > 0) return weight;
    if (action == std::size_t(kLumetraRecords)) return m_lumetraMet ? 12.0 : 2.0;
    if (action == std::size_t(kLumetraSelectsPhysician)) return 0.5;
    if (m_lumetra && LumetraHolds() && !m_lumetraMet &&
        (action == std::size_t(kRestore) || action == std::size_t(kUndoRestore) ||
         action == std::size_t(kRestoreKilledAfterCommit) || action == std::size_t(kDeletePatient)))
      return 4.0;
    if (action == std::size_t(kBothOpen + m_favoured) && m_windows[0].kind != m_favoured &&
        m_windows[1].kind != m_favoured)
      return 12.0;
    if (action >= std::size_t(kBothOpen)) return 1.0;
    const int what = int(action % kPerWindow);
    const Window& w = m_windows[action / kPerWindow];
    const Window& other = m_windows[1 - action / kPerWindow];
    if (other.kind < 0) return 1.0;
    if (what < kKinds) return RecordOf(what) == RecordOf(other.kind) ? 12.0 : 1.0;
    if (w.kind < 0 || RecordOf(w.kind) != RecordOf(other.kind)) return 1.0;
    return what == kSave ? 12.0 : what == kType ? 4.0 : 1.0;
  }

  // What Step would refuse at once, without trying: every refusal costs a check.
  std::vector<std::size_t> Candidates(std::size_t alphabet) override {
    std::vector<std::size_t> possible;
    for (std::size_t action = 0; action < alphabet; ++action)
      if (MayTake(int(action)) && OnRoads(int(action))) possible.push_back(action);
    return possible;
  }

  // Opening an editor, and typing into one unsaved, write nothing: a later save, question or exit shows them.
  bool ShowsOnlyLater(std::size_t action) override {
    if (action == std::size_t(kPhysicianListShown) || action == std::size_t(kPatientListShown)) return true;
    if (action >= std::size_t(kDeletePatient)) return false;
    if (action >= std::size_t(kBothOpen)) return true;
    const int what = int(action % kPerWindow);
    return what < kKinds || (what == kType && m_windows[action / kPerWindow].kind != kMedia);
  }

  // Two of those in different windows: neither writes, and each reads only what the other leaves as it was.
  bool Commutes(std::size_t earlier, std::size_t later) override {
    return earlier < std::size_t(kBothOpen) && later < std::size_t(kBothOpen) &&
           earlier / kPerWindow != later / kPerWindow && ShowsOnlyLater(earlier) && ShowsOnlyLater(later);
  }

  StepOutcome Step(std::size_t action) override {
    if (ListOpen() && !TakenWhileListOpen(int(action))) return StepOutcome::NotApplicable;
    if (action == std::size_t(kFailedSaveThenWritesAgain)) return FailedSaveThenWritesAgain();
    if (action >= std::size_t(kPhysicianListShown))
      return m_fault != WriteFault::kNone ? StepOutcome::NotApplicable : ListStep(int(action));
    if (action >= std::size_t(kMediaAddKilled))
      return m_fault != WriteFault::kNone ? StepOutcome::NotApplicable : MediaStep(int(action));
    if (action >= std::size_t(kBackupAll))
      return m_fault != WriteFault::kNone ? StepOutcome::NotApplicable : StepOfBackupOrPhysician(int(action));
    if (action >= std::size_t(kDiskFull)) return FaultStep(int(action));
    if (const std::optional<StepOutcome> met = StepMeetingFault(action)) return *met;
    if (action >= std::size_t(kLumetraRecords)) return LumetraStep(int(action));
    if (action >= std::size_t(kDeletePatient)) return Other(int(action));
    if (action >= std::size_t(kBothOpen)) {
      const int kind = int(action) - kBothOpen;
      if (!MayTake(kind) || !MayTake(kPerWindow + kind)) return StepOutcome::NotApplicable;
      if (Open(m_windows[0], kind) != StepOutcome::Done) return StepOutcome::NotApplicable;
      if (Open(m_windows[1], kind) == StepOutcome::Done) return StepOutcome::Done;
      m_windows[0].Close();  // an editor only read: nothing changed
      return StepOutcome::NotApplicable;
    }
    Window& w = m_windows[action / kPerWindow];
    const int what = int(action % kPerWindow);
    if (what < kKinds) return Open(w, what);
    if (what == kRestart) return Restart(w);
    if (what == kSelect) return Select(w);
    if (w.kind < 0 || !Held(w)) return StepOutcome::NotApplicable;
    if (what == kDelete) return Delete(w);
    if (what == kType && w.kind == kMedia) return AddTakenName(w);
    if (what == kType && SavedAsTyped(w.kind)) return StepOutcome::NotApplicable;
    if (SavedAsTyped(w.kind)) return Save(w);
    Type(w);
    if (what == kType) return StepOutcome::Done;
    Save(w);
    DeletionMet();
    return StepOutcome::Done;
  }

  std::string Check() override {
    std::string differences;
    const Model actual = ReadAll();
    for (const auto& [key, fields] : actual) {
      auto modelled = m_model.find(key);
      if (modelled == m_model.end()) {
        differences += key + (m_deleted.count(key) ? " came back after its deletion; " : " is there for nobody; ");
        continue;
      }
      Record& record = modelled->second;
      for (const auto& [name, read] : fields.fields) {
        auto field = record.fields.find(name);
        if (field == record.fields.end()) {
          if (record.adopt) {
            record.fields[name].value = read.value;
            continue;
          }
          differences += key + "'s " + name + " is " + Short(read.value) + ", nobody wrote it; ";
          continue;
        }
        Field& f = field->second;
        if (!f.typed) {
          if (f.value == read.value) continue;
          if (f.settles || record.adopt) {
            f.value = read.value;
            f.settles = false;
            continue;
          }
          differences += key + "'s " + name + " is " + Short(read.value) + ", not " + Short(f.value) + "; ";
          continue;
        }
        const std::set<std::string> there = Tokens(read.value);
        for (const std::string& t : f.required)
          if (!there.count(t)) differences += key + "'s " + name + " lost the saved " + t + "; ";
        for (const std::string& t : f.forbidden)
          if (there.count(t)) differences += key + "'s " + name + " brought back " + t + " from before the restore; ";
      }
      for (const auto& [name, f] : record.fields)
        if (!fields.fields.count(name) && !record.adopt) differences += key + "'s " + name + " is missing; ";
      record.adopt = false;
    }
    for (const auto& [key, record] : m_model)
      if (!actual.count(key)) differences += key + " is lost; ";
    if (!m_password.empty() && !m_physicianGone &&
        CheckPhysicianPassword(Db(), 1, m_password) != PasswordCheck::Accepted)
      differences += "the password saved last, " + m_password + ", is not the physician's; ";
    differences += m_wrongWrites;
    m_wrongWrites.clear();
    if (const std::string others = OthersDump(); others != m_others)
      differences += "the rows of another patient or physician changed; ";
    differences += MediaCheck() + OtherPatientCheck();
    return differences;
  }

 private:
  struct Window {
    std::unique_ptr<CCarnelioApp> app;
    int kind = -1;  // the editor open in this window
    QWidget owner;  // of its report editor
    CReportEditorDlg* report = nullptr;
    std::unique_ptr<CResumeSheet> resume;
    std::unique_ptr<CMoreInfoDlg> moreInfo;
    std::unique_ptr<CMediaFilesDlg> media;
    std::unique_ptr<CDiagnosisDlg> diagnosis;  // also for the list
    std::unique_ptr<CFirstPrescriptionDlg> visit;
    std::unique_ptr<suite::CaseSession> lumetra;  // Lumetra's case session beside the window
    std::unique_ptr<suite::CPatientDetailsDlg> modify;
    std::unique_ptr<CPhysicianPasswordDlg> password;
    std::unique_ptr<CPatientInstructionDlg> instructions;  // the list of conditions...
    std::unique_ptr<CAddInstructionDlg> sheet;             // ...and its Modify of the one chosen at the opening
    InstructionCondition condition;                        // the condition the sheet is of
    std::vector<std::string> typed;                        // tokens typed since it last read or wrote
    long visitOpened = 0;                                  // the visit its Modify opened
    int deletions = 0;                                     // media Del takes the lists in turn...
    int adds = 0;                                          // ...and so does media Add, each window's on its own
    int generation = 0;  // the physician 1 it logged in as: the first, or one given his number since

    void Close() {
      for (QDialog* open :
           std::initializer_list<QDialog*>{moreInfo.get(), media.get(), diagnosis.get(), visit.get(), modify.get(),
                                           password.get(), sheet.get(), instructions.get()})
        if (open) open->hide();
      if (report) report->hide();
      report = nullptr;
      resume.reset();
      moreInfo.reset();
      media.reset();
      diagnosis.reset();
      visit.reset();
      modify.reset();
      lumetra.reset();
      password.reset();
      sheet.reset();
      instructions.reset();
      kind = -1;
      typed.clear();
    }
  };

  // A meeting's roads: both windows open the favoured kind, either opens an editor of its record, and each types,
  // saves, deletes there or leaves it.
  bool OnRoads(int action) const {
    if (m_roads == Roads::kEvery || action == kBothOpen + m_favoured) return true;
    if (action >= kBothOpen) return false;
    const int what = action % kPerWindow;
    return what >= kKinds || RecordOf(what) == RecordOf(m_favoured);
  }

  bool MayTake(int action) const {
    if (ListOpen() && !TakenWhileListOpen(action)) return false;
    if (action == kFailedSaveThenWritesAgain) return MayFailSave();
    if (action >= kPhysicianListShown) return m_fault == WriteFault::kNone && MayList(action);
    if (action >= kMediaAddKilled) return m_fault == WriteFault::kNone && MayMedia(action);
    if (action >= kBackupAll) return m_fault == WriteFault::kNone && MayBackupOrPhysician(action);
    if (action >= kDiskFull) return MayFault(action);
    if (m_fault != WriteFault::kNone && !TakenWhileFailing(action)) return false;
    if (action >= kLumetraRecords) return MayLumetra(action);
    if (action >= kBothOpen && action < kDeletePatient)
      return MayTake(action - kBothOpen) && MayTake(kPerWindow + action - kBothOpen);
    if (action >= kDeletePatient) {
      // While a deletion or a restore broken off waits for the next program that meets the patient (or starts), the
      // commands that replace or delete his files wait too.
      const CarnelioContext& a = m_windows[0].app->Context();
      if (Broken() && action != kNewPhysician) return false;  // his deletion broken off: a start finishes it
      // The patient's backups are the deleted physician's: his number given again, they are not the new one's.
      if ((action == kRestore || action == kUndoRestore || action == kBackup || action == kRestoreKilledBeforeCommit ||
           action == kRestoreKilledAfterCommit) &&
          m_generation > 0)
        return false;
      switch (action) {
        case kNewPhysician: return m_physicianGone;
        case kDeletePhysician: return !m_physicianGone;
        case kRestore:
        case kRestoreKilledBeforeCommit:
        case kRestoreKilledAfterCommit:
          return !m_physicianGone && a.m_strActivePhysicianId == "1" && m_backup.count("row PBNEW");
        case kRestoreWhileSaving:
          return !m_physicianGone && a.m_strActivePhysicianId == "1" && m_backup.count("row PBNEW") &&
                 m_windows[1].kind >= 0 &&
                 OfPatient(m_windows[1].kind) && !SavedAsTyped(m_windows[1].kind) && Held(m_windows[1]);
        case kUndoRestore:
          return !m_physicianGone && a.m_strActivePhysicianId == "1" && m_beforeRestore.count("row PBNEW");
        case kBackup: return !m_patientGone && a.m_strActivePhysicianId == "1" && a.m_strPatRegNo == "12";
        default: return !m_patientGone;
      }
    }
    const Window& w = m_windows[std::size_t(action / kPerWindow)];
    const int what = action % kPerWindow;
    if (what < kKinds)
      return w.kind < 0 && !m_physicianGone && !(OfPatient(what) && m_patientGone) && Held(w, what) &&
             (what != kVisit || m_model.count("row FOLLOW " + std::to_string(m_visit))) &&
             (what != kDiagnosisList || !w.app->Context().m_strPatRegNo.empty());
    if (what == kRestart) return !m_physicianGone && (w.kind >= 0 || !Held(w) || m_patientGone || Broken());
    if (what == kSelect)
      return w.kind < 0 && !m_patientGone && w.generation == m_generation && (!Held(w, kPatientForm) || Broken());
    if (w.kind < 0 || !Held(w)) return false;
    if (what == kDelete) return w.kind == kMedia || w.kind == kFollowUp || w.kind == kInstructions;
    return what == kSave || w.kind == kMedia || !SavedAsTyped(w.kind);
  }

  void StartWindow(Window& w) {
    if (!m_password.empty())  // the physician's log-in asks for the password he was given
      m_modal.Queue([password = m_password](QDialog& login) {
        auto* edit = login.findChild<QLineEdit*>("passwordEdit");
        edit->setText(QString::fromStdString(password));
        emit edit->textEdited(edit->text());
        login.findChild<QPushButton*>("okButton")->click();
        return login.result();
      });
    w.app = Start();
    w.generation = m_generation;
    if (!m_patientGone) OpenPatient12(*w.app);
    w.app->Context().m_strBackupPath = m_backups.Path().string() + "/";
  }
  int Index(const Window& w) const { return &w == &m_windows[0] ? 0 : 1; }

  // The case record's entry that box A of a section shows.
  static int EntryOf(const char* section) {
    for (const CaseSectionField& field : FindCaseSection(section)->fields)
      if (field.box == kBoxA) return field.entry;
    return 0;
  }
  void WriteMedia(const std::string& name, const std::string& content) {
    std::filesystem::create_directories(Root() / "Patdata" / "Media");
    platform::AtomicWriteFile(Root() / "Patdata" / "Media" / name, std::string_view(content));
  }

  // Where the tokens typed into an editor of `kind` in `window` go: the record and its field.
  std::pair<std::string, std::string> Target(int kind, int window) const {
    switch (kind) {
      case kPatientForm: return {"row PBNEW", "CITY"};
      case kCaseRecord: return {"file 12.cas", std::to_string(m_entry[window])};
      case kReport: return {"file Reports/" + std::to_string(m_report) + ".rep", "text"};
      case kMoreInfo: return {"row MOREINFO", "COMMENTS"};
      case kDiagnosis: return {"row CASEANL " + VisitDay(), "DIAG1 first"};
      case kVisit: return {"row FOLLOW " + std::to_string(m_visit), "COMP"};
      case kModifyPatient: return {"row PBNEW", "MOBILE"};
      case kPhysicianForm: return {"row PHYSIDAT", "CITY"};
      case kResume: return {"file Reports/1.res", "typed"};
      case kDiagnosisList: return {"file diaglst.dat", "text"};
      case kInstructions: return {"file patins/" + m_windows[std::size_t(window)].condition.file, "text"};
      default: return {};
    }
  }
  std::string VisitDay() const { return platform::db::FormatDate(m_today, "%Y-%m-%d"); }
  std::set<std::string>& Typed(const std::pair<std::string, std::string>& target) {
    Field& field = m_model[target.first].fields[target.second];
    field.typed = true;
    return field.required;
  }

  // Whether the window still works on the editor's patient or physician (a refused save lets him go).
  static bool Held(const Window& w) { return Held(w, w.kind); }
  static bool Held(const Window& w, int kind) {
    const CarnelioContext& c = w.app->Context();
    if (kind == kModifyPatient && w.lumetra) return w.lumetra->Patient().regno == "12";
    return c.m_strActivePhysicianId == "1" && (!OfPatient(kind) || c.m_strPatRegNo == "12");
  }
  static void AppendTo(QPlainTextEdit* box, const std::string& token) {
    box->setPlainText(box->toPlainText() + " " + QString::fromStdString(token));
  }
  template <class View>
  static View& ViewOf(Window& w, int n) {
    return *dynamic_cast<View*>(w.app->MainFrame()->RightPane().View(n));
  }
  static void Append(QLineEdit* edit, const std::string& token) {
    const QString text = edit->text() + " " + QString::fromStdString(token);
    edit->setText(text);
    emit edit->textEdited(text);
  }

  StepOutcome Open(Window& w, int kind) {
    if (w.kind >= 0 || m_physicianGone || (OfPatient(kind) && m_patientGone) || !Held(w, kind))
      return StepOutcome::NotApplicable;
    w.kind = kind;
    w.typed.clear();
    switch (kind) {
      case kPatientForm: Show<CEditCtrlView>(*w.app, view::kPatientDetails); break;
      case kCaseRecord:
        w.app->Context().m_strSection = Index(w) == 0 ? "COMPLAINTS" : "MIND";
        Show<CListCtrlView>(*w.app, view::kCaseRecord);
        break;
      case kReport:
        w.report = OpenReportEditor(w.app->Context(), *w.app->Db(), {}, &w.owner, "Prescription", m_report,
                                    CReportEditorDlg::kSavedReport);
        if (!w.report) {
          w.kind = -1;
          return StepOutcome::NotApplicable;
        }
        break;
      case kFollowUp: Show<CFollowUp>(*w.app, view::kFollowUp); break;
      case kPhysicianForm: Show<CPhysicianView>(*w.app, view::kPhysician); break;
      case kResume:
        w.resume = std::make_unique<CResumeSheet>(CResumeSheet::kCaption, w.app->Context(), *w.app->Db(),
                                                  platform::HelpDialog::ShowHelp{});
        break;
      default:
        if (OpenDialog(w, kind)) break;
        w.kind = -1;
        return StepOutcome::NotApplicable;
    }
    return StepOutcome::Done;
  }

  // The dialogs stay open between the steps: a run ends at once (no answer is queued), the dialog still there.
  // False when there is nothing to open.
  bool OpenDialog(Window& w, int kind) {
    CarnelioContext& c = w.app->Context();
    platform::db::Database& db = *w.app->Db();
    switch (kind) {
      case kMoreInfo:
        w.moreInfo = std::make_unique<CMoreInfoDlg>(c, db, platform::HelpDialog::ShowHelp{}, CMoreInfoDlg::Hooks{});
        w.moreInfo->DoModal();
        break;
      case kMedia: w.media = std::make_unique<CMediaFilesDlg>(c, db, 12, platform::HelpDialog::ShowHelp{}); break;
      case kDiagnosis:
      case kDiagnosisList:  // reached through a patient's diagnosis
        if (c.m_strPatRegNo.empty()) return false;
        w.diagnosis = std::make_unique<CDiagnosisDlg>(c, db, platform::HelpDialog::ShowHelp{}, nullptr);
        w.diagnosis->DoModal();
        break;
      case kVisit: {
        const std::optional<suite::FollowUpVisit> visit = suite::CFollowRec(db).SelectById(m_visit);
        if (!visit) return false;  // gone with the patient or deleted
        CFollowUp::VisitRow row{std::to_string(m_visit), "09-01-2024",      visit->comp,  visit->prescn,
                                visit->potency,          visit->repetition, visit->evaln, false};
        w.visit = std::make_unique<CFirstPrescriptionDlg>(CFirstPrescriptionDlg::kModify, row, c, db, w.app->Drugs(),
                                                          CFirstPrescriptionDlg::Hooks{});
        w.visitOpened = m_visit;
        w.visit->Run();
        break;
      }
      case kInstructions: return OpenSheet(w);
      case kModifyPatient:
        w.lumetra = std::make_unique<suite::CaseSession>();
        w.lumetra->Patient().physicianId = "1";
        w.lumetra->OpenPatient(suite::PatientInfo{"", "", "", "", "12", "1", ""}, {});
        w.lumetra->Hooks().holdPatient = suite::WithoutPatientDatabase;
        w.modify = std::make_unique<suite::CPatientDetailsDlg>(suite::PatientDialogContext{*w.lumetra, db, Root()});
        break;
      default:
        w.password = std::make_unique<CPhysicianPasswordDlg>(
            c, db, Settings(), "1", CPhysicianPasswordDlg::kSetPassword, platform::HelpDialog::ShowHelp{});
        break;
    }
    return true;
  }

  // Patient Instructions, and Modify of the condition its list has chosen (the first), as Modify opens it.
  bool OpenSheet(Window& w) {
    w.instructions = std::make_unique<CPatientInstructionDlg>(Root().string(), platform::HelpDialog::ShowHelp{});
    const QListWidgetItem* chosen = w.instructions->findChild<QListWidget*>("englishList")->currentItem();
    const std::vector<InstructionCondition> listed = m_instructionStore.ReadList(InstructionLanguage::English);
    std::vector<std::string> titles;
    for (const InstructionCondition& c : listed) titles.push_back(c.title);
    const auto found = std::find_if(listed.begin(), listed.end(), [&](const InstructionCondition& c) {
      return chosen && c.title == chosen->text().toStdString();
    });
    if (found == listed.end()) {  // every condition deleted
      w.instructions.reset();
      return false;
    }
    const std::string text = m_instructionStore.ReadText(InstructionLanguage::English, found->file);
    w.condition = *found;
    w.sheet = std::make_unique<CAddInstructionDlg>(m_instructionStore, titles, platform::HelpDialog::ShowHelp{});
    w.sheet->LoadCondition(*found, ParseInstructionText(text), text);
    return true;
  }
  std::string InstructionListBytes() const {
    std::string bytes;
    for (const auto& [title, file] : m_instructions) bytes += title + "*" + file + "~";
    return bytes;
  }

  std::string NextToken(Window& w) { return std::string(Index(w) == 0 ? "a" : "b") + std::to_string(++m_tokens); }
  // Whether `press` ends the dialog with Accepted (its save was done).
  static bool Accepted(QDialog& dialog, const std::function<void()>& press) {
    dialog.setResult(QDialog::Rejected);
    press();
    return dialog.result() == QDialog::Accepted;
  }

  void Type(Window& w) {
    const std::string token = NextToken(w);
    switch (w.kind) {
      case kPatientForm: Append(ViewOf<CEditCtrlView>(w, view::kPatientDetails).Fields().Edit("city"), token); break;
      case kCaseRecord:
        AppendTo(ViewOf<CListCtrlView>(w, view::kCaseRecord).findChild<QPlainTextEdit*>("A"), token);
        break;
      case kReport:
        w.report->RichEdit().moveCursor(QTextCursor::End);
        w.report->RichEdit().insertPlainText(QString::fromStdString(" " + token));
        break;
      case kFollowUp: {
        auto& view = ViewOf<CFollowUp>(w, view::kFollowUp);
        view.SelectRow(view.NewRow());
        AppendTo(view.findChild<QPlainTextEdit*>("complaints"), token);
        auto* prescription = view.findChild<QPlainTextEdit*>("prescription");
        if (prescription->toPlainText().isEmpty()) prescription->setPlainText("Puls");
        break;
      }
      case kPhysicianForm: Append(ViewOf<CPhysicianView>(w, view::kPhysician).Fields().Edit("CITY"), token); break;
      case kResume: AppendTo(w.resume->Page1().findChild<QPlainTextEdit*>("clinic"), token); break;
      case kMoreInfo: AppendTo(w.moreInfo->findChild<QPlainTextEdit*>("comments"), token); break;
      case kDiagnosis: {
        auto* first = w.diagnosis->findChild<QLineEdit*>("diagnosis1");
        first->setText(first->text() + " " + QString::fromStdString(token));
        break;
      }
      case kVisit: AppendTo(w.visit->findChild<QPlainTextEdit*>("complaints"), token); break;
      case kModifyPatient: Append(w.modify->findChild<QLineEdit*>("mobileEdit"), token); break;
      case kInstructions: AppendTo(w.sheet->findChild<QPlainTextEdit*>("subBodyEdit"), token); break;
      case kPassword:
        for (const char* edit : {"passwordEdit", "retypeEdit"})
          w.password->findChild<QLineEdit*>(edit)->setText(QString::fromStdString(token));
        break;
      default: break;
    }
    w.typed.push_back(token);
  }

  // Marks the tokens the window typed as written to its editor's record.
  void Written(Window& w) {
    Typed(Target(w.kind, Index(w))).insert(w.typed.begin(), w.typed.end());
    w.typed.clear();
  }

  StepOutcome Save(Window& w) {
    bool saved = false;
    bool closed = false;  // a dialog that its save accepts is gone: the window has no editor open then
    switch (w.kind) {
      case kPatientForm: saved = ViewOf<CEditCtrlView>(w, view::kPatientDetails).SaveChanges(); break;
      case kCaseRecord: saved = ViewOf<CListCtrlView>(w, view::kCaseRecord).SaveCaseRecord(); break;
      case kReport:
        w.report->OnSave();
        saved = !w.report->IsModified() && w.report->ReportId() == m_report;
        break;
      case kFollowUp: return SaveNewVisit(w);
      case kPhysicianForm: saved = ViewOf<CPhysicianView>(w, view::kPhysician).ValidateAndSave(); break;
      case kResume:
        w.resume->SaveResume();
        saved = !w.resume->IsApplyEnabled();
        if (saved && w.generation == m_generation && !m_model.count("file Reports/1.res"))
          m_model["file Reports/1.res"].adopt = true;
        break;
      case kMoreInfo: saved = w.moreInfo->OnSave(); break;
      case kDiagnosis:
        closed = saved = Accepted(*w.diagnosis, [&] { w.diagnosis->OnSave(); });
        if (saved) m_model["row CASEANL " + VisitDay()].fields["REMEDY"].value = "";  // the dialog writes none
        break;
      case kVisit: return SaveVisit(w);
      case kModifyPatient:
        closed = saved = Accepted(*w.modify, [&] { w.modify->findChild<QPushButton*>("saveButton")->click(); });
        break;
      case kPassword:
        closed = Accepted(*w.password, [&] { w.password->findChild<QPushButton*>("okButton")->click(); });
        if (closed) {  // its one record is the count of rows and the password they hold
          m_password = w.typed.empty() ? std::string() : w.typed.back();
          m_model["row PHYSIPWD"].fields["rows"].value = "1";
          w.typed.clear();
        }
        break;
      case kMedia: return AddMedia(w);
      case kInstructions: return SaveSheet(w);
      case kDiagnosisList: {
        w.typed = {NextToken(w)};
        m_modal.Queue([token = w.typed[0]](QDialog& add) {
          add.findChild<QLineEdit*>("newDiagnosisEdit")->setText(QString::fromStdString(token));
          add.findChild<QPushButton*>("saveButton")->click();
          return add.result();
        });
        w.diagnosis->OnAddDiagnosis();
        saved = true;  // the list has no refusal but a failure to write, which the check finds
        break;
      }
    }
    if ((saved || closed) && (w.kind == kPhysicianForm || w.kind == kResume || w.kind == kPassword) &&
        w.generation != m_generation) {
      m_wrongWrites += std::string(Index(w) == 0 ? "A" : "B") + "'s " + kKindNames[w.kind] +
                       " was saved for the physician given the number of the one it logged in as; ";
      saved = false;
    }
    if (saved) Written(w);
    if (closed) w.Close();
    return StepOutcome::Done;
  }

  // Modify's Save of a condition's sheet. A condition deleted meanwhile is listed again (the question's default,
  // Yes) at the list's end, its sheet as the dialog shows it.
  StepOutcome SaveSheet(Window& w) {
    const std::string key = "file patins/" + w.condition.file;
    const auto listed =
        std::find(m_instructions.begin(), m_instructions.end(), std::pair(w.condition.title, w.condition.file));
    const std::string shown = w.sheet->findChild<QPlainTextEdit*>("subBodyEdit")->toPlainText().toStdString();
    if (!Accepted(*w.sheet, [&] { w.sheet->findChild<QPushButton*>("saveButton")->click(); })) return StepOutcome::Done;
    if (listed != m_instructions.end()) {
      Written(w);
    } else {
      m_instructions.emplace_back(w.condition.title, w.condition.file);
      m_model["file patins/pilist.dat"].fields["bytes"].value = InstructionListBytes();
      m_deleted.erase(key);
      Field& text = m_model[key].fields["text"];
      text = Field{};
      text.typed = true;
      for (const std::string& t : Tokens(shown))
        if (IsTyped(t) || t == "base") text.required.insert(t);
    }
    w.Close();
    return StepOutcome::Done;
  }
  // Patient Instructions' Delete of the condition the window's sheet is of, while its list still shows it: the
  // list's record and the sheet go.
  StepOutcome DeleteCondition(Window& w) {
    auto* list = w.instructions->findChild<QListWidget*>("englishList");
    const QString title = QString::fromStdString(w.condition.title);
    const QList<QListWidgetItem*> items = list->findItems(title, Qt::MatchExactly);
    if (items.isEmpty()) return StepOutcome::NotApplicable;  // deleted here already
    list->setCurrentItem(items.front());
    if (!list->currentItem() || list->currentItem()->text() != title) return StepOutcome::Done;  // told it is gone
    prompts_.Queue(platform::PromptAnswer::Yes);
    w.instructions->OnDelete();
    const auto listed =
        std::find(m_instructions.begin(), m_instructions.end(), std::pair(w.condition.title, w.condition.file));
    if (listed == m_instructions.end()) return StepOutcome::Done;  // another window deleted it: nothing changes
    m_instructions.erase(listed);
    m_model["file patins/pilist.dat"].fields["bytes"].value = InstructionListBytes();
    Forget("file patins/" + w.condition.file);
    return StepOutcome::Done;
  }

  // The visit a row of the follow-up view's list shows.
  static std::string FlwidAt(CFollowUp& view, int row) {
    const QTableWidgetItem* item = view.findChild<QTableWidget*>("followUpList")->item(row, CFollowUp::kFlwid);
    return item ? item->text().toStdString() : std::string();
  }

  // The follow-up view's new visit: saved, it is a visit of its own with the tokens typed.
  StepOutcome SaveNewVisit(Window& w) {
    auto& view = ViewOf<CFollowUp>(w, view::kFollowUp);
    const int row = view.NewRow();
    if (view.OnSave()) NewVisitWritten(w, row);
    return StepOutcome::Done;
  }
  // The visit saved from the row: its tokens are the window's, its other fields the program's.
  void NewVisitWritten(Window& w, int row) {
    Record& visit = m_model["row FOLLOW " + FlwidAt(ViewOf<CFollowUp>(w, view::kFollowUp), row)];
    visit.adopt = true;
    visit.fields["COMP"].typed = true;
    visit.fields["COMP"].required.insert(w.typed.begin(), w.typed.end());
    w.typed.clear();
  }

  // The follow-up Modify: a visit deleted meanwhile is saved anew under a number of its own.
  StepOutcome SaveVisit(Window& w) {
    const bool saved = w.visit->OnSave();
    if (!saved) return StepOutcome::Done;
    const long flwid = std::strtol(w.visit->m_result.flwid.c_str(), nullptr, 10);
    if (flwid != w.visitOpened && flwid > 0) {
      Record& visit = m_model["row FOLLOW " + std::to_string(flwid)];
      visit.adopt = true;
      visit.fields["COMP"].typed = true;
      m_visit = flwid;
    }
    Written(w);
    return StepOutcome::Done;
  }

  // Media Add: a new file into the lists in turn (sound, video, image).
  StepOutcome AddMedia(Window& w) {
    const std::string token = NextToken(w);
    const int list = ++w.adds % 3;
    const auto kind = CMediaFilesDlg::Kind(list);
    if (w.media->List(kind).count() >= int(kMaxMediaFiles))
      return StepOutcome::Done;  // refused before a file is picked
    const std::string name = token + kMediaExtensions[list];
    std::filesystem::create_directories(m_picked.Path());
    Pick(name, "media " + name);
    m_modal.Queue([file = m_picked.Path() / name](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
      return int(QDialog::Accepted);
    });
    const std::vector<std::string> before = MediaList(list);
    w.media->OnAdd(kind);
    if (!m_patientGone && before.size() < kMaxMediaFiles) {
      m_model["row MOREINFO"].fields[kMediaColumns[list]].value = Quote(JoinMediaList(Plus(before, name)));
      m_model["file Media/" + name].fields["bytes"].value = "media " + name;
    }
    return StepOutcome::Done;
  }
  // Media Add of a file named as one a list holds: his own whose file is gone (it takes the file's place, the list
  // names it once), else the one another patient lists too (a name another patient's list holds is taken, file
  // present or not: nothing changes).
  StepOutcome AddTakenName(Window& w) {
    std::string name = *kOthersMedia.begin();
    int list = CMediaFilesDlg::kImage;
    for (int l = 0; l < 3; ++l)
      for (const std::string& listed : MediaList(l))
        if (!m_model.count("file Media/" + listed) && name == *kOthersMedia.begin()) {
          name = listed;
          list = l;
        }
    const auto kind = CMediaFilesDlg::Kind(list);
    if (w.media->List(kind).count() >= int(kMaxMediaFiles))
      return StepOutcome::Done;  // refused before a file is picked
    std::filesystem::create_directories(m_picked.Path());
    Pick(name, "another " + name);
    m_modal.Queue([file = m_picked.Path() / name](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
      return int(QDialog::Accepted);
    });
    w.media->OnAdd(kind);
    if (!kOthersMedia.count(name) && !m_patientGone && ListsNaming(name) == 1)  // another list of his: refused
      m_model["file Media/" + name].fields["bytes"].value = "another " + name;
    return StepOutcome::Done;
  }
  static std::vector<std::string> Plus(std::vector<std::string> names, const std::string& name) {
    names.push_back(name);
    return names;
  }
  // A list of the patient's MOREINFO row as the model holds it.
  std::vector<std::string> MediaList(int list) const {
    const auto row = m_model.find("row MOREINFO");
    if (row == m_model.end()) return {};
    const auto field = row->second.fields.find(kMediaColumns[list]);
    if (field == row->second.fields.end() || field->second.value == "NULL") return {};
    return SplitMediaList(Unquote(field->second.value));
  }

  // Media Del (the selected file of the next list that has one, images first) or the follow-up view's Delete of the
  // last visit; nothing else deletes.
  StepOutcome Delete(Window& w) {
    if (w.kind == kFollowUp) {
      auto& view = ViewOf<CFollowUp>(w, view::kFollowUp);
      const int row = view.NewRow() - 1;
      if (row < 0) return StepOutcome::NotApplicable;
      view.SelectRow(row);
      const std::string flwid = FlwidAt(view, row);
      prompts_.Queue(platform::PromptAnswer::Yes);
      view.OnDelete();
      Forget("row FOLLOW " + flwid);
      return StepOutcome::Done;
    }
    if (w.kind == kInstructions) return DeleteCondition(w);
    if (w.kind != kMedia) return StepOutcome::NotApplicable;
    for (int n = 0; n < 3; ++n) {
      const int list = (2 + w.deletions + n) % 3;  // images first
      QComboBox& combo = w.media->List(CMediaFilesDlg::Kind(list));
      if (combo.count() == 0 || combo.currentIndex() < 0) continue;
      ++w.deletions;
      const std::string name = combo.currentText().toStdString();
      prompts_.Queue(platform::PromptAnswer::Yes);
      w.media->OnDelete(CMediaFilesDlg::Kind(list));
      if (m_patientGone) return StepOutcome::Done;  // refused: he is gone
      std::vector<std::string> names = MediaList(list);
      if (auto at = std::find(names.begin(), names.end(), name); at != names.end()) names.erase(at);
      m_model["row MOREINFO"].fields[kMediaColumns[list]].value = Quote(JoinMediaList(names));
      if (!Listed(name)) Forget("file Media/" + name);
      return StepOutcome::Done;
    }
    return StepOutcome::NotApplicable;
  }
  // Whether a patient's lists name the file.
  bool Listed(const std::string& name) {
    if (OthersList(name)) return true;
    if (!m_model.count("row MOREINFO")) return false;
    for (int list = 0; list < 3; ++list) {
      const std::vector<std::string> names = MediaList(list);
      if (std::find(names.begin(), names.end(), name) != names.end()) return true;
    }
    return false;
  }
  void Forget(const std::string& key) {
    if (m_model.erase(key)) m_deleted.insert(key);
  }
  static std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
  }
  static std::string Unquote(const std::string& text) {
    if (text.size() < 2 || text.front() != '\'') return text;
    std::string plain;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
      plain += text[i];
      if (text[i] == '\'') ++i;
    }
    return plain;
  }

  // Select Patient, the patient found by his first name, Open: a window that let him go takes him again; one that
  // meets him while a deletion broken off set his files aside finishes or undoes it first.
  StepOutcome Select(Window& w) {
    if (!MayTake(Index(w) * kPerWindow + kSelect)) return StepOutcome::NotApplicable;
    CChoosePatientDlg choose(*w.app);
    choose.Panel().SearchEdit(1)->setText("tobin");
    choose.OnOpen();
    DeletionMet();
    return StepOutcome::Done;
  }
  // A program that met the patient (opened or saved him) finished or undid a deletion or a restore broken off.
  void DeletionMet() {
    const std::filesystem::path pending = Root() / "Patdata" / ".deleting";
    std::error_code ec;
    if (m_deletionBroken && (!std::filesystem::exists(pending, ec) || std::filesystem::is_empty(pending, ec)))
      m_deletionBroken = false;
    if (m_restoreBroken && !std::filesystem::exists(Root() / "Patdata" / ".restore-switch", ec))
      m_restoreBroken = false;
  }
  bool Broken() const { return m_deletionBroken || m_restoreBroken; }

  // Leaves the editor as Exit does (a view asks to save what was typed, answered with its default, Yes; a dialog is
  // closed unsaved) and starts the program again, on the patient when he is there.
  StepOutcome Restart(Window& w) {
    if (!MayTake(Index(w) * kPerWindow + kRestart)) return StepOutcome::NotApplicable;
    if (w.kind >= 0 && IsView(w.kind) && Held(w) && !w.typed.empty()) {
      const int newRow = w.kind == kFollowUp ? ViewOf<CFollowUp>(w, view::kFollowUp).NewRow() : -1;
      if (!w.app->MainFrame()->LeftPane().Controller().AskToSaveBeforeExit()) return StepOutcome::Done;  // it stays
      if (w.kind == kFollowUp) {
        if (ViewOf<CFollowUp>(w, view::kFollowUp).NewRow() != newRow) NewVisitWritten(w, newRow);
      } else {
        Written(w);
      }
    }
    w.Close();
    w.app->ExitInstance();
    w.app.reset();
    StartWindow(w);
    m_deletionBroken = m_restoreBroken = false;  // the start finished or undid them
    m_addsKilled = 0;                            // and removed what the killed Adds left
    return StepOutcome::Done;
  }
  StepOutcome Other(int action) {
    Window& b = m_windows[1];
    if (!MayTake(action)) return StepOutcome::NotApplicable;
    switch (action) {
      case kDeletePatient:
        if (m_patientGone) return StepOutcome::NotApplicable;
        EXPECT_EQ(DeletePatient(*b.app->Db(), Root(), 12), "");
        m_patientGone = true;
        DropPatient();
        return StepOutcome::Done;
      case kDeletePhysician:
        if (m_physicianGone) return StepOutcome::NotApplicable;
        EXPECT_EQ(DeletePhysician(*b.app->Db(), Root(), 1), "");
        DropPhysician();
        return StepOutcome::Done;
      case kRestore:
      case kUndoRestore: return Restore(action == kUndoRestore);
      case kRestoreWhileSaving: return RestoreWhileSaving();
      case kBackup: return Backup();
      case kMediaGone: return MediaGone();
      case kNewPhysician: return NewPhysician();
      case kRestoreKilledBeforeCommit:
      case kRestoreKilledAfterCommit: return KilledRestore(action == kRestoreKilledAfterCommit);
      default: return KilledDeletion(action == kKilledAfterCommit);
    }
  }

  // Lumetra's main window on the same data root, made when a Lumetra action is first taken. It logs in as the
  // physician 1 there then (the row it stamps), and records rubrics through the quick finder's Record.
  struct LumetraWindow {
    lumetra::CLumetraApp app;
    std::unique_ptr<lumetra::CMainFrame> frame;
    std::unique_ptr<lumetra::LumetraChapterViewsHost> finder;
    int generation = 0;     // the physician 1 it logged in as
    bool sawToday = false;  // its case read or wrote today's visit of the patient's recorded case
    ~LumetraWindow() {
      app.Workspace().CloseAllViews();
      frame.reset();
    }
  };
  LumetraWindow& Lumetra() {
    if (m_lumetra) return *m_lumetra;
    m_lumetra = std::make_unique<LumetraWindow>();
    LumetraWindow& l = *m_lumetra;
    l.app.m_szDataPath = Root();
    lumetra::SetViewFactories(l.app, {});
    l.frame = std::make_unique<lumetra::CMainFrame>(l.app);
    l.finder = std::make_unique<lumetra::LumetraChapterViewsHost>(l.app);
    l.app.Session().Patient().physicianId = "1";
    lumetra::StampPhysician(l.app, Db());
    l.generation = m_generation;
    return l;
  }
  bool LumetraHolds() const {
    suite::CaseSession& session = m_lumetra->app.Session();
    return session.Patient().regno == "12" && session.Case().PatientOpen();
  }
  // Whether Lumetra's physician is a row no longer there (deleted, or his number given to a new one).
  bool LumetraPhysicianStale() const { return m_physicianGone || m_lumetra->generation != m_generation; }

  bool MayLumetra(int action) const {
    if (!m_lumetra) return action != kLumetraSelectsPhysician && !m_patientGone && !m_physicianGone;
    const std::string& physician = m_lumetra->app.Session().Patient().physicianId;
    switch (action) {
      case kLumetraRecords: return true;
      case kLumetraSelectsPatient: return physician == "1" && (!m_patientGone || LumetraPhysicianStale());
      default: return physician != "2";
    }
  }

  StepOutcome LumetraStep(int action) {
    if (!MayLumetra(action)) return StepOutcome::NotApplicable;
    LumetraWindow& l = Lumetra();
    if (action == kLumetraSelectsPhysician) {
      LumetraSelectsPhysician(l);
    } else {
      if (action == kLumetraSelectsPatient || (!LumetraHolds() && MayLumetra(kLumetraSelectsPatient)))
        LumetraSelectsPatient(l);
      if (action == kLumetraRecords) LumetraRecords(l);
    }
    DeletionMet();
    return StepOutcome::Done;
  }

  // Patient > Select Patient, patient 12 from the list. A physician whose row is gone is refused first: Lumetra
  // says why, lets his patient go and asks for a physician (Cancel). The speed case it holds (what a patient let go
  // left on the screen) is not saved as a new patient, and its symptoms are removed.
  void LumetraSelectsPatient(LumetraWindow& l) {
    const bool stale = LumetraPhysicianStale();
    const suite::RecordedCase& held = l.app.Session().Case();
    if (held.SpeedCase() && held.RecordedCount() > 0) {
      prompts_.Queue(platform::PromptAnswer::No);   // Do you want to save Speed Case?
      prompts_.Queue(platform::PromptAnswer::Yes);  // remove the symptoms?
    }
    m_modal.Queue([](QDialog& d) {
      auto* list = d.findChild<QTreeView*>("patientList");
      if (!list) return int(QDialog::Rejected);  // Select Physician, after a physician found gone
      for (int i = 0; i < list->model()->rowCount(); ++i)
        if (list->model()->index(i, 0).data().toString() == "12") SelectListRow(*list, i);
      d.accept();
      return d.result();
    });
    const std::size_t told = prompts_.Requests().size();
    l.frame->ExecuteCommand(suite::cmd::kSelectPatient);
    if (stale) {
      if (LumetraHolds() || l.app.Session().Patient().physicianId != "")
        m_wrongWrites += "Lumetra went on as the physician whose number was given again; ";
      if (!Told(told, kActivePhysicianGone)) m_wrongWrites += "Lumetra did not say its physician is gone; ";
      return;
    }
    if (!LumetraHolds()) {
      m_wrongWrites += "Lumetra's Select Patient did not open the patient; ";
      return;
    }
    l.sawToday = TodayOf(m_model.count("file 12.rsy") ? m_model.at("file 12.rsy") : Record{}).has_value();
    m_lumetraMet = false;
  }

  // The quick finder's Record of a rubric of its own: saved at once into the held patient's visit of today, which
  // keeps what the file's visit holds. A patient deleted, or a visit that a restore took from the file, is written
  // nothing: Lumetra lets him go and says why. Without a patient it records into the speed case alone.
  void LumetraRecords(LumetraWindow& l) {
    // Only physician 1's window writes for his patient: under another physician nothing is saved.
    const bool held = LumetraHolds() && l.app.Session().Patient().physicianId == "1";
    const std::string rubric = "Mind; lumetra " + std::to_string(++m_tokens);
    const std::size_t told = prompts_.Requests().size();
    const std::vector<std::string> refusals = l.finder->Record({rubric, std::string("\x01\x00\x02", 3), 2, 0, 0, ""});
    if (!refusals.empty()) m_wrongWrites += "Lumetra's Record was refused: " + refusals.front() + "; ";
    if (held) LumetraSaved(l, {rubric}, told);
  }

  // Lumetra saved its case of the patient (a Record, or a settling before it lets him go): the model's visit of
  // today gains the rubrics recorded since, or Lumetra must have let him go, saying why.
  void LumetraSaved(LumetraWindow& l, const std::set<std::string>& recorded, std::size_t told) {
    Record* file = m_model.count("file 12.rsy") ? &m_model["file 12.rsy"] : nullptr;
    std::optional<std::set<std::string>> today = file ? TodayOf(*file) : std::nullopt;
    const char* why = m_patientGone          ? "deleted by another window or program"
                      : !today && l.sawToday ? "replaced by another window or program"
                                             : nullptr;
    if (why) {
      if (LumetraHolds()) m_wrongWrites += std::string("Lumetra kept the patient its Record found ") + why + "; ";
      if (!Told(told, why)) m_wrongWrites += std::string("Lumetra did not say the patient's case was ") + why + "; ";
      return;
    }
    if (!file) {  // a recorded case of his own, begun with its header
      file = &m_model["file 12.rsy"];
      file->fields["earlier visits"].value = std::string(kRsyHeaderSize, kRsyHeaderByte);
      m_deleted.erase("file 12.rsy");
    }
    if (!today) today.emplace();
    today->insert(recorded.begin(), recorded.end());
    std::string& texts = file->fields["today"].value;
    texts.clear();
    for (const std::string& text : *today) texts += text + "\n";
    l.sawToday = true;
    m_lumetraMet = false;
  }

  // Patient > Select Physician, physician 2 with his password: the patient is let go (his unsaved symptoms saved
  // first), and the window is physician 2's.
  void LumetraSelectsPhysician(LumetraWindow& l) {
    if (!PhysicianHasPassword(Db(), 2)) {
      suite::testing::SetQuickPhysicianPassword(Db(), 2, "oster7");
      m_others = OthersDump();
    }
    m_modal.Queue([](QDialog& d) {
      auto* list = d.findChild<QTableWidget*>("physicianList");
      if (!list) return int(QDialog::Rejected);
      for (int row = 0; row < list->rowCount(); ++row)
        if (list->item(row, 0) && list->item(row, 0)->text() == "2") list->selectRow(row);
      d.findChild<QPushButton*>("selectButton")->click();
      return d.result();
    });
    m_modal.Queue([](QDialog& d) {
      auto* edit = d.findChild<QLineEdit*>("passwordEdit");
      if (!edit) return int(QDialog::Rejected);
      edit->setText("oster7");
      d.findChild<QPushButton*>("okButton")->click();
      return d.result();
    });
    const suite::RecordedCase& held = l.app.Session().Case();
    std::set<std::string> unsaved;  // recorded and not yet saved
    if (LumetraHolds() && held.todayChanged)
      for (const SymptomPtr& symptom : held.recorded)
        if (symptom && std::find(held.heldTexts.begin(), held.heldTexts.end(), symptom->text) == held.heldTexts.end())
          unsaved.insert(symptom->text);
    const std::size_t told = prompts_.Requests().size();
    // The active physician the other programs read: the Carnelio windows' starts stay physician 1's.
    const std::string iddr = Setting("Active Physician", "IDDR"), name = Setting("Active Physician", "Name");
    l.frame->Commands().UpdateAll();
    l.frame->ExecuteCommand(suite::cmd::kSelectPhysician);
    Settings().WriteString("Active Physician", "IDDR", iddr);
    Settings().WriteString("Active Physician", "Name", name);
    if (!unsaved.empty()) LumetraSaved(l, unsaved, told);
    if (LumetraHolds()) m_wrongWrites += "Lumetra kept physician 1's patient after Select Physician; ";
    if (l.app.Session().Patient().physicianId != "2") m_wrongWrites += "Lumetra's physician is not physician 2; ";
  }

  // The symptoms of today's visit the model's recorded case holds, or none when it has no visit of today.
  static std::optional<std::set<std::string>> TodayOf(const Record& file) {
    const auto today = file.fields.find("today");
    if (today == file.fields.end()) return std::nullopt;
    std::set<std::string> texts;
    const std::string& joined = today->second.value;
    for (std::size_t at = 0, end; (end = joined.find('\n', at)) != std::string::npos; at = end + 1)
      texts.insert(joined.substr(at, end - at));
    return texts;
  }
  bool Told(std::size_t since, const std::string& text) const {
    const auto& requests = prompts_.Requests();
    return std::any_of(requests.begin() + std::ptrdiff_t(since), requests.end(),
                       [&](const platform::PromptRequest& r) { return r.text.find(text) != std::string::npos; });
  }

  // The patient's recorded case: a visit of 9 January 2024 with one rubric.
  void WriteRecordedCase() {
    RecordedSymptom symptom;
    symptom.text = "Mind; anger, base";
    symptom.kind = kClassMind;
    symptom.symptomType = kRecordedRubricType;
    symptom.SetRemedyBytes(std::string("\x01\x00\x02", 3));
    platform::AtomicWriteFile(Root() / "Patdata" / "12.rsy", [&](platform::ByteWriter& out) {
      out.Text(std::string(kRsyHeaderSize, kRsyHeaderByte));
      const std::size_t start = out.Size();
      WriteRsyBlockHeader(out, RsyBlockHeader{0, CaseDate{9, 1, 2024}});
      WriteRsySymptomRecord(out, RsySymptomRecord::FromSymptom(symptom));
      out.PatchU32(start, std::uint32_t(out.Size() - start - kRsyBlockHeaderSize));
    });
  }

  // A's New Physician, under the deleted one's number, saved without a password: A is his from then on, its form
  // showing him; the windows that logged in as the deleted one write nothing for him; started again, they are his.
  StepOutcome NewPhysician() {
    Window& a = m_windows[0];
    if (a.kind == kPhysicianForm && !a.typed.empty())
      prompts_.Queue(platform::PromptAnswer::No);  // what was typed for the deleted one is dropped
    a.Close();
    Command(*a.app, carnelio::cmd::kNewPhysician)->trigger();
    auto& form = ViewOf<CPhysicianView>(a, view::kPhysician);
    if (a.app->Context().m_bNewPhysicianEntry == 0) {
      ADD_FAILURE() << "New Physician shows no new physician's form";
      return StepOutcome::Done;
    }
    for (const auto& [column, text] : {std::pair("IDDR", "1"), std::pair("FNAME", "Xeno"), std::pair("LNAME", "Later")})
      Append(form.Fields().Edit(column), text);
    prompts_.Queue(platform::PromptAnswer::No);  // "Set a Password now?"
    EXPECT_TRUE(form.ValidateAndSave()) << "the new physician was not saved";
    m_physicianGone = false;
    a.generation = ++m_generation;
    a.kind = kPhysicianForm;
    for (const char* key : {"row PHYSIDAT", "row PHYSIPWD"}) m_deleted.erase(key);
    m_model["row PHYSIDAT"].adopt = true;
    m_model["row PHYSIPWD"].fields["rows"].value = "1";  // his empty password
    return StepOutcome::Done;
  }

  // A's restore of the patient from the default folder, its process killed when its work folder's journal is
  // written (before the commit: the next start undoes it) or when it has committed the backup's rows and placed no
  // file yet (the next program that meets the patient, or starts, places the backup's files).
  StepOutcome KilledRestore(bool committed) {
    const Model before = PatientRecords(m_model);
    const BackupChoice choice{BackupScope::SelectedPatients, 1, {12}};
    const bool killed = suite::KilledWhen(
        Root(),
        [&](platform::db::Database& db) {
          RestoreBackup(db, Root(), m_backups.Path(), choice, [](const ReplaceQuestion&) { return true; });
        },
        [&](const char* where) { return std::string_view(where) == (committed ? "committed" : "journal written"); });
    EXPECT_TRUE(killed) << "the restore ended before its break point";
    m_restoreBroken = true;
    m_restoreCommitted = committed;
    std::istringstream journal(platform::ReadFileText(Root() / "Patdata" / ".restore-switch" / "journal"));
    std::getline(journal, m_restoreMarker);
    if (committed) {
      m_lastSafetyCopy = m_restoreMarker;
      ++m_restores;
      RestoreModel(m_backup);
      m_beforeRestore = before;
    }
    return StepOutcome::Done;
  }

  // Select Patient > Delete in B, its process killed while it sets the files aside (before the rows go) or after
  // its commit. Until a program meets the patient or starts, the files wait in the deletion's folder.
  StepOutcome KilledDeletion(bool committed) {
    // Killed before the commit, when the last of his files is set aside: his case record and reports are too.
    const auto files = std::ranges::count_if(
        PatientFilesOf(Db(), Root(), 12), [](const PatientFile& file) { return std::filesystem::exists(file.path); });
    int setAside = 0;
    const bool killed = suite::KilledWhen(
        Root(), [&](platform::db::Database& db) { DeletePatient(db, Root(), 12); },
        [&](const char* where) {
          return committed ? std::string_view(where) == "deletion committed"
                           : std::string_view(where) == "file set aside" && ++setAside == files;
        });
    EXPECT_TRUE(killed) << "the deletion ended before its break point";
    m_deletionBroken = true;
    if (committed) {
      m_patientGone = true;
      DropPatient();
    }
    return StepOutcome::Done;
  }
  static std::string MediaName(const std::string& key) { return key.substr(std::string("file Media/").size()); }

  // The patient's records leave the model; a media file another patient lists stays.
  void DropPatient() {
    if (m_lumetra && LumetraHolds()) m_lumetraMet = true;
    std::set<std::string> media;
    for (int list = 0; list < 3 && m_model.count("row MOREINFO"); ++list)
      for (const std::string& name : MediaList(list)) media.insert(name);
    for (auto it = m_model.begin(); it != m_model.end();) {
      const bool file = it->first.rfind("file Media/", 0) == 0;
      if (OfPatient12(it->first) &&
          (!file || (media.count(MediaName(it->first)) && !OthersList(MediaName(it->first))))) {
        m_deleted.insert(it->first);
        it = m_model.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Backup, Current Patient, to the default folder, in window A.
  StepOutcome Backup() {
    Window& a = m_windows[0];
    if (m_physicianGone || m_patientGone || a.app->Context().m_strActivePhysicianId != "1" ||
        a.app->Context().m_strPatRegNo != "12")
      return StepOutcome::NotApplicable;
    CBackupRestoreDlg backup(a.app->Context(), *a.app->Db(), {});
    backup.findChild<QRadioButton*>("backupRadio")->click();
    backup.findChild<QRadioButton*>("backupCurrent")->click();
    Press(backup, "okButton");
    m_backup = PatientRecords(m_model);
    return StepOutcome::Done;
  }

  // The patient's records of a model, the media files he lists with them.
  Model PatientRecords(const Model& model) const {
    Model records;
    for (const auto& [key, record] : model)
      if (OfPatient12(key)) records[key] = record;
    return records;
  }

  // Restore, Selected Patient/s, patient 12 (or the `scope` named), in window A: from the default folder's backup,
  // or from the safety copy the last restore made (a folder chosen).
  StepOutcome Restore(bool undo, const char* scope = "restoreSelected") {
    Window& a = m_windows[0];
    CBackupRestoreDlg restore(a.app->Context(), *a.app->Db(), {});
    restore.SetVolumeProbe([](const std::string&) { return VolumeKind::Fixed; });
    restore.findChild<QRadioButton*>("restoreRadio")->click();
    restore.findChild<QRadioButton*>(scope)->click();
    if (undo) {
      m_modal.Queue([folder = m_lastSafetyCopy](QDialog& d) {
        auto& picker = dynamic_cast<suite::CSelectFolderDialog&>(d);
        picker.TryFolder(QString::fromStdString(folder.string()));
        return picker.result();
      });
      restore.findChild<QRadioButton*>("restoreChosen")->click();  // asks for the folder first
    }
    // A backup of all patients lists physician 1's other patient too: patient 12 is chosen among them.
    const bool selected = std::string_view(scope) == "restoreSelected";
    const QList<QTreeWidgetItem*> listed =
        selected ? restore.RestoreList()->findItems("12", Qt::MatchExactly, 0) : QList<QTreeWidgetItem*>{};
    if (selected && listed.size() != 1) {
      ADD_FAILURE() << "the backup lists no patient 12";
      return StepOutcome::NotApplicable;
    }
    if (selected) listed.front()->setSelected(true);
    const Model before = PatientRecords(m_model);
    const std::set<std::filesystem::path> copies = SafetyCopies();
    const std::size_t told = prompts_.Requests().size();
    Press(restore, "okButton");  // the question before the restore answered with its default, Yes
    for (const std::filesystem::path& copy : SafetyCopies())
      if (!copies.count(copy)) m_lastSafetyCopy = copy;
    ++m_restores;
    const Model& restored = undo ? m_beforeRestore : m_backup;
    RestoreModel(restored);
    SaidWhoHolds(told, restored);
    m_beforeRestore = before;
    return StepOutcome::Done;
  }
  // A's restore, and B's save of the patient's record when the restore has committed its rows and not yet placed
  // his files: the restore holds what it replaces for its whole length, so the save is refused (or waits).
  StepOutcome RestoreWhileSaving() {
    Window& b = m_windows[1];
    bool saved = false;
    suite::SetBreakPointHook([&](const char* where) {
      if (std::string_view(where) != "committed" || saved) return;
      saved = true;  // once (the hook stays set to the restore's end)
      Type(b);
      const std::vector<std::string> typed = b.typed;
      Save(b);
      if (b.typed.empty() && !typed.empty())
        m_wrongWrites += "B's " + std::string(kKindNames[b.kind < 0 ? kPatientForm : b.kind]) +
                         " was saved while A's restore replaced the patient; ";
    });
    struct Unhook {
      ~Unhook() { suite::SetBreakPointHook({}); }  // also when the restore throws
    } unhook;
    return Restore(false);
  }

  // The safety copies of the restores.
  std::set<std::filesystem::path> SafetyCopies() const {
    std::set<std::filesystem::path> copies;
    for (const auto& entry : std::filesystem::directory_iterator(Root() / "Patdata"))
      if (entry.path().filename().string().rfind("BeforeRestore ", 0) == 0) copies.insert(entry.path());
    return copies;
  }

  // The patient as the backup holds him: his rows, case record, recorded case and report; of the media files the
  // backup's lists name, the backup's (one another patient lists stays as it is when it is there); the files his
  // lists named and no list names now are gone (kept in the safety copy).
  void RestoreModel(const Model& backup) {
    std::set<std::string> listedBefore;
    for (int list = 0; list < 3 && m_model.count("row MOREINFO"); ++list)
      for (const std::string& name : MediaList(list)) listedBefore.insert(name);
    Model now = PatientRecords(m_model);
    for (const auto& [key, record] : now)
      if (key.rfind("file Media/", 0) != 0) Forget(key);
    for (const auto& [key, record] : backup) {
      if (key.rfind("file Media/", 0) == 0) continue;
      Record restored = record;
      if (auto was = now.find(key); was != now.end())
        for (auto& [name, field] : restored.fields) {
          auto before = was->second.fields.find(name);
          if (!field.typed || before == was->second.fields.end()) continue;
          field.forbidden.insert(before->second.forbidden.begin(), before->second.forbidden.end());
          for (const std::string& t : before->second.required)
            if (!field.required.count(t)) field.forbidden.insert(t);
          for (const std::string& t : field.required) field.forbidden.erase(t);  // an undo brings them back
        }
      m_model[key] = restored;
      m_deleted.erase(key);
    }
    // A name another patient holds now, which the patient's lists did not name before, is left off them.
    m_leftOff.clear();
    for (int list = 0; list < 3; ++list) {
      std::vector<std::string> names = MediaList(list);
      const auto taken = [&](const std::string& name) {
        const bool left = OthersList(name) && !listedBefore.count(name);
        if (left) m_leftOff.insert(name);
        return left;
      };
      if (std::erase_if(names, taken) > 0)
        m_model["row MOREINFO"].fields[kMediaColumns[list]].value = Quote(JoinMediaList(names));
    }
    std::set<std::string> listedNow;
    for (int list = 0; list < 3; ++list)
      for (const std::string& name : MediaList(list)) listedNow.insert(name);
    for (const std::string& name : listedNow) {
      const std::string key = "file Media/" + name;
      if (OthersList(name)) continue;  // his, whether his file is there or not
      if (auto kept = backup.find(key); kept != backup.end()) m_model[key] = kept->second;
    }
    for (const std::string& name : listedBefore)
      if (!listedNow.count(name) && !OthersList(name)) m_model.erase("file Media/" + name);
    m_patientGone = false;
    m_takenSinceRestore = m_editedSinceRestore = false;
    m_copyHoldsFifteen = !m_fifteenGone;
    if (m_lumetra && LumetraHolds()) m_lumetraMet = true;
  }

  // The first file the patient's lists name that is there is removed from the media folder by hand.
  StepOutcome MediaGone() {
    if (m_patientGone) return StepOutcome::NotApplicable;
    for (int list = 0; list < 3; ++list)
      for (const std::string& name : MediaList(list))
        if (m_model.count("file Media/" + name)) {
          std::filesystem::remove(Root() / "Patdata" / "Media" / name);
          m_model.erase("file Media/" + name);
          return StepOutcome::Done;
        }
    return StepOutcome::NotApplicable;
  }

  // ---- The backups of many patients, and the physician's deletion with his number given again.

  // Whether B works as a physician 1 whose row is gone: deleted, or his number given to a new physician since.
  bool BIsStale() const {
    const Window& b = m_windows[1];
    return b.app->Context().m_strActivePhysicianId == "1" && (m_physicianGone || b.generation != m_generation);
  }

  bool MayBackupOrPhysician(int action) const {
    const Window& a = m_windows[0];
    switch (action) {
      case kBackupAll:
      case kBackupSelected:  // the patient's backups are the deleted physician's once his number is given again
        return !m_physicianGone && m_generation == 0 && a.app->Context().m_strActivePhysicianId == "1" &&
               (action == kBackupAll || !m_patientGone);
      case kPhysicianGivenAgain:
      case kPhysicianDeletionKilled: return !m_physicianGone && !Broken();
      case kStaleNewPatient: {
        const Window& b = m_windows[1];
        return BIsStale() && (!IsView(b.kind) || b.typed.empty());  // nothing typed is left on a view
      }
      default: return false;
    }
  }

  StepOutcome StepOfBackupOrPhysician(int action) {
    if (!MayBackupOrPhysician(action)) return StepOutcome::NotApplicable;
    switch (action) {
      case kBackupAll:
      case kBackupSelected: return BackupOfMany(action == kBackupAll);
      case kPhysicianGivenAgain:
        if (Other(kDeletePhysician) != StepOutcome::Done) return StepOutcome::NotApplicable;
        return NewPhysician();
      case kStaleNewPatient: return StaleNewPatient();
      default: return KilledPhysicianDeletion();
    }
  }

  // The sample takes a backup more often while a command broken off waits, B's new patient whenever its physician
  // is gone, and after the physician's deletion broken off, the new physician and then a start.
  std::optional<double> WeightAfterPhysicianOrBrokenCommand(std::size_t action) const {
    const int a = int(action);
    if (a == kBackupAll || a == kBackupSelected) return Broken() ? 6.0 : 0.5;
    if (a == kStaleNewPatient) return 12.0;
    if (a == kPhysicianGivenAgain) return 1.5;
    if (m_deletionBroken && m_physicianGone && a == kNewPhysician) return 12.0;
    if (m_deletionBroken && m_generation > 0 && a < kBothOpen && a % kPerWindow == kRestart) return 12.0;
    if (BIsStale() && a == kPerWindow + kSave) return 12.0;
    return std::nullopt;
  }

  // The physician's records leave the model with his patient's (a media file another patient lists stays).
  void DropPhysician() {
    if (!m_patientGone) DropPatient();
    m_physicianGone = m_patientGone = m_fifteenGone = true;
    for (auto it = m_model.begin(); it != m_model.end();)
      if (OfPhysician1(it->first) && it->first.rfind("file Media/", 0) != 0) {
        m_deleted.insert(it->first);
        it = m_model.erase(it);
      } else {
        ++it;
      }
    m_password.clear();
  }

  // B's Select Physician > Delete of physician 1, its process killed right after its commit: his rows are gone,
  // his files wait in the deletion's folder, and the next start deletes them, whoever has his number by then.
  StepOutcome KilledPhysicianDeletion() {
    const bool killed = suite::KilledWhen(
        Root(), [&](platform::db::Database& db) { DeletePhysician(db, Root(), 1); },
        [](const char* where) { return std::string_view(where) == "deletion committed"; });
    EXPECT_TRUE(killed) << "the physician's deletion ended before its commit";
    m_deletionBroken = true;
    DropPhysician();
    return StepOutcome::Done;
  }

  // Patient Details, New, "Ulf" "Brand", Save in B, whose physician is gone: refused and said, the window lets him
  // go (Select Physician, cancelled), and no row is added.
  StepOutcome StaleNewPatient() {
    Window& b = m_windows[1];
    b.Close();  // a dialog open is left unsaved
    auto& form = Show<CEditCtrlView>(*b.app, view::kPatientDetails);
    form.OnNewPatient();
    Append(form.Fields().Edit("firstName"), "Ulf");
    Append(form.Fields().Edit("lastName"), "Brand");
    m_modal.Queue([](QDialog&) { return int(QDialog::Rejected); });  // Select Physician
    const std::size_t told = prompts_.Requests().size();
    if (form.SaveChanges())
      m_wrongWrites += "B's new patient was saved under the number of a physician deleted since it logged in; ";
    else if (!Told(told, kPhysicianDeletedElsewhere))
      m_wrongWrites += "B did not say its physician is gone when its new patient was refused; ";
    if (!b.app->Context().m_strActivePhysicianId.empty()) m_wrongWrites += "B went on as its physician, gone; ";
    return StepOutcome::Done;
  }

  // Backup, All Patients or Selected Patient/s (the patient chosen in the list), to the default folder, in window A.
  // A deletion or a restore broken off is finished or undone first; the backup then holds every file of the
  // patient as the model has him. Without the patient, All Patients finds no one of physician 1's to back up.
  StepOutcome BackupOfMany(bool all) {
    Window& a = m_windows[0];
    CBackupRestoreDlg backup(a.app->Context(), *a.app->Db(), {});
    backup.findChild<QRadioButton*>("backupRadio")->click();
    backup.findChild<QRadioButton*>(all ? "backupAll" : "backupSelected")->click();
    if (!all) {
      const QList<QTreeWidgetItem*> listed =
          backup.findChild<QTreeWidget*>("backupList")->findItems("12", Qt::MatchExactly, 0);
      if (listed.size() != 1) {
        ADD_FAILURE() << "Backup & Restore does not list patient 12";
        return StepOutcome::NotApplicable;
      }
      listed.front()->setSelected(true);
    }
    const std::size_t told = prompts_.Requests().size();
    Press(backup, "okButton");
    DeletionMet();
    // A restore broken off before its commit replaced nothing yet: the next start undoes it.
    if (m_deletionBroken || (m_restoreBroken && m_restoreCommitted))
      m_wrongWrites += "the backup left a command broken off as it was; ";
    if (m_patientGone) {
      // All Patients without him (physician 1's other patient is there): the backup holds him no more.
      if (all && Told(told, kBackupDone)) m_backup.clear();
      return StepOutcome::Done;
    }
    if (!Told(told, kBackupDone)) {
      const auto& requests = prompts_.Requests();
      m_wrongWrites += "the backup was not taken: " + (requests.size() > told ? requests.back().text : "") + "; ";
      return StepOutcome::Done;
    }
    m_wrongWrites += BackupDifferences();
    m_backup = PatientRecords(m_model);
    return StepOutcome::Done;
  }

  // What the backup folder holds of the patient's files unlike the model: each of his files (of the media, those
  // his lists name) must be there with the model's content.
  std::string BackupDifferences() {
    std::set<std::string> listed;
    for (int list = 0; list < 3; ++list)
      for (const std::string& name : MediaList(list)) listed.insert("file Media/" + name);
    const std::filesystem::path patdata = m_backups.Path() / "Patdata";
    std::string differences;
    for (const auto& [key, record] : PatientRecords(m_model)) {
      if (key.rfind("file ", 0) != 0 || (key.rfind("file Media/", 0) == 0 && !listed.count(key))) continue;
      const std::string name = key.substr(5);
      std::error_code ec;
      if (!std::filesystem::is_regular_file(patdata / name, ec)) {
        differences += "the backup lacks " + name + "; ";
        continue;
      }
      const Record read = ReadFile(patdata / name, name);
      for (const auto& [field, f] : record.fields) {
        const auto there = read.fields.find(field);
        const std::string value = there == read.fields.end() ? "" : there->second.value;
        bool same = f.typed || f.value == value;
        for (const std::string& t : f.required) same = same && Tokens(value).count(t);
        for (const std::string& t : f.forbidden) same = same && !Tokens(value).count(t);
        if (!same) differences += "the backup's " + name + "'s " + field + " is " + Short(value) + "; ";
      }
    }
    return differences;
  }

  // The roads that give, take or move a media name. Patient 13 lists the names both patients share from the start
  // and those he took since (a file Added under a name patient 12's lists freed); patient 15, physician 1's other
  // patient, keeps another program's edits through a restore of all patients from a safety copy.
  bool OthersList(const std::string& name) const { return kOthersMedia.count(name) || m_othersMedia.count(name); }

  bool MayMedia(int action) const {
    const Window& a = m_windows[0];
    const bool onPatient =
        !m_patientGone && !m_physicianGone && !Broken() && Held(a, kMedia) && a.generation == m_generation;
    switch (action) {
      case kMediaAddKilled: return onPatient && m_killedName.empty() && ListWithRoom() >= 0;
      case kAddKilledAgain: return onPatient && !m_killedName.empty();
      case kAddOwnListedName:
      case kSecondList: return onPatient && OwnNameForAnotherList().has_value();
      case kDeleteTwiceListed: return onPatient && TwiceListed().has_value();
      case kOtherTakesName: return onPatient && NameToTake().has_value();
      case kEditOtherPatient: return !m_fifteenGone && !m_physicianGone;
      default:
        return !Broken() && !m_physicianGone && m_generation == 0 && a.app->Context().m_strActivePhysicianId == "1" &&
               m_beforeRestore.count("row PBNEW");
    }
  }

  // A start after a killed Add, a name on two lists Del, the restore after another patient took a name and the one
  // of all patients after patient 15's edit come more often once their first steps are taken.
  double MediaWeight(int action) const {
    if (action == kRestart || action == kPerWindow + kRestart) return m_addsKilled > 0 ? 6.0 : 0.0;
    switch (action) {
      case kAddKilledAgain:
      case kDeleteTwiceListed: return 12.0;
      case kRestore: return m_takenSinceRestore ? 8.0 : 0.0;
      case kEditOtherPatient: return m_copyHoldsFifteen && !m_editedSinceRestore ? 12.0 : 0.5;
      case kRestoreAllFromSafetyCopy: return m_editedSinceRestore ? 12.0 : 0.0;
      case kSecondList: return 6.0;
      case kMediaAddKilled:
      case kOtherTakesName: return 3.0;
      default: return 0.0;
    }
  }

  // Once a file a list names is gone, an Add in a media dialog open (which takes that name) comes more often, and so
  // does the opening of one; so do the opening and Del of a media dialog while a name is on two of his lists.
  double MediaRoadWeight(int action) const {
    if (action >= kBothOpen) return 0.0;
    const Window& w = m_windows[std::size_t(action / kPerWindow)];
    const int what = action % kPerWindow;
    const bool fileGone = std::ranges::any_of(std::array{0, 1, 2}, [&](int list) {
      return std::ranges::any_of(MediaList(list), [&](const std::string& name) {
        return !OthersList(name) && !m_model.count("file Media/" + name);
      });
    });
    const bool twice = TwiceListed().has_value();
    if (what == kMedia) return w.kind < 0 && (fileGone || twice) ? 8.0 : 0.0;
    if (w.kind != kMedia) return 0.0;
    if (what == kType && fileGone) return 12.0;
    if (what == kDelete && twice) return 12.0;
    return 0.0;
  }

  StepOutcome MediaStep(int action) {
    if (!MayMedia(action)) return StepOutcome::NotApplicable;
    switch (action) {
      case kMediaAddKilled: return KilledMediaAdd();
      case kAddKilledAgain: return AddKilledAgain();
      case kAddOwnListedName: return AddOwnListedName();
      case kSecondList: return ListOnSecondList();
      case kDeleteTwiceListed: return DeleteFromList(TwiceListed()->second, TwiceListed()->first);
      case kOtherTakesName: return OtherTakesName();
      case kEditOtherPatient: return EditOtherPatient();
      default: return Restore(true, "restoreAll");
    }
  }

  // A media dialog of patient `regNo` in window `w`, as its Media >> opens it.
  std::unique_ptr<CMediaFilesDlg> MediaDialog(Window& w, long regNo = 12) {
    return std::make_unique<CMediaFilesDlg>(w.app->Context(), *w.app->Db(), regNo, platform::HelpDialog::ShowHelp{});
  }
  // The file picked for the next Add: `name` in the picked folder, holding `content`.
  void PickNext(const std::string& name, const std::string& content) {
    std::filesystem::create_directories(m_picked.Path());
    platform::AtomicWriteFile(m_picked.Path() / name, std::string_view(content));
    m_modal.Queue([file = m_picked.Path() / name](QDialog& d) {
      static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
      return int(QDialog::Accepted);
    });
  }
  int ListWithRoom() const {
    for (int list : {1, 0, 2})
      if (CountMediaNames(JoinMediaList(MediaList(list))) < kMaxMediaFiles) return list;
    return -1;
  }
  void SetMediaList(int list, const std::vector<std::string>& names) {
    m_model["row MOREINFO"].fields[kMediaColumns[list]].value = Quote(JoinMediaList(names));
  }

  // A's Add of a new file of three copy blocks into a list with room, in a process killed when the copy has its
  // first block: the partial copy waits in the adding folder for the next start, and no list names it.
  StepOutcome KilledMediaAdd() {
    Window& a = m_windows[0];
    const int list = ListWithRoom();
    const std::string name = NextToken(a) + kMediaExtensions[list];
    const std::string content(3 << 16, 'k');
    std::filesystem::create_directories(m_picked.Path());
    platform::AtomicWriteFile(m_picked.Path() / name, std::string_view(content));
    const bool killed = suite::KilledWhen(
        Root(),
        [&](platform::db::Database& db) {
          int blocks = 0;
          platform::SetCopyWriteFault([&blocks](const std::filesystem::path&) {
            if (++blocks == 2) ::raise(SIGKILL);
            return 0;
          });
          PickNext(name, content);
          CMediaFilesDlg(a.app->Context(), db, 12, platform::HelpDialog::ShowHelp{}).OnAdd(CMediaFilesDlg::Kind(list));
        },
        [](const char*) { return false; });
    EXPECT_TRUE(killed) << "the media Add ended before its copy was made";
    m_killedName = name;
    m_killedList = list;
    ++m_addsKilled;
    return StepOutcome::Done;
  }
  // The user adds the file again: its name is free, nothing the killed Add left holds it.
  StepOutcome AddKilledAgain() {
    const std::string name = std::exchange(m_killedName, "");
    std::vector<std::string> names = MediaList(m_killedList);
    if (names.size() >= kMaxMediaFiles) return StepOutcome::Done;  // refused before a file is picked
    const std::string content = "media " + name;
    PickNext(name, content);
    MediaDialog(m_windows[0])->OnAdd(CMediaFilesDlg::Kind(m_killedList));
    names.push_back(name);
    SetMediaList(m_killedList, names);
    m_model["file Media/" + name].fields["bytes"].value = content;
    return StepOutcome::Done;
  }

  // A name of one of the patient's lists that the next list does not hold and has room for: its list and name.
  std::optional<std::pair<int, std::string>> OwnNameForAnotherList() const {
    for (int list = 0; list < 3; ++list) {
      const std::vector<std::string> next = MediaList((list + 1) % 3);
      if (CountMediaNames(JoinMediaList(next)) >= kMaxMediaFiles) continue;
      for (const std::string& name : MediaList(list))
        if (!OthersList(name) && std::ranges::count(next, name) == 0) return std::pair(list, name);
    }
    return std::nullopt;
  }
  // The file of a name one list holds is gone from disk, and A adds a file of that name to the next list: the name
  // is the first list's, so the Add is refused, says so and changes nothing.
  StepOutcome AddOwnListedName() {
    const auto [list, name] = *OwnNameForAnotherList();
    std::filesystem::remove(Root() / "Patdata" / "Media" / name);
    m_model.erase("file Media/" + name);
    PickNext(name, "another " + name);
    const std::size_t told = prompts_.Requests().size();
    MediaDialog(m_windows[0])->OnAdd(CMediaFilesDlg::Kind((list + 1) % 3));
    if (!Told(told, "is listed in this patient's"))
      m_wrongWrites += "A's Add of " + name + " did not say another list of the patient holds it; ";
    return StepOutcome::Done;
  }
  // Data of an older program: a name of one list also heads the next list.
  StepOutcome ListOnSecondList() {
    const auto [list, name] = *OwnNameForAnotherList();
    const int second = (list + 1) % 3;
    std::vector<std::string> names = MediaList(second);
    names.insert(names.begin(), name);
    auto st = Db().Prepare(std::string("UPDATE MOREINFO SET ") + kMediaColumns[second] + " = ?1 WHERE REG_NO = 12");
    st.BindText(1, JoinMediaList(names));
    st.Run();
    SetMediaList(second, names);
    return StepOutcome::Done;
  }
  // How many of the patient's lists name `name`.
  int ListsNaming(const std::string& name) const {
    int lists = 0;
    for (int list = 0; list < 3; ++list) lists += std::ranges::count(MediaList(list), name) > 0;
    return lists;
  }
  // A name two of the patient's lists hold: the first of them, and the name.
  std::optional<std::pair<int, std::string>> TwiceListed() const {
    for (int list = 0; list < 3; ++list)
      for (const std::string& name : MediaList(list))
        for (int other = list + 1; other < 3; ++other)
          if (std::ranges::count(MediaList(other), name)) return std::pair(list, name);
    return std::nullopt;
  }
  // A's Del of `name` from the list: its file goes when no list names it any more.
  StepOutcome DeleteFromList(const std::string& name, int list) {
    const std::unique_ptr<CMediaFilesDlg> media = MediaDialog(m_windows[0]);
    QComboBox& combo = media->List(CMediaFilesDlg::Kind(list));
    combo.setCurrentIndex(combo.findText(QString::fromStdString(name)));
    prompts_.Queue(platform::PromptAnswer::Yes);
    media->OnDelete(CMediaFilesDlg::Kind(list));
    std::vector<std::string> names = MediaList(list);
    names.erase(std::find(names.begin(), names.end(), name));
    SetMediaList(list, names);
    if (!Listed(name)) Forget("file Media/" + name);
    return StepOutcome::Done;
  }

  // A name the backup lists that no other patient holds and the patient's lists hold at most once.
  std::optional<std::string> NameToTake() const {
    const auto row = m_backup.find("row MOREINFO");
    if (row == m_backup.end()) return std::nullopt;
    for (const char* column : kMediaColumns) {
      const auto field = row->second.fields.find(column);
      if (field == row->second.fields.end()) continue;
      for (const std::string& name : SplitMediaList(Unquote(field->second.value)))
        if (!OthersList(name) && ListsNaming(name) <= 1) return name;
    }
    return std::nullopt;
  }
  // A's Del frees a name of the backup, and B's Add gives it to patient 13 with a file of his own: a restore of
  // patient 12 must leave that name to patient 13.
  StepOutcome OtherTakesName() {
    const std::string name = *NameToTake();
    for (int list = 0; list < 3; ++list)
      if (std::ranges::count(MediaList(list), name)) DeleteFromList(name, list);
    if (m_model.count("file Media/" + name)) return StepOutcome::Done;  // a file for nobody: the check names it
    const std::string content = "patient 13's " + name;
    PickNext(name, content);
    MediaDialog(m_windows[1], 13)->OnAdd(CMediaFilesDlg::kImage);
    m_othersMedia.insert(name);
    m_model["file Media/" + name].fields["bytes"].value = content;
    m_deleted.erase("file Media/" + name);
    m_others = OthersDump();
    m_takenSinceRestore = true;
    return StepOutcome::Done;
  }
  // A restore that left a name off the patient's lists says which patient holds it, and keeps the file of it that
  // it restored from aside in its safety copy's folder.
  void SaidWhoHolds(std::size_t told, const Model& restored) {
    const auto& requests = prompts_.Requests();
    for (const std::string& name : m_leftOff) {
      const std::string line =
          name + " of " + PatientNameLine(Db(), 12) + ": patient " + PatientNameLine(Db(), 13) + " holds the name";
      if (std::none_of(requests.begin() + std::ptrdiff_t(told), requests.end(),
                       [&](const platform::PromptRequest& r) { return r.details.find(line) != std::string::npos; }))
        m_wrongWrites += "the restore did not say that patient 13 holds " + name + "; ";
      const auto file = restored.find("file Media/" + name);
      const std::filesystem::path kept = m_lastSafetyCopy / "Media kept aside" / "12" / name;
      std::error_code ec;
      if (file != restored.end() &&
          (!std::filesystem::exists(kept, ec) || platform::ReadFileText(kept) != file->second.fields.at("bytes").value))
        m_wrongWrites += "the restore did not keep its file of " + name + " aside; ";
    }
    m_leftOff.clear();
  }

  // Patient 15, physician 1's other patient.
  void AddOtherPatient() {
    AddPatient(15, 1, "Mrs.", "Ilse", "", "Varga");
    m_fifteenCity = FifteensCity().value_or("");
  }
  // Another program types into patient 15's city.
  StepOutcome EditOtherPatient() {
    const std::string city = "c" + std::to_string(++m_tokens);
    auto st = Db().Prepare("UPDATE PBNEW SET CITY = ?1 WHERE REG_NO = 15");
    st.BindText(1, city);
    st.Run();
    m_fifteenCity = Quote(city);
    m_editedSinceRestore = m_copyHoldsFifteen;
    return StepOutcome::Done;
  }
  std::optional<std::string> FifteensCity() {
    for (auto st = Db().Prepare("SELECT quote(CITY) FROM PBNEW WHERE REG_NO = 15"); st.Step();) return st.ColumnUtf8(0);
    return std::nullopt;
  }
  // Patient 15 as his last edit left him, or gone with his physician.
  std::string OtherPatientCheck() {
    m_fifteenGone = m_fifteenGone || m_physicianGone;
    const std::optional<std::string> city = FifteensCity();
    if (!m_fifteenGone && city != m_fifteenCity)
      return "patient 15's city is " + city.value_or("(no patient 15)") + ", not " + m_fifteenCity + "; ";
    if (m_fifteenGone && city) return "patient 15 came back after his physician's deletion; ";
    return "";
  }

  // The media folder against every patient's lists: each file a list names, no name on two patients' lists (but
  // the one they share from the start), and the adding folder empty but for the copies of the Adds killed since the
  // last start. (Which lists name each file the model compares.)
  std::string MediaCheck() {
    std::map<std::string, std::set<long>> holders;
    for (auto st = Db().Prepare("SELECT REG_NO, SOUND, VIDEO, IMAGE FROM MOREINFO"); st.Step();)
      for (int column = 1; column <= 3; ++column)
        for (const std::string& name : SplitMediaList(st.ColumnText(column)))
          holders[name].insert(long(st.ColumnInt(0)));
    std::string differences;
    for (const auto& [name, patients] : holders)
      if (patients.size() > 1 && !kOthersMedia.count(name))
        differences += "the media name " + name + " is on " + std::to_string(patients.size()) + " patients' lists; ";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Root() / "Patdata" / "Media", ec)) {
      const std::string name = entry.path().filename().string();
      if (name == ".adding") {
        std::string sizes;  // a killed Add's copy holds its first block
        for (const auto& file : std::filesystem::directory_iterator(entry.path(), ec))
          sizes += " " + std::to_string(std::filesystem::file_size(file.path(), ec));
        const auto left = std::ranges::count(sizes, ' ');
        const platform::FolderLock free(entry.path(), platform::FolderLock::Mode::ExclusiveIfFree);
        if (left > m_addsKilled)
          differences += "the adding folder holds " + std::to_string(left) + " files (of" + sizes + " bytes" +
                         (free.Held() ? "" : ", the folder held by a running program") + ") after " +
                         std::to_string(m_addsKilled) + " Adds killed since the last start; ";
      } else if (!name.ends_with(".lock") && !holders.count(name) && !m_restoreBroken) {
        differences += "Media/" + name + " is named by no list; ";
      }
    }
    return differences;
  }

  // Everything the model holds, as it is now: the rows of the patient and the physician, the files under Patdata
  // (the database, the lock files beside files that are there and the safety copies of the restores excepted) and
  // the diagnosis list.
  Model ReadAll() {
    Model all;
    auto rows = [&](const char* table, const char* where, const std::string& keyColumn) {
      std::vector<std::string> columns;
      for (auto st = Db().Prepare(std::string("PRAGMA table_info(") + table + ")"); st.Step();)
        columns.push_back(st.ColumnUtf8(1));
      std::string select;
      for (const std::string& column : columns)
        select += (select.empty() ? "" : ", ") + std::string("quote(\"") + column + "\")";
      for (auto st = Db().Prepare("SELECT " + select + " FROM " + table + " WHERE " + where); st.Step();) {
        Fields fields;
        for (std::size_t i = 0; i < columns.size(); ++i) fields[columns[i]] = st.ColumnUtf8(int(i));
        std::string key = std::string("row ") + table;
        if (!keyColumn.empty()) key += " " + Unquote(fields[keyColumn]);
        Record& record = all[key];
        // The zero date is how a form stores "no date", as NULL is.
        for (auto& [name, value] : fields)
          record.fields[name].value = value == "'1899-12-30 00:00:00'" ? "NULL" : value;
      }
    };
    rows("PBNEW", "REG_NO = 12", "");
    rows("MOREINFO", "REG_NO = 12", "");
    rows("FOLLOW", "REG_NO = 12", "FLWID");
    rows("REPORTS", "REG_NO = 12", "RPT_ID");
    rows("PHYSIDAT", "IDDR = 1", "");
    rows("REPGENINFO", "IDDR = 1", "");
    for (auto st = Db().Prepare("SELECT substr(VSTDATE, 1, 10), IDDR, DIAG1, REMEDY FROM CASEANL WHERE REG_NO = 12");
         st.Step();) {
      Record& record = all["row CASEANL " + st.ColumnText(0)];
      std::string diag1 = st.ColumnText(2), part;
      std::vector<std::string> parts;
      for (std::size_t at; (at = diag1.find(" : ")) != std::string::npos; diag1 = diag1.substr(at + 3))
        parts.push_back(diag1.substr(0, at));
      parts.push_back(diag1);
      parts.resize(std::max<std::size_t>(parts.size(), 3));
      record.fields["IDDR"].value = st.ColumnText(1);
      record.fields["REMEDY"].value = st.ColumnText(3);
      record.fields["DIAG1 first"].value = parts[0];
      for (std::size_t i = 1; i < parts.size(); ++i) record.fields["DIAG1 " + std::to_string(i + 1)].value = parts[i];
    }
    for (auto st = Db().Prepare("SELECT count(*) FROM PHYSIPWD WHERE IDDR = 1 HAVING count(*) > 0"); st.Step();)
      all["row PHYSIPWD"].fields["rows"].value = st.ColumnText(0);

    const std::filesystem::path patdata = Root() / "Patdata";
    std::set<std::string> locks;
    for (auto it = std::filesystem::recursive_directory_iterator(patdata);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
      const std::string name = it->path().lexically_relative(patdata).generic_string();
      if (it->is_directory()) {
        // The safety copies of the restores, a broken-off deletion's files (read below) and the files a recovery
        // kept aside.
        if (name.rfind("BeforeRestore ", 0) == 0 || name == ".deleting" || name == ".restore-switch" ||
            name.rfind("Kept ", 0) == 0 || name == "Media/.adding")  // (read by the media check)
          it.disable_recursion_pending();
        continue;
      }
      if (name.rfind("Patdata.db", 0) == 0) continue;
      if (name.size() > 5 && name.substr(name.size() - 5) == ".lock") {
        locks.insert(name);
        continue;
      }
      all["file " + name] = ReadFile(it->path());
    }
    ReadSetAside(patdata, all);
    ReadRestoreUnplaced(patdata, all);
    for (const auto& entry : std::filesystem::directory_iterator(Root() / "patins" / "EngPI")) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with(".lock"))
        locks.insert("patins/" + name);
      else
        all["file patins/" + name].fields[name == "pilist.dat" ? "bytes" : "text"].value =
            platform::ReadFileText(entry.path());
    }
    for (const std::string& lock : locks) {
      const std::string file = lock.substr(0, lock.size() - 5);
      // A deletion broken off after its commit removes the locks of the files it set aside when it is finished.
      if (m_deletionBroken && OfPatient12("file " + file)) continue;
      if (!all.count("file " + file)) all["file " + lock].fields["bytes"].value = "(a lock file)";
    }
    all["file diaglst.dat"].fields["text"].value = platform::ReadFileText(Root() / "datfile" / "diaglst.dat");
    // A restore broken off after its commit places its safety copy with the patient's files.
    if (const std::size_t copies = SafetyCopies().size();
        copies != m_restores && !(m_restoreBroken && copies + 1 == m_restores))
      all["safety copies of the restores"].fields["count"].value = std::to_string(copies);
    return all;
  }

  // A restore broken off by a kill: after its commit (its rows are there), the files its work folder's journal
  // names stand for the ones in their places (the backup's, once it is finished) and the places it drops are gone;
  // before, and after a start, anything there is for nobody.
  void ReadRestoreUnplaced(const std::filesystem::path& patdata, Model& all) {
    const std::filesystem::path work = patdata / ".restore-switch";
    std::error_code ec;
    if (!std::filesystem::is_directory(work, ec)) return;
    std::istringstream journal(platform::ReadFileText(work / "journal"));
    std::string marker;
    std::getline(journal, marker);
    if (!m_restoreBroken || marker != m_restoreMarker) {
      all["file .restore-switch"].fields["bytes"].value = "(left by a restore)";
      return;
    }
    if (!m_restoreCommitted) return;  // nothing of it is in its place
    for (std::string line; std::getline(journal, line);) {
      const std::size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
      if (tab == std::string::npos) continue;
      const std::string copy = line.substr(0, tab);
      std::string place = line.substr(tab + 1, second - tab - 1);
      std::replace(place.begin(), place.end(), '\\', '/');
      if (place.rfind("BeforeRestore ", 0) == 0) continue;  // the safety copy
      if (copy.empty())
        all.erase("file " + place);
      else if (std::filesystem::exists(work / copy, ec))
        all["file " + place] = ReadFile(work / copy, place);
    }
  }

  // A recorded case as the model holds it: the symptoms of today's visit, and every byte of the rest (the header and
  // the earlier visits); a file that does not read whole, by its bytes.
  static Record ReadRecordedCase(const platform::Bytes& bytes) {
    Record record;
    if (bytes.size() < kRsyHeaderSize || !IsRsyFileWhole(bytes)) {
      record.fields["bytes"].value.assign(bytes.begin(), bytes.end());
      return record;
    }
    std::string rest(bytes.begin(), bytes.begin() + kRsyHeaderSize);
    for (const RsyVisit& visit : ListRsyVisits(bytes)) {
      const std::size_t end = std::min(bytes.size(), std::size_t(visit.offset) + kRsyBlockHeaderSize + visit.payload);
      if (visit.date != CaseDate::Today()) {
        rest.append(bytes.begin() + visit.offset, bytes.begin() + std::ptrdiff_t(end));
        continue;
      }
      std::set<std::string> texts;
      for (const RecordedSymptom& symptom : ReadRsyVisitSymptoms(bytes, visit.offset).symptoms)
        texts.insert(symptom.text);
      std::string& today = record.fields["today"].value;
      for (const std::string& text : texts) today += text + "\n";
    }
    record.fields["earlier visits"].value = rest;
    return record;
  }

  // A file as the model holds it: a case record's entries, a report's text, a resume's entries (those typed into
  // as one), the bytes of any other; `name` tells which, where the file lies under another name.
  static Record ReadFile(const std::filesystem::path& path, const std::filesystem::path& name = {}) {
    Record record;
    const std::string extension = (name.empty() ? path : name).extension().string();
    if (extension == ".cas") {
      const suite::CaseRecordLoad load = suite::ReadCaseRecordFile(path);
      for (std::size_t i = 0; i < load.record.size(); ++i) record.fields[std::to_string(i)].value = load.record[i];
    } else if (extension == ".rsy") {
      record = ReadRecordedCase(platform::ReadFileBytes(path));
    } else if (extension == ".rep") {
      record.fields["text"].value = ReportPlainText(std::optional(platform::ReadFileText(path)));
    } else if (extension == ".res") {
      // An entry typed into keeps the rest of its words as they were.
      const ResumeLoad load = ReadResumeFile(path);
      std::string typed;
      for (std::size_t i = 0; i < load.entries.size(); ++i) {
        std::istringstream words(load.entries[i]);
        std::string kept;
        for (std::string word; words >> word;) {
          const std::set<std::string> tokens = Tokens(word);
          const bool typedWord = !tokens.empty() && std::all_of(tokens.begin(), tokens.end(), IsTyped);
          (typedWord ? typed : kept) += word + " ";
        }
        record.fields[std::to_string(i)].value = kept;
      }
      record.fields["typed"].value = typed;
    } else {
      record.fields["bytes"].value = platform::ReadFileText(path);
    }
    return record;
  }

  // The files a deletion broken off by a kill set aside (its journal names each and where it lay). Its rows still
  // there, the next program that meets the patient puts them back: until then a file set aside stands for the one
  // in its place. Its rows gone, they are the deleted patient's, which the next start deletes. Anything else there,
  // or a broken-off deletion after a start, is for nobody.
  void ReadSetAside(const std::filesystem::path& patdata, Model& all) {
    const std::filesystem::path pending = patdata / ".deleting";
    std::error_code ec;
    if (!std::filesystem::is_directory(pending, ec)) return;
    const bool undone = all.count("row PBNEW") > 0;
    for (const auto& own : std::filesystem::directory_iterator(pending)) {
      std::map<std::string, std::filesystem::path> journal;  // a file set aside, and where it lay
      std::istringstream lines(platform::ReadFileText(own.path() / "journal"));
      for (std::string line; std::getline(lines, line);)
        if (const auto tab = line.find('\t'); tab != std::string::npos)
          journal[line.substr(0, tab)] = line.substr(tab + 1);
      for (const auto& file : std::filesystem::directory_iterator(own.path())) {
        const std::string name = file.path().filename().string();
        const auto lay = journal.find(name);
        if (m_deletionBroken && name == "journal") continue;
        if (m_deletionBroken && lay != journal.end()) {
          const std::string key =
              "file " + std::filesystem::path(lay->second).lexically_relative(patdata).generic_string();
          if (undone && !all.count(key)) all[key] = ReadFile(file.path(), lay->second);
          continue;
        }
        all["file .deleting/" + name].fields["bytes"].value = "(left by a deletion)";
      }
    }
  }

  // The rows of every other patient and physician, and of the tables no window writes.
  std::string OthersDump() {
    std::string dump;
    std::vector<std::string> tables;
    for (auto st = Db().Prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); st.Step();)
      tables.push_back(st.ColumnUtf8(0));
    for (const std::string& table : tables) {
      if (table == "BACKREST" || table == "sqlite_sequence") continue;
      std::vector<std::string> columns;
      for (auto st = Db().Prepare("PRAGMA table_info(\"" + table + "\")"); st.Step();)
        columns.push_back(st.ColumnUtf8(1));
      std::string where = "1";
      if (std::count(columns.begin(), columns.end(), "REG_NO"))
        where = "\"REG_NO\" IS NOT 12 AND \"REG_NO\" IS NOT 15";  // patient 15: OtherPatientCheck
      else if (std::count(columns.begin(), columns.end(), "IDDR"))
        where = "\"IDDR\" IS NOT 1";
      std::string select;
      for (const std::string& column : columns)
        select += (select.empty() ? "" : " || '|' || ") + std::string("quote(\"") + column + "\")";
      for (auto st = Db().Prepare("SELECT " + select + " FROM \"" + table + "\" WHERE " + where + " ORDER BY 1");
           st.Step();)
        dump += table + ": " + st.ColumnUtf8(0) + "\n";
    }
    return dump;
  }

  // ---- Stale lists. A's Select Physician (physician 3 chosen in it) or Select Patient (the patient chosen) stays
  // open while B changes its rows; then the list's command acts on the row it showed, or refuses and says why.
  bool ListOpen() const { return m_physicianList || m_patientList; }
  // A list is modal: while it is open, A does nothing else; B and the other programs go on.
  static bool TakenWhileListOpen(int action) {
    if (action >= kPerWindow && action < kBothOpen) return true;
    switch (action) {
      case kDeletePatient:
      case kKilledBeforeCommit:
      case kKilledAfterCommit:
      case kMediaGone:
      case kLumetraRecords:
      case kLumetraSelectsPatient:
      case kLumetraSelectsPhysician:
      case kEditOtherPatient:
      case kListedNumberGivenAgain:
      case kDeleteListedPhysician:
      case kOpenListedPatient:
      case kDeleteListedPatient: return true;
      default: return false;
    }
  }
  bool MayList(int action) const {
    const Window& a = m_windows[0];
    const bool onA = !ListOpen() && a.kind < 0 && !m_physicianGone && !Broken() && a.generation == m_generation &&
                     a.app->Context().m_strActivePhysicianId == "1";
    switch (action) {
      case kPhysicianListShown: return onA && !m_threeGone;
      case kListedNumberGivenAgain: return m_physicianList && !m_listedGivenAgain;
      case kDeleteListedPhysician: return bool(m_physicianList);
      case kPatientListShown: return onA && !m_patientGone;
      case kOpenListedPatient: return bool(m_patientList);
      default: return m_patientList && !Broken();
    }
  }
  // The sample changes a list's rows soon after it is shown, and acts on it soon after that.
  double ListWeight(int action) const {
    switch (action) {
      case kPhysicianListShown:
      case kPatientListShown: return 2.0;
      case kListedNumberGivenAgain: return 12.0;
      case kDeleteListedPhysician: return m_listedGivenAgain ? 30.0 : 2.0;
      case kOpenListedPatient:
      case kDeleteListedPatient: return m_patientGone ? 30.0 : 2.0;
      case kDeletePatient:
      case kKilledAfterCommit: return m_patientList ? 12.0 : 0.0;
      default: return 0.0;
    }
  }

  StepOutcome ListStep(int action) {
    if (!MayList(action)) return StepOutcome::NotApplicable;
    Window& a = m_windows[0];
    switch (action) {
      case kPhysicianListShown: {
        auto list = std::make_unique<CChoosePhysicianDlg>(a.app->Context(), *a.app->Db(), Settings(),
                                                          platform::HelpDialog::ShowHelp{}, std::function<void()>{});
        for (int row = 0; row < list->Panel().RowCount(); ++row)
          if (list->Panel().Text(row, 0) == "3") list->Panel().SelectRow(row);
        if (list->Panel().SelectedRegNo() != "3") return StepOutcome::NotApplicable;
        m_physicianList = std::move(list);
        return StepOutcome::Done;
      }
      case kListedNumberGivenAgain: {
        EXPECT_EQ(DeletePhysician(*m_windows[1].app->Db(), Root(), 3), "");
        AddPhysician(3, "Yara", "Newer");
        NoPassword(3);
        m_others = OthersDump();
        m_listedGivenAgain = true;
        return StepOutcome::Done;
      }
      case kDeleteListedPhysician: return DeleteListedPhysician();
      case kPatientListShown: {
        auto list = std::make_unique<CChoosePatientDlg>(*a.app);
        list->Panel().SearchEdit(1)->setText("tobin");
        if (list->Panel().SelectedRegNo() != "12") return StepOutcome::NotApplicable;
        m_patientList = std::move(list);
        return StepOutcome::Done;
      }
      case kOpenListedPatient: return OpenListedPatient();
      default: return DeleteListedPatient();
    }
  }

  // Physician `iddr`'s password row, empty: his log-in asks for nothing.
  void NoPassword(long iddr) {
    if (suite::StorePhysicianPassword(Db(), iddr, "") != suite::PasswordStore::Added)
      ADD_FAILURE() << "physician " << iddr << " had a password row already";
  }

  // Whether a message other than `question` was shown since the `since`-th.
  bool ToldOtherThan(std::size_t since, const std::string& question) const {
    const auto& requests = prompts_.Requests();
    return std::any_of(requests.begin() + std::ptrdiff_t(since), requests.end(),
                       [&](const platform::PromptRequest& r) { return r.text.find(question) == std::string::npos; });
  }

  // Select Physician's Delete of physician 3 as listed, his password (he has none) and Yes to the question. The
  // physician given his number since is another: he stays (the one listed is gone already, said or not).
  StepOutcome DeleteListedPhysician() {
    const std::unique_ptr<CChoosePhysicianDlg> list = std::move(m_physicianList);
    const bool stale = std::exchange(m_listedGivenAgain, false);
    const int runs = m_modal.Runs();
    m_modal.Queue([](QDialog& d) {
      auto* ok = d.findChild<QPushButton*>("okButton");
      if (!dynamic_cast<CPhysicianPasswordDlg*>(&d) || !ok) return int(QDialog::Rejected);
      ok->click();
      return d.result();
    });
    prompts_.Queue(platform::PromptAnswer::Yes);
    const std::size_t told = prompts_.Requests().size();
    list->OnDelete();
    if (m_modal.Runs() == runs) {  // the password was not asked: its answer is taken off the queue
      QDialog unasked;
      platform::RunModal(unasked);
    }
    const std::string others = OthersDump();
    if (!stale) {
      for (auto st = Db().Prepare("SELECT count(*) FROM PHYSIDAT WHERE IDDR = 3"); st.Step();)
        m_threeGone = st.ColumnInt(0) == 0;
    } else if (others != m_others) {
      m_wrongWrites += "A's Select Physician deleted the physician given the number of the one it listed" +
                       (ToldOtherThan(told, "Do you want to delete Physician") ? std::string() : ", and said nothing") +
                       "; ";
    }
    m_others = others;
    return StepOutcome::Done;
  }

  // Select Patient's Open of the patient as listed: a patient deleted since is not opened, and A says why.
  StepOutcome OpenListedPatient() {
    const std::unique_ptr<CChoosePatientDlg> list = std::move(m_patientList);
    const bool gone = m_patientGone;
    const std::size_t told = prompts_.Requests().size();
    list->setResult(QDialog::Rejected);
    list->OnOpen();
    DeletionMet();
    if (gone && list->result() == QDialog::Accepted)
      m_wrongWrites += "A's Select Patient opened a patient deleted since it listed him; ";
    else if (gone && prompts_.Requests().size() == told)
      m_wrongWrites += "A's Select Patient's Open of a patient deleted since it listed him said nothing; ";
    return StepOutcome::Done;
  }

  // Select Patient's Delete of the patient as listed, Yes to the question: a patient deleted since stays deleted and
  // nothing else goes (the check sees every other row).
  StepOutcome DeleteListedPatient() {
    const std::unique_ptr<CChoosePatientDlg> list = std::move(m_patientList);
    const bool gone = m_patientGone;
    prompts_.Queue(platform::PromptAnswer::Yes);
    list->OnDelete();
    DeletionMet();
    if (!gone) {
      m_patientGone = true;
      DropPatient();
    }
    return StepOutcome::Done;
  }

  // ---- Writes that fail. While a fault is in force, each step of a window meets it for its length (set at the
  // step's start and lifted at its end, so that neither the check nor the run's copies of the folders meet it),
  // and the windows only type, save and delete in the editors open. A step that wrote nothing leaves the model as
  // it was and must say why, keep its editor open with what was typed (the window's next save, once writes can be
  // made again, writes it), show the media lists as they are, and not say on the status bar that the patient was
  // saved; a save that failed writes none of its text. The window's next save after a failed one asks nothing
  // about a change made meanwhile where nothing but that save touched the record.
  enum class WriteFault { kNone, kDiskFull, kFoldersReadOnly, kDatabaseReadOnly };

  // One step's fault: the disk full (no file may take a byte, a copy runs out of room), or files and folders
  // read-only by their immutable flag (which binds root too).
  class FaultScope {
   public:
    FaultScope(WriteFault fault, const std::vector<std::filesystem::path>& unwritable) : m_unwritable(unwritable) {
      if (fault == WriteFault::kDiskFull) {
        m_limit.emplace(kRoomLeft);
        platform::SetCopyWriteFault([](const std::filesystem::path&) { return ENOSPC; });
      }
      for (const std::filesystem::path& path : m_unwritable) platform::SetImmutable(path, true);
    }
    ~FaultScope() {
      for (const std::filesystem::path& path : m_unwritable) platform::SetImmutable(path, false);
      if (m_limit) platform::SetCopyWriteFault({});
    }
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;

   private:
    static constexpr rlim_t kRoomLeft = 0;
    std::vector<std::filesystem::path> m_unwritable;
    std::optional<platform::FileSizeLimit> m_limit;
  };
  struct FailedSave {
    int kind = -1;
    std::string record;  // its record as the failed save left it
  };

  bool MayFault(int action) const {
    if (action == kWritesAgain) return m_fault != WriteFault::kNone;
    return m_fault == WriteFault::kNone && !Broken() &&
           std::any_of(m_windows.begin(), m_windows.end(), [](const Window& w) { return w.kind >= 0 && Held(w); });
  }
  static bool TakenWhileFailing(int action) {
    const int what = action % kPerWindow;
    return action < kBothOpen && (what == kType || what == kSave || what == kDelete);
  }
  // A fault comes now and then while an editor is open, more often while the world's favoured kind is; while it is
  // in force the windows save and delete, and once a save has failed, writes can be made again and the window saves
  // once more.
  double FaultWeight(std::size_t action) const {
    if (action == std::size_t(kWritesAgain)) return m_failedWhileFaulted ? 30.0 : 2.0;
    if (action >= std::size_t(kDiskFull) && action <= std::size_t(kWritesAgain))
      return std::any_of(m_windows.begin(), m_windows.end(), [&](const Window& w) { return w.kind == m_favoured; })
                 ? 12.0
                 : 3.0;
    if (action >= std::size_t(kBothOpen)) return 0;
    const std::size_t what = action % kPerWindow;
    if (m_fault != WriteFault::kNone) return what == std::size_t(kSave) || what == std::size_t(kDelete) ? 12.0 : 0;
    return what == std::size_t(kSave) && m_failedSave[action / kPerWindow] ? 100.0 : 0;
  }

  StepOutcome FaultStep(int action) {
    if (!MayTake(action)) return StepOutcome::NotApplicable;
    if (action == kWritesAgain) {
      m_fault = WriteFault::kNone;
      m_unwritable.clear();
      return StepOutcome::Done;
    }
    const std::filesystem::path patdata = Root() / "Patdata";
    std::vector<std::filesystem::path> unwritable;
    if (action == kFoldersReadOnly) unwritable = {patdata, patdata / "Media", patdata / "Reports", patdata / "12.cas"};
    if (action == kDatabaseReadOnly) unwritable = {patdata / "Patdata.db", patdata / "Patdata.db-wal"};
    std::error_code ec;
    if (action == kDatabaseReadOnly && !std::filesystem::exists(unwritable.back(), ec))
      return StepOutcome::NotApplicable;
    std::erase_if(unwritable, [&](const std::filesystem::path& path) { return !std::filesystem::exists(path, ec); });
    for (const std::filesystem::path& path : unwritable)
      if (!platform::SetImmutable(path, true) || !platform::SetImmutable(path, false))
        return StepOutcome::NotApplicable;  // no file may be made read-only here
    m_fault = action == kDiskFull          ? WriteFault::kDiskFull
              : action == kFoldersReadOnly ? WriteFault::kFoldersReadOnly
                                           : WriteFault::kDatabaseReadOnly;
    m_unwritable = unwritable;
    m_failedWhileFaulted = false;
    return StepOutcome::Done;
  }

  // A's step of typing and saving while its writes fail, writes made possible again after it: in an editor that
  // types and saves (not one whose one change is its own save). A row's editor meets the database read-only (a
  // full disk may leave the log room enough for a small commit), a file's the disk full.
  bool MayFailSave() const {
    const Window& a = m_windows[0];
    return m_fault == WriteFault::kNone && !m_failedSave[0] && a.kind >= 0 && !SavedAsTyped(a.kind) && Held(a) &&
           MayFault(kDiskFull) && MayTake(kSave);
  }
  StepOutcome FailedSaveThenWritesAgain() {
    if (!MayFailSave()) return StepOutcome::NotApplicable;
    const int kind = m_windows[0].kind;
    const bool ofRow = kind != kCaseRecord && kind != kReport && kind != kResume && kind != kInstructions;
    if ((!ofRow || FaultStep(kDatabaseReadOnly) != StepOutcome::Done) && FaultStep(kDiskFull) != StepOutcome::Done)
      return StepOutcome::NotApplicable;
    const std::optional<StepOutcome> saved = StepMeetingFault(std::size_t(kSave));
    if (FaultStep(kWritesAgain) != StepOutcome::Done) ADD_FAILURE() << "writes could not be made possible again";
    if (saved != StepOutcome::Done) m_failedSave[0].reset();
    return StepOutcome::Done;
  }

  // What a window's step meeting a fault began with.
  struct BeforeStep {
    int what = 0, kind = -1;
    Model model, disk;  // the model, and what was on disk
    std::vector<std::pair<std::string, std::string>> instructions;
    std::vector<std::vector<std::string>> lists;  // the media dialog's
    std::size_t told = 0;                         // the prompts before it
  };

  // A window's step while a fault is in force, or its first save after one of its saves failed.
  std::optional<StepOutcome> StepMeetingFault(std::size_t action) {
    const std::size_t index = action / kPerWindow;
    if (m_meetingFault || action >= std::size_t(kBothOpen) || (m_fault == WriteFault::kNone && !m_failedSave[index]))
      return std::nullopt;
    if (m_fault != WriteFault::kNone && !MayTake(int(action))) return StepOutcome::NotApplicable;
    Window& w = m_windows[index];
    const BeforeStep was{int(action % kPerWindow),  w.kind, m_model, ReadAll(), m_instructions, MediaShown(w),
                         prompts_.Requests().size()};
    const WriteFault fault = m_fault;
    StepOutcome outcome = StepOutcome::NotApplicable;
    {
      m_meetingFault = true;
      struct Met {
        World& world;
        ~Met() {
          world.m_faultNow.reset();
          world.m_meetingFault = false;
        }
      } met{*this};
      m_faultNow.emplace(fault, m_unwritable);
      outcome = Step(action);
    }
    if (outcome != StepOutcome::Done || was.kind < 0) return outcome;
    const std::string who = std::string(index == 0 ? "A" : "B") + "'s " + kKindNames[was.kind];
    if (fault == WriteFault::kNone && was.what == kSave) SavedAfterFailure(index, who, was);
    if (fault != WriteFault::kNone && (was.what != kType || was.kind == kMedia)) MetFault(w, index, who, was);
    return outcome;
  }
  // The window's save after its own failed one, nothing else having changed the record since, asks nothing about
  // a change made meanwhile.
  void SavedAfterFailure(std::size_t index, const std::string& who, const BeforeStep& was) {
    if (m_failedSave[index]->kind == was.kind && m_failedSave[index]->record == TargetDump(was.disk, was.kind, index) &&
        Told(was.told, platform::kChangedMeanwhile))
      m_wrongWrites += who + " asked about a change made meanwhile where only its own failed save had been; ";
    m_failedSave[index].reset();
  }
  // A save or deletion that met the fault.
  void MetFault(Window& w, std::size_t index, const std::string& who, const BeforeStep& was) {
    const Model after = ReadAll();
    const bool reported = was.what == kSave && !SavedAsTyped(was.kind);  // the model took the product's answer
    const bool failed = reported && !w.typed.empty();
    if (reported && !failed) return;  // said saved: the check finds what it wrote
    m_failedWhileFaulted = true;
    if (Dump(after) != Dump(was.disk)) {  // written: the check holds it to the model
      const auto [key, name] = Target(was.kind, int(index));
      const auto record = after.find(key);
      if (failed && record != after.end() && record->second.fields.count(name))
        for (const std::string& t : Tokens(record->second.fields.at(name).value))
          if (std::count(w.typed.begin(), w.typed.end(), t)) m_wrongWrites += who + "'s failed save wrote " + t + "; ";
      return;
    }
    const bool meant = failed || Dump(m_model) != Dump(was.model);  // the step meant to write (its record is there)
    if (!reported) {
      m_model = was.model;
      m_instructions = was.instructions;
    }
    const bool listFull = std::any_of(was.lists.begin(), was.lists.end(), [](const std::vector<std::string>& list) {
      return list.size() >= kMaxMediaFiles;
    });
    if (meant && prompts_.Requests().size() < was.told + (was.what == kDelete ? 2 : 1) && !listFull)
      m_wrongWrites += who + " wrote nothing and did not say so; ";
    if (w.kind != was.kind) m_wrongWrites += who + " was closed by a save that wrote nothing, what was typed gone; ";
    if (was.kind == kMedia) DroppedFromLists(w, who, was.lists);
    if (was.kind == kPatientForm && w.app->MainFrame()->MessageText() == kPatientModifiedMessage)
      m_wrongWrites += who + "'s status bar still says the patient was saved; ";
    if (failed && !Target(was.kind, int(index)).first.empty() && !Told(was.told, platform::kChangedMeanwhile))
      m_failedSave[index] = FailedSave{was.kind, TargetDump(after, was.kind, index)};
  }
  // A file for Media Add to pick, written as on a disk with room: the fault is the product's to meet.
  void Pick(const std::string& name, const std::string& content) {
    const bool faulted = m_faultNow.has_value();
    m_faultNow.reset();
    std::ofstream(m_picked.Path() / name) << content;
    if (faulted) m_faultNow.emplace(m_fault, m_unwritable);
  }
  // The names the media dialog lists, a list each (none while the window has no media dialog open).
  static std::vector<std::vector<std::string>> MediaShown(Window& w) {
    if (w.kind != kMedia || !w.media) return {};
    std::vector<std::vector<std::string>> shown(3);
    for (int list = 0; list < 3; ++list) {
      const QComboBox& combo = w.media->List(CMediaFilesDlg::Kind(list));
      for (int i = 0; i < combo.count(); ++i) shown[std::size_t(list)].push_back(combo.itemText(i).toStdString());
    }
    return shown;
  }
  // A media step that wrote nothing drops from the dialog no name it showed that its list still holds.
  void DroppedFromLists(Window& w, const std::string& who, const std::vector<std::vector<std::string>>& before) {
    const std::vector<std::vector<std::string>> after = MediaShown(w);
    for (std::size_t list = 0; list < before.size() && list < after.size(); ++list)
      for (const std::string& name : before[list]) {
        const std::vector<std::string> held = MediaList(int(list));
        if (std::count(held.begin(), held.end(), name) && !std::count(after[list].begin(), after[list].end(), name))
          m_wrongWrites += who + " no longer lists " + name + ", which its list holds; ";
      }
  }
  std::string TargetDump(const Model& model, int kind, std::size_t window) const {
    const auto record = model.find(Target(kind, int(window)).first);
    return record == model.end() ? std::string("(none)") : Dump(record->second);
  }
  static std::string Dump(const Record& record) {
    std::string dump;
    for (const auto& [name, field] : record.fields) dump += " " + name + "=" + field.value + "\n";
    return dump;
  }
  static std::string Dump(const Model& model) {
    std::string dump;
    for (const auto& [key, record] : model) dump += key + "\n" + Dump(record);
    return dump;
  }

  WriteFault m_fault = WriteFault::kNone;
  std::vector<std::filesystem::path> m_unwritable;        // what the fault makes read-only
  bool m_failedWhileFaulted = false;                      // a step wrote nothing since the fault came
  bool m_meetingFault = false;                            // a step of a window is meeting it now...
  std::optional<FaultScope> m_faultNow;                   // ...and this is the fault it meets
  std::array<std::optional<FailedSave>, 2> m_failedSave;  // a window's save that failed, until its next save

  platform::ScriptedModalRunner m_modal;
  InstructionStore m_instructionStore{Root()};
  std::vector<std::pair<std::string, std::string>> m_instructions{{"Acidity", "Acidity.txt"},
                                                                  {"Cold", "Cold.txt"}};  // listed: title, file
  platform::TempDir m_backups, m_picked;
  long m_report = 0;
  long m_visit = 0;
  std::array<int, 2> m_entry{0, 0};  // the case record's entry each window types into
  platform::db::DateTime m_today;
  std::array<Window, 2> m_windows;
  Model m_model, m_backup;  // what is there, and what the backup holds of the patient
  Model m_beforeRestore;    // what the last restore's safety copy holds of him
  std::filesystem::path m_lastSafetyCopy;
  std::set<std::string> m_deleted;  // records a deletion removed
  std::string m_password;           // the password saved last
  std::string m_others;             // the other patients' and physicians' rows
  bool m_patientGone = false, m_physicianGone = false;
  bool m_deletionBroken = false;    // a deletion broken off by a kill, not yet finished or undone
  bool m_restoreBroken = false;     // a restore broken off by a kill, not yet finished or undone...
  bool m_restoreCommitted = false;  // ...after its commit
  std::string m_restoreMarker;      // its journal's first line
  int m_generation = 0;             // how often physician 1's number was given to a new physician
  std::string m_wrongWrites;        // saves a window should have refused
  int m_favoured;                   // the kind of editor the sample brings both windows to more often
  Roads m_roads;
  int m_tokens = 0;
  std::size_t m_restores = 0;
  std::unique_ptr<LumetraWindow> m_lumetra;
  bool m_lumetraMet = false;  // a restore or a deletion of the patient met the case Lumetra holds
  // The media names' roads.
  std::set<std::string> m_othersMedia;  // names patient 13 took since the start
  std::set<std::string> m_leftOff;      // names the last restore left off the patient's lists: another holds them
  std::string m_killedName;             // a file whose Add a kill broke off, not added again yet...
  int m_killedList = 0;                 // ...to this list
  int m_addsKilled = 0;                 // their partial copies may wait in the adding folder until the next start
  bool m_takenSinceRestore = false;     // patient 13 took a name of the backup since the last restore
  bool m_fifteenGone = false;           // patient 15, deleted with his physician
  std::string m_fifteenCity;            // his city, quoted, as the last edit left it
  bool m_copyHoldsFifteen = false;      // he was there when the last restore made its safety copy...
  bool m_editedSinceRestore = false;    // ...and was edited since
  // The stale lists.
  std::unique_ptr<CChoosePhysicianDlg> m_physicianList;  // A's Select Physician, physician 3 chosen
  bool m_listedGivenAgain = false;                       // physician 3 deleted and his number given again since
  bool m_threeGone = false;                              // physician 3 deleted through the list
  std::unique_ptr<CChoosePatientDlg> m_patientList;      // A's Select Patient, the patient chosen
};

}  // namespace

TEST(TwoWindowsExplorer, NoSaveUndoesAnotherWindowsSaveARestoreOrADeletion) {
  platform::testing::ExploreOptions options;
  options.maxDepth = 3;
  // Long sequences (a world is cheap): a lost write needs both windows on one record, each saving, and the steps
  // between may close either. Fifty of them fit the test run's time; each favours one kind of editor in turn, so
  // that every kind has both windows on it in a few.
  options.sampleSize = 50;
  options.sampleMaxLength = 16;
  platform::testing::ExpectExploredClean(
      ActionNames(), [worlds = 0]() mutable { return std::make_unique<World>(worlds++ % kKinds, World::Roads::kEvery); },
      options);
}

// Where two saves meet, for every kind of editor: a few short roads each, on which both windows open the kind and
// then only type, save, delete and leave there. The first test's full run walks all of them.
TEST(TwoWindowsExplorer, TwoWindowsOnOneRecordKeepEachOthersSaves) {
  platform::testing::ExploreOptions options;
  options.sampleOnly = true;
  options.sampleSize = 3 * kKinds;
  options.sampleMaxLength = 8;
  platform::testing::ExpectExploredClean(
      ActionNames(),
      [worlds = 0]() mutable { return std::make_unique<World>(worlds++ % kKinds, World::Roads::kMeetings); }, options);
}
