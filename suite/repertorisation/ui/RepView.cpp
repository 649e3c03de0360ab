/*
 * Shows the repertorisation of a case as a table and carries out what the user does to it. The
 * engine holds the results, while the view holds the scroll positions, the two selections and the
 * grid origin; TableState joins both for each paint. Methods and filters run through m_methods and
 * m_filters, and AfterMethod then tells their message and brings the view in line with the new
 * result. The selections are positions in the engine's lists, so they are cleared when a method or
 * a deletion changes those lists. OnInitialUpdate must run once after construction: it starts the
 * engine and makes the magnifier.
 */
#include "suite/repertorisation/ui/RepView.h"

#include <QCloseEvent>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "controls/ImageButton.h"
#include "controls/Magnifier.h"
#include "controls/MyScroll.h"
#include "suite/cases/SymptomListEdit.h"
#include "suite/repertorisation/ui/RepEngineTableState.h"
#include "suite/repertorisation/ui/RepPrintDlg.h"
#include "suite/repertorisation/ui/RepTablePrinter.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/repertorisation/ui/ResultSource.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/ViewScroller.h"

namespace suite {

namespace {

const QColor kLightYellow(255, 255, 225);
const QColor kLightLavender(225, 225, 255);
constexpr int kTextScrollMax = 150;
constexpr int kSplitGrip = 4;  // pixels either side of the split line that pick it up
constexpr unsigned long kViewHelpContext = 135;
constexpr unsigned long kMethodsHelpContext = 131313;
constexpr int kHelpByContext = 15;

// The form's design rectangles (form units of 640 x 480, relative to the reference control 1790).
struct DesignControl {
  int id;
  TableRect rect;
};

// The list is built at the first call and shared by all views. It holds the places for both forms,
// so some entries have no control in a given view; LayOutControls passes over those.
const std::vector<DesignControl>& Design() {
  using V = CRepView;
  static const std::vector<DesignControl> design = {
      {V::kLayoutReference, {0, 0, 1, 1}},
      {V::kPicture, {4, 2, 636, 34}},
      {V::kPatientLine, {4, 36, 470, 50}},
      {V::kMethodTitle, {4, 52, 470, 66}},
      {V::kTextLine, {4, 68, 470, 80}},
      {V::kSymptomsLabel, {480, 36, 540, 50}},
      {V::kSymptomCount, {542, 36, 580, 50}},
      {V::kRemediesLabel, {480, 52, 540, 66}},
      {V::kRemedyCount, {542, 52, 580, 66}},
      {V::kSymptomScroll, {30, 144, 40, 316}},
      {V::kTextScroll, {57, 318, 264, 328}},
      {V::kRemedyScroll, {270, 318, 636, 328}},
      {V::kSplit1, {266, 112, 268, 316}},
      {V::kSplitFrame, {266, 145, 268, 219}},
      {V::kSplit2, {4, 110, 636, 111}},
      {V::kSplit3, {4, 330, 636, 331}},
      {V::kNormalButton, {4, 336, 64, 356}},
      {V::kDrugFilterButton, {68, 336, 128, 356}},
      {V::kCombineButton, {132, 336, 192, 356}},
      {V::kCrossButton, {196, 336, 256, 356}},
      {V::kEliminationButton, {260, 336, 320, 356}},
      {V::kCoveredButton, {324, 336, 404, 356}},
      {V::kSortedButton, {408, 336, 468, 356}},
      {V::kWeightageButton, {472, 336, 532, 356}},
      {V::kMindButton, {4, 362, 64, 382}},
      {V::kMindCount, {66, 364, 86, 380}},
      {V::kGeneralButton, {92, 362, 152, 382}},
      {V::kGeneralCount, {154, 364, 174, 380}},
      {V::kRestButton, {180, 362, 240, 382}},
      {V::kRestCount, {242, 364, 262, 380}},
      {V::kClip1Button, {280, 362, 340, 382}},
      {V::kClip1Count, {342, 364, 362, 380}},
      {V::kClip2Button, {368, 362, 428, 382}},
      {V::kClip2Count, {430, 364, 450, 380}},
      {V::kClip3Button, {456, 362, 516, 382}},
      {V::kClip3Count, {518, 364, 538, 380}},
      {V::kResetClipButton, {544, 362, 636, 382}},
  };
  return design;
}

struct ButtonText {
  int id;
  const char* caption;
  const char* tip;
};

const std::vector<ButtonText>& FullFormButtons() {
  using V = CRepView;
  static const std::vector<ButtonText> buttons = {
      {V::kNormalButton, "Normal", "Normal Repertorisation"},
      {V::kDrugFilterButton, "Drug Filter", "Apply Drug Filters"},
      {V::kCombineButton, "Combine", "Combine Method"},
      {V::kCrossButton, "Cross", "Cross Method"},
      {V::kEliminationButton, "Elimination", "Elimination Method"},
      {V::kCoveredButton, "Symptom Covered", "Symptom Covered / Not Covered By Remedy"},
      {V::kMindButton, "Mind", "Mental Symptoms"},
      {V::kGeneralButton, "General", "General Symptoms"},
      {V::kRestButton, "Rest", "Symptoms Other than Mind"},
      {V::kClip1Button, "ClipBoard 1", "ClipBoard 1 Symptoms"},
      {V::kClip2Button, "ClipBoard 2", "ClipBoard 2 Symptoms"},
      {V::kClip3Button, "ClipBoard 3", "ClipBoard 3 Symptoms"},
      {V::kResetClipButton, "Reset", "Reset the Selected Clipboard"},
  };
  return buttons;
}

// The case viewer's form: the kingdom filters in place of Combine, Cross and Elimination, Sorted and Weightage.
const std::vector<ButtonText>& ReducedFormButtons() {
  using V = CRepView;
  // A copy of the full list is changed in place, so a kingdom button takes over the control id,
  // and with it the design place, of the button it stands in for. A kingdom id that is not in the
  // full list would produce no button.
  static const std::vector<ButtonText> buttons = [] {
    std::vector<ButtonText> b = FullFormButtons();
    for (ButtonText& button : b) {
      if (button.id == V::kPlantButton) button = {V::kPlantButton, "Plant", "Apply Plant Filters"};
      if (button.id == V::kAnimalButton) button = {V::kAnimalButton, "Animal", "Apply Animal Filters"};
      if (button.id == V::kMineralButton) button = {V::kMineralButton, "Mineral", "Apply Mineral Filters"};
    }
    b.push_back({V::kSortedButton, "Sorted", "Sorted Remedy Repertorisation"});
    b.push_back({V::kWeightageButton, "Weightage", "Weightage Repertorisation"});
    return b;
  }();
  return buttons;
}

const std::vector<ButtonText>& Buttons(bool reduced) { return reduced ? ReducedFormButtons() : FullFormButtons(); }

// The reduced form's kingdom buttons and the filter commands they run.
constexpr std::pair<int, int> kKingdomButtons[] = {{CRepView::kPlantButton, repmethod::kPlant},
                                                   {CRepView::kAnimalButton, repmethod::kAnimal},
                                                   {CRepView::kMineralButton, repmethod::kMineral}};

// The remedy popup entries the reduced form keeps, and its symptom popup entries.
bool InReducedRemedyMenu(const RemedyMenuIds& ids, int id) {
  return id == ids.symptomCovered || id == ids.convertToMatMed || id == ids.drugList;
}
bool InReducedSymptomMenu(int id) {
  using namespace repcmd;
  return id == kSymptomList || id == kFullSymptom || id == kClipboard1 || id == kClipboard2 || id == kClipboard3;
}

// The right and bottom of a TableRect lie outside it, those of a QRect inside, hence the 1 taken
// off.
QRect ToQRect(const TableRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

void SetBlueOn(QWidget* label, const QColor& background) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::blue);
  palette.setColor(QPalette::Window, background);
  label->setPalette(palette);
  // Without this a label would not paint the background colour set in its palette.
  label->setAutoFillBackground(true);
}

}  // namespace

void ConvertToMatMed(platform::CommandTargets& targets, const std::vector<const RepResult*>& sorted, int position) {
  // Nothing selected (-1) or a position past the end does nothing. Otherwise the whole ranked list
  // goes along with the first 10 characters of the selected name: "Arsenicum Album" is handed over
  // as "Arsenicum " with its blank.
  if (position < 0 || position >= int(sorted.size())) return;
  targets.Execute(
      kMatMedOptionTarget, remedycmd::kConvertToMatMed,
      RankedRemedySelection{BuildRemedyTextList(sorted), sorted[std::size_t(position)]->name.substr(0, 10)});
}

CRepView::CRepView(Workspace& workspace, CaseSession& session, const RemedyCatalog& remedies, RepWorkingLists& lists,
                   RepFrameHost& host, const std::filesystem::path& dataRoot, RepViewOptions options, QWidget* parent)
    : QWidget(parent),
      m_workspace(workspace),
      m_session(session),
      m_lists(lists),
      m_host(host),
      m_dataRoot(dataRoot),
      m_engine(session.Case(), lists, remedies),
      m_fonts(RepTableFonts::Make()),
      m_pSearch(host.MakeSearchEngine()),
      m_options(options) {
  // Moves are then reported without a button held, which mouseMoveEvent needs to change the cursor
  // over the split line.
  setMouseTracking(true);
  // The table's menus open as the right button goes down; no other window's menu is to follow them.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, m_host.Background());
  setPalette(palette);
  // Just the child controls are made here; reading the case and starting the engine wait for
  // OnInitialUpdate.
  CreateControls();
}

CRepView::~CRepView() {
  disconnect(m_activation);  // the frame activates another window while this one is being taken down
  // The methods bar and the Magnify check mark belong to the frame, which stays, so they are reset
  // while the view can still do it.
  m_host.ShowMethodsBar(false);
  if (m_bMagnifierShown) m_host.SetMagnifyChecked(false);
  m_registration.Unregister();
}

void CRepView::closeEvent(QCloseEvent* event) {
  // An earlier visit shown for reading goes with its view, unless the view only closed to leave full screen:
  // what was deleted in it is saved, and the patient's case of today comes back. A visit handed over to record
  // more into stays.
  if (m_options.returnToCurrentVisitOnClose && !m_bWentFullScreen && m_session.HoldsReading()) {
    // A step back that cannot be saved (told) keeps the table open on the visit it shows.
    if (!m_session.ReturnToCurrentVisit() && m_session.HoldsReading()) {
      // Reached when the step back failed and the session still holds the earlier visit. If it
      // failed but that visit is no longer held, the view closes all the same.
      event->ignore();
      return;
    }
    m_strVisitDate.clear();
  }
  QWidget::closeEvent(event);
}

// Makes the controls and files each under its id in m_controls, through which the rest of the view
// finds them. Nothing is placed here; LayOutControls does that from the design rectangles.
void CRepView::CreateControls() {
  auto label = [this](int id, const QString& text = {}) {
    auto* l = new QLabel(text, this);
    SetBlueOn(l, m_host.Background());
    m_controls[id] = l;
    return l;
  };
  label(kLayoutReference)->hide();
  label(kPicture)->setScaledContents(true);
  SetBlueOn(label(kPatientLine), kLightYellow);
  SetBlueOn(label(kMethodTitle), kLightLavender);
  SetBlueOn(label(kTextLine), kLightYellow);
  m_controls[kTextLine]->hide();
  label(kSymptomsLabel, "Symptoms");
  label(kRemediesLabel, "Remedies");
  for (int id :
       {kSymptomCount, kRemedyCount, kMindCount, kGeneralCount, kRestCount, kClip1Count, kClip2Count, kClip3Count})
    label(id, "0");
  QFont bold = font();
  bold.setBold(true);
  for (int id : {kSymptomsLabel, kRemediesLabel, kSymptomCount, kRemedyCount}) m_controls[id]->setFont(bold);
  QFont patientFont("Times New Roman");
  patientFont.setPixelSize(16);
  patientFont.setBold(true);
  m_controls[kPatientLine]->setFont(patientFont);
  patientFont.setPixelSize(15);
  m_controls[kMethodTitle]->setFont(patientFont);

  for (const ButtonText& b : Buttons(m_options.reducedForm)) {
    auto* button = new controls::CImageButton(QString::fromLatin1(b.caption), this);
    button->setToolTip(QString::fromLatin1(b.tip));
    // A click on a button thus leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // Drug Filter and Symptom Covered open dialogs other parts of the program supply.
    button->setEnabled(b.id != kDrugFilterButton &&
                       (b.id != kCoveredButton || m_workspace.Targets().Has(kSymptomCoveredTarget)));
    const int id = b.id;
    connect(button, &QAbstractButton::clicked, this, [this, id] { OnFormButton(id); });
    m_controls[b.id] = button;
  }
  for (int id : {kSymptomScroll, kRemedyScroll, kTextScroll}) {
    // The bars do not move the table themselves: they report the action and the thumb position,
    // and OnScroll works out the new position.
    auto* bar = new controls::CMyScroll(id == kSymptomScroll ? Qt::Vertical : Qt::Horizontal, this);
    connect(bar, &controls::CMyScroll::scrollRequested, this,
            [this, id](int action, int thumb) { OnScroll(id, action, thumb); });
    m_controls[id] = bar;
  }
  Scroll(kTextScroll).SetScrollRange(0, kTextScrollMax);
  for (int id : {kSplit1, kSplitFrame, kSplit2, kSplit3}) {
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    m_controls[id] = frame;
  }
  // The split frame is the line that follows the pointer while the split is dragged; it stays
  // hidden otherwise.
  m_controls[kSplitFrame]->hide();
}

QWidget* CRepView::Control(int id) const { return m_controls.Find(id); }

controls::CMyScroll& CRepView::Scroll(int id) const { return m_controls.Scroll(id); }

QString CRepView::ControlText(int id) const { return m_controls.Text(id); }

void CRepView::SetText(int id, const QString& text) { m_controls.SetText(id, text); }

int CRepView::ScrollPos(int id) const { return Scroll(id).Pos(); }

ScreenSize CRepView::Screen() const {
  // A size set with SetScreenSize wins over the measured room, and stays in force when the view is
  // resized.
  if (m_screenOverride) return *m_screenOverride;
  const QSize room = platform::ScaledViewRoom(*this);
  return ScreenForView(room.width(), room.height());
}

void CRepView::SetScreenSize(ScreenSize size) {
  m_screenOverride = size;
  LayOutControls();
  update();
}

// Both conditions are needed. A view that did not ask for full screen stays normal while the frame
// is in it, and one that did ask counts as normal again once the frame has left it.
TableMode CRepView::Mode() const {
  return m_bWentFullScreen && m_host.IsFullScreenMode() ? TableMode::FullScreen : TableMode::Normal;
}

// The order matters: the engine must have started before the scroll ranges, clipboards and counts
// are read, and the layout comes after the frame has been maximised.
void CRepView::OnInitialUpdate() {
  if (!m_options.reducedForm) {
    QImageReader picture(platform::ResolveDataPath(m_dataRoot, "datfile\\repertory.dat").string().c_str());
    // The name ends in .dat and tells nothing about the image format, so the reader looks at the
    // content. A picture that cannot be read leaves the label empty.
    picture.setDecideFormatFromContent(true);
    const QImage image = picture.read();
    if (!image.isNull()) static_cast<QLabel*>(Control(kPicture))->setPixmap(QPixmap::fromImage(image));
    m_host.ShowMethodsBar(true);
  }
  m_pMagnifier = new controls::CMagnifierWnd(this, m_options.lensSize);
  m_pMagnifier->hide();
  m_registration.Register(m_workspace.Views(), m_options.viewKind, this);
  if (!m_options.reducedForm) RegisterRepMethods(m_workspace);
  // CreateControls left this button off; from here on the filters decide, and ShowMethodResult
  // asks them again after every method.
  Control(kDrugFilterButton)->setEnabled(m_filters.DrugFilterAvailable());
  if (m_options.reducedForm)
    for (const auto& [button, method] : kKingdomButtons) Control(button)->setEnabled(m_filters.Available(method));

  const RecordedCase& rc = m_session.Case();
  m_strVisitDate = rc.VisitDateText();
  SetText(kPatientLine,
          platform::ToQString(m_options.patientLine.empty() ? PatientLine(m_session.Patient(), rc.VisitDateText())
                                                            : m_options.patientLine));
  m_engine.Start();
  SetScrollRanges();
  RefreshClipboards();
  RefreshCounts();
  if (auto* doc = GetDocument()) doc->SetTitle("Repertorisation");
  if (auto* frame = GetParentFrame()) {
    if (QMdiArea* area = frame->mdiArea())
      m_activation = connect(area, &QMdiArea::subWindowActivated, this,
                             [this, frame](QMdiSubWindow* active) { Activated(active == frame); });
    frame->showMaximized();
  }
  LayOutControls();
  // Called directly as well, so that the status and the methods bar are right even when there is
  // no MDI area to send the signal.
  Activated(true);
}

// Each entry gives the command id, its action, a test for being enabled and, for Magnify, a test
// for being checked. The reduced form offers two commands, under the ids given in its options.
std::vector<platform::ViewCommand> CRepView::Commands() {
  platform::CommandTargets& targets = m_workspace.Targets();
  if (m_options.reducedForm)
    return {{m_options.magnifyCommand, [this] { OnMagnify(); }, {}, [this] { return m_bMagnifierShown; }},
            {m_options.symptomListCommand, [this] { OnSymptomList(); },
             [&targets] { return targets.Has(kSymptomListTarget); }}};
  std::vector<platform::ViewCommand> commands = {
      {cmd::kFullScreen, [this] { OnFullScreen(); }, [this] { return Mode() == TableMode::Normal; }},
      {cmd::kMagnify, [this] { OnMagnify(); }, {}, [this] { return m_bMagnifierShown; }},
      {cmd::kHelp, [this] { m_host.Help(kMethodsHelpContext, kHelpByContext); }, {}},
      {cmd::kPrint,
       [this] {
         RunRepPrint(this, RepViewPrintContent(TableState(), m_engine, m_session.Patient(), m_strVisitDate),
                     ScrollPos(kRemedyScroll), [this] { m_host.Help(CRepPrintDlg::kHelpContext, kHelpByContext); });
         update();
       },
       {}},
      {cmd::kSymptomList, [this] { OnSymptomList(); }, [&targets] { return targets.Has(kSymptomListTarget); }},
      {cmd::kGraphs, [this] { OnGraphs(); },
       [&targets] { return targets.Has(ViewKindTarget(kGrshowView)); }},
      {repcmd::kCrossReference, [this] { HandSymptomOver(repcmd::kCrossReference); },
       [&targets] { return targets.Has(kCrossReferencesTarget); }},
      {cmd::kDrugList, [this] { OnRemedyCommand(remedycmd::kDrugList); },
       [&targets] { return targets.Has(kDrugListTarget); }}};
  for (int id :
       {repmethod::kDrugMark, repmethod::kAuthorFilter, repmethod::kMineral, repmethod::kAnimal, repmethod::kPlant})
    commands.push_back({id, [this, id] { OnRepMethodCommand(id); }, [this, id] { return m_filters.Available(id); }});
  return commands;
}

// ---- Methods

void CRepView::OnRepMethodCommand(int commandId) {
  // An engaged result means the command was handled, even when its message is empty. No result
  // means it is not one of the methods, and the filters are tried next.
  if (std::optional<std::string> message = m_methods.Run(commandId)) return AfterMethod(*message);
  if (std::optional<std::string> message = m_filters.Run(commandId)) AfterMethod(*message);
}

// Returns true when the button belongs to the reduced form and has been dealt with; OnFormButton
// then stops. Any other button runs nothing here and goes on to the handling common to both forms.
bool CRepView::OnReducedFormButton(int id) {
  for (const auto& [button, method] : kKingdomButtons)
    if (id == button) {
      OnRepMethodCommand(method);
      return true;
    }
  if (id == kSortedButton) AfterMethod(m_methods.AToZ());
  if (id == kWeightageButton) AfterMethod(m_methods.Weightage());
  return id == kSortedButton || id == kWeightageButton;
}

void CRepView::OnFormButton(int id) {
  // This test comes first because the kingdom buttons carry ids that the full form uses for
  // methods; further down they would run those methods instead.
  if (m_options.reducedForm && OnReducedFormButton(id)) return;
  static constexpr MethodButtonIds kMethodButtons{kNormalButton, 0,
                                                 kCombineButton, kCrossButton, kEliminationButton,
                                                 kMindButton, kGeneralButton, kRestButton,
                                                 {kClip1Button, kClip2Button, kClip3Button}, kResetClipButton};
  if (std::optional<std::string> message = m_methods.RunButton(kMethodButtons, id)) return AfterMethod(*message);
  if (id == kDrugFilterButton) AfterMethod(m_filters.RunDrugFilter(kDrugFilterButton));
  if (id == kCoveredButton) OnRemedyCommand(remedycmd::kSymptomCovered);
}

// An empty message means there is nothing to tell, yet the new result is shown in either case. The
// magnifier is hidden first because it lies over the whole view.
void CRepView::AfterMethod(const std::string& message) {
  if (!message.empty()) {
    if (m_pMagnifier) m_pMagnifier->hide();
    platform::Prompt(message, platform::PromptButtons::Ok,
                     message == kDrugFilterNotFound ? platform::PromptIcon::Information : platform::PromptIcon::None);
  }
  ShowMethodResult();
}

void CRepView::ShowMethodResult() {
  Control(kDrugFilterButton)->setEnabled(m_filters.DrugFilterAvailable());
  // A method can shorten or reorder both lists, so an old position could mean another symptom or
  // remedy. For the same reason the table goes back to its top left corner.
  m_nSelectedSymptom = -1;
  m_nSelectedRemedy = -1;
  for (int id : {kSymptomScroll, kRemedyScroll}) Scroll(id).SetPos(0);
  SetScrollRanges();
  RefreshClipboards();
  RefreshCounts();
  update();
}

void CRepView::OnSymptomList() {
  m_workspace.Targets().Execute(kSymptomListTarget, cmd::kSymptomList, 0);
  // The normal method runs after the list, so that changes made to the case there reach the table.
  AfterMethod(m_methods.Normal());
}

void CRepView::OnGraphs() {
  m_host.SetAnalysisSource(false);
  // Stops for an empty result as well as for a single remedy.
  if (RemedyCount() < 2) {
    if (m_pMagnifier) m_pMagnifier->hide();
    platform::Prompt("Graph is not available for single Remedy");
    return;
  }
  m_workspace.OpenView<kGrshowView>(GraphRequest{false, true});
}

// ---- Remedy popup

std::unique_ptr<QMenu> CRepView::BuildRemedyMenu() {
  const auto& sorted = m_engine.Sorted();
  if (m_nSelectedRemedy < 0 || m_nSelectedRemedy >= int(sorted.size())) return nullptr;
  const std::string name = sorted[std::size_t(m_nSelectedRemedy)]->name;
  const RemedyMenuIds& ids = m_options.remedyIds;
  std::vector<MenuEntry> entries;
  for (const RemedyMenuItem& item : RemedyMenuItems(m_host.HasDrugRelations(name), ids)) {
    if (m_options.reducedForm && !InReducedRemedyMenu(ids, item.id)) continue;
    const char* text = m_options.reducedForm && item.id == ids.drugList ? "&Drug List" : item.text;
    entries.push_back({item.id, text, RemedyMenuEntryEnabled(m_workspace.Targets(), ids, item),
                       item.submenu ? "&Open Materia Medica" : nullptr});
  }
  return BuildContextMenu(entries, this, [this](int id) { OnRemedyCommand(id); });
}

void CRepView::OnRemedyCommand(int id) {
  const auto& sorted = m_engine.Sorted();
  m_host.SetAnalysisSource(false);
  // Handled before the selection is looked at, because the drug list needs no remedy.
  if (id == m_options.remedyIds.drugList) {
    m_workspace.Targets().Execute(kDrugListTarget, id);
    return;
  }
  if (m_nSelectedRemedy < 0 || m_nSelectedRemedy >= int(sorted.size())) {
    // Symptom Covered also has a button on the form, which can be pressed with nothing selected,
    // so it gives an answer; the other commands end silently.
    if (id == remedycmd::kSymptomCovered) Context().Say("Remedy not selected");
    return;
  }
  if (id == remedycmd::kConvertToMatMed) return ConvertToMatMed(m_workspace.Targets(), sorted, m_nSelectedRemedy);
  const std::string& remedy = sorted[std::size_t(m_nSelectedRemedy)]->name;
  // The four book commands follow one another, so the distance from the first is the book number:
  // 218 - 216 = 2 is Yarlow.
  if (id >= remedycmd::kMatMedFirst && id < remedycmd::kMatMedFirst + 4)
    return OpenRemedyInBook(Context(), id, id - remedycmd::kMatMedFirst, remedy);
  // Any id that is not one of the three named here opens the keynotes.
  const RemedyWindow window = id == remedycmd::kSymptomCovered   ? RemedyWindow::SymptomCovered
                              : id == remedycmd::kDrugRelation   ? RemedyWindow::Relation
                              : id == remedycmd::kDrugProperties ? RemedyWindow::Properties
                                                                 : RemedyWindow::Keynotes;
  OpenRemedyWindow(Context(), window, remedy);
}

void CRepView::OnFullSymptom() { ShowFullSymptom(Context(), m_nSelectedSymptom); }

void CRepView::ShowRemedyMenu(QPoint at) {
  if (std::unique_ptr<QMenu> menu = BuildRemedyMenu()) ExecMenuAt(*menu, mapToGlobal(at));
}

void CRepView::Activated(bool active) {
  m_host.SetStatus(active ? QString("Repertorisation") : QString(), active);
  // The methods bar comes and goes with the window's activation. In full screen it is left alone,
  // as OnFullScreen has put it away.
  if (Mode() == TableMode::Normal) m_host.ShowMethodsBar(active);
}

// ---- Layout

void CRepView::LayOutControls() {
  // Every control first gets its design place for the current screen size; in full screen some are
  // then moved or hidden, so that step has to come last.
  const ScreenSize screen = Screen();
  for (const DesignControl& c : Design())
    if (QWidget* w = Control(c.id)) w->setGeometry(ToQRect(ToFormRect(c.rect, screen)));
  // The magnifier covers the whole view and must grow with it.
  if (m_pMagnifier) m_pMagnifier->setGeometry(rect());
  if (Mode() == TableMode::FullScreen) PlaceFullScreenControls();
}

// Places what full screen shows and hides the rest. LayOutControls sets places but shows nothing,
// so a control hidden here is not brought back by a later layout.
void CRepView::PlaceFullScreenControls() {
  const ScreenSize screen = Screen();
  Control(kSymptomScroll)->setGeometry(ToQRect(ToFormRect({3, 109, 16, 387}, screen)));
  Control(kTextScroll)->setGeometry(ToQRect(ToFormRect({25, 392, 264, 402}, screen)));
  Control(kRemedyScroll)->setGeometry(ToQRect(ToFormRect({270, 392, 636, 402}, screen)));
  Control(kSplit1)->setGeometry(ToQRect(ToFormRect({266, 76, 268, 390}, screen)));
  Control(kSplit2)->setGeometry(ToQRect(ToFormRect({4, 74, 636, 75}, screen)));
  Control(kSplit3)->setGeometry(ToQRect(ToFormRect({4, 404, 636, 405}, screen)));
  for (const ButtonText& b : Buttons(m_options.reducedForm)) Control(b.id)->hide();
  // The remedy names rise into the band of the picture: the patient line and the title take its place.
  Control(kPicture)->hide();
  Control(kPatientLine)->setGeometry(ToQRect(ToFormRect({4, 2, 470, 16}, screen)));
  Control(kMethodTitle)->setGeometry(ToQRect(ToFormRect({4, 18, 470, 32}, screen)));
  for (int id : {kMindCount, kGeneralCount, kRestCount, kClip1Count, kClip2Count, kClip3Count}) Control(id)->hide();
  // The counts move to the foot of the table (table units).
  const std::pair<int, TableRect> counts[] = {{kSymptomsLabel, {110, 590, 170, 610}},
                                              {kSymptomCount, {195, 590, 230, 610}},
                                              {kRemediesLabel, {400, 590, 470, 610}},
                                              {kRemedyCount, {495, 590, 540, 610}}};
  for (const auto& [id, r] : counts) Control(id)->setGeometry(ToQRect(ToTableRect(r, screen)));
}

bool CRepView::event(QEvent* event) {
  // F1 is caught before QWidget passes the key to a handler, and returning true ends it there. The
  // reduced form lets the key go its normal way.
  if (!m_options.reducedForm && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    m_host.Help(kViewHelpContext, kHelpByContext);
    return true;
  }
  return QWidget::event(event);
}

void CRepView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutControls();
}

// Fits the two table bars to the current counts and hides a bar that is not needed. It must run
// after anything that changes the counts or the mode.
void CRepView::SetScrollRanges() {
  const auto apply = [this](int id, ScrollRange range) {
    controls::CMyScroll& bar = Scroll(id);
    bar.SetScrollRange(range.minimum, range.maximum);
    // The position is pulled into the new range: at 12 with a new maximum of 4 it becomes 4.
    // std::clamp requires the lower limit not to exceed the upper one, so a maximum below the
    // minimum is raised to it.
    bar.SetPos(std::clamp(bar.Pos(), range.minimum, std::max(range.minimum, range.maximum)));
    bar.setVisible(range.shown);
  };
  apply(kSymptomScroll, SymptomScrollRange(SymptomCount(), Mode()));
  apply(kRemedyScroll, RemedyScrollRange(RemedyCount()));
}

void CRepView::OnScroll(int id, int action, int thumb) {
  controls::CMyScroll& bar = Scroll(id);
  // A page is the number of visible rows for symptoms, 13 columns for remedies and 10 steps for
  // the text.
  const int page = id == kSymptomScroll ? VisibleSymptomRows(Mode()) : id == kRemedyScroll ? 13 : 10;
  int pos = bar.Pos();
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: ++pos; break;
    case QAbstractSlider::SliderSingleStepSub: --pos; break;
    case QAbstractSlider::SliderPageStepAdd: pos += page; break;
    case QAbstractSlider::SliderPageStepSub: pos -= page; break;
    case QAbstractSlider::SliderToMinimum: pos = bar.minimum(); break;
    case QAbstractSlider::SliderToMaximum: pos = bar.maximum(); break;
    // Dragging and any other action take the position reported for the thumb.
    default: pos = thumb; break;
  }
  // A step may overshoot and is cut back: a page of 13 from 20 gives 33, which becomes 25 if the
  // range ends there.
  pos = std::clamp(pos, bar.minimum(), bar.maximum());
  // At the end of the range nothing has moved, so no repaint is asked for.
  if (pos == bar.Pos()) return;
  bar.SetPos(pos);
  update();
}

void CRepView::ScrollToRemedy(int position) {
  Scroll(kRemedyScroll).SetPos(position);
  update();
}

// ---- Counts, clipboards

void CRepView::RefreshClipboards() {
  const int countIds[] = {kClip1Count, kClip2Count, kClip3Count};
  const int buttonIds[] = {kClip1Button, kClip2Button, kClip3Button};
  for (int k = 0; k < 3; ++k) {
    const int n = int(m_lists.clipboards[std::size_t(k)].size());
    SetText(countIds[k], QString::number(n));
    static_cast<controls::CImageButton*>(Control(buttonIds[k]))->SetCornerMark(n > 0);  // filled or empty
  }
  if (!m_options.reducedForm) return;
  // The viewer's form marks the kind buttons too, whose lists the Symptom List may have emptied.
  const RecordedCase& rc = m_session.Case();
  const std::pair<int, std::size_t> kinds[] = {
      {kMindButton, rc.mind.size()}, {kGeneralButton, rc.general.size()}, {kRestButton, rc.particular.size()}};
  for (const auto& [id, n] : kinds) static_cast<controls::CImageButton*>(Control(id))->SetCornerMark(n > 0);
}

// The kind counts come from the recorded case, the symptom and remedy counts from the table shown,
// so they can differ while a method works on a part of the case.
void CRepView::RefreshCounts() {
  const RecordedCase& rc = m_session.Case();
  SetText(kMindCount, QString::number(rc.mind.size()));
  SetText(kGeneralCount, QString::number(rc.general.size()));
  SetText(kRestCount, QString::number(rc.particular.size()));
  SetText(kSymptomCount, QString::number(SymptomCount()));
  SetText(kRemedyCount, QString::number(RemedyCount()));
  const RepEngine& e = m_engine;
  const bool full = Mode() == TableMode::FullScreen;
  const RepMethodFlags shown = e.ShownFlags();
  const std::string title = full ? ComposeTitleFullScreen(shown, e.AuthorText(), m_engine.DrugFilterText())
                                 : ComposeTitle(shown, e.AuthorText(), m_engine.DrugFilterText());
  SetText(kMethodTitle, platform::ToQString(title));
}

void CRepView::DropOnClipboard(int clipboard) {
  // A symptom that was not added leaves the counts and corner marks as they are.
  if (DropSymptomOnClipboard(Context(), m_nSelectedSymptom, clipboard)) RefreshClipboards();
}

// Made anew for each command. It refers to members of this view, and its function calls back into
// it, so it must not be kept beyond the view's life.
RepTableContext CRepView::Context() {
  return {m_workspace, m_session, m_lists, m_engine, m_host, [this] {
            if (m_pMagnifier) m_pMagnifier->hide();
          }};
}

// ---- Symptom commands

void CRepView::SelectSymptom(int position) {
  const RecordedSymptom* symptom = m_engine.WorkingSet().Symptom(position);
  // A position without a symptom, such as an empty row under the last one, clears the selection.
  m_nSelectedSymptom = symptom ? position : -1;
  update();
}

void CRepView::SelectRemedy(int position) {
  const auto& sorted = m_engine.Sorted();
  m_nSelectedRemedy = position >= 0 && position < int(sorted.size()) ? position : -1;
  // The name is kept beside the position, and is empty when nothing is selected.
  m_strSelectedRemedy = m_nSelectedRemedy >= 0 ? sorted[std::size_t(position)]->name : std::string();
  update();
}

void CRepView::OnSymptomCommand(int id) {
  switch (id) {
    case repcmd::kClipboard1: DropOnClipboard(0); break;
    case repcmd::kClipboard2: DropOnClipboard(1); break;
    case repcmd::kClipboard3: DropOnClipboard(2); break;
    case repcmd::kDeleteSymptom: OnDeleteSymptom(); break;
    case repcmd::kOpenChapter: OnOpenChapter(); break;
    case repcmd::kSymptomList: OnSymptomList(); break;
    case repcmd::kFullSymptom: OnFullSymptom(); break;
    case repcmd::kAllRepertories:
    case repcmd::kCrossReference:
    case repcmd::kSynonyms:
    case repcmd::kThemes: HandSymptomOver(id); break;
    default: break;
  }
}

// All Repertories and the word tools take the selected symptom's text.
void CRepView::HandSymptomOver(int id) {
  if (const RecordedSymptom* s = m_engine.WorkingSet().Symptom(m_nSelectedSymptom))
    m_workspace.Targets().Execute(SymptomMenuTarget(id), id, SymptomHandOver(*s, m_pSearch.get()));
}

void CRepView::OnDeleteSymptom() {
  // When the question was declined, the selection and the result stay untouched.
  if (DeleteSelectedSymptom(Context(), m_nSelectedSymptom)) Restart();
}

void CRepView::OnOpenChapter() { OpenSymptomChapter(Context(), m_pSearch.get(), m_nSelectedSymptom); }

// Used after a deletion. The positions of the symptoms behind the deleted one shift, so both
// selections go, and the normal method works out the result anew before ranges and counts are
// read. Unlike ShowMethodResult it does not scroll back to the start: SetScrollRanges merely pulls
// the positions into the new ranges, so the user stays near the same place.
void CRepView::Restart() {
  m_nSelectedSymptom = -1;
  m_nSelectedRemedy = -1;
  m_engine.MethodNormal();
  SetScrollRanges();
  RefreshClipboards();
  RefreshCounts();
  update();
}

// Returns null when no symptom is selected, and ShowSymptomMenu then opens nothing. The book the
// symptom came from decides which entries there are.
std::unique_ptr<QMenu> CRepView::BuildSymptomMenu() {
  const RecordedSymptom* symptom = m_engine.WorkingSet().Symptom(m_nSelectedSymptom);
  if (!symptom) return nullptr;
  std::vector<MenuEntry> entries;
  for (const SymptomMenuItem& item : SymptomMenuItems(symptom->book)) {
    if (m_options.reducedForm && !InReducedSymptomMenu(item.id)) continue;
    // An entry with a null text is a separator. It sets Symptom List apart from the entries before
    // it and is left out when there are none.
    if (item.id == repcmd::kSymptomList && !entries.empty()) entries.push_back({0, nullptr, false});
    entries.push_back({item.id, item.text, SymptomMenuEntryEnabled(m_workspace.Targets(), item)});
  }
  return BuildContextMenu(entries, this, [this](int id) { OnSymptomCommand(id); });
}

void CRepView::ShowSymptomMenu(QPoint at) {
  if (std::unique_ptr<QMenu> menu = BuildSymptomMenu()) ExecMenuAt(*menu, mapToGlobal(at));
}

// ---- Full screen, magnifier

void CRepView::OnFullScreen() {
  if (Mode() == TableMode::FullScreen) return;
  // A drag under way is dropped, because its release would be judged by the places of the new
  // layout.
  m_bDraggingSymptom = m_bDraggingSplit = false;
  // Set before the frame changes, because Mode() needs both: a resize that comes during the change
  // is then already laid out for full screen.
  m_bWentFullScreen = true;
  m_host.ShowMethodsBar(false);
  m_host.ShowFullScreenBar(true);
  m_host.EnterFullScreen();
  // The mode decides how many rows are visible, so ranges, layout and title are renewed after the
  // change.
  SetScrollRanges();
  LayOutControls();
  RefreshCounts();
  update();
}

void CRepView::OnMagnify() {
  // The magnifier is made in OnInitialUpdate; before that the command does nothing.
  if (!m_pMagnifier) return;
  m_bMagnifierShown = !m_bMagnifierShown;
  m_pMagnifier->setGeometry(rect());
  m_pMagnifier->setVisible(m_bMagnifierShown);
  // Raised above the other child controls, which would otherwise cover parts of it.
  if (m_bMagnifierShown) m_pMagnifier->raise();
  m_host.SetMagnifyChecked(m_bMagnifierShown);
}

// ---- Painting

RepTableState CRepView::TableState() const {
  RepTableState s;
  s.mode = Mode();
  s.screen = Screen();
  s.gridOrigin = m_nGridOrigin;
  s.firstSymptom = ScrollPos(kSymptomScroll);
  s.firstRemedy = ScrollPos(kRemedyScroll);
  s.textShift = ScrollPos(kTextScroll);
  s.selectedSymptom = m_nSelectedSymptom;
  s.selectedRemedy = m_nSelectedRemedy;
  s.background = m_host.Background();
  FillEngineTableState(s, m_engine);
  return s;
}

void CRepView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const RepTableState state = TableState();
  PaintRepTable(painter, state, BuildCells(state.mode, m_nGridOrigin), m_fonts);
  // Keeps the count labels and the title in step with the engine even after actions that just ask
  // for a repaint, such as OnSortLabel.
  RefreshCounts();
}

// ---- Mouse

bool CRepView::OverSplitHandle(QPoint at) const {
  const ScreenSize screen = Screen();
  const RepCells cells = Cells();
  const int x = ToTableX(m_nGridOrigin - 5, screen);
  const int top = ToTableY(cells.rows.front().top, screen);
  const int bottom = ToTableY(cells.rows.back().bottom, screen);
  return std::abs(at.x() - x) <= kSplitGrip && at.y() >= top && at.y() < bottom;
}

// Returns the index of the row label under the point, or -1. The boxes are measured with the font
// the labels are painted in, so the clickable area follows the text.
int CRepView::SortLabelAt(QPoint at) const {
  const ScreenSize screen = Screen();
  const QFontMetrics metrics(m_fonts.labels);
  const std::vector<RowLabel> labels = RowLabels(Mode(), m_nGridOrigin);
  for (int i = 0; i < int(labels.size()); ++i) {
    const RowLabel& l = labels[std::size_t(i)];
    const QRect box(ToTableX(l.at.x, screen), ToTableY(l.at.y, screen),
                    metrics.horizontalAdvance(QString::fromLatin1(l.text)), metrics.height());
    if (box.contains(at)) return i;
  }
  return -1;
}

void CRepView::OnSortLabel(int label) {
  // The first label runs a method, which resets selection and scrolling through AfterMethod. The
  // others change the order of the result: 1 sorts by score, the next by count.
  if (label == 0) return AfterMethod(m_methods.AToZ());
  m_engine.Flags().DisplayMode = label == 1 ? ResultOrder::Score : ResultOrder::Count;
  m_engine.Recalculate();
  update();
}

// The tests go from the special places to the general ones: a sort label, then the split line,
// then the cells. The first two return at once, so pressing them selects nothing.
void CRepView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const ScreenSize screen = Screen();
  const RepCells cells = Cells();
  if (event->button() == Qt::LeftButton && Mode() == TableMode::Normal) {
    if (const int label = SortLabelAt(at); label >= 0) return OnSortLabel(label);
  }
  if (event->button() == Qt::LeftButton && OverSplitHandle(at)) {
    m_bDraggingSplit = true;
    // The two bars would be in the way of the moving line; mouseReleaseEvent brings them back.
    Control(kRemedyScroll)->hide();
    Control(kTextScroll)->hide();
    Control(kSplitFrame)->show();
    return;
  }
  const bool normal = Mode() == TableMode::Normal;
  bool hit = false;
  if (normal) {
    if (const int row = SymptomRowAt(cells, screen, at.x(), at.y()); row >= 0) {
      // The row under the pointer counts from the first visible one: row 3 with the bar at 5 is
      // symptom 8.
      SelectSymptom(ScrollPos(kSymptomScroll) + row);
      hit = m_nSelectedSymptom >= 0;
      // Pressing an empty row below the last symptom clears the selection, so there is nothing to
      // drag.
      m_bDraggingSymptom = hit && event->button() == Qt::LeftButton;
    } else if (const int column = RemedyColumnAt(cells, screen, at.x(), at.y()); column >= 0) {
      SelectRemedy(ScrollPos(kRemedyScroll) + column);
    }
  }
  if (m_bDraggingSymptom) setCursor(Qt::DragCopyCursor);
  // A left press ends here, with its selection made and perhaps a drag begun; the rest opens
  // menus.
  if (event->button() != Qt::RightButton) return;
  const RepHit right = HitTestRightClick(cells, screen, at.x(), at.y());
  // The remedy menu works on the column pressed: column 2 with the bar at 10 is remedy 12. This is
  // outside the test for normal mode, so the menu opens in full screen too.
  m_nSelectedRemedy = right.totalityColumn >= 0 ? ScrollPos(kRemedyScroll) + right.totalityColumn : 0;
  if (normal && right.symptomRow >= 0 && hit)
    ShowSymptomMenu(at);
  else if (right.totalityColumn >= 0)
    ShowRemedyMenu(at);
}

void CRepView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (m_bDraggingSplit) {
    const ScreenSize screen = Screen();
    const bool full = Mode() == TableMode::FullScreen;
    // While dragging, just the thin frame follows the pointer; the table itself is redrawn at the
    // release.
    Control(kSplitFrame)
        ->setGeometry(at.x(), ToTableY(full ? 130 : 205, screen), 2, ToTableY(full ? 250 : 105, screen));
    return;
  }
  // During a symptom drag the copy cursor set at the press must stay, so the split line is not
  // looked for.
  if (!m_bDraggingSymptom) setCursor(OverSplitHandle(at) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void CRepView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (m_bDraggingSplit) {
    m_bDraggingSplit = false;
    // The reverse of OverSplitHandle: the line was dropped 5 units left of where the grid begins,
    // so a release at unit 400 puts the grid at 405.
    m_nGridOrigin = FromTableX(at.x(), Screen()) + 5;
    Control(kSplitFrame)->hide();
    // Brings back the remedy bar if its range needs one. The text bar is not among the bars it
    // handles and is shown separately.
    SetScrollRanges();
    Control(kTextScroll)->show();
    LayOutControls();
    update();
    return;
  }
  // A release that ends neither kind of drag has nothing to do; the press has done the work.
  if (!m_bDraggingSymptom) return;
  m_bDraggingSymptom = false;
  unsetCursor();
  const ScreenSize screen = Screen();
  // The drop counts from a point 4 form units right of and below the pointer, so a button is hit
  // slightly before the pointer itself reaches its left or top edge.
  const QPoint drop = at + QPoint(ToFormX(4, screen), ToFormY(4, screen));
  // Buttons hidden in full screen keep their places, so each is tested for being visible before
  // the drop counts.
  const int buttons[] = {kClip1Button, kClip2Button, kClip3Button};
  for (int k = 0; k < 3; ++k)
    if (Control(buttons[k])->isVisible() && Control(buttons[k])->geometry().contains(drop)) DropOnClipboard(k);
  if (Control(kCoveredButton)->isVisible() && Control(kCoveredButton)->geometry().contains(drop))
    OnFormButton(kCoveredButton);
}

}  // namespace suite
