#pragma once
// View kind 3, the repertorisation table: the recorded symptoms of the case as rows, the remedies of the result
// as columns ranked by the engine, with each remedy's grade per symptom, its totals and the method title. A
// symptom is selected by a click, dragged onto a clipboard button, or handled through its right-click menu;
// View > Full Screen gives the whole screen to the table and View > Magnify lays a lens over it.
#include <QColor>
#include <QLabel>
#include <QPoint>
#include <QWidget>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "suite/cases/CaseSession.h"
#include "suite/repertorisation/RepEngine.h"
#include "suite/repertorisation/RepMethodCommands.h"
#include "suite/repertorisation/RepTableLayout.h"
#include "suite/repertorisation/ui/ControlMap.h"
#include "suite/repertorisation/ui/RepFilterRuns.h"
#include "suite/repertorisation/ui/RepFrameHost.h"
#include "suite/repertorisation/ui/RepMethodDialogRunner.h"
#include "suite/repertorisation/ui/RepTableCommands.h"
#include "suite/repertorisation/ui/RepTablePainter.h"
#include "suite/repertorisation/ui/SymptomRowDialog.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/workspace/ui/RepMethodTarget.h"
#include "suite/workspace/ui/Workspace.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/MdiDocument.h"
#include "platform/gui/ViewRegistry.h"

class QFrame;
class QMenu;

namespace controls {
class CImageButton;
class CMagnifierWnd;
class CMyScroll;
}  // namespace controls

namespace suite {

// "&Conv. Rep To MM" (9925) of both repertorisation views: the result's remedies in rank order and the remedy at
// `position` go to the materia medica option dialog (kMatMedOptionTarget); nothing for a position outside.
void ConvertToMatMed(platform::CommandTargets& targets, const std::vector<const RepResult*>& sorted, int position);

// What differs between the programs that show the table: the kind it registers under, the lens of Magnify,
// whether closing a view of an earlier visit shown for reading returns to the patient's current case (the main
// program) or leaves the visit loaded (the case viewer, whose loaded visit is the case), and the command set. The defaults are the main program's; the case
// viewer gives its own kind and command numbers.
struct RepViewOptions {
  int viewKind = kRepView;
  int lensSize = 500;
  bool returnToCurrentVisitOnClose = true;
  std::string patientLine;  // the title line; empty: the case's patient and visit date
  // The case viewer's reduced form: buttons 1212..1214 filter by plant, animal and mineral in place of Combine,
  // Cross and Elimination, and Sorted (1216) and Weightage (1217) are added; the popups hold only what the viewer
  // has; no printing, graphs, full screen, help, Methods bar commands or repertory items.
  bool reducedForm = false;
  int magnifyCommand = cmd::kMagnify;
  int symptomListCommand = cmd::kSymptomList;
  RemedyMenuIds remedyIds = kRepViewRemedyIds;
};

class CRepView : public QWidget, public platform::MdiView, public platform::CommandSource, public RepMethodTarget {
  Q_OBJECT
 public:
  // The control ids of the form; the 35 laid-out controls are these and the buttons.
  enum ControlId {
    kPicture = 2035,
    kPatientLine = 2139,
    kMethodTitle = 2140,
    kSymptomsLabel = 1004,
    kRemediesLabel = 1005,
    kSymptomCount = 1231,
    kRemedyCount = 1232,
    kMindCount = 2130,
    kGeneralCount = 2131,
    kRestCount = 2135,
    kClip1Count = 2132,
    kClip2Count = 2133,
    kClip3Count = 2134,
    kTextLine = 1018,
    kSymptomScroll = 1228,
    kRemedyScroll = 1229,
    kTextScroll = 1230,
    kNormalButton = 1210,
    kDrugFilterButton = 1211,
    kCombineButton = 1212,
    kCrossButton = 1213,
    kEliminationButton = 1214,
    kCoveredButton = 1215,
    kSortedButton = 1216,     // the reduced form's
    kWeightageButton = 1217,  // the reduced form's
    kPlantButton = 1212,      // the reduced form's 1212..1214
    kAnimalButton = 1213,
    kMineralButton = 1214,
    kClip1Button = 1243,
    kClip2Button = 1244,
    kClip3Button = 1245,
    kResetClipButton = 1246,
    kGeneralButton = 1247,
    kMindButton = 1248,
    kRestButton = 1764,
    kSplit1 = 1777,
    kSplitFrame = 1778,
    kSplit2 = 1787,
    kSplit3 = 1788,
    kLayoutReference = 1790,
  };
  static constexpr int kLayoutControls = 35;  // the reduced form has 37

  CRepView(Workspace& workspace, CaseSession& session, const RemedyCatalog& remedies, RepWorkingLists& lists,
           RepFrameHost& host, const std::filesystem::path& dataRoot, RepViewOptions options = {},
           QWidget* parent = nullptr);
  ~CRepView() override;

  void OnInitialUpdate() override;
  std::vector<platform::ViewCommand> Commands() override;
  // The Methods bar's commands.
  void OnRepMethodCommand(int commandId) override;
  // A button of the form (kNormalButton, ...).
  void OnFormButton(int id);
  const RepViewOptions& Options() const { return m_options; }

  // ---- State shown
  RepEngine& Engine() { return m_engine; }
  TableMode Mode() const;
  int SymptomCount() const { return m_engine.WorkingSet().Size(); }
  int RemedyCount() const { return int(m_engine.Sorted().size()); }
  int GridOrigin() const { return m_nGridOrigin; }
  int SelectedSymptom() const { return m_nSelectedSymptom; }
  int SelectedRemedy() const { return m_nSelectedRemedy; }
  QString ControlText(int id) const;
  QWidget* Control(int id) const;
  controls::CMyScroll& Scroll(int id) const;
  bool MagnifierShown() const { return m_bMagnifierShown; }
  // Fixes the screen size the table scales to (tests of table units); by default the view's own size sets it.
  void SetScreenSize(ScreenSize size);
  ScreenSize Screen() const;
  RepCells Cells() const { return BuildCells(Mode(), m_nGridOrigin); }

  // ---- Commands
  void SelectSymptom(int position);
  // The remedy column at `position` of the result order, as a click on it selects it.
  void SelectRemedy(int position);
  void DropOnClipboard(int clipboard);
  void OnSymptomCommand(int id);
  void HandSymptomOver(int id);
  void OnDeleteSymptom();
  // Shows the selected symptom's rubric in a book view of its chapter.
  void OnOpenChapter();
  void OnFullScreen();
  void OnMagnify();
  // The drug list's request: the remedy columns start at `position` of the result order.
  void ScrollToRemedy(int position);
  // Builds the symptom menu for the selected symptom (shown by a right click on a symptom row).
  std::unique_ptr<QMenu> BuildSymptomMenu();
  // Builds the remedy popup for the selected remedy (a right click on a Totality cell).
  std::unique_ptr<QMenu> BuildRemedyMenu();
  void OnRemedyCommand(int id);
  void OnSymptomList();
  // The selected symptom's remedies in the full remedy list.
  void OnFullSymptom();
  void OnGraphs();
  // The view's own state of the paint, for the painter.
  RepTableState TableState() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  // Every road that closes the window (Window/Close, Close All, another view that replaces it, the window's
  // close button) comes here.
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void LayOutControls();
  void PlaceFullScreenControls();
  void SetScrollRanges();
  void OnScroll(int id, int action, int thumb);
  void RefreshCounts();
  void RefreshClipboards();
  void Restart();
  void ShowSymptomMenu(QPoint at);
  void ShowRemedyMenu(QPoint at);
  // After a method: the message (if any), then the table, scroll bars and counts from the new result.
  void AfterMethod(const std::string& message);
  void ShowMethodResult();
  void SetText(int id, const QString& text);
  int ScrollPos(int id) const;
  bool OverSplitHandle(QPoint at) const;
  // The sort label under a point: 0 "Remedy Name", 1 "Totality", 2 "Symptom Covered"; -1 none.
  int SortLabelAt(QPoint at) const;
  void OnSortLabel(int label);
  // The reduced form's buttons that differ from the full form's; false for the others.
  bool OnReducedFormButton(int id);
  void Activated(bool active);
  RepTableContext Context();

  Workspace& m_workspace;
  CaseSession& m_session;
  RepWorkingLists& m_lists;
  RepFrameHost& m_host;
  std::filesystem::path m_dataRoot;
  RepEngine m_engine;
  RepTableFonts m_fonts;
  std::unique_ptr<CRepSrCls> m_pSearch;  // Open Chapter's look-ups
  RepMethodDialogRunner m_dialogs{m_engine, m_session, m_host, m_dataRoot, this};
  RepMethodCommands m_methods{m_engine, m_dialogs};
  RepFilterRuns m_filters{m_workspace.Targets(), m_engine, m_methods, m_lists, [this] { ShowMethodResult(); }};
  ControlMap m_controls;
  controls::CMagnifierWnd* m_pMagnifier = nullptr;
  bool m_bMagnifierShown = false;

  int m_nGridOrigin = kInitialGridOrigin;
  int m_nSelectedSymptom = -1;
  int m_nSelectedRemedy = -1;
  std::string m_strSelectedRemedy;
  bool m_bDraggingSymptom = false;
  bool m_bDraggingSplit = false;
  bool m_bWentFullScreen = false;
  std::string m_strVisitDate;
  std::optional<ScreenSize> m_screenOverride;
  platform::ViewRegistration m_registration;
  RepViewOptions m_options;
  QMetaObject::Connection m_activation;
};

}  // namespace suite
