#pragma once
// The application object of Carnelio: the start-up (settings, splash window, database check, physician
// login or first physician, main frame), the reset of the active physician at exit, help and the About box.
// It owns the working context that the views and dialogs share.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "carnelio/clinical/DrugData.h"
#include "carnelio/shell/CarnelioContext.h"
#include "carnelio/shell/ui/CarnelioWorkspace.h"
#include "platform/base/Profile.h"
#include "platform/db/Database.h"

class QWidget;

namespace carnelio {

class CMainFrame;

class CCarnelioApp {
 public:
  CCarnelioApp();
  ~CCarnelioApp();

  // The start-up; false ends the program.
  bool InitInstance();
  // Resets [Active Physician] to "no physician" and closes the main frame; the program's exit status.
  int ExitInstance();
  // Opens the program's help at a topic (a form's or dialog's number).
  void WinHelp(unsigned long topic) const;
  void OnAppAbout();
  // "Open Report": the active physician's patients and their saved reports.
  void OnOpenReport();
  // "Reports": the report sheet for the current patient (the menu has checked there is one), all pages or
  // (Prescription Print) the first two.
  void OnNewReport();
  bool OnPrescriptionPrint();

  CMainFrame* MainFrame() const { return m_mainFrame.get(); }

  // Starts a sibling program of the suite ("Lumetra", "Folvane"); tests set a launcher of their own.
  using ProgramLauncher = std::function<bool(const std::string& program)>;
  void SetProgramLauncher(ProgramLauncher launch) { m_launchProgram = std::move(launch); }
  bool LaunchProgram(const std::string& program) { return m_launchProgram && m_launchProgram(program); }
  CarnelioWorkspace& Workspace() { return m_workspace; }
  CarnelioContext& Context() { return m_context; }
  // The remedy table, relations and keynote index, loaded at start-up, and the remedy last selected.
  DrugData& Drugs() { return m_drugs; }
  platform::ProfileFile& Settings() { return m_settings; }
  // The patient database; open once start-up got past the database check.
  platform::db::Database* Db() { return m_db ? &*m_db : nullptr; }

 private:
  bool ComputeDatabasePath();
  bool LoginPhysician();
  // The patient handed over through [Appointments]; true when he was opened.
  bool TakeAppointment();
  void TakeAutoBackup();

  platform::ProfileFile m_settings;
  CarnelioContext m_context;
  DrugData m_drugs;
  std::optional<platform::db::Database> m_db;
  CarnelioWorkspace m_workspace;
  std::unique_ptr<QWidget> m_splash;
  std::unique_ptr<CMainFrame> m_mainFrame;
  ProgramLauncher m_launchProgram;
};

}  // namespace carnelio
