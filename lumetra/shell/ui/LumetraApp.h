#pragma once
// The main program's application object: the working context every window of the program shares. It owns
// the document templates and the view registry, the current patient and the recorded case, and the flags by
// which commands and views hand state to one another. It lives on the user-interface thread, exists once,
// and is reached by the windows through CLumetraApp::Get().
//
// The members are grouped as the program uses them; a new group of program-wide state gets its own section.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumetra/repertory/RemedyTable.h"
#include "lumetra/shell/AppLookups.h"
#include "lumetra/shell/AppTables.h"
#include "lumetra/shell/CaseStore.h"
#include "lumetra/shell/RecordedCase.h"
#include "lumetra/shell/ui/InstanceGuard.h"
#include "lumetra/shell/ui/PatientInfo.h"
#include "lumetra/shell/ui/ViewKinds.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/ViewRegistry.h"

class QMdiArea;
class QWidget;

namespace lumetra {

class CMainFrame;
class CRepSrCls;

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

  // ---- Start-up and shut-down (LumetraStartup.cpp)
  // Runs the start-up: false when the program is to end (MFC-style: ExitInstance runs in both cases).
  bool InitInstance();
  // Frees the program's state and writes the settings of a normal end; returns the exit code.
  int ExitInstance();
  // Reads [PathForData], [IndexSize] and [Physician Info]; false after the message that ends the start-up.
  bool ReadSettings();
  void InitState();
  void AllocPatientInfo();
  void SetVisitDateToday();
  static void TrimTrailing(std::string& text);

  // ---- Start-up and environment
  CInstanceGuard m_instanceGuard;
  bool m_bOtherInstance = false;         // another instance was found at start; cleared once the frame exists
  bool m_bStartFailed = false;           // the start-up ended on an error: ExitInstance returns non-zero
  std::filesystem::path m_szDataPath;    // the data root
  std::filesystem::path m_szMatMedPath;  // the materia medica folder
  int m_nRepRecSize = 0;
  int m_nMatRecSize = 0;
  // Starts a sibling program of the suite (tests replace it).
  std::function<bool(const std::string& program)> m_launchProgram;

  // ---- Physician and current patient
  std::unique_ptr<PatientInfo> m_pPatient = std::make_unique<PatientInfo>();
  std::string m_strPhysician = "Dr. Torvenhal";
  PatientLookup m_findPatient;  // reads the patient database of the data root

  // ---- The recorded case and the case flows that ask the user
  RecordedCase m_case;
  CaseHooks m_caseHooks;
  std::string m_szCaseRegno;  // registration number of the case
  int m_nRepCount = 0;        // recorded symptoms taken by the last repertorisation

  // ---- Dates; the case state under the names the windows use (the case itself is m_case)
  std::string m_szToday;  // "dd/mm/yyyy"
  int m_nDay = 0, m_nMonth = 0, m_nYear = 0;
  std::string& m_szCaseDate = m_case.caseDate;
  bool& m_bPatientOpen = m_case.patientOpen;
  bool& m_bCreatingPatient = m_case.creatingPatient;
  bool& m_bSpeedCase = m_case.speedCase;
  bool& m_bPromptCancelled = m_case.promptCancelled;
  int& m_nHandOverMark = m_case.handOverMark;
  int& m_nSymptomCount = m_case.symptomCount;
  bool& m_bTodayVisitExists = m_case.todayVisitExists;
  int& m_nVisitIndex = m_case.visitIndex;
  bool& m_bTodayChanged = m_case.todayChanged;
  bool& m_bVisitLoaded = m_case.visitLoaded;
  bool& m_bLoadTodayDirect = m_case.loadTodayDirect;
  std::uint32_t& m_nTodayBlockOffset = m_case.todayBlockOffset;
  bool& m_bKeepPatient = m_case.keepPatient;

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

  // ---- Shared engines and tables (LumetraTables.cpp)
  std::unique_ptr<CRemedyTable> m_pRemedyTable;
  std::unique_ptr<CRepSrCls> m_pRepSearch;
  RepFileDescMap m_mapRepFileDesc;
  std::vector<RepFileDesc> m_arrCrossRefDesc;
  ChapterTable m_mapChapterByNo;
  MatMedTables m_matMedTables;
  std::vector<FullPropEntry> m_mapFullProp;
  std::vector<RemedyFullName> m_mapRemedyFullNames;
  std::vector<AmericanWordPair> m_mapAmericanWords;
  std::string m_strDrugRelation;                  // the text found by the last GetDrugRelations
  std::vector<LayoutCell> m_arrBookLineCells;     // 24 rubric-line cells of the book view
  std::vector<LayoutCell> m_arrBookRemedyCells;   // 18 remedy cells of the book view
  std::vector<LayoutCell> m_arrCompareNameCells;  // 17 name cells of the comparison views
  std::vector<LayoutCell> m_arrCompareGridCells;  // 51 grid cells of the comparison views
  // Where the keynotes of the remedy last found by HasKeynotes lie in "datfile\keynote.dat".
  std::uint32_t m_nKeynoteOffset = 0;
  std::uint32_t m_nKeynoteLength = 0;

  int CreateRemedyTable();
  void LoadRepertoryDescriptions();
  void LoadMatMedBookNames();
  void LoadFullProp();
  void LoadRemedyFullNames();
  void LoadAmericanWords();
  void FreeAmericanWords() { m_mapAmericanWords.clear(); }
  void FreeFullProp() { m_mapFullProp.clear(); }
  void FreeRemedyFullNames() { m_mapRemedyFullNames.clear(); }
  void InitCellRects();
  void InitCompareCellRects();
  // Selects the default chapters of "DefChap.dat" and opens them in book views; 1 when they were read.
  int LoadDefaultChapters();
  // A fresh repertory search engine on the data root; 1 when it was made.
  int CreateSearchEngine();
  // Finds the relations of a remedy into m_strDrugRelation; 1 when found.
  int GetDrugRelations(const std::string& remedy);

  // ---- Look-ups and help
  static bool IsStopWord(std::string_view word) { return lumetra::IsStopWord(word); }
  // Whether "datfile\keynote.idx" lists the remedy; sets m_nKeynoteOffset and m_nKeynoteLength. `remedy` is
  // changed to its normal form ("Acon").
  bool HasKeynotes(std::string& remedy);
  bool HasRemedyPicture(const std::string& remedy);
  // Opens "LumetraHelp.chm" of the data root: command 1 the contents (data 0x20080), 15 the topic `data`.
  void WinHelp(unsigned long data, int command);

  // ---- Colours and fonts of custom-drawn lists and forms
  QColor m_clrFace{243, 243, 243};
  QColor m_clrDark{2, 56, 142};
  QColor m_clrSilver{192, 192, 192};
  std::unique_ptr<QFont> m_pCtrlFont;
  std::unique_ptr<QFont> m_pUnderlineFont;

  // ---- Command hand-over flags
  bool m_bReturnOnClose = true;  // closing views re-open the dialog that launched them
  bool m_bQuickRepAllowed = true;
  bool m_bQuickRepMark = false;  // the last repertorisation was the quick one
  bool m_bRepertoriseRequest = false;
  bool m_bFullScreen = false;      // the repertorisation fills the screen
  int m_nNextPrevPatientId = 400;  // command id of the next Previous Patients entry
  int m_nPurposeCode = 0;          // why Rubric Selection opens: 1 speed case, 2 convert, 3 group symptoms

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
  // Whether an open repertorisation view takes the Methods commands.
  bool HasRepMethodTarget() const;
  // The Repertorisation command: refuses an empty case, else shows or opens the repertorisation view.
  void OnRepertorisation();

  // ---- Case questions (the case store asks, these give it the program's windows)
  int PromptSaveSpeedCase() { return lumetra::PromptSaveSpeedCase(m_case, m_caseHooks); }
  void QueryCloseCase() { lumetra::QueryCloseCase(m_case, m_caseHooks); }
  bool SaveCase() { return lumetra::SaveCase(m_case); }
  void ClearCase() { lumetra::ClearCase(m_case, m_caseHooks.clearers); }
  void ClearSymptomLists();

 private:
  bool ChoosePhysician();
  void TakeOverPatient();
  std::unique_ptr<KeynoteIndex> m_keynotes;
  std::unique_ptr<RemedyPictures> m_remedyPictures;
  std::unique_ptr<DrugRelations> m_drugRelations;
  std::unique_ptr<CMainFrame> m_ownedFrame;
  CMainFrame* m_pMainFrame = nullptr;
};

}  // namespace lumetra
