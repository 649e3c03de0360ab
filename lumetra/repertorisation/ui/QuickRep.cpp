/*
 * Runs the quick repertorisation window, which shows the case's symptoms against its remedies in a
 * painted table with controls around it. A button or menu entry runs a method on the engine, and
 * AfterMethod then shows its message, resets the scroll bars, renews the counts and asks for a
 * repaint. Painting takes a fresh snapshot of the engine and scroll positions, so a change becomes
 * visible through update(). Controls are found by id in one map and follow the client size, except
 * in full screen, where a small set is placed by the screen size.
 */
#include "lumetra/repertorisation/ui/QuickRep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>

#include "controls/ImageButton.h"
#include "controls/MyScroll.h"
#include "lumetra/repertorisation/ui/QuickRepCommands.h"
#include "lumetra/repertorisation/ui/RepEngineTableState.h"
#include "lumetra/repertorisation/ui/RepView.h"
#include "lumetra/shell/ViewKinds.h"
#include "lumetra/shell/ui/CommandIds.h"
#include "lumetra/shell/ui/RepMethodTarget.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/QtText.h"

namespace lumetra {

namespace {

const QColor kLightYellow(255, 255, 225);
constexpr int kTextScrollMax = 150;

// Right and bottom of a TableRect are exclusive, while QRect built from two points includes both
// corners, hence the - 1. A rectangle {5, 2, 795, 36} covers x 5 to 794 and is 790 wide.
QRect ToQRect(const TableRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

void SetColours(QWidget* label, const QColor& text, const QColor& background) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Window, background);
  label->setPalette(palette);
  // A label doesn't paint its Window colour unless it fills its own background.
  label->setAutoFillBackground(true);
}

QFont Face(const char* family, int pixels, int weight) {
  QFont font(family);
  // Sized in pixels, so the text keeps its proportion to the pixel rectangles of the layout
  // whatever the screen's DPI.
  font.setPixelSize(pixels);
  font.setWeight(QFont::Weight(weight));
  return font;
}

// The same table fonts as the repertorisation view's, but the quick view writes its symptoms in one face in
// both layouts and its remedy names lighter.
RepTableFonts QuickFonts() {
  RepTableFonts fonts = RepTableFonts::Make();
  fonts.remedyNames.setWeight(QFont::Weight(500));
  fonts.symptomsFull = fonts.symptoms;
  return fonts;
}

}  // namespace

// Names the command target that serves a quick menu entry. Filters with a step get the method
// target's name, a space and the step number, so step 7 ends in " 7". An empty result means that
// no target is involved: the menu leaves such an entry enabled, and OnMethodCommand has nothing to
// execute for it.
std::string QuickFilterTarget(int quickId) {
  if (quickId == quickcmd::kDrugFilter) return kQuickDrugFilterTarget;
  const int step = QuickFilterStepCommand(quickId);
  return step ? std::string(kRepMethodTarget) + " " + std::to_string(step) : std::string();
}

// Control rectangles in design units, as left, top, right, bottom. LayOutControls scales them to
// the client area, so a new control needs an entry here as well as a widget in CreateControls.
const std::vector<DesignControl>& CQuickRep::Design() {
  using V = CQuickRep;
  static const std::vector<DesignControl> design = {
      {V::kPicture, {5, 2, 795, 36}},
      {V::kMethodTitle, {5, 40, 500, 56}},
      {V::kCaseTitle, {5, 58, 500, 74}},
      {V::kSymptomsLabel, {505, 40, 585, 56}},
      {V::kSymptomCount, {587, 40, 625, 56}},
      {V::kRemediesLabel, {505, 58, 585, 74}},
      {V::kRemedyCount, {587, 58, 625, 74}},
      {V::kRepertoryLabel, {630, 40, 795, 54}},
      {V::kRepertoryBox, {630, 56, 795, 76}},
      {V::kRepChaptersButton, {630, 80, 680, 98}},
      {V::kIncludeChapter, {684, 80, 795, 98}},
      {V::kQueryLabel, {5, 80, 300, 94}},
      {V::kQueryEdit, {5, 96, 420, 116}},
      {V::kRecordButton, {424, 96, 484, 116}},
      {V::kClearButton, {488, 96, 512, 116}},
      {V::kRecordRadio, {516, 98, 570, 114}},
      {V::kReplaceRadio, {572, 98, 626, 114}},
      {V::kSearchWordsLabel, {5, 120, 150, 134}},
      {V::kWordBox, {5, 136, 300, 156}},
      {V::kAddWordButton, {304, 136, 330, 156}},
      {V::kNormalButton, {340, 120, 364, 142}},
      {V::kAToZButton, {368, 120, 392, 142}},
      {V::kNormalMenuButton, {396, 120, 420, 142}},
      {V::kAdvancedMenuButton, {424, 120, 448, 142}},
      {V::kMindButton, {456, 120, 500, 142}},
      {V::kMindCount, {502, 122, 518, 140}},
      {V::kGeneralButton, {522, 120, 566, 142}},
      {V::kGeneralCount, {568, 122, 584, 140}},
      {V::kRestButton, {588, 120, 632, 142}},
      {V::kRestCount, {634, 122, 650, 140}},
      {V::kClipboardsLabel, {656, 102, 740, 116}},
      {V::kResetClipButton, {744, 102, 795, 116}},
      {V::kClip1Button, {656, 120, 684, 142}},
      {V::kClip1Count, {686, 122, 700, 140}},
      {V::kClip2Button, {704, 120, 732, 142}},
      {V::kClip2Count, {734, 122, 748, 140}},
      {V::kClip3Button, {752, 120, 780, 142}},
      {V::kClip3Count, {782, 122, 796, 140}},
      {V::kSymptomScroll, {55, 250, 67, 406}},
      {V::kTextScroll, {71, 410, 330, 420}},
      {V::kRemedyScroll, {335, 410, 795, 420}},
      {V::kAlternatesLabel, {5, 426, 300, 440}},
      {V::kRecordedLabel, {400, 426, 600, 440}},
      {V::kAlternates, {5, 442, 795, 595}},
  };
  return design;
}

// Only sets the colours and creates the controls. Registration, the first repertorisation and the
// titles wait for OnInitialUpdate.
CQuickRep::CQuickRep(Workspace& workspace, CaseSession& session, const RemedyCatalog& remedies, RepWorkingLists& lists,
                     RepFrameHost& host, const std::filesystem::path& dataRoot, QuickRecordHistory& history,
                     QWidget* parent)
    : QWidget(parent),
      m_workspace(workspace),
      m_session(session),
      m_lists(lists),
      m_host(host),
      m_dataRoot(dataRoot),
      m_engine(session.Case(), lists, remedies),
      m_dialogs(m_engine, session, host, dataRoot, this),
      m_methods(m_engine, m_dialogs, RepMethodStyle::Quick()),
      m_fonts(QuickFonts()),
      m_commands(std::make_unique<QuickRepCommands>(*this, history)) {
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, m_host.Background());
  setPalette(palette);
  CreateControls();
}

// The commands object was built on this view, so it goes first, while the view is still whole. The
// registration ends next, so the view can no longer be found while it is taken down, and last the
// weights and working symptoms are emptied so that they don't outlive the window.
CQuickRep::~CQuickRep() {
  m_commands.reset();
  m_registration.Unregister();
  m_lists.symptomWeights.clear();
  m_lists.workingSymptoms.clear();
}

// ---- Controls

QLabel* CQuickRep::AddLabel(int id, const QString& text) {
  auto* label = new QLabel(text, this);
  SetColours(label, Qt::blue, m_host.Background());
  m_controls[id] = label;
  return label;
}

void CQuickRep::AddButton(int id, const QString& caption, const char* tip, bool served) {
  auto* button = new controls::CImageButton(caption, this);
  if (tip) button->setToolTip(QString::fromLatin1(tip));
  // Clicking a button leaves the keyboard focus where it was, for instance in the query field.
  button->setFocusPolicy(Qt::NoFocus);
  button->setEnabled(served);  // Record, Clear and the word aids come with typed queries
  // One handler serves all buttons; the id is captured by value and tells OnButton which one was
  // clicked.
  connect(button, &QAbstractButton::clicked, this, [this, id] { OnButton(id); });
  m_controls[id] = button;
}

// Creates each control once and files it in m_controls under its id, where layout, text changes
// and scrolling look it up. The fonts are set through that map, so those lines must follow the
// creation of the controls they name.
void CQuickRep::CreateControls() {
  AddLabel(kPicture, {})->setScaledContents(true);
  SetColours(AddLabel(kCaseTitle, {}), Qt::blue, kLightYellow);
  AddLabel(kMethodTitle, {});
  for (const auto& [id, text] :
       std::initializer_list<std::pair<int, const char*>>{{kSymptomsLabel, "Symptoms"},
                                                          {kRemediesLabel, "Remedies"},
                                                          {kSearchWordsLabel, "Search Words"},
                                                          {kAlternatesLabel, "Alternate Rubrics"},
                                                          {kRecordedLabel, "Recorded Symptoms"},
                                                          {kQueryLabel, "Query (Enter Only Main Keywords)"},
                                                          {kClipboardsLabel, "ClipBoards"},
                                                          {kRepertoryLabel, "Select Repertory"}})
    AddLabel(id, QString::fromLatin1(text));
  // The zeros stand until RefreshCounts writes the real numbers.
  for (int id :
       {kSymptomCount, kRemedyCount, kClip1Count, kClip2Count, kClip3Count, kMindCount, kGeneralCount, kRestCount})
    AddLabel(id, "0");
  for (int id : {kSymptomCount, kRemedyCount}) SetColours(m_controls[id], Qt::red, m_host.Background());
  // LayOutControls still gives this label its place, but setting a geometry doesn't show a hidden
  // widget.
  m_controls[kRecordedLabel]->hide();

  auto* query = new QLineEdit(this);
  m_controls[kQueryEdit] = query;
  auto* words = new QComboBox(this);
  words->setEditable(true);
  words->setToolTip("Select And Press Enter to Select the Word");
  m_controls[kWordBox] = words;
  auto* repertories = new QComboBox(this);
  repertories->addItem("All Reps");
  m_controls[kRepertoryBox] = repertories;
  auto* include = new QCheckBox("&Include Chapter", this);
  include->setChecked(true);
  m_controls[kIncludeChapter] = include;
  auto* record = new QRadioButton("Recor&d", this);
  auto* replace = new QRadioButton("Rep&lace", this);
  // Both radio buttons share a parent, so Qt makes them exclusive: ticking Record clears Replace.
  replace->setChecked(true);
  m_controls[kRecordRadio] = record;
  m_controls[kReplaceRadio] = replace;
  auto* alternates = new QTreeWidget(this);
  alternates->setHeaderLabels({"Symptoms", "Remedy"});
  alternates->setColumnWidth(0, 360);
  alternates->setColumnWidth(1, 50);
  alternates->setRootIsDecorated(false);
  SetColours(alternates, Qt::black, QColor(255, 255, 240));
  m_controls[kAlternates] = alternates;

  AddButton(kRecordButton, "Re&cord", "Record the Symptom & Repertorise", false);
  AddButton(kClearButton, "C", "Clear the Query", false);
  AddButton(kRepChaptersButton, "Rep", "Select the Repertory/Chapters", false);
  AddButton(kAddWordButton, ">>", "Adds the Selected Word to List", false);
  AddButton(kNormalButton, "N", "Normal Repertorisation", true);
  AddButton(kAToZButton, "AZ", "Alphabetical Display of Remedies", true);
  AddButton(kMindButton, "Mind", "Mental Symptoms", true);
  AddButton(kGeneralButton, "General", "General Symptoms", true);
  AddButton(kRestButton, "Rest", "Symptoms Other than Mind & Generalities", true);
  AddButton(kNormalMenuButton, "M", "View Normal Rep. Methods", true);
  AddButton(kAdvancedMenuButton, "A", "View Advanced Rep. Methods", true);
  AddButton(kClip1Button, "1", "ClipBoard 1 Symptoms", true);
  AddButton(kClip2Button, "2", "ClipBoard 2 Symptoms", true);
  AddButton(kClip3Button, "3", "ClipBoard 3 Symptoms", true);
  AddButton(kResetClipButton, "Reset", "Reset the Selected Clipboard", true);
  for (int id : {kNormalMenuButton, kAdvancedMenuButton}) m_controls[id]->setFont(Face("MS Sans Serif", 15, 400));
  for (int id : {kSymptomCount, kRemedyCount, kSymptomsLabel, kRemediesLabel})
    m_controls[id]->setFont(Face("Arial", 15, 600));
  for (int id : {kMethodTitle, kCaseTitle}) m_controls[id]->setFont(Face("Courier New", 16, 700));
  alternates->setFont(Face("Times New Roman", 16, 400));
  query->setFont(Face("Arial", 15, 400));

  // Vertical for symptoms, horizontal for remedies and text. Moves arrive in OnScroll with the
  // bar's id.
  for (int id : {kSymptomScroll, kRemedyScroll, kTextScroll}) {
    auto* bar = new controls::CMyScroll(id == kSymptomScroll ? Qt::Vertical : Qt::Horizontal, this);
    connect(bar, &controls::CMyScroll::scrollRequested, this,
            [this, id](int action, int thumb) { OnScroll(id, action, thumb); });
    m_controls[id] = bar;
  }
  // The text bar has a fixed range, while the other two get theirs from SetScrollRanges after each
  // method.
  Scroll(kTextScroll).SetScrollRange(0, kTextScrollMax);
  Scroll(kSymptomScroll).SetPage(3);
  Scroll(kRemedyScroll).SetPage(7);
  Scroll(kTextScroll).SetPage(3);
}

QWidget* CQuickRep::Control(int id) const { return m_controls.Find(id); }

controls::CMyScroll& CQuickRep::Scroll(int id) const { return m_controls.Scroll(id); }

QString CQuickRep::ControlText(int id) const { return m_controls.Text(id); }

void CQuickRep::SetText(int id, const QString& text) { m_controls.SetText(id, text); }

// An override set through SetScreenSize wins over the real screen. Without any screen a default
// ScreenSize is returned.
ScreenSize CQuickRep::Screen() const {
  if (m_screenOverride) return *m_screenOverride;
  const QScreen* s = screen();
  return s ? ScreenSize{s->geometry().width(), s->geometry().height()} : ScreenSize{};
}

void CQuickRep::SetScreenSize(ScreenSize size) {
  m_screenOverride = size;
  // Full-screen controls are placed by the screen size and must move with it. The normal layout
  // depends on the client size, so there only the table needs repainting.
  if (m_bFullScreen) PlaceFullScreenControls();
  update();
}

// ---- First update

void CQuickRep::OnInitialUpdate() {
  m_workspace.PostCloseView(kRepView);  // one of the two repertorisation views at a time
  QImageReader picture(platform::ResolveDataPath(m_dataRoot, "datfile\\quick.dat").string().c_str());
  // The file ends in .dat, which names no image format, so the reader must look at the content.
  picture.setDecideFormatFromContent(true);
  const QImage image = picture.read();
  // An unreadable picture leaves the label empty and the window opens all the same.
  if (!image.isNull()) static_cast<QLabel*>(Control(kPicture))->setPixmap(QPixmap::fromImage(image));
  m_registration.Register(m_workspace.Views(), kQuickRep, this);
  RepertoriseCase();
  ShowCaseTitle();
  if (auto* doc = GetDocument()) doc->SetTitle("Quick Repertorisation");
  // Maximised before the layout, so that the controls are scaled to the large client area; later
  // size changes come in through resizeEvent.
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  LayOutControls();
  m_host.SetStatus("Quick Repertorisation", true);
  m_commands->OnInitialUpdate();
  Control(kQueryEdit)->setFocus();
}

std::vector<platform::ViewCommand> CQuickRep::Commands() {
  std::vector<platform::ViewCommand> commands = m_commands->Commands();
  // The condition mirrors the early return in OnFullScreen: the command is offered only while the
  // view isn't in full screen.
  commands.push_back({cmd::kFullScreen, [this] { OnFullScreen(); }, [this] { return !m_bFullScreen; }});
  return commands;
}

// `remedy` counts from 0, and a negative value means that none is selected. The empty table is
// tested first, so a user without symptoms is told about that rather than asked to select a drug.
void CQuickRep::OnConvRepToMM(int remedy) {
  if (RemedyCount() <= 0) {
    platform::Prompt("Symptoms are not recorded");
    return;
  }
  if (remedy < 0) {
    platform::Prompt("Please Select the Drug");
    return;
  }
  ConvertToMatMed(m_workspace.Targets(), m_engine.Sorted(), remedy);
}

// ---- Layout

// The controls follow the client size; the grid follows the screen's.
void CQuickRep::LayOutControls() {
  // Scales from the design rectangles each time, not from the current geometry, so rounding errors
  // don't add up over many resizes. Ids without a widget are skipped.
  for (const DesignControl& c : Design())
    if (QWidget* w = Control(c.id)) w->setGeometry(ToQRect(ScaleToClient(c.rect, width(), height())));
}

void CQuickRep::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // In full screen a resize must not bring back the normal positions.
  if (!m_bFullScreen) LayOutControls();
}

// Hides all controls, then places and shows the few that full screen keeps. Their rectangles are
// converted for the screen with ToTableRect, not scaled to the client area like the normal layout.
void CQuickRep::PlaceFullScreenControls() {
  const ScreenSize screen = Screen();
  for (auto& [id, widget] : m_controls) widget->hide();
  const std::pair<int, TableRect> shown[] = {
      {kSymptomScroll, {3, 129, 16, 521}},   {kTextScroll, {25, 525, 350, 535}},
      {kRemedyScroll, {355, 525, 875, 535}}, {kSymptomsLabel, {120, 550, 190, 570}},
      {kSymptomCount, {195, 550, 230, 570}}, {kRemediesLabel, {400, 550, 470, 570}},
      {kRemedyCount, {495, 550, 540, 570}}};
  for (const auto& [id, r] : shown) {
    Control(id)->setGeometry(ToQRect(ToTableRect(r, screen)));
    Control(id)->show();
  }
  // Comes after the loop, because it decides whether the symptom and remedy bars are needed and
  // may hide one that was just shown. It also puts both back to 0.
  SetScrollRanges();
}

void CQuickRep::OnFullScreen() {
  if (m_bFullScreen) return;
  // Set before the host enters full screen, because that can resize the view, and resizeEvent
  // would otherwise lay out the normal controls.
  m_bFullScreen = true;
  m_host.ShowFullScreenBar(true);
  m_host.EnterFullScreen();
  PlaceFullScreenControls();
  RefreshCounts();
  update();
}

// ---- Methods

void CQuickRep::RepertoriseCase() {
  // The normal repertorisation of the whole case: weights, marks and filter texts of the last method go.
  m_engine.MethodNormal();
  m_engine.AuthorBooks().clear();
  // An empty message shows no prompt, but the bars, counts and table are still renewed.
  AfterMethod({});
  if (QWidget* query = Control(kQueryEdit)) query->setFocus();
}

// Each method returns the text to show the user, or an empty string when there is nothing to say,
// and AfterMethod does the rest. Ids that aren't listed do nothing, not even a refresh.
void CQuickRep::OnButton(int id) {
  std::string message;
  switch (id) {
    case kNormalButton: message = m_methods.Normal(); break;
    case kAToZButton: message = m_methods.AToZ(); break;
    case kMindButton: message = m_methods.KindSymptoms(0); break;
    case kGeneralButton: message = m_methods.KindSymptoms(1); break;
    case kRestButton: message = m_methods.KindSymptoms(2); break;
    // The buttons read 1 to 3, but the clipboards are numbered from 0.
    case kClip1Button: message = m_methods.Clipboard(0); break;
    case kClip2Button: message = m_methods.Clipboard(1); break;
    case kClip3Button: message = m_methods.Clipboard(2); break;
    case kResetClipButton: message = m_methods.ClearClipboard(); break;
    case kNormalMenuButton:
    case kAdvancedMenuButton: {
      std::unique_ptr<QMenu> menu = BuildMethodMenu(id);
      menu->exec(Control(id)->mapToGlobal(Control(id)->rect().bottomLeft()));
      // Skips AfterMethod, since the chosen entry has already run OnMethodCommand, which refreshes
      // the view itself. Closing the menu without a choice changes nothing.
      return;
    }
    default: return;
  }
  AfterMethod(message);
}

// Runs a method chosen from one of the two menus. The listed ones go straight to m_methods; other
// ids are taken as filters and sent to a command target.
void CQuickRep::OnMethodCommand(int quickId) {
  using namespace quickcmd;
  std::string message;
  switch (quickId) {
    case kCombine: message = m_methods.CombineOrCross(false); break;
    case kCross: message = m_methods.CombineOrCross(true); break;
    case kElimination: message = m_methods.Elimination(); break;
    case kWeightage: message = m_methods.Weightage(); break;
    case kDrugMarkSetToOne: message = m_methods.DrugMarkSetToOne(); break;
    case kTypeAnalysis1: message = m_methods.TypeAnalysis(1); break;
    case kTypeAnalysis2: message = m_methods.TypeAnalysis(2); break;
    case kTypeAnalysis3: message = m_methods.TypeAnalysis(3); break;
    default: {
      const std::string target = QuickFilterTarget(quickId);
      // An id without a target, or whose target isn't registered, ends here without a refresh.
      if (target.empty() || !m_workspace.Targets().Has(target)) return;
      const int step = QuickFilterStepCommand(quickId);
      // A filter with a step is executed under its step number, one without under its own quick
      // id. No message comes back, so AfterMethod only refreshes.
      m_workspace.Targets().Execute(target, step ? step : quickId);
      break;
    }
  }
  AfterMethod(message);
}

// Built anew for each click, so that a filter entry is enabled or greyed by whether its target is
// registered at that moment. Entries that need no target stay enabled.
std::unique_ptr<QMenu> CQuickRep::BuildMethodMenu(int buttonId) {
  auto menu = std::make_unique<QMenu>(this);
  const auto& entries = buttonId == kAdvancedMenuButton ? QuickAdvancedMethods() : QuickNormalMethods();
  for (const QuickMenuEntry& entry : entries) {
    QAction* action = menu->addAction(QString::fromLatin1(entry.text));
    const std::string target = QuickFilterTarget(entry.id);
    action->setEnabled(target.empty() || m_workspace.Targets().Has(target));
    // Copied so that the lambda holds the value itself and not a reference to the loop's entry.
    const int id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { OnMethodCommand(id); });
  }
  return menu;
}

// Every method ends here. The message comes first, so the window is refreshed once the user has
// answered it. The table goes back to its first symptom and remedy, because the old positions may
// lie beyond the new result; the text bar keeps its place.
void CQuickRep::AfterMethod(const std::string& message) {
  if (!message.empty()) platform::Prompt(message);
  for (int id : {kSymptomScroll, kRemedyScroll}) Scroll(id).SetPos(0);
  SetScrollRanges();
  RefreshCounts();
  update();
}

// ---- Counts, scrolling

void CQuickRep::RefreshCounts() {
  // Mind, General and Rest count the symptoms of the recorded case, while the Symptoms and
  // Remedies figures come from SymptomCount and RemedyCount. The method title is composed again
  // from the engine's flags, so it follows each change of method.
  const RecordedCase& rc = m_session.Case();
  SetText(kMindCount, QString::number(rc.mind.size()));
  SetText(kGeneralCount, QString::number(rc.general.size()));
  SetText(kRestCount, QString::number(rc.particular.size()));
  SetText(kSymptomCount, QString::number(SymptomCount()));
  SetText(kRemedyCount, QString::number(RemedyCount()));
  const int counts[] = {kClip1Count, kClip2Count, kClip3Count};
  for (int k = 0; k < 3; ++k) SetText(counts[k], QString::number(m_lists.clipboards[std::size_t(k)].size()));
  SetText(kMethodTitle,
          platform::ToQString(ComposeQuickTitle(m_engine.Flags(), m_engine.AuthorText(), m_engine.DrugFilterText())));
}

void CQuickRep::SetScrollRanges() {
  // The range is set before the position, so that 0 is applied to the new range and not the old
  // one.
  const auto apply = [this](int id, ScrollRange range) {
    controls::CMyScroll& bar = Scroll(id);
    bar.SetScrollRange(range.minimum, range.maximum);
    bar.SetPos(0);
    bar.setVisible(range.shown);
  };
  apply(kSymptomScroll, QuickSymptomScrollRange(SymptomCount(), Mode()));
  apply(kRemedyScroll, RemedyScrollRange(RemedyCount()));
}

// Turns a slider action into a move of the bar. `thumb` is read only in the default case, which
// covers dragging and jumps to an exact position.
void CQuickRep::OnScroll(int id, int action, int thumb) {
  controls::CMyScroll& bar = Scroll(id);
  const bool vertical = id == kSymptomScroll;
  const int before = bar.Pos();
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: vertical ? bar.LineDown() : bar.LineRight(); break;
    case QAbstractSlider::SliderSingleStepSub: vertical ? bar.LineUp() : bar.LineLeft(); break;
    case QAbstractSlider::SliderPageStepAdd: bar.PageDown(); break;
    case QAbstractSlider::SliderPageStepSub: vertical ? bar.PageUp() : bar.PageLeft(); break;
    default: bar.SetPos(thumb); break;
  }
  // Repaints only if the bar moved, for instance not for a step up at the top; the text bar
  // repaints on each action.
  if (bar.Pos() != before || id == kTextScroll) update();
}

// ---- Painting

RepTableState CQuickRep::TableState() const {
  // Collects what the painter needs: the layout mode, the screen size, the three scroll positions
  // and the background from the view, then the rest from the engine. Nothing is kept between
  // paints, so the snapshot can't go stale.
  RepTableState s;
  s.mode = Mode();
  s.screen = Screen();
  s.firstSymptom = Scroll(kSymptomScroll).Pos();
  s.firstRemedy = Scroll(kRemedyScroll).Pos();
  s.textShift = Scroll(kTextScroll).Pos();
  s.background = m_host.Background();
  FillEngineTableState(s, m_engine);
  return s;
}

void CQuickRep::ScrollToRemedy(int position) {
  Scroll(kRemedyScroll).SetPos(position);
  update();
}

// RefreshCounts doesn't touch this title, so a change of patient or case date needs this call to
// be seen.
void CQuickRep::ShowCaseTitle() {
  SetText(kCaseTitle, platform::ToQString(QuickCaseTitle(m_session.Patient(), m_session.Case().caseDate)));
}

// Positions are passed on in the view's own coordinates, the same ones the table is painted in.
// Other mouse buttons are ignored.
void CQuickRep::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) m_commands->OnLButtonDown(at);
  if (event->button() == Qt::RightButton) m_commands->OnRButtonDown(at);
}

void CQuickRep::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // State and cells are both built from the current mode within one paint, so they agree with each
  // other.
  PaintRepTable(painter, TableState(), BuildQuickCells(Mode()), m_fonts);
}

}  // namespace lumetra
