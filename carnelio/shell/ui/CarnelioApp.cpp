/*
 * Runs the program from start-up to exit. InitInstance opens the database, settles who the
 * physician is, completes interrupted commands, takes a due backup, loads the drug data and builds
 * the main frame. Failing at the database or the login ends the program; a reported backup or drug
 * data failure does not. The context, settings and database are members lent to dialogs by
 * reference, so ExitInstance destroys the main frame while they still exist. A patient handed over
 * through the settings file decides which view opens first.
 */
#include "carnelio/shell/ui/CarnelioApp.h"

#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ui/CDefaultPhysicianDlg.h"
#include "carnelio/physicians/ui/COpenReportDlg.h"
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/physicians/ui/CReportSheet.h"
#include "carnelio/shell/AppointmentHandOver.h"
#include "carnelio/shell/AutoBackup.h"
#include "carnelio/shell/CurrentPatient.h"
#include "suite/records/BrokenCommands.h"
#include "carnelio/shell/CarnelioStartup.h"
#include "carnelio/shell/NavigationTree.h"
#include "suite/records/MediaLists.h"
#include "suite/records/PatientBackup.h"
#include "carnelio/shell/ui/BackupProgress.h"
#include "carnelio/shell/ui/CLeftPaneView.h"
#include "carnelio/shell/ui/CRightPaneFrame.h"
#include "carnelio/shell/ui/CarnelioAbout.h"
#include "carnelio/shell/ui/CarnelioCommands.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "carnelio/shell/ui/SplashWindow.h"
#include "platform/base/DataPath.h"
#include "suite/dataroot/AppSettings.h"
#include "suite/patients/PhysicianLogin.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/FramePlacement.h"
#include "platform/gui/GeneratedPage.h"
#include "platform/gui/HelpService.h"
#include "platform/gui/Launcher.h"
#include "platform/gui/ModalRunner.h"

namespace carnelio {
using namespace suite;
namespace {

constexpr const char* kAutoBackupRunning = "Taking the Auto Backup   Please Wait...";

}  // namespace

CCarnelioApp::CCarnelioApp()
    : m_settings(platform::SettingsFilePath()),
      m_launchProgram([](const std::string& program) { return platform::LaunchSiblingProgram(program); }) {}
// Defined here, where CMainFrame is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
CCarnelioApp::~CCarnelioApp() = default;

// The steps build on one another: the data root and m_db come first, then the physician, then the
// backup path, and the frame after them. Both early returns drop the splash window, which would
// otherwise last as long as the application object.
bool CCarnelioApp::InitInstance() {
  m_splash = MakeSplashWindow();
  m_splash->show();
  if (!ComputeDatabasePath()) {
    m_splash.reset();
    return false;
  }
  // Both cleanings work under the data root, so they cannot run before ComputeDatabasePath has set
  // it.
  platform::ClearLeftPages(m_context.m_szDataRoot);  // what killed programs left
  suite::RemoveMediaTemporaries(m_context.m_szDataRoot);
  if (!LoginPhysician()) {
    m_splash.reset();
    return false;
  }
  m_context.m_strBackupPath = ReadBackupPath(m_settings);
  // Runs before the backup, so that what it completes is already in place when the backup is
  // taken.
  if (const std::string told = FinishBrokenCommands(*m_db, m_context.m_szDataRoot); !told.empty())
    platform::Prompt(told, platform::PromptButtons::Ok, platform::PromptIcon::Information);
  TakeAutoBackup();
  m_drugs.LoadDrugData(m_context.m_szDataRoot);  // its failures are reported; start-up goes on
  m_mainFrame = std::make_unique<CMainFrame>(*this);
  // The frame is looked up again at each call, so the callback does nothing while there is none.
  m_context.m_onPatientLetGo = [this] {
    if (m_mainFrame) m_mainFrame->LeftPane().Controller().OnPatientLetGo();
  };
  // Binding comes before UpdateAll, because whether a command is available depends on the targets
  // registered by then.
  BindCarnelioCommands(*this);
  m_mainFrame->Commands().UpdateAll();
  // With a hand-over, the pane and the tree both start at the follow-up. Without one, both start
  // at the patient details, which is the pane's initial view.
  const bool appointment = TakeAppointment();
  if (appointment) m_mainFrame->RightPane().SwitchView(view::kFollowUp);
  m_mainFrame->LeftPane().Start(appointment ? nav::kFollowup : nav::kPatientDetails, !appointment);
  m_mainFrame->InsertPreviousPatientsPopup();
  platform::ShowMaximizedOnWorkArea(*m_mainFrame);
  // The splash window goes once the frame is on screen, so there is a window to see during the
  // whole start-up.
  m_splash.reset();
  return true;
}

// The database must exist under the data root: the program never makes one of its own.
bool CCarnelioApp::ComputeDatabasePath() {
  m_context.m_szDataRoot = ReadDataRoot(m_settings);
  try {
    // An empty data root is turned into the same NotFound error as a missing database, so the
    // handler below deals with both.
    if (m_context.m_szDataRoot.empty()) throw platform::db::DbError(platform::db::DbErrorKind::NotFound, "");
    m_context.m_strDatabasePath = platform::db::PatientDatabasePath(m_context.m_szDataRoot).string();
    m_db.emplace(platform::db::OpenPatientDatabase(m_context.m_szDataRoot, platform::db::OpenMode::ExistingOnly));
    if (const std::string why = m_db->ReadOnlyReason(); !why.empty())  // the program goes on to show what it can
      platform::Prompt(why, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return true;
  } catch (const platform::db::DbError& e) {
    platform::PromptRequest request;
    request.text = kDatabaseMissing;
    // For NotFound the fixed text is enough. Another kind of error puts its own text on the line
    // above it.
    if (e.Kind() != platform::db::DbErrorKind::NotFound) request.text = std::string(e.what()) + "\n" + request.text;
    request.icon = platform::PromptIcon::Error;
    request.details = e.Details();
    platform::Prompt(request);
    return false;
  }
}

// The settings and the row looked up for their physician number decide the step. The steps that
// enter or choose a physician return with their dialog's answer; AskPassword, once accepted, and
// UsePhysician go on to the end, where the physician from the settings becomes active.
bool CCarnelioApp::LoginPhysician() {
  StartupSettings settings = ReadStartupSettings(m_settings);
  auto help = [this](unsigned long topic) { WinHelp(topic); };
  try {
    const StartupStep step = DecideStartup(settings, LookUpDefaultPhysician(*m_db, settings.iddr));
    // These two steps are explained before their dialog opens; the other steps go ahead without a
    // message. The marker name has its own text, since there is no physician number worth quoting.
    if (step == StartupStep::ChooseAnother || step == StartupStep::EnterFirstPhysician)
      platform::Prompt(settings.name == suite::kNoPhysicianMarker
                           ? suite::kSettingsNameNoPhysician
                           : suite::UnknownPhysicianMessage(settings.iddr, step == StartupStep::ChooseAnother),
                       platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    switch (step) {
      case StartupStep::FirstRun:
      case StartupStep::EnterFirstPhysician: {
        m_context.SetPhysicianFormMode(false);
        CDefaultPhysicianDlg first(m_context, *m_db, m_settings, help);
        return platform::RunModal(first) == QDialog::Accepted;
      }
      case StartupStep::ChooseAnother: {  // the dialog makes the chosen physician active
        CChoosePhysicianDlg choose(m_context, *m_db, m_settings, help, {});
        return platform::RunModal(choose) == QDialog::Accepted;
      }
      case StartupStep::EndSilently: return false;
      case StartupStep::AskPassword: {
        CPhysicianPasswordDlg login(m_context, *m_db, m_settings, settings.iddr, CPhysicianPasswordDlg::kLogin, help);
        if (platform::RunModal(login) != QDialog::Accepted) return false;
        break;
      }
      case StartupStep::UsePhysician: break;
    }
  } catch (const std::exception& e) {  // the physician tables cannot be read
    platform::PromptFailure(e);
    return false;
  }
  m_context.m_strActivePhysicianId = settings.iddr;
  m_context.m_strActivePhysicianName = settings.name;
  // The stamp is given the context, so the id and name are set in it first.
  StampActivePhysician(m_context, *m_db);
  return true;
}

namespace {

// The hand-over's patient opened, after his physician's password when he has one and is not the window's.
// [Active Physician] not kept is said in `notKept`: he is the window's physician all the same.
bool OpenAppointmentPatient(const Appointment& appointment, CarnelioContext& context, platform::db::Database& db,
                            platform::ProfileFile& settings, const platform::HelpDialog::ShowHelp& help,
                            std::string& notKept) {
  // NeedsPassword asks and then continues as Open does; any other outcome opens nobody.
  if (appointment.outcome == Appointment::Outcome::NeedsPassword) {
    CPhysicianPasswordDlg login(context, db, settings, appointment.physicianId, CPhysicianPasswordDlg::kLogin, help);
    if (platform::RunModal(login) != QDialog::Accepted) return false;
  } else if (appointment.outcome != Appointment::Outcome::Open) {
    return false;
  }
  if (!MeetPatient(context, db, appointment.patient.regNo)) return false;
  try {
    OpenAppointment(appointment, context, settings);
  } catch (const platform::IoError& e) {
    notKept = e.what();
  }
  // Stamped after the hand-over has been applied, and also when the settings could not be written.
  StampActivePhysician(context, db);
  return true;
}

}  // namespace

// The hand-over is read, its patient opened, and only then is it cleared; a settings file that cannot be written is
// said once, and the patient stays open.
bool CCarnelioApp::TakeAppointment() {
  bool opened = false;
  std::string notKept;
  try {
    // The namespace is needed: an unqualified call would find this member function, which takes no
    // arguments, and would not compile.
    const Appointment appointment = carnelio::TakeAppointment(m_settings, *m_db, m_context);
    opened = OpenAppointmentPatient(appointment, m_context, *m_db, m_settings,
                                    [this](unsigned long topic) { WinHelp(topic); }, notKept);
  } catch (const std::exception& e) {  // the patient table cannot be read: an ordinary start
    platform::PromptFailure(e);
  }
  try {
    // This has its own try block so that it also runs after a failure above; otherwise the same
    // hand-over would be met again at the next start.
    ClearAppointment(m_settings);
  } catch (const std::exception& e) {
    if (notKept.empty()) notKept = e.what();
  }
  if (!notKept.empty())
    platform::Prompt(HandOverNotClearedMessage(notKept), platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  return opened;
}

// The automatic backup, when its frequency makes one due, in a window that tells how far it is; a failure is told
// and the start goes on.
void CCarnelioApp::TakeAutoBackup() {
  std::string failure;
  {
    // The inner block destroys the progress object before a failure is prompted. A physician id
    // that does not parse is passed to the backup as 0.
    BackupProgress progress("autoBackupProgress", kAutoBackupRunning, "Auto Backup");
    failure = RunAutoBackupIfDue(
        *m_db, m_context.m_szDataRoot, m_context.m_strBackupPath, ReadBackupFrequency(m_settings),
        platform::ParseInteger<long>(m_context.m_strActivePhysicianId).value_or(0), LocalNow(), progress.Callback());
  }
  if (!failure.empty()) platform::Prompt(failure, platform::PromptButtons::Ok, platform::PromptIcon::Error);
}

// The callback is cleared first because it reaches into the frame.
int CCarnelioApp::ExitInstance() {
  m_context.m_onPatientLetGo = nullptr;
  m_mainFrame.reset();
  // An empty m_db means that start-up ended at the database check, before any login, so there is
  // no active physician to reset.
  if (!m_db) return 0;
  try {
    suite::ResetActivePhysician(m_settings);
  } catch (const std::exception& e) {  // the settings file cannot take it: the program ends all the same
    platform::PromptFailure(e);
  }
  return 0;
}

// The help file's path is worked out from the data root at each call, so help needs
// ComputeDatabasePath to have set it.
void CCarnelioApp::WinHelp(unsigned long topic) const {
  platform::HelpService::Show(platform::ResolveDataPath(m_context.m_szDataRoot, "\\CarnelioHelp.chm"),
                              platform::HelpCommand::Context, topic);
}

void CCarnelioApp::OnOpenReport() {
  COpenReportDlg dialog(
      m_context, *m_db, [this](unsigned long topic) { WinHelp(topic); }, m_mainFrame.get());
  platform::RunModal(dialog);
}

void CCarnelioApp::OnNewReport() {
  CReportSheet sheet(
      "Reports", m_context, *m_db, [this](unsigned long topic) { WinHelp(topic); }, false, m_mainFrame.get());
  platform::RunModal(sheet);
}

// Passes true where OnNewReport passes false, which limits the sheet's pages, and hands back
// whether it was accepted so that the tree's handler can report it.
bool CCarnelioApp::OnPrescriptionPrint() {
  CReportSheet sheet(
      "Reports", m_context, *m_db, [this](unsigned long topic) { WinHelp(topic); }, true, m_mainFrame.get());
  return platform::RunModal(sheet) == QDialog::Accepted;
}

void CCarnelioApp::OnAppAbout() {
  controls::CAboutDlg about(CarnelioAboutContent(), m_mainFrame.get());
  platform::RunModal(about);
}

}  // namespace carnelio
