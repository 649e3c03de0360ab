#pragma once
// The main program's application object: start-up and shut-down, the settings read at start, and what
// the windows share, each handed to the windows that need it:
//   - the case session (CaseSession.h): the recorded case, the current patient and the active physician;
//   - the workspace (LumetraWorkspace.h): templates, view registry, open windows, command targets;
//   - the shared tables and engines (LumetraTables.h).
// It lives on the user-interface thread and exists once.
#include <QColor>
#include <QFont>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/cases/CaseSession.h"
#include "suite/materiamedica/MatMedViewState.h"
#include "suite/patients/ui/SymptomListContext.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/dataroot/MatMedOpening.h"
#include "lumetra/shell/ui/LumetraBookHost.h"
#include "lumetra/shell/ui/LumetraTables.h"
#include "lumetra/shell/ui/LumetraWorkspace.h"
#include "lumetra/shell/ui/OptionsPageMaker.h"
#include "platform/gui/InstanceGuard.h"

class QMdiArea;

namespace lumetra {
using namespace suite;

class CMainFrame;

class CLumetraApp {
 public:
  // Reads a patient of the active physician from the patient database; nullopt when there is none.
  using PatientLookup =
      std::function<std::optional<PatientInfo>(const std::string& physicianId, const std::string& regno)>;
  // Starts a sibling program of the suite; false when it could not be started.
  using ProgramLauncher = std::function<bool(const std::string& program)>;

  CLumetraApp();
  ~CLumetraApp();
  CLumetraApp(const CLumetraApp&) = delete;
  CLumetraApp& operator=(const CLumetraApp&) = delete;

  CaseSession& Session() { return m_session; }
  LumetraWorkspace& Workspace() { return m_workspace; }
  LumetraTables& Tables() { return m_tables; }
  // What the recorded-symptom dialogs work on; the program hands in the repertorisation's clipboards.
  SymptomListContext& SymptomList();
  LumetraBookHost& BookHost() { return m_bookHost; }

  // ---- Start-up and shut-down (LumetraStartup.cpp)
  // Runs the start-up: false when the program is to end (ExitInstance runs in both cases).
  bool InitInstance();
  // Frees the program's state and writes the settings of a normal end; returns the exit code.
  int ExitInstance();
  // Reads [PathForData], [IndexSize] and [Physician Info]; false after the message that ends the start-up.
  bool ReadSettings();
  void InitState();
  void SetVisitDateToday();
  static void TrimTrailing(std::string& text);

  // ---- Start-up and environment
  platform::CInstanceGuard m_instanceGuard;
  bool m_bOtherInstance = false;         // another instance was found at start; cleared once the frame exists
  bool m_bStartFailed = false;           // the start-up ended on an error: ExitInstance returns non-zero
  std::filesystem::path m_szDataPath;    // the data root
  std::filesystem::path m_szMatMedPath;  // the materia medica folder
  int m_nRepRecSize = 0;
  int m_nMatRecSize = 0;

  // ---- Colours and fonts of custom-drawn lists and forms
  QColor m_clrFace{243, 243, 243};
  QColor m_clrDark{2, 56, 142};
  QColor m_clrSilver{192, 192, 192};
  std::unique_ptr<QFont> m_pCtrlFont;
  std::unique_ptr<QFont> m_pUnderlineFont;

  // ---- The materia medica topic the views open on
  MatMedCurrentTopic m_currentTopic;
  MatMedViewState m_matMedViews;  // the open topic views and the dialog they came from

  // The display type chosen in this run (32904 HTML, 32905 Text, 0 none yet): the check mark of the two
  // commands. The setting itself is [Display] Type of the settings file.
  int m_nDisplayChoice = 0;

  // Pages other parts of the program add to View > Options.
  std::vector<OptionsPageMaker> m_optionsPages;

  // ---- What the program reaches outside itself (tests replace both)
  void SetPatientLookup(PatientLookup lookup) { m_findPatient = std::move(lookup); }
  // The patient of the physician, or nullopt when there is none; a database that cannot be read throws DbError.
  std::optional<PatientInfo> FindPatient(const std::string& physicianId, const std::string& regno) const;
  void SetProgramLauncher(ProgramLauncher launch) { m_launchProgram = std::move(launch); }
  // Starts "Folvane" or "Carnelio" from beside the running program; a failure is reported.
  bool LaunchProgram(const std::string& program) { return m_launchProgram && m_launchProgram(program); }

  // ---- Main frame
  void SetMainFrame(CMainFrame* frame);
  CMainFrame* MainFrame() const { return m_pMainFrame; }
  QMdiArea* MdiArea() const;

  // ---- Program-wide operations
  // Selects the default chapters of "DefChap.dat" and opens them in book views, or, chosen for the convert
  // dialog (`chapterUse`, ChapterPickerOpening), shows that dialog; true when they were read.
  bool LoadDefaultChapters(int chapterUse = ChapterPickerOpening::kForBookViews);
  // The Repertorisation command: refuses an empty case, else shows or opens the repertorisation view.
  void OnRepertorisation();
  // Convert Rep. To Materia Medica and My Favorite Remedies, as the menu runs them (nothing until their
  // dialogs are part of the program).
  void OnConvertRepToMatMed();
  // Shows the open view of the kind maximised, else opens one.
  void ShowOrOpenView(int kind);
  // Opens a book the user made in a book view of the caption's kind.
  void OpenUserMadeBook(const UserMadeBook& book);
  // Hides the application's modeless dialogs (before another patient is chosen).
  void HideOpenDialogs();
  // Opens each topic of `opening` (at most ten) in a text or HTML view as [Display] Type asks, making it
  // m_currentTopic first. Returns the number of topics made current.
  int OpenMatMedBook(TopicOpening opening);
  // Opens "LumetraHelp.chm" of the data root: command 1 the contents (data 0x20080), 15 the topic `data`.
  void WinHelp(unsigned long data, int command);

 private:
  bool ChoosePhysician();
  void TakeOverPatient();
  // Reads the visits of the handed-over patient's case file (made when missing), today's loaded.
  CaseResult LoadHandedOverCase();

  CaseSession m_session;
  LumetraWorkspace m_workspace{m_szDataPath};
  LumetraTables m_tables{m_szDataPath, m_szMatMedPath};
  LumetraBookHost m_bookHost{m_workspace, m_tables, m_session};
  PatientLookup m_findPatient;
  ProgramLauncher m_launchProgram;
  std::unique_ptr<CMainFrame> m_ownedFrame;
  CMainFrame* m_pMainFrame = nullptr;
  SymptomListContext m_symptomList{m_session};
  platform::TargetRegistration m_symptomListTarget;
};

}  // namespace lumetra
