#include "lumetra/shell/ui/PatientCommands.h"

#include <QAction>
#include <filesystem>
#include <optional>

#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianLogin.h"
#include "suite/patients/ui/CPrevRecordedSymptomsDlg.h"
#include "suite/patients/ui/CSelectPhysicianDlg.h"
#include "suite/patients/ui/CSymptomForwardingDlg.h"
#include "suite/patients/ui/PatientDialogs.h"
#include "suite/records/BrokenCommands.h"
#include "lumetra/shell/ui/AppCommands.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/Profile.h"
#include "platform/base/Text.h"
#include "platform/base/Prompt.h"
#include "platform/db/DbError.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;
namespace {

constexpr int kHelpContextCommand = 15;

void TellInformation(const std::string& told) {
  platform::Prompt(told, platform::PromptButtons::Ok, platform::PromptIcon::Information);
}

std::optional<platform::db::Database> OpenPatients(CLumetraApp& app) {
  try {
    return platform::db::OpenPatientDatabase(app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
  } catch (const platform::db::DbError& e) {
    platform::Prompt(std::string("The patient database cannot be read: ") + e.what(), platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
    return std::nullopt;
  }
}

PatientDialogContext ContextOf(CLumetraApp& app, platform::db::Database& db) {
  PatientDialogContext context{app.Session(),
          db,
          app.m_szDataPath,
          [&app] {
            if (app.MainFrame()) app.MainFrame()->AddPreviousPatient();
          },
          [&app](unsigned long topic) { app.WinHelp(topic, kHelpContextCommand); },
          [&app](int remedy) {
            std::string abbreviation;
            if (app.Tables().m_pRemedyTable) app.Tables().m_pRemedyTable->GetAbbreviation(remedy, abbreviation);
            return abbreviation;
          }};
  context.choosePhysician = [&app] { OnSelectPhysician(app); };
  context.meetPatient = [&app, &db](long regNo) { return MeetPatient(app, db, regNo); };
  context.writeForPatient = [&app, &db](long regNo, const std::function<void()>& write) {
    WriteFinishingBrokenCommands(db, app.m_szDataPath, regNo, write, TellInformation);
  };
  return context;
}

// Select Patient, or in package mode the patients to pack for the portable case viewer.
SelectPatientOutcome RunSelectPatient(CLumetraApp& app, bool packMode = false) {
  std::optional<platform::db::Database> db = OpenPatients(app);
  if (!db || !KeepPhysician(app, *db)) return {};
  return RunSelectPatientDialog(ContextOf(app, *db), packMode, app.MainFrame());
}

// A new or changed patient is current: its visits are loaded, today's at once when there is one.
void LoadPatientVisits(CaseSession& session) {
  session.Case().loadTodayDirect = true;
  LoadPreviousSymptoms(session.Case(), session.Hooks());
}

void ClearForAnotherPatient(CaseSession& session) {
  session.ClearCase();
  session.ClearSymptomLists();
}

// The patient's number, when there is a patient database to check him in.
std::optional<long> CheckableRegNo(CLumetraApp& app, const std::string& regno) {
  const std::optional<long> regNo = platform::ParseInteger<long>(regno);
  std::error_code ec;
  if (!regNo || !std::filesystem::exists(platform::db::PatientDatabasePath(app.m_szDataPath), ec)) return std::nullopt;
  return regNo;
}

}  // namespace

void StampPhysician(CLumetraApp& app, platform::db::Database& db, std::optional<std::int64_t> shown) {
  CaseSession& session = app.Session();
  session.m_stampedPhysicianId = session.Patient().physicianId;
  session.m_physicianStamp = shown;
  if (shown) return;
  if (const std::optional<long> iddr = ParsePhysicianId(session.m_stampedPhysicianId)) try {
      session.m_physicianStamp = PhysicianStamp(db, *iddr);
    } catch (const std::exception&) {  // checked again at the next list
    }
}

bool KeepPhysician(CLumetraApp& app, platform::db::Database& db) {
  CaseSession& session = app.Session();
  const std::optional<long> iddr = ParsePhysicianId(session.Patient().physicianId);
  const bool stamped = session.m_stampedPhysicianId == session.Patient().physicianId;
  try {
    if (!iddr || PhysicianIs(db, *iddr, stamped ? session.m_physicianStamp : std::nullopt)) return true;
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return false;
  }
  platform::Prompt(kActivePhysicianGone, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  if (session.Case().PatientOpen()) {  // his patient goes with him; what is recorded stays as a speed case
    app.Workspace().CloseAllViews();
    session.ForgetPatient();
  }
  session.Patient().physicianId.clear();
  OnSelectPhysician(app);
  return false;
}

bool MeetPatient(CLumetraApp& app, platform::db::Database& db, long regNo) {
  try {
    const std::string told = FinishCommandsOfPatient(db, app.m_szDataPath, regNo, kPatientSetAsideNotOpened);
    if (!told.empty()) TellInformation(told);
    return true;
  } catch (const std::exception& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  }
  return false;
}

bool HoldCurrentPatient(CLumetraApp& app, const std::function<void()>& write) {
  const std::optional<long> regNo = CheckableRegNo(app, app.Session().Patient().regno);
  if (!regNo) {
    write();
    return true;
  }
  platform::db::Database db = platform::db::OpenPatientDatabase(app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
  try {
    WriteFinishingBrokenCommands(db, app.m_szDataPath, *regNo, write, TellInformation);
  } catch (const PatientGone&) {
    return false;
  }
  return true;
}

bool IsLoggedInPhysiciansPatient(CLumetraApp& app, const std::string& regno) {
  const std::optional<long> regNo = CheckableRegNo(app, regno);
  if (!regNo) return true;
  platform::db::Database db = platform::db::OpenPatientDatabase(app.m_szDataPath, platform::db::OpenMode::ExistingOnly);
  const std::optional<PatientRecord> row = CNewDAOPatientSet(db).SelectFirst(PatientFilter::ByRegNo(*regNo));
  return !row || std::to_string(row->iddr) == app.Session().Patient().physicianId;
}

bool RunPatientDetails(CLumetraApp& app) {
  std::optional<platform::db::Database> db = OpenPatients(app);
  return db && KeepPhysician(app, *db) && RunPatientDetailsDialog(ContextOf(app, *db), app.MainFrame());
}

bool ReachPreviousPatient(CLumetraApp& app, const std::string& regno) {
  const std::optional<long> regNo = CheckableRegNo(app, regno);
  if (!regNo) return true;
  std::optional<platform::db::Database> db = OpenPatients(app);
  return db && KeepPhysician(app, *db) && MeetPatient(app, *db, *regNo);
}

void OnNewPatient(CLumetraApp& app) {
  CaseSession& session = app.Session();
  RecordedCase& rc = session.Case();
  const bool speedCase = rc.SpeedCase();
  if (speedCase) {
    if (session.PromptSaveSpeedCase()) return;
    if (rc.promptCancelled) {
      rc.promptCancelled = false;
      return;
    }
    rc.todayChanged = false;
  } else if (!session.SettleBeforeAnotherPatient()) {
    return;  // today's changes could not be saved, or the patient is gone: the case stays as it was
  }
  app.Workspace().CloseAllViews();
  session.BeginNewPatient();
  if (!speedCase) ClearForAnotherPatient(session);
  if (!RunPatientDetails(app)) {
    // Close: no patient is current; a speed case kept on the screen stays one.
    session.ForgetPatient();
    return;
  }
  // The dialog's Save made the new patient current; emptying the speed case leaves him open.
  session.ReopenPatientCase();
  LoadPatientVisits(session);
}

void OnSelectPatient(CLumetraApp& app) {
  CaseSession& session = app.Session();
  RecordedCase& rc = session.Case();
  if (!session.SettleBeforeAnotherPatient()) return;
  LumetraWorkspace& workspace = app.Workspace();
  workspace.CloseAllViews();
  app.HideOpenDialogs();
  ClearForAnotherPatient(session);
  rc.loadTodayDirect = false;

  const SelectPatientOutcome outcome = RunSelectPatient(app);
  if (!outcome.accepted) {
    session.ForgetPatient();  // Cancel: the speed case is a case of nobody
    return;
  }
  // The dialog made the chosen patient current; Modify shows his details (their Cancel keeps him).
  if (outcome.modifyRequested) RunPatientDetails(app);
  LoadPatientVisits(session);
}

void OnViewPatients(CLumetraApp& app) {
  CaseSession& session = app.Session();
  if (!session.HasPatientInHand()) return OnSelectPatient(app);
  session.EndNewPatient();
  // The case is read again after the dialog: what changed in it (a deletion) is saved first, or nothing happens.
  if (!session.SettleBeforeAnotherPatient()) return;
  // Cancel keeps the patient and his case as they were.
  if (!RunPatientDetails(app)) return;
  session.ReopenPatientCase();
  LoadPatientVisits(session);
}

namespace {

// The question about the held visit's unsaved change names that visit, as the headings do.
std::string UnsavedVisitQuestion(const RecordedCase& rc) {
  if (rc.HoldsToday()) return "Symptoms are recorded for today's date , Do you want to save?";
  return "Symptoms are recorded for the visit of " + rc.VisitDateText() + " , Do you want to save?";
}

}  // namespace

std::optional<int> RunPreviousVisits(CLumetraApp& app) {
  std::optional<platform::db::Database> db = OpenPatients(app);
  if (!db) return std::nullopt;
  CPrevRecordedSymptomsDlg dialog(ContextOf(app, *db), app.MainFrame());
  if (platform::RunModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.ResultViewKind();
}

void OnPreviousRecordedSymptoms(CLumetraApp& app) {
  CaseSession& session = app.Session();
  RecordedCase& rc = session.Case();
  rc.loadTodayDirect = false;
  // A save that fails (told) leaves the user where he was, with his symptoms kept.
  if (rc.HasDeleted() && !session.SaveCase()) return;
  if (rc.todayChanged) {
    // No leaves today's changes unsaved: the visit chosen next replaces them.
    if (platform::Prompt(UnsavedVisitQuestion(rc), platform::PromptButtons::YesNo) == platform::PromptAnswer::Yes &&
        !session.SaveCase())
      return;
    rc.todayChanged = false;
  }
  LoadPreviousSymptoms(rc, session.Hooks());
}

void OnSymptomForwarding(CLumetraApp& app) {
  std::optional<platform::db::Database> db = OpenPatients(app);
  if (!db || !KeepPhysician(app, *db)) return;
  LumetraWorkspace& workspace = app.Workspace();
  // Closed before the dialog: a table of an earlier visit hands the case back to today's visit first, so what is
  // forwarded goes into today's visit.
  workspace.CloseView(kRepView);
  workspace.CloseView(kQuickRep);
  // A table whose step back could not be saved (told) stays open, and nothing is forwarded.
  if (app.Session().HoldsReading()) return;
  CSymptomForwardingDlg dialog(ContextOf(app, *db), app.MainFrame());
  platform::RunModal(dialog);
  // Select forwards into the case whichever button closes the dialog: the book views count them at once.
  if (app.MainFrame()) app.MainFrame()->RepaintViews();
  CaseSession& session = app.Session();
  if (dialog.GetOutcome() == CSymptomForwardingDlg::kOpen) {
    workspace.OpenView(kRepListView);
  } else if (dialog.GetOutcome() == CSymptomForwardingDlg::kRepertorise) {
    if (session.Case().RecordedCount() > 0) {
      app.OnRepertorisation();
    } else {
      platform::Prompt("Symptoms not recorded,so record the symptoms");
    }
  }
}

void OnSelectPhysician(CLumetraApp& app) {
  std::optional<platform::db::Database> db = OpenPatients(app);
  if (!db) return;
  platform::ProfileFile settings(platform::SettingsFilePath());
  PatientInfo& patient = app.Session().Patient();
  CSelectPhysicianDlg dialog(*db, settings, patient.physicianId, app.MainFrame());
  dialog.SetHelp([&app](unsigned long data, int command) { app.WinHelp(data, command); });
  // The settings name the new physician only once this window has taken him.
  dialog.WriteChoiceLater();
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  CaseSession& session = app.Session();
  if (dialog.PhysicianChanged() && session.Case().PatientOpen()) {
    // The patient is the last physician's: he is let go, his unsaved symptoms saved first, as for another patient.
    if (!session.SettleBeforeAnotherPatient() && session.Case().PatientOpen()) {
      platform::Prompt(kPhysicianNotChanged, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
      return;
    }
    app.Workspace().CloseAllViews();
    ClearForAnotherPatient(session);
    session.ForgetPatient();
  }
  if (dialog.PhysicianChanged() && app.MainFrame()) {
    // The Previous Patients popup starts empty for the other physician.
    app.MainFrame()->RemovePreviousPatientsMenu();
    app.MainFrame()->CreatePreviousPatientsMenu();
  }
  patient.physicianId = dialog.SelectedIddr();
  app.Session().m_strPhysician = dialog.SelectedName();
  StampPhysician(app, *db, dialog.SelectedStamp());
  dialog.WriteChoice();
}

void OnBundora(CLumetraApp& app) { RunSelectPatient(app, true); }

void ServePatientCommands(platform::CommandTable& table, CLumetraApp& app) {
  table.SetHandler(cmd::kNewPatient, [&app] { OnNewPatient(app); });
  table.SetHandler(cmd::kSelectPatient, [&app] { OnSelectPatient(app); });
  table.SetHandler(cmd::kViewPatients, [&app] { OnViewPatients(app); });
  table.SetHandler(cmd::kSelectPhysician, [&app] { OnSelectPhysician(app); });
  table.SetHandler(cmd::kPreviousRecordedSymptoms, [&app] { OnPreviousRecordedSymptoms(app); });
  table.SetUpdateHandler(cmd::kPreviousRecordedSymptoms, [&app](QAction& action) {
    action.setEnabled(*AppCommandEnabled(cmd::kPreviousRecordedSymptoms, CurrentCommandState(app)));
  });
  table.SetHandler(cmd::kSymptomForwarding, [&app] { OnSymptomForwarding(app); });
  table.SetHandler(cmd::kBundora, [&app] { OnBundora(app); });
}

}  // namespace lumetra
