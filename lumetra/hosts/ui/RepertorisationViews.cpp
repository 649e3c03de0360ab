/*
 * Joins the repertorisation views to the running program. The object owns what the views share:
 * the working lists, a catalog reading the current remedy table, a host reaching the main window,
 * and the analysis flags. The Make methods hand these to new views, while RegisterTargets lets
 * other windows open the dialogs, the quick repertorisation and the miasm graph. A view sets the
 * source flag through the host, and SourceResults later uses it to pick the result that Symptom
 * Covered reads. Clearing the case empties the lists; the destructor closes the views before the
 * members they refer to go.
 */
#include "lumetra/hosts/ui/RepertorisationViews.h"

#include <QAction>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "suite/cases/SymptomListEdit.h"
#include "suite/patients/ui/SymptomListContext.h"
#include "suite/repertorisation/FullNameOfRemedy.h"
#include "suite/repertorisation/RemedyTableCatalog.h"
#include "suite/repertorisation/ui/GrshowView.h"
#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertorisation/ui/StatisticsDlg.h"
#include "suite/repertorisation/ui/SymCoveredDlg.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ui/CommandIds.h"
#include "lumetra/shell/ui/LumetraApp.h"
#include "lumetra/shell/ui/MainFrame.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"

namespace lumetra {
using namespace suite;

// The remedy table as loaded at the time of asking: the view kind is registered before the tables load.
class RepertorisationViews::Catalog : public RemedyCatalog {
 public:
  explicit Catalog(LumetraTables& tables) : m_tables(tables) {}
  // RemedyTableCatalog is a temporary here, so the returned view has to refer to the table's own
  // text. Without a table the abbreviation is empty.
  std::string_view Abbreviation(int remedyNumber) const override {
    return m_tables.m_pRemedyTable ? RemedyTableCatalog(*m_tables.m_pRemedyTable).Abbreviation(remedyNumber)
                                   : std::string_view{};
  }
  std::uint32_t PropertyWord(int remedyNumber) const override {
    return m_tables.m_pRemedyTable ? RemedyTableCatalog(*m_tables.m_pRemedyTable).PropertyWord(remedyNumber) : 0;
  }

 private:
  LumetraTables& m_tables;
};

namespace {

// The status bar's picture of the view: the toolbar's Repertorisation picture, or a plain table.
QIcon ViewIcon(CMainFrame& frame) {
  QAction* repertorise = frame.Commands().Action(cmd::kRepertorisation);
  if (repertorise && !repertorise->icon().isNull()) return repertorise->icon();
  return frame.style()->standardIcon(QStyle::SP_FileDialogDetailedView);
}

}  // namespace

// Passes a view's requests on to the main window, which is asked for anew on each call; while
// there is none, window requests do nothing and IsFullScreenMode is false.
class RepertorisationViews::FrameHost : public RepFrameHost {
 public:
  FrameHost(CLumetraApp& app, AnalysisFlags& flags) : m_app(app), m_flags(flags) {}
  void ShowMethodsBar(bool show) override {
    if (CMainFrame* f = m_app.MainFrame()) f->ShowMethodsBar(show);
  }
  void ShowFullScreenBar(bool show) override {
    if (CMainFrame* f = m_app.MainFrame()) f->ShowFullScreenBar(show);
  }
  void EnterFullScreen() override {
    // ToggleFullScreen would leave full screen if it were already on, hence the test.
    if (CMainFrame* f = m_app.MainFrame(); f && !f->IsFullScreenMode()) f->ToggleFullScreen();
  }
  bool IsFullScreenMode() const override { return m_app.MainFrame() && m_app.MainFrame()->IsFullScreenMode(); }
  void SetStatus(const QString& text, bool icon) override {
    CMainFrame* f = m_app.MainFrame();
    if (!f) return;
    f->SetPaneText(0, text);
    f->SetPaneIcon(icon ? ViewIcon(*f) : QIcon());
    f->SetPaneText(1, {});
    f->SetPaneText(2, {});
  }
  void SetPaneText(int pane, const QString& text) override {
    if (CMainFrame* f = m_app.MainFrame()) {
      f->SetPaneText(pane, text);
      // repaint draws directly rather than waiting for the event loop, which does not run during a
      // long computation.
      f->repaint();
    }
  }
  void SetMagnifyChecked(bool checked) override {
    CMainFrame* f = m_app.MainFrame();
    if (QAction* magnify = f ? f->Commands().Action(cmd::kMagnify) : nullptr) {
      // An action takes part in checking only when checkable, so this precedes setChecked.
      magnify->setCheckable(true);
      magnify->setChecked(checked);
    }
  }
  QColor Background() const override { return m_app.m_clrFace; }
  void Help(unsigned long context, int command) override { m_app.WinHelp(context, command); }
  std::unique_ptr<CRepSrCls> MakeSearchEngine() override {
    return std::make_unique<CRepSrCls>(m_app.m_szDataPath, m_app.m_nRepRecSize);
  }
  void ShowChapterAt(int fileNumber, int rubric) override;
  bool HasDrugRelations(const std::string& remedy) override { return m_app.Tables().GetDrugRelations(remedy); }
  void SetAnalysisSource(bool quickRep) override { m_flags.resultFromQuickRep = quickRep; }

 private:
  CLumetraApp& m_app;
  AnalysisFlags& m_flags;
};

void RepertorisationViews::FrameHost::ShowChapterAt(int fileNumber, int rubric) {
  if (rubric <= 0) return;
  ChapterTable& chapters = m_app.Tables().m_mapChapterByNo;
  // The chapter table is loaded on first use and kept; a failed load or an unknown file number
  // shows nothing.
  if (chapters.empty() && !LoadChapterTable(m_app.m_szDataPath, chapters)) return;
  auto chapter = chapters.find(fileNumber);
  if (chapter == chapters.end()) return;
  LumetraWorkspace& workspace = m_app.Workspace();
  // A folder "Haverell" with fileName "hvmind" gives the entry "Haverell\hvmind"; the heading
  // joins folder and description with "->".
  const std::string entry = chapter->second.folder + "\\" + chapter->second.fileName;
  // Marked only when no book view holds the entry yet, so this must be tested before ShowChapterAt
  // opens it.
  if (!workspace.BookViewOf(entry)) chapter->second.selected = true;
  workspace.ShowChapterAt(entry, chapter->second.folder + "->" + chapter->second.description, rubric);
}

// m_flags is declared after m_host and so is not constructed yet when FrameHost receives it;
// FrameHost may bind the reference in its constructor but not read it.
RepertorisationViews::RepertorisationViews(CLumetraApp& app)
    : m_app(app),
      m_catalog(std::make_unique<Catalog>(app.Tables())),
      m_host(std::make_unique<FrameHost>(app, m_flags)) {
  // Assigns into the same object because open views keep a reference to m_lists; the id is kept
  // for the destructor's Unsubscribe.
  m_clearedSubscription = app.Session().Case().cleared.Subscribe([this] { m_lists = RepWorkingLists{}; });
  RegisterTargets();
}

CRepView* RepertorisationViews::MakeRepView() {
  return new CRepView(m_app.Workspace(), m_app.Session(), *m_catalog, m_lists, *m_host, m_app.m_szDataPath);
}

CQuickRep* RepertorisationViews::MakeQuickRep() {
  return new CQuickRep(m_app.Workspace(), m_app.Session(), *m_catalog, m_lists, *m_host, m_app.m_szDataPath);
}

void RepertorisationViews::RegisterTargets() {
  platform::CommandTargets& targets = m_app.Workspace().Targets();
  m_symptomCoveredTarget.Register(targets, kSymptomCoveredTarget, [this](int, const BookSelection& selection) {
    RunSymptomCovered(selection.remedy, m_app.MainFrame());
  });
  m_statisticsTarget.Register(targets, kRecordedStatisticsTarget, [this](int) {
    CStatisticsDlg dialog(m_app.Session().Case().recorded, m_app.m_szDataPath, m_app.MainFrame());
    dialog.SetHelp([this] { m_app.WinHelp(CStatisticsDlg::kHelpContext, 15); });
    platform::RunModal(dialog);
  });
  m_quickRepTarget.Register(targets, kQuickRepTarget, [this](int, const QuickRepOpening& opening) {
    LumetraWorkspace& workspace = m_app.Workspace();
    workspace.OpenView(kQuickRep);
    // FindAs gives null if no quick repertorisation came up, and then the totality is not run.
    auto* view = workspace.Views().FindAs<CQuickRep>(kQuickRep);
    if (view && opening.repTotality) view->RunRepTotality();
  });
  m_miasmGraphTarget.Register(targets, kMiasmGraphTarget,
                              [this](int) { m_app.Workspace().OpenView<kGrshowView>(GraphRequest{false, false}); });
}

CGrshowView* RepertorisationViews::MakeGraphView(const GraphRequest& request) {
  GraphInput input;
  input.graphOfResult = request.graphOfResult;
  // The qualifier is needed: the member SourceResults would hide the free function. The request's
  // own flag picks the source here, not m_flags.
  input.results = suite::SourceResults(m_app.Workspace(), request.resultFromQuickRep);
  input.recorded = m_app.Session().Case().recorded;
  input.miasmClosed = [this] { AfterMiasmGraph(); };
  input.help = [this](unsigned long context, int command) { m_app.WinHelp(context, command); };
  return new CGrshowView(m_app.Workspace(), std::move(input));
}

// Closing the miasm graph closes the repertorisation views (they close after it) and returns to the list.
void RepertorisationViews::AfterMiasmGraph() {
  LumetraWorkspace& workspace = m_app.Workspace();
  // With nothing recorded the repertorisation views are left open.
  if (m_app.Session().Case().RecordedCount() > 0) {
    workspace.PostCloseView(kRepView);
    workspace.PostCloseView(kQuickRep);
  }
  // The zero timer waits until control is back in the event loop, so the list opens after the
  // graph's closing has unwound; the frame as context drops the call if the window goes first.
  if (workspace.ReturnsOnClose() && m_app.MainFrame())
    QTimer::singleShot(0, m_app.MainFrame(),
                       [&workspace] { workspace.Targets().Execute(kSymptomListTarget, cmd::kSymptomList, 0); });
}

const std::vector<const RepResult*>* RepertorisationViews::SourceResults() {
  return suite::SourceResults(m_app.Workspace(), m_flags.resultFromQuickRep);
}

int RepertorisationViews::RemedyNumber(const std::string& abbreviation) const {
  const std::unique_ptr<CRemedyTable>& table = m_app.Tables().m_pRemedyTable;
  int number = 0;
  std::string written = abbreviation;
  return table && table->FindByAbbreviation(number, written) ? number : 0;
}

void RepertorisationViews::RunSymptomCovered(const std::string& remedy, QWidget* parent) {
  const std::vector<const RepResult*>* results = SourceResults();
  if (!results) {
    platform::Prompt("Error in Symptom Covered");
    return;
  }
  SymCoveredInput input;
  for (const RepResult* r : *results) input.remedies.push_back(r->name);
  input.symptoms = m_lists.workingSymptoms;
  LumetraTables& tables = m_app.Tables();
  input.remedyNumber = [this](const std::string& abbreviation) { return RemedyNumber(abbreviation); };
  input.fullName = [&tables](const std::string& abbreviation) {
    return FullNameOfRemedy(tables.m_pRemedyTable.get(), tables.m_mapFullProp, abbreviation);
  };
  CaseSession& session = m_app.Session();
  input.patientName = SymCoveredPatientName(PatientHeadingName(session.Patient()));
  input.registration = session.Patient().regno;
  input.today = session.m_szToday;
  input.help = [this] { m_app.WinHelp(101, 15); };
  // At most the first ten characters are handed on, so a twelve-letter name loses its last two.
  CSymCoveredDlg dialog(remedy.substr(0, 10), std::move(input), parent);
  platform::RunModal(dialog);
}

RepertorisationViews::~RepertorisationViews() {
  // Emptying each factory after closing keeps the workspace from making a view through this object
  // later. The views of kinds 7 and 8 go afterwards, when m_similimum is destroyed.
  for (int kind : {kRepView, kQuickRep, kGrshowView}) {
    m_app.Workspace().CloseView(kind);  // the views refer to the lists and the host
    m_app.Workspace().SetViewFactory(kind, LumetraWorkspace::ViewFactory{});
  }
  m_app.Session().Case().cleared.Unsubscribe(m_clearedSubscription);
}

}  // namespace lumetra
