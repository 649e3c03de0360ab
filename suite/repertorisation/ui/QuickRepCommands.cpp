/*
 * Turns mouse presses, menu choices and view commands into actions on the quick repertorisation
 * view, reading the view's engine, scroll bars and session directly. A press stores a symptom
 * index, a remedy index and a remedy name, and the menu commands that run later work from these
 * stored selections. The indexes are positions in the current result, so they hold only until the
 * case is repertorised again. Commands that need a result or a selection check for it first and
 * show a message when it is missing.
 */
#include "suite/repertorisation/ui/QuickRepCommands.h"

#include <QMdiArea>
#include <QMenu>
#include <QTreeWidget>

#include "controls/Magnifier.h"
#include "controls/MyScroll.h"
#include "suite/repertorisation/QuickRepLayout.h"
#include "suite/repertorisation/ui/QuickRep.h"
#include "suite/repertorisation/ui/QuickRepPrint.h"
#include "suite/repertorisation/ui/RepPrintDlg.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/repertorisation/ui/ResultSource.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

constexpr unsigned long kViewHelpContext = 307;
constexpr int kHelpByContext = 15;
constexpr int kMenuSymptomRows = 8;  // the symptom rows of the normal layout open the symptom menu

}  // namespace

// Sets the plain recording as the default recorder. The lambda holds this object's address, which
// fits the class being neither copyable nor assignable.
QuickRepCommands::QuickRepCommands(CQuickRep& view, QuickHistory& history) : m_view(view), m_history(history) {
  recordRubric = [this](const RubricToRecord& rubric) { return RecordPlain(rubric); };
}

QuickRepCommands::~QuickRepCommands() {
  // The connected lambda holds references to the host and the frame, so it is cut here and no
  // later window activation can run it. Disconnecting an empty connection does no harm.
  QObject::disconnect(m_activation);
  if (m_bMagnifierShown) m_view.m_host.SetMagnifyChecked(false);
}

// Bundles the view's collaborators for the shared table commands, together with a callback that
// hides the magnifier and does nothing before OnInitialUpdate has made it.
RepTableContext QuickRepCommands::Context() {
  return {m_view.m_workspace, m_view.m_session, m_view.m_lists, m_view.m_engine, m_view.m_host, [this] {
            if (m_pMagnifier) m_pMagnifier->hide();
          }};
}

void QuickRepCommands::OnInitialUpdate() {
  m_pMagnifier = new controls::CMagnifierWnd(&m_view);
  m_pMagnifier->hide();
  RepFrameHost& host = m_view.m_host;
  // Without a parent frame or an MDI area the status line is simply not followed. The signal also
  // comes with a null window, which differs from the frame and so clears the text.
  if (auto* frame = m_view.GetParentFrame())
    if (QMdiArea* area = frame->mdiArea())
      m_activation = QObject::connect(area, &QMdiArea::subWindowActivated, &m_view, [&host, frame](QMdiSubWindow* w) {
        const bool active = w == frame;
        host.SetStatus(active ? QString("Quick Repertorisation") : QString(), active);
      });
  if (auto* alternates = qobject_cast<QTreeWidget*>(m_view.Control(CQuickRep::kAlternates)))
    QObject::connect(alternates, &QTreeWidget::itemDoubleClicked, &m_view, [this, alternates](QTreeWidgetItem* item) {
      OnAlternateDoubleClick(alternates->indexOfTopLevelItem(item));
    });
}

std::vector<platform::ViewCommand> QuickRepCommands::Commands() {
  platform::CommandTargets& targets = m_view.m_workspace.Targets();
  RecordedCase& rc = m_view.m_session.Case();
  // In each entry the first function runs the command, the second tells whether it is available
  // and the optional third whether it is checked. They hold references to the case and the
  // targets, so the list must not outlive either.
  return {
      {cmd::kSaveSpeedCase, [this] { OnSaveSpeedCase(); }, [&rc] { return rc.SpeedCase() && rc.RecordedCount() >= 1; }},
      {cmd::kMagnify, [this] { OnMagnify(); }, {}, [this] { return m_bMagnifierShown; }},
      {cmd::kHelp, [this] { m_view.m_host.Help(kViewHelpContext, kHelpByContext); }, {}},
      {cmd::kPrint, [this] { OnPrint(); }, {}},
      {cmd::kSymptomList, [this] { OnSymptomList(); }, [&targets] { return targets.Has(kSymptomListTarget); }},
      {cmd::kGraphs, [this] { OnGraphs(); },
       [&targets] { return targets.Has(ViewKindTarget(kGrshowView)); }},
      {cmd::kDrugList, [this] { OnRemedyCommand(remedycmd::kDrugList); },
       [&targets] { return targets.Has(kDrugListTarget); }}};
}

// ---- Mouse

bool QuickRepCommands::SelectAt(QPoint at) {
  // Symptom rows are tried before the Totality cells. A visible row becomes an index by adding the
  // scroll position: with the scroll bar at 5, row 2 is symptom 7. A symptom hit returns early and
  // leaves the stored remedy name unchanged; otherwise the name is cleared and set again only on a
  // valid column. The remedy index is not touched here, so the callers set it themselves.
  const RepCells cells = BuildQuickCells(m_view.Mode());
  const ScreenSize screen = m_view.Screen();
  const int row = SymptomRowAt(cells, screen, at.x(), at.y());
  const int symptom = row >= 0 ? m_view.Scroll(CQuickRep::kSymptomScroll).Pos() + row : -1;
  if (m_view.m_engine.WorkingSet().Symptom(symptom)) {
    m_nSelectedSymptom = symptom;
    return true;
  }
  m_strSelectedRemedy.clear();
  const RepHit hit = HitTestRightClick(cells, screen, at.x(), at.y());
  const int remedy = hit.totalityColumn >= 0 ? m_view.Scroll(CQuickRep::kRemedyScroll).Pos() + hit.totalityColumn : -1;
  if (remedy < 0 || remedy >= m_view.RemedyCount()) return false;
  m_strSelectedRemedy = m_view.m_engine.Sorted()[std::size_t(remedy)]->name;
  return true;
}

void QuickRepCommands::OnLButtonDown(QPoint at) {
  m_bRightButtonDown = false;
  const RepCells cells = BuildQuickCells(m_view.Mode());
  const RepHit hit = HitTestRightClick(cells, m_view.Screen(), at.x(), at.y());
  const int remedy = hit.totalityColumn >= 0 ? m_view.Scroll(CQuickRep::kRemedyScroll).Pos() + hit.totalityColumn : -1;
  m_nSelectedRemedy = remedy >= 0 && remedy < m_view.RemedyCount() ? remedy : -1;
  m_view.setFocus();
  // SelectAt writes the symptom index only on a hit, so it must be cleared first or a press
  // elsewhere would keep the old row.
  m_nSelectedSymptom = -1;
  SelectAt(at);
}

void QuickRepCommands::OnRButtonDown(QPoint at) {
  if (m_view.m_bFullScreen) return;  // the full-screen table has no context menus
  m_bRightButtonDown = true;
  m_view.setFocus();
  m_nSelectedSymptom = -1;
  SelectAt(at);
  const RepCells cells = BuildQuickCells(m_view.Mode());
  // The hit test runs again because SelectAt keeps only the remedy's name, while the remedy menu
  // needs its index.
  const RepHit hit = HitTestRightClick(cells, m_view.Screen(), at.x(), at.y());
  m_nSelectedRemedy = -1;
  const int remedy = hit.totalityColumn >= 0 ? m_view.Scroll(CQuickRep::kRemedyScroll).Pos() + hit.totalityColumn : -1;
  if (remedy >= 0 && remedy < m_view.RemedyCount()) {
    // Stored before the menu is shown, since BuildRemedyMenu and the commands chosen from it read
    // this index.
    m_nSelectedRemedy = remedy;
    ShowRemedyMenu(at);
  } else if (hit.symptomRow >= 0 && hit.symptomRow < kMenuSymptomRows &&
             m_view.Scroll(CQuickRep::kSymptomScroll).Pos() + hit.symptomRow < m_view.SymptomCount()) {
    ShowSymptomMenu(at);
  }
  m_bRightButtonDown = false;
}

// ---- Remedy menu

std::unique_ptr<QMenu> QuickRepCommands::BuildRemedyMenu() {
  const auto& sorted = m_view.m_engine.Sorted();
  // Returns no menu when the index is outside the current result, and ShowRemedyMenu then shows
  // nothing.
  if (m_nSelectedRemedy < 0 || m_nSelectedRemedy >= int(sorted.size())) return nullptr;
  platform::CommandTargets& targets = m_view.m_workspace.Targets();
  std::vector<MenuEntry> entries;
  const std::string& name = sorted[std::size_t(m_nSelectedRemedy)]->name;
  for (const RemedyMenuItem& item : RemedyMenuItems(m_view.m_host.HasDrugRelations(name), kQuickRemedyIds))
    entries.push_back({item.id, item.text, RemedyMenuEntryEnabled(targets, kQuickRemedyIds, item),
                       item.submenu ? "&Open Materia Medica" : nullptr});
  return BuildContextMenu(entries, &m_view, [this](int id) { OnRemedyCommand(id); });
}

void QuickRepCommands::ShowRemedyMenu(QPoint at) {
  if (std::unique_ptr<QMenu> menu = BuildRemedyMenu()) showMenu(*menu, m_view.mapToGlobal(at));
}

// Looks for a result first and for a selected remedy second, so the message names the first thing
// missing. The id affects only the wording.
bool QuickRepCommands::CheckRemedy(int id) {
  const bool covered = id == quickremedy::kSymptomCovered;
  if (m_view.RemedyCount() <= 0) {
    Context().Say(covered ? "Symptoms are not Recorded" : "Symptoms are not recorded");
    return false;
  }
  if (m_nSelectedRemedy < 0 || m_nSelectedRemedy >= m_view.RemedyCount()) {
    Context().Say(covered ? "Remedy not selected" : "Please Select the Drug");
    return false;
  }
  return true;
}

void QuickRepCommands::SetAnalysisSource() { m_view.m_host.SetAnalysisSource(true); }

void QuickRepCommands::OnRemedyCommand(int id) {
  // Handled ahead of CheckRemedy because the drug list covers the whole result and needs no
  // selected remedy.
  if (id == remedycmd::kDrugList) {
    if (m_view.RemedyCount() <= 0) return Context().Say("Symptoms are not recorded");
    SetAnalysisSource();
    m_view.m_workspace.Targets().Execute(kDrugListTarget, id);
    return;
  }
  if (!CheckRemedy(id)) return;
  const std::string& remedy = m_view.m_engine.Sorted()[std::size_t(m_nSelectedRemedy)]->name;
  switch (id) {
    case quickremedy::kSymptomCovered:
      SetAnalysisSource();
      OpenRemedyWindow(Context(), RemedyWindow::SymptomCovered, remedy);
      break;
    case quickremedy::kKeynotes: OpenRemedyWindow(Context(), RemedyWindow::Keynotes, remedy); break;
    case quickremedy::kDrugProperties: OpenRemedyWindow(Context(), RemedyWindow::Properties, remedy); break;
    case quickremedy::kDrugRelation: OpenRemedyWindow(Context(), RemedyWindow::Relation, remedy); break;
    case remedycmd::kConvertToMatMed: OnConvertToMatMed(); break;
    default:
      // Four consecutive ids open the books, and the distance from the first is the book index, so
      // the third id gives 2. Other ids are ignored.
      if (id >= kQuickRemedyIds.matMedFirst && id < kQuickRemedyIds.matMedFirst + 4)
        OpenRemedyInBook(Context(), id, id - kQuickRemedyIds.matMedFirst, remedy);
      break;
  }
}

// The option dialog's target keeps the chosen remedies and refuses one chosen already.
void QuickRepCommands::OnConvertToMatMed() { m_view.OnConvRepToMM(m_nSelectedRemedy); }

// ---- Case and view commands

void QuickRepCommands::OnSaveSpeedCase() {
  if (m_pMagnifier) m_pMagnifier->hide();
  // A saved case may change the title line, so it is shown again; a cleared one closes the view.
  switch (SaveQuickSpeedCase(m_view.m_session, m_view.SymptomCount())) {
    case SpeedCaseResult::Saved: m_view.ShowCaseTitle(); break;
    case SpeedCaseResult::Cleared: m_view.m_workspace.PostCloseView(kQuickRep); break;
    default: break;
  }
}

void QuickRepCommands::OnSymptomList() {
  // With no row selected the index is -1, and the list is given symptom 0 instead.
  m_view.m_workspace.Targets().Execute(kSymptomListTarget, cmd::kSymptomList, std::max(m_nSelectedSymptom, 0));
  AfterSymptomChange();
}

// Drops both indexes before repertorising, because the new result may have other symptoms or
// another remedy order at those positions.
void QuickRepCommands::AfterSymptomChange() {
  m_nSelectedSymptom = -1;
  m_nSelectedRemedy = -1;
  m_view.RepertoriseCase();
}

void QuickRepCommands::OnGraphs() {
  SetAnalysisSource();
  // A graph needs at least two remedies, so an empty result is refused here as well.
  if (m_view.RemedyCount() < 2) return Context().Say("Graph is not available for single Remedy");
  m_view.m_workspace.OpenView<kGrshowView>(GraphRequest{true, true});
}

void QuickRepCommands::OnMagnify() {
  if (!m_pMagnifier) return;
  m_bMagnifierShown = !m_bMagnifierShown;
  // Fitted at every toggle, since the view may have been resized since the last one.
  m_pMagnifier->setGeometry(m_view.rect());
  m_pMagnifier->setVisible(m_bMagnifierShown);
  if (m_bMagnifierShown) m_pMagnifier->raise();
  m_view.m_host.SetMagnifyChecked(m_bMagnifierShown);
}

void QuickRepCommands::OnPrint() {
  const RecordedCase& rc = m_view.m_session.Case();
  if (rc.RecordedCount() == 0) return Context().Say("Symptoms are not recorded");
  // The printout starts from the table state and remedy scroll position at this moment, and the
  // view is repainted once the print run returns.
  RunQuickPrint(&m_view,
                QuickPrintContent(m_view.TableState(), m_view.m_engine, m_view.m_session.Patient(), rc.VisitDateText()),
                m_view.Scroll(CQuickRep::kRemedyScroll).Pos(),
                [this] { m_view.m_host.Help(CRepPrintDlg::kHelpContext, kHelpByContext); });
  m_view.update();
}

}  // namespace suite
