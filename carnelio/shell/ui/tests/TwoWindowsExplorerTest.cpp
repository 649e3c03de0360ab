// Two Carnelio windows on one data root, explored: sequences of opening an editor of patient 12 or of physician 1
// (the patient form, the case record's complaints, his saved report, More Info., his media files, the diagnosis
// of today, a follow-up visit's Modify, Lumetra's Modify Patient beside the window, Physician Details, the
// resume, the password, the diagnosis list) in window A or B, typing into it, saving it, deleting the patient or
// the physician in B, and restoring the patient from a backup in A. Every text typed is a token of its own; the model
// keeps, per record, the tokens a save reported written (they must be there) and those a restore took away (they must
// not come back). Questions about a change made meanwhile are answered with the default, Cancel: nothing is written
// then, and nothing is undone.
#include <gtest/gtest.h>

#include <QDate>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "carnelio/physicians/ReportFiles.h"
#include "carnelio/physicians/ResumeFile.h"
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/physicians/ui/CPhysicianView.h"
#include "carnelio/physicians/ui/CReportEditorDlg.h"
#include "carnelio/physicians/ui/CResumePage1.h"
#include "carnelio/physicians/ui/CResumeSheet.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "carnelio/clinical/ui/CDiagnosisDlg.h"
#include "carnelio/clinical/ui/CFirstPrescriptionDlg.h"
#include "carnelio/clinical/ui/CListCtrlView.h"
#include "suite/records/PatientBackup.h"
#include "suite/records/RecordDeletion.h"
#include "carnelio/shell/ui/CBackupRestoreDlg.h"
#include "carnelio/shell/ui/CEditCtrlView.h"
#include "carnelio/shell/ui/CMediaFilesDlg.h"
#include "carnelio/shell/ui/CMoreInfoDlg.h"
#include "carnelio/shell/ui/tests/MainWindowFixture.h"
#include "controls/FormatRichEdit.h"
#include "suite/caserecord/CaseRecordFile.h"
#include "suite/cases/CaseStore.h"
#include "suite/patients/CDiagSet.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/ui/CPatientDetailsDlg.h"
#include "suite/patients/ui/PatientFields.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/TempDir.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/testmain/Explorer.h"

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
  kModifyPatient,  // of the patient
  kPhysicianForm,
  kResume,
  kPassword,       // of the physician
  kDiagnosisList,  // of the practice
  kKinds
};
const char* const kKindNames[kKinds] = {
    "patient form",      "case record", "report",           "More Info.",
    "media files",       "diagnosis",   "follow-up Modify", "Lumetra's Modify Patient",
    "physician details", "resume",      "password",         "diagnosis list"};
bool OfPatient(int kind) { return kind <= kModifyPatient; }
bool OfPhysician(int kind) { return kind < kDiagnosisList; }  // a patient's records are his physician's too
// The editors whose one change is its own save (an added file or list entry): nothing is typed and left unsaved.
bool SavedAsTyped(int kind) { return kind == kMedia || kind == kDiagnosisList; }

// The actions: per window, open each kind, type (and leave it unsaved), type and save; then the deletions and the
// restore.
enum Action { kOpen = 0, kType = kKinds, kSave, kPerWindow };
constexpr int kDeletePatient = 2 * kPerWindow, kDeletePhysician = kDeletePatient + 1, kRestore = kDeletePhysician + 1;

std::vector<std::string> ActionNames() {
  std::vector<std::string> names;
  for (const char* window : {"A", "B"}) {
    for (const char* kind : kKindNames) names.push_back(std::string(window) + " opens the " + kind);
    names.push_back(std::string(window) + " types");
    names.push_back(std::string(window) + " types and saves");
  }
  names.insert(names.end(), {"B deletes the patient", "B deletes the physician", "A restores the patient"});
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

class World : public CarnelioMainWindow, public platform::testing::ExplorerRun {
 public:
  World() : CarnelioMainWindow(false) {
    std::filesystem::create_directories(Root() / "reports");
    std::ofstream(Root() / "reports" / "phyresum.tpl") << "{\\rtf1 [NAME]\\par}";
    Db().Exec("UPDATE PBNEW SET CITY = 'base' WHERE REG_NO = 12");
    Db().Exec("UPDATE PHYSIDAT SET CITY = 'base' WHERE IDDR = 1");
    Db().Exec("UPDATE PBNEW SET MOBILE = 'base' WHERE REG_NO = 12");
    Db().Exec("INSERT INTO MOREINFO (REG_NO, COMMENTS, IMAGE) VALUES (12, 'base', 'base.jpg')");
    const QDate today = QDate::currentDate();
    suite::CDiagSet(Db()).AddNew({12, 1, {today.year(), today.month(), today.day(), 9, 0, 0}, "base", "", 0});
    AddVisit(12);
    Db().Exec("UPDATE FOLLOW SET COMP = 'base' WHERE REG_NO = 12");
    m_visit = suite::CFollowRec(Db()).Select(12).at(0).flwid;
    std::filesystem::create_directories(Root() / "datfile");
    platform::AtomicWriteFile(Root() / "datfile" / "diaglst.dat", "base:");
    suite::CaseRecord record = suite::DefaultCaseRecord();
    record[0] = "base";
    suite::WriteCaseRecordFile(suite::CaseRecordPath(Root(), "12"), record);
    m_report = SaveNewReport(Db(), Root(), {12, 0, {}, "PRESCRIPTION", ""}, "{\\rtf1 base\\par}");
    TakeBackup(Db(), Root(), m_backups.Path(), {BackupScope::SelectedPatients, 1, {12}});
    for (Window& w : m_windows) {
      w.app = Start();
      OpenPatient12(*w.app);
      w.app->Context().m_strBackupPath = m_backups.Path().string() + "/";
    }
    for (int kind = 0; kind < kKinds; ++kind)
      if (kind != kResume && kind != kPassword) m_required[kind] = {"base"};  // no resume nor password yet
    for (int kind = 0; kind < kKinds; ++kind) m_others[kind] = OtherFields(kind);
    m_start = m_others;
  }
  ~World() override {
    for (Window& w : m_windows) {
      w.Close();
      w.app->ExitInstance();
    }
  }
  void TestBody() override {}
  // Every file the world writes: the data root and settings, and the backups.
  std::vector<std::filesystem::path> Folders() override { return {Root().parent_path(), m_backups.Path()}; }

  StepOutcome Step(std::size_t action) override {
    if (action >= std::size_t(kDeletePatient)) return Other(int(action));
    Window& w = m_windows[action / kPerWindow];
    const int what = int(action % kPerWindow);
    if (what < kKinds) return Open(w, what);
    if (w.kind < 0 || !Held(w) || (what == kType && SavedAsTyped(w.kind))) return StepOutcome::NotApplicable;
    if (SavedAsTyped(w.kind)) return Save(w);
    Type(w);
    return what == kType ? StepOutcome::Done : Save(w);
  }

  std::string Check() override {
    std::string differences;
    for (int kind = 0; kind < kKinds; ++kind) {
      const std::optional<std::string> stored = Stored(kind);
      const bool gone = OfPatient(kind) ? m_patientGone : OfPhysician(kind) && m_physicianGone;
      if (gone) {
        if (stored) differences += std::string(kKindNames[kind]) + " written for a deleted record; ";
        continue;
      }
      if (!stored) {
        if (m_required[kind].empty()) continue;
        differences += std::string(kKindNames[kind]) + " is missing; ";
        continue;
      }
      if (m_others[kind].empty()) m_others[kind] = OtherFields(kind);  // the resume, at its first save
      // A field empty at the start takes the form's default at the first save (an empty marital status is
      // saved as "Single"); from then on it stays.
      for (const auto& [field, value] : OtherFields(kind))
        if (std::string& was = m_others[kind][field]; was == "NULL" || was == "''" || was.empty())
          was = value;
        else if (was != value)
          differences += std::string(kKindNames[kind]) + "'s " + field + " is " + value + ", nobody typed into it; ";
      const std::set<std::string> there = Tokens(*stored);
      for (const std::string& t : m_required[kind])
        if (!there.count(t)) differences += std::string(kKindNames[kind]) + " lost the saved " + t + "; ";
      for (const std::string& t : m_forbidden[kind])
        if (there.count(t)) differences += std::string(kKindNames[kind]) + " brought back " + t + " from before the restore; ";
    }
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
    std::vector<std::string> typed;  // tokens typed since it last read or wrote

    void Close() {
      for (QDialog* open : std::initializer_list<QDialog*>{moreInfo.get(), media.get(), diagnosis.get(), visit.get(),
                                                           modify.get(), password.get()})
        if (open) open->hide();
      resume.reset();
      moreInfo.reset();
      media.reset();
      diagnosis.reset();
      visit.reset();
      modify.reset();
      lumetra.reset();
      password.reset();
    }
  };

  // Whether the window still works on the editor's patient or physician (a refused save lets him go).
  static bool Held(Window& w) {
    const CarnelioContext& c = w.app->Context();
    if (w.kind == kModifyPatient) return w.lumetra->Patient().regno == "12";
    return c.m_strActivePhysicianId == "1" && (!OfPatient(w.kind) || c.m_strPatRegNo == "12");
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
    if (w.kind >= 0 || m_physicianGone || (OfPatient(kind) && m_patientGone) || !Held(w))
      return StepOutcome::NotApplicable;
    w.kind = kind;
    w.typed.clear();
    switch (kind) {
      case kPatientForm: Show<CEditCtrlView>(*w.app, view::kPatientDetails); break;
      case kCaseRecord:
        w.app->Context().m_strSection = "COMPLAINTS";
        Show<CListCtrlView>(*w.app, view::kCaseRecord);
        break;
      case kReport:
        w.report = OpenReportEditor(w.app->Context(), *w.app->Db(), {}, &w.owner, "Prescription", m_report,
                                    CReportEditorDlg::kSavedReport);
        if (!w.report) return StepOutcome::NotApplicable;
        break;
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
      case kDiagnosisList:
        w.diagnosis = std::make_unique<CDiagnosisDlg>(c, db, platform::HelpDialog::ShowHelp{}, nullptr);
        w.diagnosis->DoModal();
        break;
      case kVisit: {
        const std::optional<suite::FollowUpVisit> visit = suite::CFollowRec(db).SelectById(m_visit);
        if (!visit) return false;  // gone with the patient, or restored under another number
        CFollowUp::VisitRow row{std::to_string(m_visit), "09-01-2024",      visit->comp,  visit->prescn,
                                visit->potency,          visit->repetition, visit->evaln, false};
        w.visit = std::make_unique<CFirstPrescriptionDlg>(CFirstPrescriptionDlg::kModify, row, c, db, w.app->Drugs(),
                                                          CFirstPrescriptionDlg::Hooks{});
        w.visit->Run();
        break;
      }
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

  std::string NextToken(Window& w) { return std::string(&w == &m_windows[0] ? "a" : "b") + std::to_string(++m_tokens); }
  // Whether `press` ends the dialog with Accepted (its save was done).
  static bool Accepted(QDialog& dialog, const std::function<void()>& press) {
    dialog.setResult(QDialog::Rejected);
    press();
    return dialog.result() == QDialog::Accepted;
  }

  StepOutcome Type(Window& w) {
    const std::string token = NextToken(w);
    switch (w.kind) {
      case kPatientForm: Append(ViewOf<CEditCtrlView>(w, view::kPatientDetails).Fields().Edit("city"), token); break;
      case kCaseRecord: {
        auto* box = ViewOf<CListCtrlView>(w, view::kCaseRecord).findChild<QPlainTextEdit*>("A");
        box->setPlainText(box->toPlainText() + " " + QString::fromStdString(token));
        break;
      }
      case kReport:
        w.report->RichEdit().moveCursor(QTextCursor::End);
        w.report->RichEdit().insertPlainText(QString::fromStdString(" " + token));
        break;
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
      case kPassword:
        for (const char* edit : {"passwordEdit", "retypeEdit"})
          w.password->findChild<QLineEdit*>(edit)->setText(QString::fromStdString(token));
        break;
      default: break;
    }
    w.typed.push_back(token);
    return StepOutcome::Done;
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
      case kPhysicianForm: saved = ViewOf<CPhysicianView>(w, view::kPhysician).ValidateAndSave(); break;
      case kResume:
        w.resume->SaveResume();
        saved = !w.resume->IsApplyEnabled();
        break;
      case kMoreInfo: saved = w.moreInfo->OnSave(); break;
      case kDiagnosis: closed = saved = Accepted(*w.diagnosis, [&] { w.diagnosis->OnSave(); }); break;
      case kVisit: saved = w.visit->OnSave(); break;
      case kModifyPatient:
        closed = saved = Accepted(*w.modify, [&] { w.modify->findChild<QPushButton*>("saveButton")->click(); });
        break;
      case kPassword:
        closed = Accepted(*w.password, [&] { w.password->findChild<QPushButton*>("okButton")->click(); });
        break;
      case kMedia: {
        if (w.media->List(CMediaFilesDlg::kImage).count() >= 5) break;  // refused before a file is picked
        const std::string token = NextToken(w);
        std::filesystem::create_directories(m_picked.Path());
        std::ofstream(m_picked.Path() / (token + ".jpg")) << token;
        m_modal.Queue([file = m_picked.Path() / (token + ".jpg")](QDialog& d) {
          static_cast<QFileDialog&>(d).selectFile(QString::fromStdString(file.string()));
          return int(QDialog::Accepted);
        });
        w.media->OnAdd(CMediaFilesDlg::kImage);
        saved = w.media->List(CMediaFilesDlg::kImage).findText(QString::fromStdString(token + ".jpg")) >= 0;
        w.typed = {token};
        break;
      }
      case kDiagnosisList: {
        const std::string token = NextToken(w);
        m_modal.Queue([token](QDialog& add) {
          add.findChild<QLineEdit*>("newDiagnosisEdit")->setText(QString::fromStdString(token));
          add.findChild<QPushButton*>("saveButton")->click();
          return add.result();
        });
        w.diagnosis->OnAddDiagnosis();
        saved = true;  // the list has no refusal but a failure to write, which the check finds
        w.typed = {token};
        break;
      }
    }
    if (saved) {
      m_required[w.kind].insert(w.typed.begin(), w.typed.end());
      w.typed.clear();
    }
    if (closed) w.kind = -1;
    return StepOutcome::Done;
  }

  StepOutcome Other(int action) {
    Window& b = m_windows[1];
    switch (action) {
      case kDeletePatient:
        if (m_patientGone) return StepOutcome::NotApplicable;
        EXPECT_EQ(DeletePatient(*b.app->Db(), Root(), 12), "");
        m_patientGone = true;
        return StepOutcome::Done;
      case kDeletePhysician:
        if (m_physicianGone) return StepOutcome::NotApplicable;
        EXPECT_EQ(DeletePhysician(*b.app->Db(), Root(), 1), "");
        m_physicianGone = m_patientGone = true;
        return StepOutcome::Done;
      default: return Restore();
    }
  }

  // Restore, Selected Patient/s, patient 12, in window A.
  StepOutcome Restore() {
    Window& a = m_windows[0];
    if (m_physicianGone || a.app->Context().m_strActivePhysicianId != "1") return StepOutcome::NotApplicable;
    CBackupRestoreDlg restore(a.app->Context(), *a.app->Db(), {});
    restore.findChild<QRadioButton*>("restoreRadio")->click();
    restore.findChild<QRadioButton*>("restoreSelected")->click();
    if (restore.RestoreList()->topLevelItemCount() != 1) {
      ADD_FAILURE() << "the backup lists no patient 12";
      return StepOutcome::NotApplicable;
    }
    restore.RestoreList()->topLevelItem(0)->setSelected(true);
    Press(restore, "okButton");  // the question before the restore answered with its default, Yes
    m_patientGone = false;
    for (int kind = 0; OfPatient(kind); ++kind) {
      m_others[kind] = m_start[kind];
      for (const std::string& t : m_required[kind])
        if (t != "base") m_forbidden[kind].insert(t);
      m_required[kind] = {"base"};
    }
    return StepOutcome::Done;
  }

  // What the record holds now; nothing when it is not there.
  std::optional<std::string> Stored(int kind) {
    switch (kind) {
      case kPatientForm: return Column("SELECT CITY FROM PBNEW WHERE REG_NO = 12");
      case kCaseRecord: {
        const suite::CaseRecordLoad load = suite::ReadCaseRecordFile(suite::CaseRecordPath(Root(), "12"));
        if (load.state != suite::CaseRecordFileState::Read) return std::nullopt;
        return load.record[0];
      }
      case kReport: {
        const std::optional<std::string> rtf = StoredReport(Root(), m_report);
        return rtf ? std::optional(ReportPlainText(rtf)) : std::nullopt;
      }
      case kMoreInfo: return Column("SELECT COMMENTS FROM MOREINFO WHERE REG_NO = 12");
      case kMedia: return Column("SELECT IMAGE FROM MOREINFO WHERE REG_NO = 12");
      case kDiagnosis: return Column("SELECT group_concat(DIAG1, ' ') FROM CASEANL WHERE REG_NO = 12 HAVING count(*)");
      case kVisit: return Column("SELECT group_concat(COMP, ' ') FROM FOLLOW WHERE REG_NO = 12 HAVING count(*)");
      case kModifyPatient: return Column("SELECT MOBILE FROM PBNEW WHERE REG_NO = 12");
      case kPhysicianForm: return Column("SELECT CITY FROM PHYSIDAT WHERE IDDR = 1");
      case kPassword: return Column("SELECT '' FROM PHYSIPWD WHERE IDDR = 1");
      case kDiagnosisList: return platform::ReadFileText(Root() / "datfile" / "diaglst.dat");
      default: {
        const ResumeLoad load = ReadResumeFile(ResumePath(Root(), "1"));
        if (load.state == ResumeFileState::Missing) return std::nullopt;
        std::string all;
        for (const std::string& entry : load.entries) all += entry + " ";
        return all;
      }
    }
  }
  // Every field of the record but the ones the windows type into: the patient's and the physician's rows, the
  // case record's entries, the resume's entries that hold no typed token. The report is all typed text.
  std::map<std::string, std::string> OtherFields(int kind) {
    std::map<std::string, std::string> fields;
    auto row = [&](const char* table, const char* where) {
      std::vector<std::string> columns;
      for (auto st = Db().Prepare(std::string("PRAGMA table_info(") + table + ")"); st.Step();)
        columns.push_back(st.ColumnUtf8(1));
      for (const std::string& column : columns) {
        if (column == "CITY" || column == "MOBILE") continue;  // typed into by the patient form and Lumetra's
        auto st = Db().Prepare("SELECT quote(\"" + column + "\") FROM " + table + " WHERE " + where);
        if (st.Step()) fields[column] = st.ColumnUtf8(0);
      }
    };
    switch (kind) {
      case kPatientForm: row("PBNEW", "REG_NO = 12"); break;
      case kCaseRecord: {
        const suite::CaseRecordLoad load = suite::ReadCaseRecordFile(suite::CaseRecordPath(Root(), "12"));
        if (load.state == suite::CaseRecordFileState::Read)
          for (std::size_t i = 1; i < load.record.size(); ++i) fields[std::to_string(i)] = load.record[i];
        break;
      }
      case kPhysicianForm: row("PHYSIDAT", "IDDR = 1"); break;
      case kResume: {
        const ResumeLoad load = ReadResumeFile(ResumePath(Root(), "1"));
        if (load.state == ResumeFileState::Missing) break;
        for (std::size_t i = 0; i < load.entries.size(); ++i) {
          const std::set<std::string> tokens = Tokens(load.entries[i]);
          if (std::none_of(tokens.begin(), tokens.end(), [](const std::string& t) {
                return t.size() > 1 && (t[0] == 'a' || t[0] == 'b') && std::isdigit(static_cast<unsigned char>(t[1]));
              }))
            fields[std::to_string(i)] = load.entries[i];
        }
        break;
      }
      default: break;
    }
    return fields;
  }
  std::optional<std::string> Column(const char* sql) {
    auto st = Db().Prepare(sql);
    return st.Step() ? std::optional(st.ColumnText(0)) : std::nullopt;
  }

  platform::ScriptedModalRunner m_modal;
  platform::TempDir m_backups, m_picked;
  long m_report = 0;
  long m_visit = 0;
  std::array<Window, 2> m_windows;
  std::map<int, std::set<std::string>> m_required, m_forbidden;
  std::map<int, std::map<std::string, std::string>> m_others, m_start;  // OtherFields as saved, and at the start
  bool m_patientGone = false, m_physicianGone = false;
  int m_tokens = 0;
};

}  // namespace

TEST(TwoWindowsExplorer, NoSaveUndoesAnotherWindowsSaveARestoreOrADeletion) {
  platform::testing::ExploreOptions options;
  options.maxDepth = 4;
  // Long sequences (a world is cheap): a lost write needs both windows on one record, each saving, and the steps
  // between may close either.
  options.sampleSize = 100;
  options.sampleMaxLength = 16;
  platform::testing::ExpectExploredClean(ActionNames(), [] { return std::make_unique<World>(); }, options);
}
