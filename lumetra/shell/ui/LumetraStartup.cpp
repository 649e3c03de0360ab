// Start-up and shut-down of the main program: the single-instance guard, the settings, the active physician,
// the data tables, the main frame and the patient handed over by the patient records program; at the end the
// case is saved, a case package being gathered is discarded and the settings of a running program are reset.
#include <QApplication>
#include <functional>

#include "suite/patients/CasePackage.h"
#include "suite/patients/CurrentPatient.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/ui/PhysicianLoginRunner.h"
#include "suite/dataroot/AppSettings.h"
#include "suite/dataroot/PatientHandOver.h"
#include "suite/dataroot/ReportedError.h"
#include "suite/records/BrokenCommands.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/PatientCommands.h"
#include "suite/workspace/ui/ProgramTitle.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/db/DbError.h"
#include "platform/db/PatientDatabase.h"
#include "platform/gui/GeneratedPage.h"

namespace lumetra {
using namespace suite;
namespace {

// A patient handed over who is another physician's; who he is follows.
constexpr const char* kNotThisPhysiciansPatient =
    "The patient handed over is not a patient of the physician who logged in, so he was not opened: ";

platform::ProfileFile Settings() { return platform::ProfileFile(platform::SettingsFilePath()); }

// A settings file that cannot be written is reported; the program goes on with what it has.
void ReportWriteFailure(const std::function<void()>& write) {
  try {
    write();
  } catch (const platform::IoError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  }
}

// A backup, restore or deletion of the patient records program that a kill broke off is finished or undone before
// this program opens any patient, so that it never meets a patient whose files are set aside; the user is told
// what was done. The start goes on whatever happens.
void FinishBrokenRecordCommands(const std::filesystem::path& dataRoot) {
  std::string told;
  try {
    platform::db::Database db = platform::db::OpenPatientDatabase(dataRoot, platform::db::OpenMode::ExistingOnly);
    told = suite::FinishBrokenCommands(db, dataRoot);
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return;
  }
  if (!told.empty()) platform::Prompt(told, platform::PromptButtons::Ok, platform::PromptIcon::Information);
}

// A patient handed over for a start is taken by that start or by none: a start that ends before its main window,
// by any road (declined beside a running one, the physician's choice cancelled, the settings refused), withdraws
// him, so that no later start, of another physician perhaps, opens him.
class HandOverForThisStart {
 public:
  ~HandOverForThisStart() {
    if (taken_) return;
    ReportWriteFailure([] {
      platform::ProfileFile ini = Settings();
      WithdrawHandOver(ini);
    });
  }
  void Taken() { taken_ = true; }

 private:
  bool taken_ = false;
};

}  // namespace

bool CLumetraApp::InitInstance() {
  HandOverForThisStart handOver;
  if (!m_instanceGuard.Init(kProgramTitle, platform::ConfigDir(), m_bOtherInstance)) return false;
  InitState();
  m_session.AllocPatientInfo();
  if (!ReadSettings()) {
    m_bStartFailed = true;
    return false;
  }
  // Case packages left half gathered by programs that were killed go; those of running programs stay.
  suite::DiscardGatheredPackage(m_szDataPath);
  platform::ClearLeftPages(m_szDataPath);  // so do the pages they showed
  if (!ChoosePhysician()) return false;
  FinishBrokenRecordCommands(m_szDataPath);
  platform::ProfileFile ini = Settings();
  ReportWriteFailure([&] { WriteActivePhysician(ini, m_session.Patient().physicianId, m_session.m_strPhysician); });

  SetVisitDateToday();
  m_tables.CreateRemedyTable();
  m_tables.LoadRepertoryDescriptions();
  m_tables.LoadFullProp();
  m_tables.InitCellRects();
  m_tables.LoadMatMedBookNames();
  m_tables.LoadRemedyFullNames();
  m_tables.LoadAmericanWords();
  m_tables.InitCompareCellRects();

  // The templates were registered when the application object was made.
  m_ownedFrame = std::make_unique<CMainFrame>(*this);
  m_ownedFrame->setObjectName(QString::fromStdString(m_instanceGuard.GetClassName()));
  if (!m_bOtherInstance) m_instanceGuard.ServeWindow(m_ownedFrame.get());
  m_bOtherInstance = false;

  if (ini.GetString("DefaultChaps", "Open", "NULL", 10) == "TRUE") LoadDefaultChapters();
  m_tables.CreateSearchEngine(m_nRepRecSize);
  handOver.Taken();
  ReportWriteFailure([&] {
    if (HandOverRequested(ini)) TakeOverPatient();
  });

  m_ownedFrame->showMaximized();
  m_ownedFrame->CreatePreviousPatientsMenu();
  return true;
}

void CLumetraApp::InitState() {
  // The session starts as a speed case of no file, with today's date read later (SetVisitDateToday).
  m_session.m_strPhysician = "Dr. Torvenhal";
  m_pCtrlFont = std::make_unique<QFont>("Arial");
  m_pCtrlFont->setPixelSize(16);
  m_pCtrlFont->setStyleHint(QFont::SansSerif);
  m_pUnderlineFont = std::make_unique<QFont>(*m_pCtrlFont);
  m_pUnderlineFont->setUnderline(true);
}

void CLumetraApp::SetVisitDateToday() { m_session.SetVisitDateToday(CaseDate::Today()); }

void CLumetraApp::TrimTrailing(std::string& text) { lumetra::TrimTrailing(text); }

bool CLumetraApp::ReadSettings() {
  const platform::ProfileFile ini = Settings();
  // A data folder the settings name but the disk lacks is told by its setting and folder, before any other check.
  if (const std::string missing = MissingFolderMessage("path", ini.GetString("PathForData", "path"));
      !missing.empty()) {
    platform::Prompt(missing);
    return false;
  }
  SettingsResult read = ReadLumetraSettings(ini);
  if (!read.settings) {
    platform::Prompt(read.error);
    return false;
  }
  const LumetraSettings& s = *read.settings;
  m_szDataPath = s.dataPath;
  m_szMatMedPath = s.matMedPath;
  m_nRepRecSize = s.repRecSize;
  m_nMatRecSize = s.matRecSize;
  m_session.m_strPhysician = s.physicianName;
  m_session.Patient().physicianId = s.physicianIddr;
  return true;
}

// The active physician: the settings' choice or the user's, with the password of a physician who has one.
// False ends the start-up.
bool CLumetraApp::ChoosePhysician() {
  platform::ProfileFile ini = Settings();
  PhysicianSettings values = ReadPhysicianSettings(ini);
  try {
    platform::db::Database db = platform::db::OpenPatientDatabase(m_szDataPath, platform::db::OpenMode::ExistingOnly);
    LoginOutcome login = RunPhysicianLogin(values, db, ini, nullptr,
                                           [this](unsigned long data, int command) { WinHelp(data, command); });
    if (login.result != LoginResult::Proceed) {
      if (login.result == LoginResult::StartCarnelio) m_launchProgram("Carnelio");
      return false;
    }
    m_session.m_strPhysician = login.name;
    m_session.Patient().physicianId = login.iddr;
    StampPhysician(*this, db);
    return true;
  } catch (const platform::db::DbError& e) {
    if (values.configuredName == kNoPhysicianMarker) {
      // No physician has been entered yet, nor a database made: the patient records program makes both.
      m_launchProgram("Carnelio");
      return false;
    }
    platform::Prompt(std::string("The patient database cannot be read: ") + e.what(), platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
    m_bStartFailed = true;
    return false;
  }
}

// The patient that the patient records program handed over, opened in quick repertorisation.
void CLumetraApp::TakeOverPatient() {
  platform::ProfileFile ini = Settings();
  std::optional<PatientHandOver> handOver;
  try {
    handOver = TakeHandOver(ini);
  } catch (const ReportedError& e) {
    platform::Prompt(e.Box());
  }
  if (!handOver) return;
  if (!handOver->name) {  // only the number is taken over; the case stays a speed case
    m_session.Patient().regno = handOver->regno;
    return;
  }
  const HandOverName& name = *handOver->name;
  const std::string who = name.firstName + " " + name.lastName + " with Reg. No. " + handOver->regno;
  try {
    if (!IsLoggedInPhysiciansPatient(*this, handOver->regno)) {
      platform::Prompt(kNotThisPhysiciansPatient + who + ".", platform::PromptButtons::Ok, platform::PromptIcon::Warning);
      return;
    }
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return;
  }
  MakePatientCurrent(m_session, PatientInfo{name.title, name.firstName, name.middleName, name.lastName, handOver->regno, {}, {}},
                     m_szDataPath);
  // His case file is read, or made, only while he is found in the patient database: a patient deleted in
  // another program since the hand-over is told of, and nothing is opened or written for him.
  CaseResult loaded;
  bool found = false;
  try {
    found = HoldCurrentPatient(*this, [&] { loaded = LoadHandedOverCase(); });
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    m_session.ForgetPatient();
    return;
  }
  if (!found) {
    platform::Prompt(NoLongerInDatabase(who),
                     platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    m_session.ForgetPatient();
    return;
  }
  m_session.Case().visitLoaded = true;
  ShowResult(m_session.Hooks(), loaded);
  m_workspace.Targets().Execute(kQuickRepTarget, 0, QuickRepOpening{handOver->repTotality});
}

CaseResult CLumetraApp::LoadHandedOverCase() {
  RecordedCase& rc = m_session.Case();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(rc.CasePath(), ec);
  if (ec) return LoadVisitList(rc);  // creates the case file
  if (size <= 8) return {};
  rc.loadTodayDirect = true;
  CaseResult loaded = LoadVisitList(rc);  // loads today's visit when there is one
  rc.loadTodayDirect = false;
  return loaded;
}

int CLumetraApp::ExitInstance() {
  // A start stopped by the guard leaves everything, the settings above all, to the instance that runs.
  if (m_bOtherInstance) return 0;
  m_tables.FreeSearchEngine();
  // The program's last save (nothing for a speed case): a failure is told, and what it could not write is kept
  // beside the settings for the next start with the patient, since no window is left to keep it in.
  m_session.SaveOrKeep();
  m_session.Case().todayChanged = true;
  m_ownedFrame.reset();
  m_session.ClearSymptomLists();
  m_session.ClearCase();
  if (!m_szDataPath.empty()) suite::DiscardGatheredPackage(m_szDataPath);
  platform::ProfileFile ini = Settings();
  ReportWriteFailure([&] {
    ini.WriteString("LumetraSearch", "FromFolvane", "FALSE");
    // While another instance runs, its physician stays active.
    if (m_instanceGuard.IsOnlyInstance()) ResetActivePhysician(ini);
  });
  return m_bStartFailed ? 1 : 0;
}

int CLumetraApp::OpenMatMedBook(TopicOpening opening) {
  MatMedOpenContext context;
  context.matMedFolder = m_szMatMedPath;
  context.books = m_tables.m_matMedTables.books;
  context.displayType = [] { return Settings().GetString("Display", "Type", "NULL", 10); };
  context.openView = [this](int kind, const MatMedCurrentTopic& topic) {
    if (kind == kMyBrowserView)
      m_workspace.OpenView<kMyBrowserView>(HtmlPageRequest{0, {}, topic});
    else
      m_workspace.OpenView<kFileDisp>(TopicRequest{topic});
  };
  return suite::OpenMatMedBook(opening, m_currentTopic, context);
}

}  // namespace lumetra
