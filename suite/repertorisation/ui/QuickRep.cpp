/*
 * Runs the quick repertorisation window: a typed query is searched in the word index, the best
 * rubric goes into the recorded case, and the case is repertorised and painted again. OnRecord
 * plans the query, then RunQuickSearch takes one of two search paths that meet in
 * RecordFoundRubric. Method buttons and menu entries change the engine's result and end in
 * AfterMethod, which resets the bars, refreshes the counts and repaints. The table is drawn from
 * the engine and the scroll bars at each paint. The search depends on StartSearchEngine having
 * found an index. Chapter mode and the two range pairs carry the repertory choice from one action
 * to the next.
 */
#include "suite/repertorisation/ui/QuickRep.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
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
#include "controls/PleaseWaitDlg.h"
#include "suite/repertorisation/RepTotality.h"
#include "suite/repertorisation/ui/QuickRepCommands.h"
#include "suite/repertorisation/ui/RepEngineTableState.h"
#include "suite/repertorisation/ui/RepTotalityDlg.h"
#include "suite/repertorisation/ui/RepView.h"
#include "suite/repertory/ui/CListOfRepertoriesDlg.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/workspace/ui/ProgramTitle.h"
#include "suite/workspace/ui/RepMethodTarget.h"
#include "platform/base/DataPath.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"
#include "platform/gui/WaitCursor.h"
#include "platform/gui/ViewScroller.h"

namespace suite {

namespace {

// Background of the case title, which sets it apart from the labels that take the frame's own
// background.
const QColor kLightYellow(255, 255, 225);
constexpr int kTextScrollMax = 150;
// Serves twice: as the length limit of the query box, and as a cut on the query text in OnRecord,
// because the texts RunRepTotality supplies never pass through that box.
constexpr std::size_t kMaxQueryChars = 499;
constexpr unsigned long kRepTotalityHelp = 489;
constexpr int kHelpContext = 15;
// With more recorded symptoms than this, OnRecord scrolls the table down so that the newest one
// comes into view.
constexpr int kShownSymptoms = 7;

// A TableRect's right and bottom lie just outside it, while a QRect built from two points includes
// both corners, hence the minus one. {5, 2, 795, 36} becomes 790 wide and 34 high.
QRect ToQRect(const TableRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// The palette's Window colour shows on a child widget only when it fills its own background, so
// the fill is switched on together with the colours.
void SetColours(QWidget* label, const QColor& text, const QColor& background) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Window, background);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

// The size is in pixels, not points, so the text keeps its proportion to the pixel-based layout
// whatever the screen's resolution setting.
QFont Face(const char* family, int pixels, int weight) {
  QFont font(family);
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

// Rectangles are left, top, right, bottom in design units, and LayOutControls scales them to the
// client size. The entries for the symptom and remedy scroll bars do more than place the bars:
// Screen() hands them to QuickGridScreen, so moving either one also changes the painted grid. The
// table is built at the first call and shared after that, so the returned reference stays valid.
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

// Wires the helpers and builds the controls; nothing is repertorised or searched before
// OnInitialUpdate. The engine works on the session's case and the shared working lists by
// reference, so both must outlive this view. The dialogs and the method runner in turn work on
// m_engine.
CQuickRep::CQuickRep(Workspace& workspace, CaseSession& session, const RemedyCatalog& remedies, RepWorkingLists& lists,
                     RepFrameHost& host, const std::filesystem::path& dataRoot, QWidget* parent)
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
      m_commands(std::make_unique<QuickRepCommands>(*this, lists.quickHistory)) {
  // The table's menus open as the right button goes down; no other window's menu is to follow them.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, m_host.Background());
  setPalette(palette);
  CreateControls();
  // Turns a row of the alternates list into the rubric to record. It is asked for at the moment of
  // use, so it follows the current m_alternates; a missing search engine or a row outside the
  // list, such as -1 for no selection, gives nothing.
  m_commands->alternateRubric = [this](int row) -> std::optional<RubricToRecord> {
    if (!m_search || row < 0 || row >= int(m_alternates.size())) return std::nullopt;
    return QuickRubricOf(*m_search, m_alternates[std::size_t(row)].result);
  };
  // The callback captures this, so the subscription must end before the view does; the destructor
  // sees to that.
  m_headingSubscription = m_session.headingChanged.Subscribe([this] { ShowCaseTitle(); });
}

// The heading subscription goes first, so that no title change can reach a view being taken down.
// The command helper holds a reference to this view and is released while the controls and the
// engine still exist.
CQuickRep::~CQuickRep() {
  m_session.headingChanged.Unsubscribe(m_headingSubscription);
  m_commands.reset();
  m_registration.Unregister();
  // The working lists are shared: a table opened before this view's posted close came round shows them.
}

// ---- Controls

QLabel* CQuickRep::AddLabel(int id, const QString& text) {
  auto* label = new QLabel(text, this);
  SetColours(label, Qt::blue, m_host.Background());
  m_controls[id] = label;
  return label;
}

// A button created with served false stays grey until StartSearchEngine has found an index.
// Buttons refuse the focus so that a click leaves the cursor in the query box. Each click arrives
// in OnButton with the control's id.
void CQuickRep::AddButton(int id, const QString& caption, const char* tip, bool served) {
  auto* button = new controls::CImageButton(caption, this);
  if (tip) button->setToolTip(QString::fromLatin1(tip));
  button->setFocusPolicy(Qt::NoFocus);
  button->setEnabled(served);  // Record, Clear and the word aids wait for the word index
  connect(button, &QAbstractButton::clicked, this, [this, id] { OnButton(id); });
  m_controls[id] = button;
}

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
  for (int id :
       {kSymptomCount, kRemedyCount, kClip1Count, kClip2Count, kClip3Count, kMindCount, kGeneralCount, kRestCount})
    AddLabel(id, "0");
  for (int id : {kSymptomCount, kRemedyCount}) SetColours(m_controls[id], Qt::red, m_host.Background());
  m_controls[kRecordedLabel]->hide();

  auto* query = new QLineEdit(this);
  query->setMaxLength(int(kMaxQueryChars));
  // The filter sees a key before the edit does, which lets it note whether this key may trigger
  // completion.
  query->installEventFilter(this);
  connect(query, &QLineEdit::textEdited, this, &CQuickRep::OnQueryEdited);
  connect(query, &QLineEdit::returnPressed, this, &CQuickRep::OnRecord);
  m_controls[kQueryEdit] = query;
  auto* words = new QComboBox(this);
  words->setEditable(true);
  // Without this, pressing Enter in the editable box would add the typed text to the word list.
  words->setInsertPolicy(QComboBox::NoInsert);
  words->setToolTip("Select And Press Enter to Select the Word");
  words->lineEdit()->installEventFilter(this);
  connect(words->lineEdit(), &QLineEdit::textEdited, this, &CQuickRep::OnWordBoxEditChange);
  // activated comes from the user's choice, not from setCurrentIndex, so code that moves the
  // current entry must set m_wordBoxSelection itself.
  connect(words, &QComboBox::activated, this, [this](int index) { m_wordBoxSelection = index; });
  m_controls[kWordBox] = words;
  auto* repertories = new QComboBox(this);
  // Entry 0 stands for no particular repertory. The names follow from entry 1, which is why
  // OnRepertorySelChange subtracts one to get a source number.
  repertories->addItem("All Reps");
  connect(repertories, &QComboBox::activated, this, &CQuickRep::OnRepertorySelChange);
  m_controls[kRepertoryBox] = repertories;
  auto* include = new QCheckBox("&Include Chapter", this);
  include->setChecked(true);
  m_controls[kIncludeChapter] = include;
  auto* record = new QRadioButton("Recor&d", this);
  auto* replace = new QRadioButton("Rep&lace", this);
  // Radio buttons under one parent exclude each other, so this also leaves Record unchecked.
  replace->setChecked(true);
  m_controls[kRecordRadio] = record;
  m_controls[kReplaceRadio] = replace;
  auto* alternates = new QTreeWidget(this);
  alternates->setHeaderLabels({"Symptoms", "Remedy"});
  // The count column as wide as its caption and counts; the rubric texts take the rest of the list.
  alternates->header()->setStretchLastSection(false);
  alternates->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  alternates->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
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

  // The bars only report a request; OnScroll moves them and repaints. The id travels in the lambda
  // because one handler serves all three.
  for (int id : {kSymptomScroll, kRemedyScroll, kTextScroll}) {
    auto* bar = new controls::CMyScroll(id == kSymptomScroll ? Qt::Vertical : Qt::Horizontal, this);
    connect(bar, &controls::CMyScroll::scrollRequested, this,
            [this, id](int action, int thumb) { OnScroll(id, action, thumb); });
    m_controls[id] = bar;
  }
  // The text bar's range is fixed here, while the other two get theirs from SetScrollRanges
  // whenever the result changes.
  Scroll(kTextScroll).SetScrollRange(0, kTextScrollMax);
  Scroll(kSymptomScroll).SetPage(3);
  Scroll(kRemedyScroll).SetPage(7);
  Scroll(kTextScroll).SetPage(3);
}

QWidget* CQuickRep::Control(int id) const { return m_controls.Find(id); }

controls::CMyScroll& CQuickRep::Scroll(int id) const { return m_controls.Scroll(id); }

QString CQuickRep::ControlText(int id) const { return m_controls.Text(id); }

void CQuickRep::SetText(int id, const QString& text) { m_controls.SetText(id, text); }

// An id without a design entry gives an empty rectangle, not an error.
TableRect CQuickRep::DesignRect(int id) {
  for (const DesignControl& c : Design())
    if (c.id == id) return c.rect;
  return {};
}

// Gives the size the grid is scaled to. A size set through SetScreenSize wins. In the normal
// window the size is worked out from the view's room and the two bars' design places, so that the
// grid fits between the controls; in full screen it is the real screen's, or an empty size when
// the widget has no screen.
ScreenSize CQuickRep::Screen() const {
  if (m_screenOverride) return *m_screenOverride;
  if (!m_bFullScreen) {
    const QSize room = platform::ScaledViewRoom(*this);
    return QuickGridScreen(room.width(), room.height(), DesignRect(kSymptomScroll), DesignRect(kRemedyScroll));
  }
  const QScreen* s = screen();
  return s ? ScreenSize{s->geometry().width(), s->geometry().height()} : ScreenSize{};
}

// Full-screen control places are derived from Screen(), so they have to be computed again; in the
// normal window the controls follow the client size and only the table needs a repaint.
void CQuickRep::SetScreenSize(ScreenSize size) {
  m_screenOverride = size;
  if (m_bFullScreen) PlaceFullScreenControls();
  update();
}

// ---- First update

void CQuickRep::OnInitialUpdate() {
  // The close is posted, so the other view may still be there while the rest of this method runs.
  m_workspace.PostCloseView(kRepView);  // one of the two repertorisation views at a time
  QImageReader picture(platform::ResolveDataPath(m_dataRoot, "datfile\\quick.dat").string().c_str());
  // The .dat extension tells nothing about the picture format, so the reader has to look at the
  // content. If the picture can't be read, its label just stays empty.
  picture.setDecideFormatFromContent(true);
  const QImage image = picture.read();
  if (!image.isNull()) static_cast<QLabel*>(Control(kPicture))->setPixmap(QPixmap::fromImage(image));
  m_registration.Register(m_workspace.Views(), kQuickRep, this);
  RepertoriseCase();
  ShowCaseTitle();
  if (auto* doc = GetDocument()) doc->SetTitle("Quick Repertorisation");
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  LayOutControls();
  m_host.SetStatus("Quick Repertorisation", true);
  m_commands->OnInitialUpdate();
  // Comes after the case is repertorised and the controls are laid out, so the table is in place
  // even when there is no index and the query buttons stay grey.
  StartSearchEngine();
  Control(kQueryEdit)->setFocus();
}

std::vector<platform::ViewCommand> CQuickRep::Commands() {
  std::vector<platform::ViewCommand> commands = m_commands->Commands();
  // Full screen is the view's own command, added to those of the helper; it is offered only while
  // the view isn't in full screen yet.
  commands.push_back({cmd::kFullScreen, [this] { OnFullScreen(); }, [this] { return !m_bFullScreen; }});
  return commands;
}

// The remedy is a position in the engine's sorted result, not a catalogue number. An empty result
// is tested first, because then no selection could be valid and the message about symptoms is the
// useful one.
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
  for (const DesignControl& c : Design())
    if (QWidget* w = Control(c.id)) w->setGeometry(ToQRect(ScaleToClient(c.rect, width(), height())));
}

// In full screen the controls have places of their own, and laying them out by the design here
// would undo PlaceFullScreenControls.
void CQuickRep::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!m_bFullScreen) LayOutControls();
}

// Hides every control, then places and shows the seven that full screen keeps, with rectangles
// scaled to the screen.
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
  // Has to follow the loop: it hides a symptom or remedy bar again when its range needs no
  // scrolling. It also puts both bars back to 0.
  SetScrollRanges();
}

void CQuickRep::OnFullScreen() {
  if (m_bFullScreen) return;
  // Set before the frame changes, because Screen() and resizeEvent both read it: the resize caused
  // by going full screen must not bring back the normal layout.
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
  // Cleared apart from MethodNormal and before AfterMethod, so that the title composed there and
  // the next paint show the case without an author choice.
  m_engine.AuthorBooks().clear();
  AfterMethod({});
  if (QWidget* query = Control(kQueryEdit)) query->setFocus();
}

void CQuickRep::OnButton(int id) {
  static constexpr MethodButtonIds kMethodButtons{kNormalButton, kAToZButton, 0, 0, 0,
                                                 kMindButton, kGeneralButton, kRestButton,
                                                 {kClip1Button, kClip2Button, kClip3Button}, kResetClipButton};
  // A method button yields a message, which may be empty, and the result is shown again. No value
  // means the id isn't a method button, and the switch below takes it.
  if (std::optional<std::string> message = m_methods.RunButton(kMethodButtons, id)) return AfterMethod(*message);
  switch (id) {
    case kRecordButton: OnRecord(); return;
    case kClearButton: OnClearQuery(); return;
    case kAddWordButton: OnAddWord(); return;
    case kRepChaptersButton: OnRepChapters(); return;
    case kNormalMenuButton:
    case kAdvancedMenuButton: {
      // The menu is built anew at each click, so its entries are enabled according to the filters
      // available now. exec returns once the menu has closed, and the menu is freed when this
      // block ends.
      std::unique_ptr<QMenu> menu = BuildMethodMenu(id);
      menu->exec(Control(id)->mapToGlobal(Control(id)->rect().bottomLeft()));
      return;
    }
    default: return;
  }
}

// Each method changes the engine's result and returns the text to prompt, empty for none. A filter
// that doesn't run returns nothing at all, and then the table, its scroll positions and the counts
// are left as they are.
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
    case kDrugFilter: message = m_filters.RunDrugFilter(kDrugFilter); break;
    default: {
      // The filters whose dialogs another part of the program shows.
      std::optional<std::string> ran = m_filters.Run(QuickFilterStepCommand(quickId));
      if (!ran) return;
      message = *ran;
      break;
    }
  }
  AfterMethod(message);
}

// An entry without a filter step, where the step is 0, is available at all times; only the filters
// depend on something outside this view.
bool CQuickRep::QuickEntryAvailable(int quickId) const {
  if (quickId == quickcmd::kDrugFilter) return m_filters.DrugFilterAvailable();
  const int step = QuickFilterStepCommand(quickId);
  return !step || m_filters.Available(step);
}

std::unique_ptr<QMenu> CQuickRep::BuildMethodMenu(int buttonId) {
  auto menu = std::make_unique<QMenu>(this);
  const auto& entries = buttonId == kAdvancedMenuButton ? QuickAdvancedMethods() : QuickNormalMethods();
  for (const QuickMenuEntry& entry : entries) {
    QAction* action = menu->addAction(QString::fromLatin1(entry.text));
    action->setEnabled(QuickEntryAvailable(entry.id));
    // Copied so that the lambda holds the number itself and not a reference to the loop's entry.
    const int id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { OnMethodCommand(id); });
  }
  return menu;
}

// The prompt comes before the refresh, so the former table stays on screen until the message is
// dismissed.
void CQuickRep::AfterMethod(const std::string& message) {
  if (!message.empty()) platform::Prompt(message);
  ShowMethodResult();
}

// A method can reorder or shorten the result, so old scroll positions would point at other rows
// and columns; both bars go back to the start.
void CQuickRep::ShowMethodResult() {
  for (int id : {kSymptomScroll, kRemedyScroll}) Scroll(id).SetPos(0);
  SetScrollRanges();
  RefreshCounts();
  update();
}

// ---- Typed queries

void CQuickRep::StartSearchEngine() {
  // Without an index this returns early: the engine's messages are shown, the four query buttons
  // stay disabled, and OnRecord does nothing when Enter is pressed.
  m_search = m_host.MakeSearchEngine();
  if (!m_search || !m_search->HasIndex()) {
    ShowEngineMessages();
    return;
  }
  m_postingSources = AllPostingSources(*m_search);
  m_search->GetRepertoryFiles(m_repertoryNames, m_repertoryEnds);
  auto* box = static_cast<QComboBox*>(Control(kRepertoryBox));
  for (const std::string& name : m_repertoryNames) box->addItem(platform::ToQString(name));
  std::vector<std::string> words;
  m_search->DispWords(words, 0, 0, 0);
  auto* wordBox = static_cast<QComboBox*>(Control(kWordBox));
  for (const std::string& word : words) wordBox->addItem(platform::ToQString(word));
  // A combo box selects its first entry once items are added; this empties it again so that no
  // word looks chosen.
  wordBox->setCurrentIndex(-1);
  // The chapter range is half open, so 0 to the table's size takes in every chapter until a
  // repertory is chosen.
  m_chapterRangeEnd = int(m_search->ChapterTable().size());
  ShowEngineMessages();
  for (int id : {kRecordButton, kClearButton, kAddWordButton, kRepChaptersButton}) Control(id)->setEnabled(true);
}

void CQuickRep::ShowEngineMessages() {
  if (!m_search) return;
  for (const EngineMessage& m : m_search->TakeMessages())
    platform::Prompt(m.text, platform::PromptButtons::Ok, platform::PromptIcon::None, m.caption);
}

bool CQuickRep::IncludeChapter() const { return static_cast<QCheckBox*>(Control(kIncludeChapter))->isChecked(); }

void CQuickRep::SetIncludeChapter(bool checked) {
  static_cast<QCheckBox*>(Control(kIncludeChapter))->setChecked(checked);
}

QString CQuickRep::QueryEditText() const { return static_cast<QLineEdit*>(Control(kQueryEdit))->text(); }

// Reached by the button, by Enter in the query box, from RunRepTotality, and once more from
// SearchChosenChapters when it retries. It plans the query, carries the plan's chapter decisions
// into the view's state and runs the search, whose outcome comes back through m_resultCount.
void CQuickRep::OnRecord() {
  if (!m_search || !m_search->HasIndex()) return;
  platform::WaitCursor wait;
  m_host.SetPaneText(1, "Recording Symptom Please Wait...");
  m_host.SetPaneText(2, {});
  // Cleared first, so that a query rejected by the plan doesn't scroll the table on the strength
  // of an earlier hit.
  m_resultCount = 0;
  if (!m_queryFromProgram) m_queryText = platform::FromQString(QueryEditText());
  const QuickQueryPlan plan = PlanQuickQuery(std::string_view(m_queryText).substr(0, kMaxQueryChars), IncludeChapter(),
                                             m_search->ChapterTable(), m_chapterRangeFirst, m_chapterRangeEnd,
                                             [this](const std::string& word) { return IndexHasWord(*m_search, word); });
  if (plan.chapterWordsUsed) {
    // A chosen repertory range survives only if chapter mode was on and stays on. In the other
    // cases it falls back to 0 to 1, the first posting source.
    if (!m_chapterMode) m_repertoryRangeFirst = 0, m_repertoryRangeEnd = 1;
    m_chapterMode = plan.chapterMode;
    if (!plan.chapterMode) m_repertoryRangeFirst = 0, m_repertoryRangeEnd = 1;
  }
  if (plan.untickIncludeChapter) SetIncludeChapter(false);
  m_cleanQuery = plan.cleanQuery;
  if (!plan.error.empty())
    platform::Prompt(plan.error);
  else
    RunQuickSearch(plan);
  Control(kQueryEdit)->setFocus();
  m_host.SetPaneText(1, {});
  m_host.SetPaneText(2, {});
  // The last rows in view: the bar's position stays within its range.
  const int recorded = int(m_session.Case().RecordedCount());
  // Recording ends in RepertoriseCase, which puts the bar back to 0, so the scrolling has to come
  // last. With 12 recorded symptoms and a range up to 9, the bar goes to 9.
  if (m_resultCount && recorded > kShownSymptoms) {
    Scroll(kSymptomScroll).SetPos(std::min(recorded, QuickSymptomScrollRange(SymptomCount(), Mode()).maximum));
    update();
  }
}

void CQuickRep::RunQuickSearch(const QuickQueryPlan& plan) {
  if (m_chapterMode)
    SearchChosenChapters(plan);
  else
    SearchQueryWords(plan);
  // The chapter tick and range apply to one search; after it the tick is on again and the range
  // covers the whole table, whether or not a rubric was found.
  SetIncludeChapter(true);
  m_chapterRangeFirst = 0;
  m_chapterRangeEnd = m_search ? int(m_search->ChapterTable().size()) : 0;
}

// The search without chapter mode: it reads the first posting source alone. The list is reset
// beforehand so that no chapter marked earlier is still enabled.
void CQuickRep::SearchQueryWords(const QuickQueryPlan& plan) {
  ResetRubricList();
  m_resultCount =
      m_postingSources.empty() ? 0 : SearchQuickWords(*m_search, plan.words, {m_postingSources.front()}, true);
  ShowEngineMessages();
  if (m_resultCount == 0) {
    // Queries from RunRepTotality stay quiet here; their misses go into the result file, and a
    // prompt for each would halt the run.
    if (!m_queryFromProgram) platform::Prompt("No rubric holds all the words of the query");
    return;
  }
  RecordFoundRubric();
  ResetRubricList();
}

void CQuickRep::SearchChosenChapters(const QuickQueryPlan& plan) {
  // The range may date from a longer source list than the present one, since OnRepChapters
  // replaces the list. Clamping first before end keeps the bounds in order: with 2 sources, a
  // range of 2 to 3 becomes 2 to 2 and selects nothing.
  const int first = std::clamp(m_repertoryRangeFirst, 0, int(m_postingSources.size()));
  const int end = std::clamp(m_repertoryRangeEnd, first, int(m_postingSources.size()));
  const std::vector<PostingSource> sources(m_postingSources.begin() + first, m_postingSources.begin() + end);
  m_resultCount = SearchQuickWords(*m_search, plan.words, sources, false);
  ShowEngineMessages();
  if (m_resultCount > 0) {
    RecordFoundRubric();
    ResetRubricList();
    return;
  }
  if (IncludeChapter()) {
    // Chapter words narrowed the search too far: the whole query is tried again without them.
    SetIncludeChapter(false);
    m_chapterMode = false;
    // The retry happens at most once, because the inner call finds the tick off and the tick is
    // set again only after its search. The query text is still available, as only a found rubric
    // clears the box. m_resultCount then holds the inner call's result for the outer one.
    OnRecord();
    return;
  }
  if (!m_queryFromProgram) {
    // A second search over all sources, made only to choose between the two messages. Its hits are
    // dropped at once and m_resultCount stays 0, so nothing is recorded from it.
    const bool elsewhere = SearchQuickWords(*m_search, plan.words, AllPostingSources(*m_search), true) > 0;
    m_search->ResetResults();
    platform::Prompt(elsewhere ? kOtherRepertoryText : kNowhereText, platform::PromptButtons::Ok,
                     platform::PromptIcon::Information);
  }
  ResetRubricList();
}

// Common end of both search paths, called only with at least one hit. The old alternates go before
// recording, so that a refused rubric doesn't leave the list of an earlier query standing. The
// case is repertorised again in either event.
void CQuickRep::RecordFoundRubric() {
  static_cast<QLineEdit*>(Control(kQueryEdit))->clear();
  m_ranking = RankQuickResults(*m_search);
  ShowEngineMessages();
  m_alternates.clear();
  static_cast<QTreeWidget*>(Control(kAlternates))->clear();
  // A RepTotality line counts as found only when its rubric went into the case (not refused as recorded already).
  m_startupRowFound = RecordResultRubric(m_ranking.chosen);
  if (m_startupRowFound) ListAlternates();
  RepertoriseCase();
}

// Records one search result in the case and returns whether it went in. The callback lets the
// recording save the session. Refusals are prompted one by one, and the last recorded text and
// query change only on success.
bool CQuickRep::RecordResultRubric(int result) {
  if (!m_search) return false;
  const QuickRecordOutcome outcome = RecordQuickRubric(*m_search, result, m_session.Case(), m_lists.quickHistory,
                                                       m_cleanQuery, [this] { m_session.SaveKeepingChanges(); });
  m_recordedText = outcome.text;
  if (outcome.recorded) {  // a double-click on an alternate replaces this symptom
    m_commands->m_strLastRecordedText = outcome.text;
    m_commands->m_strLastQuery = m_cleanQuery;
  }
  ShowEngineMessages();
  for (const std::string& refusal : outcome.refusals) platform::Prompt(refusal);
  if (outcome.recorded) RefreshCounts();
  return outcome.recorded;
}

// Rows are added in the order of m_alternates, so a row number in the list serves directly as the
// index used by the alternateRubric callback.
void CQuickRep::ListAlternates() {
  m_alternates = ListAlternateRubrics(*m_search, m_ranking);
  ShowEngineMessages();
  auto* list = static_cast<QTreeWidget*>(Control(kAlternates));
  list->clear();
  for (const AlternateRubric& a : m_alternates) {
    auto* item = new QTreeWidgetItem(list, {platform::ToQString(a.text), QString::number(a.remedies)});
    item->setToolTip(0, item->text(0));  // a text longer than the list is cut short there
  }
}

// Setting the index from code doesn't emit activated, so OnRepertorySelChange doesn't run and
// chapter mode has to be switched off here. The posting source range is left alone.
void CQuickRep::ResetRubricList() {
  static_cast<QComboBox*>(Control(kRepertoryBox))->setCurrentIndex(0);
  m_chapterMode = false;
  if (m_search)
    for (auto& [file, chapter] : m_search->ChapterTable()) chapter.Enabled = 0;
}

// Completes the typed text from the index's word list. The signal is textEdited, which setText
// doesn't emit, so writing the completed text back can't start this again. Without a completion
// the text and cursor are left untouched.
void CQuickRep::OnQueryEdited(const QString& text) {
  if (!m_search || !m_search->Index()) return;
  const WordList& words = m_search->Index()->Words();
  const std::optional<std::string> completed = CompleteQueryText(
      platform::FromQString(text), [&words](std::string_view prefix) { return FirstWordWithPrefix(words, prefix); });
  if (!completed) return;
  auto* edit = static_cast<QLineEdit*>(Control(kQueryEdit));
  edit->setText(platform::ToQString(*completed));
  // Moves the cursor to the end without selecting, so typing goes on after the completed word.
  edit->end(false);
}

void CQuickRep::OnWordBoxEditChange(const QString& text) {
  // After Backspace or Delete, completion would put back at once what the user had just removed.
  if (!m_completionAllowed || text.isEmpty()) return;
  auto* box = static_cast<QComboBox*>(Control(kWordBox));
  const int found = box->findText(text, Qt::MatchStartsWith);
  if (found < 0) return;  // the typed text stays, with the former selection
  m_wordBoxSelection = found;
  box->setCurrentIndex(found);
  const QString entry = box->itemText(found);
  box->lineEdit()->setText(entry);
  // Selects the part the user hasn't typed, so the next key replaces it. Typing "fe" with "fever"
  // as the first match selects 3 characters from position 2.
  box->lineEdit()->setSelection(int(text.size()), int(entry.size() - text.size()));
}

// Appends the remembered word to the query, then empties the box. The index is checked against the
// list, and -1 means nothing was picked; setting it back to -1 keeps a second Enter from adding
// the same word again.
void CQuickRep::AddSelectedWord() {
  auto* box = static_cast<QComboBox*>(Control(kWordBox));
  if (m_wordBoxSelection >= 0 && m_wordBoxSelection < box->count()) {
    const std::string word = platform::FromQString(box->itemText(m_wordBoxSelection));
    auto* edit = static_cast<QLineEdit*>(Control(kQueryEdit));
    edit->setText(platform::ToQString(AddWordToQuery(platform::FromQString(edit->text()), word)));
  }
  box->setCurrentIndex(-1);
  box->lineEdit()->clear();
  m_wordBoxSelection = -1;
}

void CQuickRep::OnAddWord() {
  AddSelectedWord();
  Control(kQueryEdit)->setFocus();
}

void CQuickRep::OnClearQuery() { static_cast<QLineEdit*>(Control(kQueryEdit))->clear(); }

// Choosing a repertory switches chapter mode on and narrows the next search to it. Entry 3, for
// example, gives the source range 2 to 3, which is the third source alone. Entry 0 or a missing
// engine switches the mode off and falls back to the first source.
void CQuickRep::OnRepertorySelChange(int selection) {
  m_repertoryRangeFirst = 0;
  m_repertoryRangeEnd = 1;
  if (selection <= 0 || !m_search) {
    m_chapterMode = false;
    return;
  }
  m_chapterMode = true;
  // OnRepChapters may have left its own shorter list here; selection - 1 is a valid index only
  // into the full one, and only as long as it runs in the order of the box.
  m_postingSources = AllPostingSources(*m_search);
  m_repertoryRangeFirst = selection - 1;
  m_repertoryRangeEnd = selection;
  const QString name = static_cast<QComboBox*>(Control(kRepertoryBox))->itemText(selection);
  // If the name isn't found, the former chapter range stays in force.
  if (const auto range = FindRepertory(m_repertoryNames, m_repertoryEnds, platform::FromQString(name))) {
    m_chapterRangeFirst = range->first;
    m_chapterRangeEnd = range->end;
  }
  auto& chapters = m_search->ChapterTable();
  // The table is ordered by chapter position, so the loop starts at the first key within the range
  // and stops before its end, skipping gaps without trouble.
  for (auto it = chapters.lower_bound(m_chapterRangeFirst); it != chapters.end() && it->first < m_chapterRangeEnd; ++it)
    it->second.Enabled = 1;
}

// Replaces both the enabled chapters and the posting sources with the dialog's choice. If the
// dialog is cancelled, chapter mode goes off and the range returns to the first source, while the
// sources and chapter marks stay as they were.
void CQuickRep::OnRepChapters() {
  if (!m_search) return;
  const RepertoryChoiceResult choice =
      RunListOfRepertories(*m_search, this, [this](unsigned long topic) { m_host.Help(topic, kHelpContext); });
  m_repertoryRangeFirst = 0;
  if (!choice.accepted) {
    m_chapterMode = false;
    m_repertoryRangeEnd = 1;
    return;
  }
  // With the tick off, a search that finds nothing in the chosen chapters ends with a message;
  // SearchChosenChapters would otherwise try again outside them.
  SetIncludeChapter(false);
  m_chapterMode = true;
  // The chapter-mode search reads only the chapters the dialog chose.
  std::map<int, ChapterEntry>& chapters = m_search->ChapterTable();
  for (auto& [file, chapter] : chapters) chapter.Enabled = 0;
  // Positions that the chapter table doesn't hold are passed over.
  for (int position : choice.chosenChapters)
    if (auto it = chapters.find(position); it != chapters.end()) it->second.Enabled = 1;
  m_postingSources.clear();
  // Names and numbers are taken in pairs, so the loop ends with the shorter of the two lists. The
  // file name uses at most the first 20 characters of the repertory's name.
  for (std::size_t i = 0; i < choice.repertoryNames.size() && i < choice.numbers.size(); ++i)
    m_postingSources.push_back({choice.repertoryNames[i].substr(0, 20) + ".idx", choice.numbers[i]});
  m_repertoryRangeEnd = int(m_postingSources.size());
}

// Records a list of prepared queries by running OnRecord for each ticked item. While
// m_queryFromProgram is set, OnRecord takes m_queryText in place of the query box and the
// not-found prompts are held back. The flag must be cleared on every way out, or typed queries
// would be ignored afterwards.
void CQuickRep::RunRepTotality() {
  m_queryFromProgram = true;
  RepTotalityFile file = ReadRepTotalityFile(m_dataRoot);
  if (!file.error.empty()) platform::Prompt(file.error);
  CRepTotalityDlg dialog(
      std::move(file.items), [this] { m_host.Help(kRepTotalityHelp, kHelpContext); }, this);
  if (platform::RunModal(dialog) != QDialog::Accepted) {
    m_queryFromProgram = false;
    return;
  }
  std::vector<RepTotalityItem> items = dialog.Items();
  controls::CPleaseWaitDlg progress(int(items.size()) + 1, "Recording Symptoms ... Please Wait", kProgramTitle, this);
  progress.show();
  for (RepTotalityItem& item : items) {
    if (!item.ticked) continue;
    m_queryText = item.text;
    progress.Step();
    // Reset for each item, because OnRecord can end before anything is recorded and the previous
    // item's success would then be counted for this one.
    m_startupRowFound = false;
    OnRecord();
    item.found = m_startupRowFound ? 1 : 0;
  }
  const std::string error = AppendRepTotalityResults(m_dataRoot, m_session.Patient().regno, items, m_session.m_szToday);
  if (!error.empty()) platform::Prompt(error);
  m_queryFromProgram = false;
}

// Watches the query box and the word box's edit. Every key press updates m_completionAllowed
// before the edit acts on it.
bool CQuickRep::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  m_completionAllowed = key != Qt::Key_Backspace && key != Qt::Key_Delete;
  auto* box = static_cast<QComboBox*>(Control(kWordBox));
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == box->lineEdit()) {
    OnAddWord();
    // Consumed here, so the combo box doesn't handle the same Enter after the word has been added
    // and the box emptied.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// ---- Counts, scrolling

void CQuickRep::RefreshCounts() {
  const RecordedCase& rc = m_session.Case();
  SetText(kMindCount, QString::number(rc.mind.size()));
  SetText(kGeneralCount, QString::number(rc.general.size()));
  SetText(kRestCount, QString::number(rc.particular.size()));
  SetText(kSymptomCount, QString::number(SymptomCount()));
  SetText(kRemedyCount, QString::number(RemedyCount()));
  const int counts[] = {kClip1Count, kClip2Count, kClip3Count};
  for (int k = 0; k < 3; ++k) SetText(counts[k], QString::number(m_lists.clipboards[std::size_t(k)].size()));
  SetText(kMethodTitle,
          platform::ToQString(ComposeQuickTitle(m_engine.ShownFlags(), m_engine.AuthorText(), m_engine.DrugFilterText())));
}

// Setting a range also returns the bar to 0 and hides it when there is nothing to scroll. A
// position that should last must therefore be set after this call, as OnRecord does.
void CQuickRep::SetScrollRanges() {
  const auto apply = [this](int id, ScrollRange range) {
    controls::CMyScroll& bar = Scroll(id);
    bar.SetScrollRange(range.minimum, range.maximum);
    bar.SetPos(0);
    bar.setVisible(range.shown);
  };
  apply(kSymptomScroll, QuickSymptomScrollRange(SymptomCount(), Mode()));
  apply(kRemedyScroll, RemedyScrollRange(RemedyCount()));
}

// Carries out a scroll request and repaints if the bar moved. A bar already at its end doesn't
// repaint the table, except for the text bar, which does so on every request. Actions other than
// single and page steps, such as dragging, take the thumb's position.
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
  if (bar.Pos() != before || id == kTextScroll) update();
}

// ---- Painting

RepTableState CQuickRep::TableState() const {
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

void CQuickRep::ShowCaseTitle() {
  SetText(kCaseTitle, platform::ToQString(QuickCaseTitle(m_session.Patient(), m_session.Case().VisitDateText())));
}

// The table is painted on the view itself and has no cell widgets, so the helper gets the plain
// point and has to work out what lies under it.
void CQuickRep::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) m_commands->OnLButtonDown(at);
  if (event->button() == Qt::RightButton) m_commands->OnRButtonDown(at);
}

// Draws the whole table from the present state, so any change needs just an update() to appear.
void CQuickRep::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintRepTable(painter, TableState(), BuildQuickCells(Mode()), m_fonts);
}

}  // namespace suite
