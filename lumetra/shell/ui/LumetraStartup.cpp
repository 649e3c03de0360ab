// Start-up and shut-down of the main program: the single-instance guard, the settings, the active physician,
// the data tables, the main frame and the patient handed over by the patient records program; at the end the
// case is saved and the settings of a running program are reset.
#include <QApplication>
#include <functional>

#include "lumetra/patients/ui/PhysicianLoginRunner.h"
#include "lumetra/repertory/RepSrCls.h"
#include "lumetra/shell/AppSettings.h"
#include "lumetra/shell/PatientHandOver.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "lumetra/shell/ui/ProgramTitle.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/db/DbError.h"
#include "platform/db/PatientDatabase.h"

namespace lumetra {
namespace {

platform::ProfileFile Settings() { return platform::ProfileFile(platform::SettingsFilePath()); }

// A settings file that cannot be written is reported; the program goes on with what it has.
void ReportWriteFailure(const std::function<void()>& write) {
  try {
    write();
  } catch (const platform::IoError& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  }
}

}  // namespace

bool CLumetraApp::InitInstance() {
  if (!m_instanceGuard.Init(kProgramTitle, platform::ConfigDir(), m_bOtherInstance)) return false;
  InitState();
  AllocPatientInfo();
  if (!ReadSettings()) {
    m_bStartFailed = true;
    return false;
  }
  if (!ChoosePhysician()) return false;
  platform::ProfileFile ini = Settings();
  ReportWriteFailure([&] { WriteActivePhysician(ini, m_pPatient->physicianId, m_strPhysician); });

  SetVisitDateToday();
  CreateRemedyTable();
  LoadRepertoryDescriptions();
  LoadFullProp();
  InitCellRects();
  LoadMatMedBookNames();
  LoadRemedyFullNames();
  LoadAmericanWords();
  InitCompareCellRects();

  // The templates were registered when the application object was made.
  m_ownedFrame = std::make_unique<CMainFrame>(*this);
  m_ownedFrame->setObjectName(QString::fromStdString(m_instanceGuard.GetClassName()));
  if (!m_bOtherInstance) m_instanceGuard.ServeWindow(m_ownedFrame.get());
  m_bOtherInstance = false;

  if (ini.GetString("DefaultChaps", "Open", "NULL", 10) == "TRUE") LoadDefaultChapters();
  CreateSearchEngine();
  ReportWriteFailure([&] {
    if (HandOverRequested(ini)) TakeOverPatient();
  });

  m_ownedFrame->showMaximized();
  m_ownedFrame->CreatePreviousPatientsMenu();
  return true;
}

void CLumetraApp::InitState() {
  m_nDay = m_nMonth = m_nYear = 0;
  m_case.patientOpen = false;
  m_szCaseRegno.clear();
  m_case.SetCasePath({});
  m_strPhysician = "Dr. Torvenhal";
  m_case.speedCase = true;
  m_case.symptomCount = 0;
  m_case.todayVisitExists = false;
  m_case.todayChanged = false;
  m_case.visitLoaded = false;
  m_case.loadTodayDirect = false;
  m_case.todayBlockOffset = 0;
  m_pCtrlFont = std::make_unique<QFont>("Arial");
  m_pCtrlFont->setPixelSize(16);
  m_pCtrlFont->setStyleHint(QFont::SansSerif);
  m_pUnderlineFont = std::make_unique<QFont>(*m_pCtrlFont);
  m_pUnderlineFont->setUnderline(true);
}

void CLumetraApp::AllocPatientInfo() { m_pPatient = std::make_unique<PatientInfo>(); }

void CLumetraApp::SetVisitDateToday() {
  CaseDate today = CaseDate::Today();
  m_case.today = today;
  m_szToday = today.Text();
  m_case.caseDate = m_szToday;
  m_nDay = today.day;
  m_nMonth = today.month;
  m_nYear = today.year;
}

void CLumetraApp::TrimTrailing(std::string& text) { lumetra::TrimTrailing(text); }

bool CLumetraApp::ReadSettings() {
  SettingsResult read = ReadLumetraSettings(Settings());
  if (!read.settings) {
    platform::Prompt(read.error);
    return false;
  }
  const LumetraSettings& s = *read.settings;
  m_szDataPath = s.dataPath;
  m_szMatMedPath = s.matMedPath;
  m_nRepRecSize = s.repRecSize;
  m_nMatRecSize = s.matRecSize;
  m_strPhysician = s.physicianName;
  m_pPatient->physicianId = s.physicianIddr;
  return true;
}

// The active physician: the settings' choice or the user's, with the password of a physician who has one.
// False ends the start-up.
bool CLumetraApp::ChoosePhysician() {
  platform::ProfileFile ini = Settings();
  PhysicianSettings values = ReadPhysicianSettings(ini);
  if (values.configuredName == kNoPhysicianMarker) {
    // No physician has been entered yet: the patient records program enters the first one.
    m_launchProgram("Carnelio");
    return false;
  }
  try {
    platform::db::Database db = platform::db::OpenPatientDatabase(m_szDataPath, platform::db::OpenMode::ExistingOnly);
    LoginOutcome login = RunPhysicianLogin(values, db, ini);
    if (login.result != LoginResult::Proceed) {
      if (login.result == LoginResult::StartCarnelio) m_launchProgram("Carnelio");
      return false;
    }
    m_strPhysician = login.name;
    m_pPatient->physicianId = login.iddr;
    return true;
  } catch (const platform::db::DbError& e) {
    platform::Prompt(std::string("The patient database cannot be read: ") + e.what(), platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
    m_bStartFailed = true;
    return false;
  }
}

// The patient that the patient records program handed over, opened in quick repertorisation.
void CLumetraApp::TakeOverPatient() {
  m_bQuickRepMark = true;
  platform::ProfileFile ini = Settings();
  std::optional<PatientHandOver> handOver = TakeHandOver(ini);
  if (!handOver) return;
  m_szCaseRegno = handOver->regno;
  m_pPatient->regno = handOver->regno;
  m_case.speedCase = false;
  m_nPurposeCode = 0;
  m_case.patientOpen = true;
  m_case.visitLoaded = true;
  m_pPatient->title = handOver->name.title;
  m_pPatient->firstName = handOver->name.firstName;
  m_pPatient->middleName = handOver->name.middleName;
  m_pPatient->lastName = handOver->name.lastName;

  m_case.SetCasePath(CaseFilePath(m_szDataPath, handOver->regno));
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(m_case.CasePath(), ec);
  if (ec) {
    LoadVisitList(m_case);  // creates the case file
  } else if (size > 8) {
    m_case.loadTodayDirect = true;
    LoadVisitList(m_case);  // loads today's visit when there is one
    m_case.loadTodayDirect = false;
  }
  OpenView(kQuickRep);
}

int CLumetraApp::ExitInstance() {
  // A start stopped by the guard leaves everything, the settings above all, to the instance that runs.
  if (m_bOtherInstance) return 0;
  m_pRepSearch.reset();
  if (!m_case.speedCase) SaveCase();
  m_case.todayChanged = true;
  m_ownedFrame.reset();
  ClearSymptomLists();
  ClearCase();
  platform::ProfileFile ini = Settings();
  ReportWriteFailure([&] {
    ini.WriteString("LumetraSearch", "FromFolvane", "FALSE");
    // While another instance runs, its physician stays active.
    if (m_instanceGuard.IsOnlyInstance()) ResetActivePhysician(ini);
  });
  return m_bStartFailed ? 1 : 0;
}

}  // namespace lumetra
