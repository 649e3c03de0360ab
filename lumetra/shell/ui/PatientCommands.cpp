#include "lumetra/shell/ui/PatientCommands.h"

#include <optional>

#include "lumetra/patients/ui/PatientDialogs.h"
#include "lumetra/shell/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/Prompt.h"
#include "platform/db/DbError.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/CommandTable.h"

namespace lumetra {
namespace {

constexpr int kHelpContextCommand = 15;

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
  return {app.Session(),
          db,
          app.m_szDataPath,
          [&app] {
            if (app.MainFrame()) app.MainFrame()->AddPreviousPatient();
          },
          [&app](unsigned long topic) { app.WinHelp(topic, kHelpContextCommand); }};
}

SelectPatientOutcome RunSelectPatient(CLumetraApp& app) {
  std::optional<platform::db::Database> db = OpenPatients(app);
  if (!db) return {};
  return RunSelectPatientDialog(ContextOf(app, *db), false, app.MainFrame());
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

}  // namespace

bool RunPatientDetails(CLumetraApp& app) {
  std::optional<platform::db::Database> db = OpenPatients(app);
  return db && RunPatientDetailsDialog(ContextOf(app, *db), app.MainFrame());
}

void OnNewPatient(CLumetraApp& app) {
  CaseSession& session = app.Session();
  RecordedCase& rc = session.Case();
  const bool speedCase = rc.speedCase;
  if (speedCase) {
    if (session.PromptSaveSpeedCase()) return;
    if (rc.promptCancelled) {
      rc.promptCancelled = false;
      return;
    }
    rc.todayChanged = false;
  }
  app.Workspace().CloseAllViews();
  rc.creatingPatient = true;
  rc.patientOpen = false;
  if (!speedCase) ClearForAnotherPatient(session);
  if (!RunPatientDetails(app)) {
    rc.speedCase = true;
    return;
  }
  if (speedCase) ClearForAnotherPatient(session);
  rc.patientOpen = true;
  rc.speedCase = false;
  LoadPatientVisits(session);
}

void OnSelectPatient(CLumetraApp& app) {
  CaseSession& session = app.Session();
  RecordedCase& rc = session.Case();
  if (!session.SettleBeforeAnotherPatient()) return;
  LumetraWorkspace& workspace = app.Workspace();
  workspace.m_bReturnOnClose = false;
  workspace.CloseAllViews();
  workspace.m_bReturnOnClose = true;
  ClearForAnotherPatient(session);
  rc.loadTodayDirect = false;

  const SelectPatientOutcome outcome = RunSelectPatient(app);
  if (!outcome.accepted) {
    rc.speedCase = true;
    return;
  }
  if (outcome.modifyRequested) {
    OnViewPatients(app);
    rc.patientOpen = true;
  }
  rc.speedCase = false;
  LoadPatientVisits(session);
}

void OnViewPatients(CLumetraApp& app) {
  CaseSession& session = app.Session();
  RecordedCase& rc = session.Case();
  if (!rc.patientOpen && !rc.creatingPatient) return OnSelectPatient(app);
  rc.creatingPatient = false;
  if (!RunPatientDetails(app)) {
    rc.speedCase = true;
    return;
  }
  ClearForAnotherPatient(session);
  rc.patientOpen = true;
  LoadPatientVisits(session);
}

void ServePatientCommands(platform::CommandTable& table, CLumetraApp& app) {
  table.SetHandler(cmd::kNewPatient, [&app] { OnNewPatient(app); });
  table.SetHandler(cmd::kSelectPatient, [&app] { OnSelectPatient(app); });
  if (table.Contains(cmd::kViewPatients)) table.SetHandler(cmd::kViewPatients, [&app] { OnViewPatients(app); });
}

}  // namespace lumetra
