#pragma once
// View kind 15, quick repertorisation: the query box, word and repertory boxes and the alternates list above and
// below the repertorisation table of the whole case, with the method buttons and the two method menus. The view
// runs its own engine over the case and repertorises the case again after every recorded symptom, which ends
// the method shown. View > Full Screen gives the table the whole screen with 18 symptom rows.
#include <QLabel>
#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "suite/cases/CaseSession.h"
#include "suite/repertorisation/QuickRepCase.h"
#include "suite/repertorisation/QuickRepLayout.h"
#include "suite/repertorisation/QuickSearch.h"
#include "suite/repertorisation/RepEngine.h"
#include "suite/repertorisation/RepMethodCommands.h"
#include "suite/repertorisation/ui/ControlMap.h"
#include "suite/repertorisation/ui/RepFilterRuns.h"
#include "suite/repertorisation/ui/RepFrameHost.h"
#include "suite/repertorisation/ui/RepMethodDialogRunner.h"
#include "suite/repertorisation/ui/RepTablePainter.h"
#include "suite/workspace/ui/Workspace.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QMenu;

namespace controls {
class CMyScroll;
}  // namespace controls

namespace suite {

class QuickRepCommands;

class CQuickRep : public QWidget, public platform::MdiView, public platform::CommandSource {
  Q_OBJECT
  friend class QuickRepCommands;

 public:
  enum ControlId {
    kQueryEdit = 1111,
    kRecordButton = 1915,
    kAlternates = 1732,
    kNormalButton = 2014,
    kAToZButton = 2015,
    kMindButton = 2016,
    kGeneralButton = 1247,
    kRestButton = 1764,
    kReplaceRadio = 2301,
    kNormalMenuButton = 2013,
    kAdvancedMenuButton = 1914,
    kRecordRadio = 2300,
    kSymptomScroll = 1228,
    kTextScroll = 1230,
    kRemedyScroll = 1229,
    kSymptomsLabel = 1004,
    kSymptomCount = 1231,
    kRemediesLabel = 1005,
    kRemedyCount = 1232,
    kCaseTitle = 2029,
    kMethodTitle = 2028,
    kRecordedLabel = 2020,
    kAlternatesLabel = 2019,
    kSearchWordsLabel = 2018,
    kPicture = 2035,
    kWordBox = 2101,
    kQueryLabel = 2022,
    kClearButton = 2100,
    kRepChaptersButton = 1777,
    kRepertoryBox = 2102,
    kClipboardsLabel = 2115,
    kClip1Button = 2024,
    kClip2Button = 2025,
    kClip3Button = 2026,
    kClip1Count = 2116,
    kClip2Count = 2117,
    kClip3Count = 2118,
    kMindCount = 2119,
    kGeneralCount = 2000,
    kRestCount = 2121,
    kResetClipButton = 2027,
    kRepertoryLabel = 2120,
    kAddWordButton = 2103,
    kIncludeChapter = 2292,
  };
  // The controls in their 800 x 600 design.
  static const std::vector<DesignControl>& Design();
  static TableRect DesignRect(int id);

  CQuickRep(Workspace& workspace, CaseSession& session, const RemedyCatalog& remedies, RepWorkingLists& lists,
            RepFrameHost& host, const std::filesystem::path& dataRoot, QWidget* parent = nullptr);
  ~CQuickRep() override;

  void OnInitialUpdate() override;
  std::vector<platform::ViewCommand> Commands() override;

  // The form's buttons and the entries of the two method menus.
  void OnButton(int id);
  void OnMethodCommand(int quickId);
  std::unique_ptr<QMenu> BuildMethodMenu(int buttonId);
  // A method menu entry is available unless it opens a filter dialog that is not part of the program.
  bool QuickEntryAvailable(int quickId) const;
  // Repertorises the whole case again in the Normal method, as after every recorded symptom.
  void RepertoriseCase();
  void OnFullScreen();
  // "&Conv. Rep To MM" (9925) for the remedy at result position `remedy`, as the remedy popup runs it.
  void OnConvRepToMM(int remedy);
  // The commands on the case, the remedy columns and the symptom rows.
  QuickRepCommands& Actions() { return *m_commands; }
  // The drug list's request: the remedy columns start at `position` of the result order.
  void ScrollToRemedy(int position);
  // The patient and visit line above the table.
  void ShowCaseTitle();

  // ---- Typed queries
  // Record (also Enter in the query edit): searches the typed words, records the best rubric, lists the
  // alternates and repertorises the case again.
  void OnRecord();
  // Records result `result` of the view's last search into the case, showing any refusal; true when recorded.
  // The rubric list's Record and Replace call it for a chosen alternate.
  bool RecordResultRubric(int result);
  // The results of the last search and the alternates listed.
  CRepSrCls* SearchEngine() const { return m_search.get(); }
  const std::vector<AlternateRubric>& Alternates() const { return m_alternates; }
  void OnQueryEdited(const QString& text);
  void OnWordBoxEditChange(const QString& text);
  void OnAddWord();
  void OnClearQuery();
  void OnRepChapters();
  void OnRepertorySelChange(int selection);
  // The start-up run of the symptom texts of "Patdata\temp.dat": each ticked text is recorded as a query and
  // the outcome appended to the patient's result file.
  void RunRepTotality();

  // ---- State shown
  RepEngine& Engine() { return m_engine; }
  TableMode Mode() const { return m_bFullScreen ? TableMode::FullScreen : TableMode::Normal; }
  int SymptomCount() const { return m_engine.WorkingSet().Size(); }
  int RemedyCount() const { return int(m_engine.Sorted().size()); }
  QWidget* Control(int id) const;
  QString ControlText(int id) const;
  controls::CMyScroll& Scroll(int id) const;
  void SetScreenSize(ScreenSize size);
  ScreenSize Screen() const;
  RepTableState TableState() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void CreateControls();
  QLabel* AddLabel(int id, const QString& text);
  void AddButton(int id, const QString& caption, const char* tip, bool served);
  void LayOutControls();
  void PlaceFullScreenControls();
  void SetScrollRanges();
  void OnScroll(int id, int action, int thumb);
  void RefreshCounts();
  void AfterMethod(const std::string& message);
  void ShowMethodResult();
  void SetText(int id, const QString& text);
  void StartSearchEngine();
  void RunQuickSearch(const QuickQueryPlan& plan);
  void SearchQueryWords(const QuickQueryPlan& plan);
  void SearchChosenChapters(const QuickQueryPlan& plan);
  void RecordFoundRubric();
  void ListAlternates();
  void ResetRubricList();
  void AddSelectedWord();
  void ShowEngineMessages();
  bool IncludeChapter() const;
  void SetIncludeChapter(bool checked);
  QString QueryEditText() const;

  Workspace& m_workspace;
  CaseSession& m_session;
  RepWorkingLists& m_lists;
  RepFrameHost& m_host;
  std::filesystem::path m_dataRoot;
  RepEngine m_engine;
  RepMethodDialogRunner m_dialogs;
  RepMethodCommands m_methods;
  RepFilterRuns m_filters{m_workspace.Targets(), m_engine, m_methods, m_lists, [this] { ShowMethodResult(); }};
  RepTableFonts m_fonts;
  ControlMap m_controls;
  bool m_bFullScreen = false;
  std::optional<ScreenSize> m_screenOverride;
  platform::ViewRegistration m_registration;
  Notice::Id m_headingSubscription = 0;
  std::unique_ptr<QuickRepCommands> m_commands;

  // Typed queries.
  std::unique_ptr<CRepSrCls> m_search;
  std::vector<PostingSource> m_postingSources;  // the repertories a search reads, index order
  std::vector<std::string> m_repertoryNames;    // the whole repertory table, with each one's range end
  std::vector<int> m_repertoryEnds;
  int m_repertoryRangeFirst = 0, m_repertoryRangeEnd = 1;  // the posting sources a chapter-mode search reads
  int m_chapterRangeFirst = 0, m_chapterRangeEnd = 0;      // the chapters chapter words are matched against
  bool m_chapterMode = false;
  bool m_queryFromProgram = false;
  bool m_startupRowFound = false;
  std::string m_queryText;
  std::string m_cleanQuery;
  std::string m_recordedText;
  int m_resultCount = 0;
  QuickRanking m_ranking;
  std::vector<AlternateRubric> m_alternates;
  bool m_completionAllowed = true;
  int m_wordBoxSelection = -1;
};

}  // namespace suite
