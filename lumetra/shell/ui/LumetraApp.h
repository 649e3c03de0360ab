#pragma once
// The main program's application object: the working context every window of the program shares. It owns
// the document templates and the view registry, the current patient and the recorded case, and the flags by
// which commands and views hand state to one another. It lives on the user-interface thread, exists once,
// and is reached by the windows through CLumetraApp::Get().
//
// The members are grouped as the program uses them; a new group of program-wide state gets its own section.
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lumetra/shell/CaseStore.h"
#include "lumetra/shell/RecordedCase.h"
#include "lumetra/shell/ui/PatientInfo.h"
#include "lumetra/shell/ui/ViewKinds.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/ViewRegistry.h"

class QMdiArea;
class QWidget;

namespace lumetra {

class CMainFrame;

class CLumetraApp {
 public:
  using ViewFactory = platform::DocTemplate::ViewFactory;
  // Reads a patient of the active physician from the patient database; nullopt when there is none.
  using PatientLookup =
      std::function<std::optional<PatientInfo>(const std::string& physicianId, const std::string& regno)>;

  CLumetraApp();
  ~CLumetraApp();
  CLumetraApp(const CLumetraApp&) = delete;
  CLumetraApp& operator=(const CLumetraApp&) = delete;

  // The application object of the running program (nullptr while none exists).
  static CLumetraApp* Get();

  // ---- Start-up and environment
  std::filesystem::path m_dataPath;  // the data root

  // ---- Physician and current patient
  PatientInfo m_patient;
  std::string m_strPhysician = "Dr. Torvenhal";
  PatientLookup m_findPatient;  // left empty until the patient database is linked in

  // ---- The recorded case and the case flows that ask the user
  RecordedCase m_case;
  CaseHooks m_caseHooks;
  std::string m_szCaseRegno;  // registration number of the case
  int m_nRepCount = 0;        // recorded symptoms taken by the last repertorisation

  // ---- Views
  platform::DocTemplateList m_templates;
  platform::DocTemplate* m_pCurTemplate = nullptr;  // the template the last OpenView selected
  QWidget* m_pFoundView = nullptr;
  platform::ViewRegistry m_viewRegistry;
  // Chapters to open in book views: "<book folder>\<chapter file>" relative to "repdata\", and their captions.
  std::vector<std::string> m_mapChapterPaths;
  std::vector<std::string> m_mapChapterCaptions;
  std::vector<std::string> m_arrOpenBookPaths;  // full paths of the chapters open in book views
  // While set, a closing book view takes its chapter out of the chapter lists and the book-view list.
  bool m_bUnlistChapters = true;
  std::vector<QPointer<QWidget>> m_mapBookViews;
  std::vector<QPointer<QWidget>> m_mapCompareWindows;
  std::vector<QPointer<QWidget>> m_mapTextViews;
  std::vector<QPointer<QWidget>> m_mapHtmlViews;

  // ---- Command hand-over flags
  bool m_bReturnOnClose = true;  // closing views re-open the dialog that launched them
  bool m_bQuickRepAllowed = true;
  bool m_bQuickRepMark = false;  // the last repertorisation was the quick one
  bool m_bRepertoriseRequest = false;
  bool m_bFullScreen = false;      // the repertorisation fills the screen
  int m_nNextPrevPatientId = 400;  // command id of the next Previous Patients entry

  // ---- Main frame
  void SetMainFrame(CMainFrame* frame) { m_pMainFrame = frame; }
  CMainFrame* MainFrame() const { return m_pMainFrame; }
  QMdiArea* MdiArea() const;

  // ---- Templates and views
  // Registers the document templates of the view kinds 1..20 in kind order. A kind whose view class is not
  // part of the program yet keeps its place with an empty template until SetViewFactory gives it a view.
  void RegisterTemplates();
  void SetViewFactory(int kind, ViewFactory factory);
  // Opens a new window of the kind (hiding the Methods palette first). Every call opens a new window.
  void OpenView(int kind);
  // Opens each chapter of m_mapChapterPaths (at most 12) in a book view of the current template.
  void OpenRepertoryBooks();
  // Opens the repertory and chapter selection view after closing the views it replaces.
  void OpenRepListView();
  // Closes every view and registered window.
  void CloseAllViews();
  // Sends (now) or posts (from the event loop) Window/Close to the frame of the registered view of a kind.
  void CloseView(int kind);
  void PostCloseView(int kind);
  // Routes a Methods command to the open repertorisation view; nothing happens when none is open.
  void OnRepMethodCommand(int commandId);
  // The Repertorisation command: refuses an empty case, else shows or opens the repertorisation view.
  void OnRepertorisation();

  // ---- Case questions (the case store asks, these give it the program's windows)
  int PromptSaveSpeedCase() { return lumetra::PromptSaveSpeedCase(m_case, m_caseHooks); }
  void QueryCloseCase() { lumetra::QueryCloseCase(m_case, m_caseHooks); }
  bool SaveCase() { return lumetra::SaveCase(m_case); }
  void ClearCase() { lumetra::ClearCase(m_case, m_caseHooks.clearers); }
  void ClearSymptomLists();

 private:
  CMainFrame* m_pMainFrame = nullptr;
};

}  // namespace lumetra
