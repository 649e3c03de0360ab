/*
 * Paints one chapter of a book as a list of rubrics with the remedies of the selected one, and
 * turns keys, clicks, scroll bars and search fields into moves of the page model m_page. After a
 * move, Moved reports the model's messages and brings scroll bars, name field and picture into
 * line. Buttons and popup menus share one table made by Commands, whose handlers pass the
 * selection to targets or to the program's commands. The line and remedy cells belong to the host.
 * The constructor builds the controls; OnInitialUpdate must follow to load the chapter.
 */
#include "suite/repertory/ui/KestromView.h"

#include "suite/repertory/BookChapter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstdio>

#include "controls/ImageButton.h"
#include "controls/Magnifier.h"
#include "controls/MyScroll.h"
#include "controls/TabCycleEdit.h"
#include "suite/repertory/BookCodes.h"
#include "suite/repertory/RemedyTable.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

const QColor kLabelColour(0, 0, 255);

// Sizes are in pixels rather than points, so text keeps its proportion to the scaled cells
// whatever the screen's dots per inch.
QFont MakeFont(const char* face, int pixels, int weight, bool italic = false) {
  QFont f(face);
  f.setPixelSize(pixels);
  f.setWeight(QFont::Weight(weight));
  f.setItalic(italic);
  return f;
}

// One row of the button table. The rectangle is in design units and goes through CellRect when the
// button is made; the id is also the command id in Commands.
struct ButtonSpec {
  int id;
  LayoutCell rect;
  const char* caption;
  const char* tip;
};

// The command buttons under the rubric list and in the right-hand column (Record has a font of its own).
const ButtonSpec kButtons[] = {
    {kRepertoriseButtonId, {357, 320, 422, 340}, "Repertorise", "Repertorisation"},
    {kSearchButtonId, {424, 320, 489, 340}, "Search", "Search within a Chapter"},
    {kSymptomListButtonId, {491, 320, 556, 340}, "Symptom List", "View/Edit Recorded Symptom List"},
    {kAllRepertoriesButtonId, {558, 320, 623, 340}, "All Repertories", "Search same Symptom from All Repertories"},
    {kFullSymptomButtonId, {515, 20, 580, 40}, "Full Symptom", "Symptom with all Remedies"},
    {kKeynotesButtonId, {515, 42, 580, 62}, "Keynotes", "Keynote of the Remedy"},
    {kConfirmationButtonId, {515, 64, 580, 84}, "Confirmation", "Get the exact Reference from Matmed"},
    {kMatmedButtonId, {515, 86, 560, 106}, "Matmed", "Open Materia Medica From Haverell"},
    {kRemedyExtractButtonId, {515, 108, 580, 128}, "Remedy Extract", "Convert Repertory To Materia Medica"},
    {kDrugPropertiesButtonId, {515, 130, 580, 150}, "Drug Properties", "Basic Properties of the Remedy"},
    {kDrugRelationButtonId, {515, 152, 580, 172}, "Drug Relation", "Gives Remedy Relationship"},
    {kCrossRefButtonId, {515, 174, 580, 194}, "CrossRef", "View and Record from Cross Reference"},
    {kThemesButtonId, {515, 196, 580, 216}, "Themes", "Thematic Word Search"},
    {kSimilarWordsButtonId, {515, 218, 580, 238}, "Similar Words", "Advanced Word Search"},
    {kSynonymsButtonId, {515, 240, 580, 260}, "Synonyms", "Similar Words Search"},
    {kWordMeaningButtonId, {515, 262, 580, 282}, "Word Meaning", "Word Meanings"},
    {kCombineButtonId, {515, 284, 580, 304}, "Combine", "Combine Multiple Symptoms into One"},
};

// Areas in design units, given as left, top, right, bottom. kRubricArea is both the frame drawn
// around the lines and the region where a double click records, so moving it changes both.
const LayoutCell kUpperArea{5, 19, 496, 105};
const LayoutCell kRubricArea{5, 110, 496, 307};
const LayoutCell kRemedyCountBox{405, 2, 425, 22};
const LayoutCell kSymptomBox{10, 21, 495, 51};

// A size given by the caller wins over the real screen; 640 x 480 is used when there is no primary
// screen.
QSize ScreenSize(QSize given) {
  if (given.isValid()) return given;
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
  return {640, 480};
}

}  // namespace

// Shows one of the two level entries, the one that would change the present state. The reference
// entry needs both the combined-symptom title and a rubric text that is not a sample.
std::vector<BookMenuEntry> RubricMenuEntries(bool levelsHidden, const std::string& documentTitle,
                                             const std::string& compSymp) {
  std::vector<BookMenuEntry> entries{{kCrossRefButtonId, "&Cross References"},
                                     {kThemesButtonId, "&Themes"},
                                     {kSimilarWordsButtonId, "S&imilar Words"},
                                     {kSynonymsButtonId, "&Synonyms"},
                                     {kWordMeaningButtonId, "&WordMeanings"}};
  entries.push_back(levelsHidden ? BookMenuEntry{kShowLevelsId, "Show &Levels"}
                                 : BookMenuEntry{kHideLevelsId, "Hide &Levels"});
  if (documentTitle == kCombinedSymptomCaption && !IsSampleRubricText(compSymp))
    entries.push_back({kShowReferenceId, "Show Reference"});
  return entries;
}

// Leaves out entries that do not apply to the book or remedy, while BuildMenu greys those whose
// command is disabled. The limit on bookCode is the same one the extract command tests in
// Commands, so the two must change together.
std::vector<BookMenuEntry> RemedyMenuEntries(bool listed, int bookCode, bool hasRelations) {
  std::vector<BookMenuEntry> entries{{kFullSymptomButtonId, "&Full Symptom"}, {kKeynotesButtonId, "&Keynotes"}};
  if (listed) entries.push_back({kConfirmationButtonId, "Matmed &Confirmation"});
  entries.push_back({kMatmedButtonId, "&Materia Medica"});
  if (bookCode <= kMaxBookCode) entries.push_back({kRemedyExtractButtonId, "Remedy &Extract"});
  entries.push_back({kDrugPropertiesButtonId, "Drug &Properties"});
  if (hasRelations) entries.push_back({kDrugRelationButtonId, "Drug &Relation"});
  return entries;
}

// The ids must lie between kHaverellBookId and kOstleyBookId, because Commands registers a handler
// for that run of numbers. Each text must start with "&", since ChooseMatMedBook drops the first
// character to get the book's name.
std::vector<BookMenuEntry> MatMedBookMenuEntries() {
  return {{kHaverellBookId, "&Haverell"}, {217, "&Mervale"}, {218, "&Yarlow"}, {kOstleyBookId, "&Ostley"}};
}

// Takes the smaller of the two scalings, so that text fits in both directions, and never goes
// below 6. For 15 design pixels on 1920 x 1080 the width gives 28 and the height 21 after integer
// division, so the result is 21.
int BookFontPixels(int designPixels, const DesignScale& scale) {
  return std::max(6, std::min(designPixels * scale.width / 1024, designPixels * scale.height / 768));
}

// Matches the caption exactly; a book that is none of the four special kinds gets topic 10.
int BookHelpContext(const std::string& bookViewCaption) {
  if (bookViewCaption == kCuredSymptomCaption) return 47;
  if (bookViewCaption == kMatMedRepertoryCaption) return 48;
  if (bookViewCaption == kCombinedSymptomCaption) return 49;
  if (bookViewCaption == kUserRepertoryCaption) return 50;
  return 10;
}

// Without a BookCommands object the commands guarded by the "program" condition stay disabled, and
// the methods that call it directly return early.
CKestromView::CKestromView(BookViewHost& host, QSize screen, QWidget* parent)
    : CKestromView(host, nullptr, screen, parent) {}

CKestromView::CKestromView(BookViewHost& host, std::unique_ptr<BookCommands> commands, QSize screen, QWidget* parent)
    : QWidget(parent), m_host(host), m_commands(std::move(commands)) {
  // The scale must be set before the fonts, which derive their pixel size from it, and both before
  // CreateControls, which places the controls with the scale and gives them these fonts.
  const QSize size = ScreenSize(screen);
  m_scale = {size.width(), size.height()};
  const auto font = [this](const char* face, int pixels, int weight, bool italic = false) {
    return MakeFont(face, BookFontPixels(pixels, m_scale), weight, italic);
  };
  m_boldFont = font("MS Sans Serif", 15, 600);
  m_mediumFont = font("MS Sans Serif", 15, 500);
  m_italicFont = font("Times New Roman", 15, 400, true);
  m_heavyFont = font("MS Sans Serif", 16, 700);
  m_buttonFont = font("Times New Roman", 15, 500);
  m_ctrlFont = font("Arial", 16, 400);
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  setFocusPolicy(Qt::StrongFocus);
  // The topic a click in context-help mode opens (the main frame reads the property "helpTopic").
  setProperty("helpTopic", QVariant::fromValue(qulonglong(kBookViewHelpData)));
  // Single shot: the interval runs from the key that started it, and keyPressEvent does not
  // restart it for later keys. When it fires, the typed letters are forgotten.
  m_typeAhead.setSingleShot(true);
  m_typeAhead.setInterval(kTypeAheadMs);
  connect(&m_typeAhead, &QTimer::timeout, this, &CKestromView::OnTypeAheadTimer);
  ReadLevelSetting();
  CreateControls();
}

CKestromView::~CKestromView() {
  // A view that never reached OpenChapter was not announced to the host, so it is not reported as
  // closed either.
  if (m_bOpened) m_host.BookViewClosed(m_newPath, this);
  // The cells belong to the host and outlive this view, so the focus marks set by DrawFocus are
  // cleared here. WriteLevelSetting catches its own write errors, which matters because an
  // exception leaving a destructor ends the program.
  for (LayoutCell& c : m_host.LineCells()) c.state[0] = 0;
  for (LayoutCell& c : m_host.RemedyCells()) c.state[0] = 0;
  WriteLevelSetting();
}

// ---- Layout

QRect CKestromView::CellRect(const LayoutCell& cell) const {
  // A cell's right and bottom edges are exclusive, but QRect built from two points includes both
  // corners, hence the minus one. If scaling leaves it unchanged, a cell from 5 to 496 covers
  // pixels 5 to 495 and is 491 wide.
  LayoutCell s = m_scale.ScaleRect(cell);
  return QRect(QPoint(s.left, s.top), QPoint(s.right - 1, s.bottom - 1));
}

QRect CKestromView::ScaleRect(int left, int top, int right, int bottom) const {
  return CellRect({left, top, right, bottom});
}

// Gives nullptr for an id that was never entered in m_controls. Button and Edit pass that through,
// and also give nullptr when the control is of another type.
QWidget* CKestromView::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second.data();
}

QPushButton* CKestromView::Button(int id) const { return qobject_cast<QPushButton*>(Control(id)); }

QLineEdit* CKestromView::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }

QPushButton* CKestromView::AddButton(int id, const QString& caption, const LayoutCell& rect, const QFont& font,
                                     const QString& tip) {
  auto* b = new QPushButton(caption, this);
  b->setGeometry(CellRect(rect));
  b->setFont(font);
  b->setToolTip(tip);
  // A click must not take the keyboard focus: the view would lose its focus rectangle in
  // focusOutEvent, and following keys would go to the button instead of the rubric list.
  b->setFocusPolicy(Qt::NoFocus);
  // The commands come with their targets; until then the buttons are shown disabled.
  b->setEnabled(false);
  controls::SetControlId(b, id);
  // The entry in m_controls is what CreateControls uses to connect the click and
  // UpdateCommandStates to enable the button; a button left out of the map would stay dead.
  m_controls[id] = b;
  return b;
}

// Places and registers an edit the caller has already made with this view as its parent, so Qt
// deletes it with the view.
QLineEdit* CKestromView::AddEdit(QLineEdit* edit, int id, const LayoutCell& rect, const QString& tip) {
  edit->setGeometry(CellRect(rect));
  edit->setToolTip(tip);
  controls::SetControlId(edit, id);
  m_controls[id] = edit;
  return edit;
}

void CKestromView::CreateControls() {
  // The scroll bars go into m_controls beside buttons and edits. Code that walks the map therefore
  // has to cast each entry to the type it wants.
  m_vScroll = new controls::CMyScroll(Qt::Vertical, this);
  m_vScroll->setGeometry(CellRect({496, 110, 510, 307}));
  m_controls[kRubricScrollId] = m_vScroll;
  connect(m_vScroll, &controls::CMyScroll::scrollRequested, this, &CKestromView::OnRubricScroll);
  // Releasing the thumb is passed on as action -1, which matches no scroll step. OnRubricScroll
  // then just ends the drag and shows the page reached.
  connect(m_vScroll, &QAbstractSlider::sliderReleased, this, [this] { OnRubricScroll(-1, 0); });
  m_vDrgScroll = new controls::CMyScroll(Qt::Vertical, this);
  m_vDrgScroll->setGeometry(CellRect({496, 19, 510, 105}));
  m_vDrgScroll->SetPage(kRemedyScrollPage);
  m_vDrgScroll->SetPos(0);
  m_controls[kRemedyScrollId] = m_vDrgScroll;
  connect(m_vDrgScroll, &controls::CMyScroll::scrollRequested, this, &CKestromView::OnRemedyScroll);

  // The three ids must be consecutive and in level order: OnLevelFieldChanged computes the level
  // from the distance to kLevel2SearchId and finds the field above as id - 1.
  const struct {
    int id;
    LayoutCell rect;
    const char* tip;
  } levels[] = {{kLevel2SearchId, {5, 323, 95, 340}, "Search 2nd Level Symptoms"},
                {kLevel3SearchId, {100, 323, 190, 340}, "Search 3rd Level Symptoms"},
                {kLevel4SearchId, {195, 323, 285, 340}, "Search 4th Level Symptoms"}};
  // The search fields type in the face and size of the labels over them.
  for (const auto& l : levels) {
    QLineEdit* edit = AddEdit(new controls::CTabCycleEdit(this, this), l.id, l.rect, l.tip);
    edit->setFont(m_ctrlFont);
    connect(edit, &QLineEdit::textChanged, this, [this, id = l.id] { OnLevelFieldChanged(id); });
  }
  QLineEdit* remedy =
      AddEdit(new QLineEdit(this), kRemedySearchId, {515, 2, 580, 18}, "Go to a Remedy for Selected Symptom");
  remedy->setFont(m_ctrlFont);
  connect(remedy, &QLineEdit::textChanged, this, &CKestromView::OnRemedySearchChanged);
  // An output field: ShowRemedyFullName writes it, and the user can neither type in it nor move
  // the focus to it by click or Tab.
  QLineEdit* fullName = AddEdit(new QLineEdit(this), kRemedyFullNameId, {250, 346, 570, 363}, {});
  fullName->setFrame(false);
  fullName->setReadOnly(true);
  fullName->setFocusPolicy(Qt::NoFocus);

  AddButton(kRecordButtonId, "Record", {290, 320, 355, 340}, m_heavyFont, "Record Symptom");
  for (const ButtonSpec& b : kButtons) AddButton(b.id, b.caption, b.rect, m_buttonFont, b.tip);
  auto* select = new controls::CImageButton(this);
  select->setGeometry(CellRect({560, 86, 580, 106}));
  // A drop-down mark: the button opens the menu of the materia medica books.
  const int mark = std::min(22, select->height() - 4);
  select->SetIcon(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(mark, mark), mark, mark);
  select->SetImageGap(0);
  select->setToolTip("Select Materia Medica");
  select->setEnabled(false);
  controls::SetControlId(select, kSelectMatmedButtonId);
  m_controls[kSelectMatmedButtonId] = select;
  // Has to come after the last button is registered, as it connects what the map holds at this
  // moment. Scroll bars and edits fail the cast and are passed over. The init-capture gives each
  // connection its own copy of the id.
  for (auto& [id, control] : m_controls)
    if (auto* button = qobject_cast<QAbstractButton*>(control.data()))
      connect(button, &QAbstractButton::clicked, this, [this, id = id] { RunCommand(id); });
  UpdateCommandStates();
}

// ---- Opening

void CKestromView::OnInitialUpdate() {
  m_registration.Register(m_host.Views(), kViewKind, this);
  // Until this line m_magnifier is null, and a resize can arrive earlier, which is why resizeEvent
  // and OnMagnify test it.
  m_magnifier = new controls::CMagnifierWnd(this);
  m_magnifier->raise();
  OpenChapter();
  if (auto* frame = GetParentFrame()) frame->showMaximized();
}

void CKestromView::OpenChapter() {
  m_newPath = GetDocument() ? GetDocument()->PathName() : std::string();
  // Cuts the last four characters, the ".new" ending: "hvmind.new" becomes "hvmind". A path
  // shorter than four characters is kept whole, since the subtraction would wrap around below
  // zero.
  m_chapterPath = m_newPath.size() >= 4 ? m_newPath.substr(0, m_newPath.size() - 4) : m_newPath;
  m_host.BookViewOpened(m_newPath, this);
  // Pairs with the destructor, which reports the closing under the same m_newPath when this is
  // set.
  m_bOpened = true;

  // The identity comes first because the steps below need it: the title, the commands that depend
  // on book code or listing, and the caption handed to the page model. A materia medica repertory
  // chapter is identified without asking the host for a description.
  const std::string fileName = ChapterFileName(m_chapterPath);
  if (IsMatMedRepertoryChapter(m_chapterPath))
    m_identity = IdentifyChapter(fileName, std::nullopt, kMatMedRepertoryCaption);
  else
    m_identity = IdentifyChapter(fileName, m_host.DescribeChapter(fileName), m_host.BookViewCaption());
  if (!m_identity.title.empty() && GetDocument()) GetDocument()->SetTitle(platform::ToQString(m_identity.title));
  UpdateCommandStates();

  m_page.Open(ChapterPaths::FromBase(m_chapterPath), m_chapterPath, m_host.RemedyTable(), m_identity.caption);
  // Page size and range are set before Moved places the thumb, so the position is measured against
  // the new chapter and not the previous range.
  m_vScroll->SetPage(m_page.VisibleCount());
  m_vScroll->SetScrollRange(0, m_page.RubricCount());
  m_bFocusShown = true;
  Moved();
}

// ---- Moves

void CKestromView::Moved() {
  // The model never shows anything itself; it queues messages and beeps, and taking them empties
  // the queue, so each is given once. A method that moves the model without calling Moved leaves
  // them waiting and the screen out of date.
  for (const EngineMessage& m : m_page.TakeMessages())
    platform::Prompt(m.text, platform::PromptButtons::Ok, platform::PromptIcon::None, m.caption);
  for (int beeps = m_page.TakeBeeps(); beeps > 0; --beeps) QApplication::beep();
  m_vScroll->SetPos(m_page.ScrollPos());
  SyncRemedyScroll();
  ShowRemedyFullName();
  update();
}

void CKestromView::SyncRemedyScroll() {
  // The range goes first because a slider keeps its position inside its range; a new position
  // beyond the old maximum would otherwise be cut back.
  m_vDrgScroll->SetScrollRange(0, m_page.RemedyScrollMax());
  m_vDrgScroll->SetPos(m_page.RemedyScrollPos());
  m_vDrgScroll->setVisible(m_page.RemedyScrollShown());
}

void CKestromView::ShowRemedyFullName() {
  QLineEdit* field = Edit(kRemedyFullNameId);
  // The name shows while the remedy focus does. Without a focused remedy, a remedy table or a
  // match, the name stays empty and the field is cleared, so it cannot keep the name of an earlier
  // remedy.
  const BookRemedy* remedy = m_page.RemedyFocusShown() ? m_page.SelectedRemedy() : nullptr;
  const CRemedyTable* table = m_host.RemedyTable();
  std::string name;
  if (remedy && table) {
    int number = 0;
    std::string abbreviation = remedy->abbreviation;
    // Two lookups are needed: the abbreviation gives the remedy's number, and the number gives the
    // record that holds the full name.
    if (table->FindByAbbreviation(number, abbreviation))
      if (const RemedyData* data = table->Find(number)) name = data->fullName;
  }
  field->setText(platform::ToQString(name));
}

// The four public moves change the model and then call Moved. Unlike a key press, they leave
// m_bFocusShown as it is, so a hidden focus rectangle stays hidden.
void CKestromView::PageUp() {
  m_page.PageUp();
  Moved();
}

void CKestromView::PageDown() {
  m_page.PageDown();
  Moved();
}

void CKestromView::LineUp() {
  m_page.LineUp();
  Moved();
}

void CKestromView::LineDown() {
  m_page.LineDown();
  Moved();
}

void CKestromView::SelectLine(int line) {
  // A line the model refuses changes nothing, not even the focus rectangle.
  if (!m_page.ClickLine(line)) return;
  m_bFocusShown = true;
  Moved();
}

void CKestromView::RecordRubric() {
  // Reached from the button, the menu command, a double click and the Enter key. Without program
  // commands it returns at once; without a selected rubric nothing is recorded, but the view still
  // repaints and takes the focus.
  const RubricRecord* rubric = m_page.SelectedRubric();
  if (!m_commands) return;
  if (rubric) {
    m_commands->RecordRubric({m_page.CompSymp(), rubric->remedies, rubric->level, m_identity.bookCode,
                              m_identity.fileNumber, m_chapterPath, m_identity.bookKind});
  }
  // The repaint brings the recorded count up to date, because DrawLabels reads it from the host.
  // Taking the focus sends the next keys to the rubric list even if a search field had them.
  update();
  setFocus();
}

void CKestromView::Repertorise() {
  if (m_commands) m_commands->Repertorise();
}

// Returns false when the id is unknown or its command is disabled at the moment.
bool CKestromView::RunMenuCommand(int id) { return RunCommand(id); }

// ---- Commands

std::vector<platform::ViewCommand> CKestromView::Commands() {
  // The table is built anew on each call and pairs an id with a handler and an optional condition.
  // RunCommand, CommandEnabled and UpdateCommandStates all read it, so a button and a menu entry
  // with the same id cannot differ in behaviour. This first condition asks for the program's
  // commands.
  const auto program = [this] { return m_commands != nullptr; };
  // Takes keys of different target types, hence the generic lambda. Has is asked when the
  // condition runs, so a target registered after the view was made still enables its command.
  const auto target = [this](auto key) { return [this, key] { return m_host.Targets().Has(key); }; };
  // Makes the handler for commands that do no more than pass the selection on; withRemedy decides
  // whether RunTarget demands a remedy or a rubric.
  const auto handOver = [this](platform::TargetKey<BookSelection> name, int id, bool withRemedy) {
    return [this, name, id, withRemedy] { RunTarget(name, id, withRemedy); };
  };
  std::vector<platform::ViewCommand> commands{
      {kRecordButtonId, [this] { RecordRubric(); }, program},
      {kRecordRubricCommandId, [this] { RecordRubric(); }, program},
      {kRepertoriseButtonId, [this] { Repertorise(); }, program},
      {kSymptomListButtonId, [this] { OnSymptomList(); }, target(kSymptomListTarget)},
      {kCombineButtonId, [this] { OnCombine(); }, target(kCombineSymptomsTarget)},
      {kSearchButtonId, handOver(kInternalSearchTarget, kSearchButtonId, false),
       [this] { return m_identity.listed && m_host.Targets().Has(kInternalSearchTarget); }},
      {kAllRepertoriesButtonId, handOver(kAllRepertoriesSearchTarget, kAllRepertoriesButtonId, false),
       target(kAllRepertoriesSearchTarget)},
      {kQuickSearchCommandId, [this] { OnQuickSearch(); }, target(ViewKindTarget(kNewFindSym))},
      {kFullSymptomButtonId, [this] { OnFullSymptom(); }, target(kFullRemedyListTarget)},
      {kKeynotesButtonId, [this] { OnKeynotes(kKeynotesButtonId); }, target(kKeyNotesTarget)},
      {kDrugPropertiesButtonId, [this] { OnKeynotes(kDrugPropertiesButtonId); }, target(kKeyNotesTarget)},
      {kDrugRelationButtonId, [this] { OnKeynotes(kDrugRelationButtonId); },
       [this] { return m_bRemedyHasRelations && m_host.Targets().Has(kKeyNotesTarget); }},
      {kConfirmationButtonId, handOver(kMatMedConfirmationTarget, kConfirmationButtonId, true),
       target(kMatMedConfirmationTarget)},
      {kMatmedButtonId, [this] { OnMateriaMedica(); }, program},
      {kSelectMatmedButtonId, [this] { ShowMatMedBookMenu(); }, program},
      {kRemedyExtractButtonId, handOver(kRemedyExtractTarget, kRemedyExtractButtonId, true),
       [this] { return m_identity.bookCode <= kMaxBookCode && m_host.Targets().Has(kRemedyExtractTarget); }},
      {kShowReferenceId, handOver(kCombineReferenceTarget, kShowReferenceId, false), target(kCombineReferenceTarget)},
      {kShowLevelsId, [this] { SetLevelsHidden(false); }, {}},
      {kHideLevelsId, [this] { SetLevelsHidden(true); }, {}},
      {kMagnifyCommandId, [this] { OnMagnify(); }, {}},
      {kHelpCommandId, [this] { m_commands->Help(kBookViewHelpData, 1); }, program},
  };
  // These five take the same key type and the same kind of selection, so they can be added from a
  // list; none of them needs a selected remedy.
  const std::pair<int, platform::TargetKey<BookSelection>> wordTools[] = {{kCrossRefButtonId, kCrossReferencesTarget},
                                                                          {kThemesButtonId, kThemesTarget},
                                                                          {kSimilarWordsButtonId, kSimilarWordsTarget},
                                                                          {kSynonymsButtonId, kSynonymsTarget},
                                                                          {kWordMeaningButtonId, kWordMeaningTarget}};
  for (const auto& [id, name] : wordTools) commands.push_back({id, handOver(name, id, false), target(name)});
  // Covers the whole run of book ids, including the two that MatMedBookMenuEntries gives as plain
  // numbers.
  for (int id = kHaverellBookId; id <= kOstleyBookId; ++id)
    commands.push_back({id, [this, id] { ChooseMatMedBook(id); }, program});
  return commands;
}

// Checks the condition again at the moment of the call, whatever the button shows. The temporary
// table lives until the loop ends, so the handler remains valid while it runs a dialog. True means
// the handler was called, not that it did its work: it may still refuse with a prompt.
bool CKestromView::RunCommand(int id) {
  for (const platform::ViewCommand& c : Commands()) {
    if (c.id != id) continue;
    // An empty condition means the command is always available, as for the level and magnifier
    // commands.
    if (c.enabled && !c.enabled()) return false;
    c.handler();
    return true;
  }
  return false;
}

// An id without a command counts as disabled, so a menu entry that nobody handles appears grey.
bool CKestromView::CommandEnabled(int id) {
  for (const platform::ViewCommand& c : Commands())
    if (c.id == id) return !c.enabled || c.enabled();
  return false;
}

void CKestromView::UpdateCommandStates() {
  // Reaches buttons alone; menus get their state when BuildMenu makes them. It is called again on
  // show and on paint because targets can be registered without the view being told.
  for (const platform::ViewCommand& c : Commands())
    if (QWidget* control = Control(c.id); control && qobject_cast<QAbstractButton*>(control))
      control->setEnabled(!c.enabled || c.enabled());
}

// Collects what a target needs to work on the current rubric. With no rubric selected, the remedy
// bytes and index keep their default values, so callers that need a rubric must check first. The
// remedy is filled in just when asked for and selected.
BookSelection CKestromView::Selection(bool withRemedy) const {
  BookSelection s;
  s.rubricText = m_page.CompSymp();
  if (const RubricRecord* rubric = m_page.SelectedRubric()) {
    s.remedyBytes = rubric->remedies;
    s.rubricIndex = rubric->index;
  }
  s.chapterPath = m_chapterPath;
  // The document's title wins, as it may differ from the identity's; the latter serves a view
  // without a document.
  s.documentTitle = GetDocument() ? platform::FromQString(GetDocument()->Title()) : m_identity.title;
  s.bookCode = m_identity.bookCode;
  s.fileNumber = m_identity.fileNumber;
  if (const BookRemedy* remedy = m_page.SelectedRemedy(); withRemedy && remedy) s.remedy = remedy->abbreviation;
  return s;
}

// The remedy commands need a remedy entry under the selected remedy cell.
bool CKestromView::RequireRemedy() const {
  if (m_page.SelectedRemedy()) return true;
  platform::Prompt("Please select a Remedy");
  return false;
}

// Hands the selection over to `target`: the rubric commands need a selected rubric, the remedy commands a
// selected remedy.
void CKestromView::RunTarget(platform::TargetKey<BookSelection> target, int id, bool withRemedy) {
  // A missing remedy is told to the user by RequireRemedy, while a missing rubric ends silently.
  // The chapter search is exempt because it does not start from a rubric.
  if (withRemedy ? !RequireRemedy() : (!m_page.SelectedRubric() && id != kSearchButtonId)) return;
  m_host.Targets().Execute(target, id, Selection(withRemedy));
}

void CKestromView::OnSymptomList() {
  // Deleted symptoms are enough to open the list, even when none is recorded.
  if (m_host.RecordedCount() == 0 && m_host.DeletedCount() == 0) {
    platform::Prompt("Symptoms are not Recorded");
    return;
  }
  // Compares the count before and after the list has run; a different number means the case
  // changed, and the host is asked to close the repertorisation views.
  const int before = m_host.RecordedCount();
  m_host.Targets().Execute(kSymptomListTarget, kSymptomListButtonId, 0);
  if (m_host.RecordedCount() != before) m_host.PostCloseRepertorisationViews();
  update();
}

// A rubric without remedies is never combined. (Whether it is in the combine selection already is the
// target's check: it owns the selection, and a rubric without remedies is never in it.)
void CKestromView::OnCombine() {
  const RubricRecord* rubric = m_page.SelectedRubric();
  if (!rubric) return;
  if (rubric->remedies.empty()) {
    platform::Prompt("This symptom does not have any remedy");
    return;
  }
  m_host.Targets().Execute(kCombineSymptomsTarget, kCombineButtonId, Selection(false));
  update();
}

// The finder starts on this view's chapter; a book the user made is not one it can show.
void CKestromView::OnQuickSearch() {
  // Must come before the finder is opened, because the finder starts from the remembered search.
  // An empty text stands for a book above kMaxBookCode.
  m_host.SetLastQuickSearch(m_identity.bookCode > kMaxBookCode ? std::string() : Selection(false).documentTitle);
  m_host.Targets().Execute(ViewKindTarget(kNewFindSym), kQuickSearchCommandId);
}

void CKestromView::OnFullSymptom() {
  const RubricRecord* rubric = m_page.SelectedRubric();
  if (!rubric) return;
  if (rubric->remedies.empty()) {
    platform::Prompt("No Remedy for selected symptom");
    return;
  }
  m_host.Targets().Execute(kFullRemedyListTarget, kFullSymptomButtonId, Selection(false));
}

// Keynotes, Drug Properties and Drug Relation of the selected remedy: one dialog, by the command id.
void CKestromView::OnKeynotes(int id) {
  if (!RequireRemedy()) return;
  // RequireRemedy has just made sure that a remedy is selected, so the pointer can be used without
  // a test. Keynotes and relations are checked for content first; Drug Properties goes straight on
  // to the dialog.
  const std::string& abbreviation = m_page.SelectedRemedy()->abbreviation;
  if (id == kKeynotesButtonId && !m_host.HasKeynotes(abbreviation)) {
    platform::Prompt("Keynotes for Selected Drug not Available");
    return;
  }
  if (id == kDrugRelationButtonId && !m_host.HasDrugRelations(abbreviation)) {
    platform::Prompt("Drug Relation for Selected Drug not Available");
    return;
  }
  m_host.Targets().Execute(kKeyNotesTarget, id, Selection(true));
}

void CKestromView::OnMateriaMedica() {
  // The order of the tests matters: without program commands the method ends before RequireRemedy
  // could ask for a remedy that would be of no use.
  if (!m_commands || !RequireRemedy()) return;
  if (!m_commands->OpenMateriaMedica(m_strMatMedBook, m_page.SelectedRemedy()->abbreviation))
    platform::Prompt("Materia Medica not available in " + m_strMatMedBook);
}

void CKestromView::ShowMatMedBookMenu() {
  QWidget* button = Control(kSelectMatmedButtonId);
  std::unique_ptr<QMenu> menu = BuildMenu(MatMedBookMenuEntries());
  // exec runs its own event loop, so other events still reach the view while the menu is open. The
  // flag makes contextMenuEvent ignore a right click during that time. A menu closed without a
  // choice gives a null action.
  m_bPopupOpen = true;
  QAction* chosen = menu->exec(button->mapToGlobal(QPoint(0, button->height())));
  m_bPopupOpen = false;
  if (chosen) RunCommand(chosen->data().toInt());
}

std::filesystem::path ProgramProfilePath() { return platform::ConfigDir() / kProgramProfileName; }

// A failed write is reported and not passed on, so the caller can continue with the chosen book
// even though the choice was not stored.
void StoreDefaultMatMedBook(const std::string& book, const std::filesystem::path& profile) {
  try {
    platform::ProfileFile(profile).WriteString("Matmed", "Fname", book);
  } catch (const std::exception&) {
    platform::Prompt("Error in writing to INI file");
  }
}

void CKestromView::ChooseMatMedBook(int itemId) {
  for (const BookMenuEntry& e : MatMedBookMenuEntries())
    if (e.id == itemId) m_strMatMedBook = std::string(e.text).substr(1);
  StoreDefaultMatMedBook(m_strMatMedBook);
  // Choosing a book also opens it for the selected remedy. Without one the user is asked to select
  // a remedy, but the new book stays chosen.
  OnMateriaMedica();
  Button(kMatmedButtonId)->setToolTip(platform::ToQString(kMatmedTipPrefix + m_strMatMedBook));
}

void CKestromView::OnMagnify() {
  if (!m_magnifier) return;
  // The magnifier is fitted to the view before each change and raised when shown, as it would
  // otherwise lie beneath sibling controls.
  m_magnifier->setGeometry(rect());
  m_magnifier->setVisible(!m_magnifier->isVisible());
  if (m_magnifier->isVisible()) m_magnifier->raise();
}

std::vector<BookMenuEntry> CKestromView::RubricMenu() const {
  // Takes the title from Selection so that the menu sees the same title, with the same fallback,
  // as the targets do.
  return RubricMenuEntries(m_bLevelsHidden, Selection(false).documentTitle, m_page.CompSymp());
}

std::vector<BookMenuEntry> CKestromView::RemedyMenu() const {
  const BookRemedy* remedy = m_page.SelectedRemedy();
  return RemedyMenuEntries(m_identity.listed, m_identity.bookCode,
                           remedy && m_host.HasDrugRelations(remedy->abbreviation));
}

std::unique_ptr<QMenu> CKestromView::BuildMenu(const std::vector<BookMenuEntry>& entries) {
  // The menu is a child of the view and is also held by unique_ptr. Deleting it removes it from
  // the parent's children, so it is not deleted twice.
  auto menu = std::make_unique<QMenu>(this);
  for (const BookMenuEntry& e : entries) {
    QAction* action = menu->addAction(e.text);
    // The command id travels in the action's data; the callers read it back after exec and give it
    // to RunCommand.
    action->setData(e.id);
    action->setEnabled(CommandEnabled(e.id));
  }
  return menu;
}

// The popup menus: a right click on a rubric line selects it and offers the rubric menu, one on a remedy the
// remedy menu. Entries whose command has no target yet are shown disabled.
void CKestromView::contextMenuEvent(QContextMenuEvent* event) {
  // A second menu must not open inside the event loop of the first.
  if (m_bPopupOpen) return;
  const QPoint at = event->pos();
  std::vector<BookMenuEntry> entries;
  const std::vector<LayoutCell>& lines = m_host.LineCells();
  // Filled entries end this loop and skip the remedy loop, so one click gives at most one menu.
  for (int i = 0; i < int(lines.size()) && entries.empty(); ++i) {
    // A cell below the last rubric of a short page holds no line and offers no menu.
    if (!CellRect(lines[i]).contains(at) || i >= int(m_page.Page().size())) continue;
    // Selecting comes before building the menu, because the entries depend on the rubric that is
    // selected.
    SelectLine(i);
    entries = RubricMenu();
  }
  const std::vector<LayoutCell>& cells = m_host.RemedyCells();
  for (int j = 0; j < int(cells.size()) && entries.empty(); ++j) {
    // The order of the tests matters: FocusRemedy moves the selection, so it may run just for the
    // cell under the mouse. It returns false on an empty cell, which then gives no menu.
    if (!CellRect(cells[j]).contains(at) || !FocusRemedy(j)) continue;
    entries = RemedyMenu();
  }
  if (entries.empty()) return;
  std::unique_ptr<QMenu> menu = BuildMenu(entries);
  m_bPopupOpen = true;
  QAction* chosen = menu->exec(event->globalPos());
  m_bPopupOpen = false;
  if (chosen) RunCommand(chosen->data().toInt());
}

// F1 asks for the topic of the kind of book shown.
bool CKestromView::event(QEvent* event) {
  // Handled here, before the key would reach keyPressEvent; returning true stops it from going on
  // to the parent. Without program commands F1 is treated like other keys.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && m_commands) {
    m_commands->Help(static_cast<unsigned long>(BookHelpContext(m_identity.bookKind)), 15);
    return true;
  }
  return QWidget::event(event);
}

void CKestromView::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers a normal press before the double click, so mousePressEvent has already selected
  // the line under the mouse when it is recorded.
  if (CellRect(kRubricArea).contains(event->position().toPoint())) RecordRubric();
  QWidget::mouseDoubleClickEvent(event);
}

bool CKestromView::FocusRemedy(int cell) {
  // False means the cell holds no remedy, and nothing has changed. The cell number counts from the
  // first visible cell, not from the start of the remedy list.
  if (!m_page.ClickRemedy(cell)) return false;
  // Must be set before UpdateCommandStates, which reads it to decide whether Drug Relation is
  // available.
  m_bRemedyHasRelations = m_host.HasDrugRelations(m_page.SelectedRemedy()->abbreviation);
  UpdateCommandStates();
  Moved();
  return true;
}

void CKestromView::OnTypeAheadTimer() {
  m_typeAhead.stop();
  m_page.ResetTypeAhead();
}

void CKestromView::SetLevelsHidden(bool hidden) {
  // Kept in memory for this view and written to the settings by the destructor.
  m_bLevelsHidden = hidden;
  update();
}

void CKestromView::GoTo(int rubric) {
  m_page.GoTo(rubric);
  // The page size and range are taken again from the model after the jump, before Moved sets the
  // thumb.
  m_vScroll->SetPage(m_page.VisibleCount());
  m_vScroll->SetScrollRange(0, m_page.RubricCount());
  m_bFocusShown = true;
  Moved();
  if (auto* frame = GetParentFrame()) frame->showMaximized();
}

// ---- Input

void CKestromView::mousePressEvent(QMouseEvent* event) {
  setFocus();
  const QPoint at = event->position().toPoint();
  const std::vector<LayoutCell>& lines = m_host.LineCells();
  // Three limits apply: the rubrics visible now, the lines a page can have, and the cells the host
  // supplies. The smallest keeps the index valid and ignores clicks below the last rubric.
  const int lineCount = std::min<int>(std::min(m_page.VisibleCount(), kBookPageLines), int(lines.size()));
  for (int i = 0; i < lineCount; ++i) {
    if (!CellRect(lines[i]).contains(at)) continue;
    SelectLine(i);
    return QWidget::mousePressEvent(event);
  }
  const std::vector<LayoutCell>& cells = m_host.RemedyCells();
  for (int j = 0; j < int(cells.size()); ++j) {
    if (!CellRect(cells[j]).contains(at)) continue;
    FocusRemedy(j);
    // Stops at the first cell under the mouse, even when FocusRemedy finds it empty.
    break;
  }
  QWidget::mousePressEvent(event);
}

void CKestromView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageUp: m_page.PageUp(); break;
    case Qt::Key_PageDown: m_page.PageDown(); break;
    case Qt::Key_End: m_page.End(); break;
    case Qt::Key_Home: m_page.Home(); break;
    case Qt::Key_Left: m_page.Left(); break;
    case Qt::Key_Right: m_page.Right(); break;
    case Qt::Key_Up: m_page.UpKey(); break;
    case Qt::Key_Down: m_page.DownKey(); break;
    case Qt::Key_Return:
    // Leaves the method directly, since recording moves nothing and does its own repaint; the
    // other keys handled here fall through to Moved.
    case Qt::Key_Enter: return RecordRubric();
    default: {
      const std::string typed = platform::FromQString(event->text());
      // Accepts a single byte that is a space or above. Shift alone gives an empty text, and
      // Escape or Tab a control character; these go to the base class. The cast keeps bytes from
      // 128 upward from counting as negative where char is signed.
      if (typed.size() != 1 || static_cast<unsigned char>(typed[0]) < ' ') return QWidget::keyPressEvent(event);
      m_page.TypeAhead(typed[0]);
      // Started by the first letter and left running for the next ones, so the typed letters share
      // one interval.
      if (!m_typeAhead.isActive()) m_typeAhead.start();
    }
  }
  m_bFocusShown = true;
  Moved();
}

void CKestromView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Hides the rectangle but keeps the selected rubric; the next move key, typed letter or selected
  // line shows it again.
  m_bFocusShown = false;
  update();
}

void CKestromView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the magnifier follows the window's size. The other controls and the drawing keep the
  // scale fixed in the constructor from the screen size.
  if (m_magnifier) m_magnifier->setGeometry(rect());
}

void CKestromView::OnRubricScroll(int action, int thumb) {
  // While the thumb is dragged the model just notes the position, and the page is not redrawn from
  // here. ThumbEnd below runs on the release, which arrives as -1, and before each other step, so
  // no drag is left open when the page moves.
  if (action == QAbstractSlider::SliderMove) {
    m_page.ThumbTrack(thumb);
    return;
  }
  m_page.ThumbEnd();
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: m_page.ScrollLineUp(); break;
    case QAbstractSlider::SliderSingleStepAdd: m_page.ScrollLineDown(); break;
    case QAbstractSlider::SliderPageStepSub: m_page.PageUp(); break;
    case QAbstractSlider::SliderPageStepAdd: m_page.PageDown(); break;
    default: break;
  }
  Moved();
}

void CKestromView::OnRemedyScroll(int action, int thumb) {
  // Unlike the rubric list, the remedies follow the thumb while it is being dragged. An action
  // without a case returns without a repaint.
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: m_page.RemedyLineUp(); break;
    case QAbstractSlider::SliderSingleStepAdd: m_page.RemedyLineDown(); break;
    case QAbstractSlider::SliderPageStepSub: m_page.RemedyPageUp(); break;
    case QAbstractSlider::SliderPageStepAdd: m_page.RemedyPageDown(); break;
    case QAbstractSlider::SliderMove: m_page.RemedyThumb(thumb); break;
    default: return;
  }
  Moved();
}

void CKestromView::OnLevelFieldChanged(int id) {
  QLineEdit* edit = Edit(id);
  // Reacts to typing alone: a text set by the program while the field has no focus starts no
  // search.
  if (!edit || !edit->hasFocus()) return;
  // The first field gives level 2, and with consecutive ids the next two give 3 and 4.
  const int level = id - kLevel2SearchId + 2;
  const std::string text = platform::FromQString(edit->text());
  // An emptied field hands the focus back to the level above.
  if (text.empty() && id != kLevel2SearchId) Edit(id - 1)->setFocus();
  m_page.SearchField(level, text);
  m_bFocusShown = true;
  Moved();
}

void CKestromView::OnRemedySearchChanged() {
  // False means that there is nothing to move to, so the view stays as it is.
  if (!m_page.SearchRemedy(platform::FromQString(Edit(kRemedySearchId)->text()))) return;
  Moved();
}

// Shortens the part before the last run of three blanks and keeps the rest whole. With 10 pixels
// for each character and a width of 100, "Abcdefghij   42" is 150 wide; the tail "   42" takes 50,
// and the front is cut to the other 50.
QString FitCaseName(const QString& name, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(name) <= width) return name;
  const int at = int(name.lastIndexOf("   "));
  const QString tail = at < 0 ? QString() : name.mid(at);
  const int tailWidth = metrics.horizontalAdvance(tail);
  // Without such blanks, or when the tail alone would fill the width, the whole name is cut at its
  // right end.
  if (at < 0 || tailWidth >= width) return metrics.elidedText(name, Qt::ElideRight, width);
  return metrics.elidedText(name.left(at), Qt::ElideRight, width - tailWidth) + tail;
}

namespace {

// The control font, made smaller in steps (to three quarters of its size at least) until `name` fits `width`.
QFont CaseNameFont(const QFont& control, const QString& name, int width) {
  QFont font = control;
  for (int step = 1; step <= 5 && QFontMetrics(font).horizontalAdvance(name) > width; ++step) {
    // Each step scales the original size, not the last result, so rounding does not add up. From
    // 16 pixels the steps give 15, 14, 13, 12 and 12.
    const double scale = 1.0 - 0.05 * step;
    // pixelSize is -1 for a font set in points, which then has to be scaled by its point size.
    if (control.pixelSize() > 0)
      font.setPixelSize(std::max(1, int(control.pixelSize() * scale)));
    else
      font.setPointSizeF(control.pointSizeF() * scale);
  }
  return font;
}

}  // namespace

// ---- Drawing

const QFont& CKestromView::FontOf(BookFont font, const QFont& unchanged) const {
  // A style without a font of its own returns the caller's: DrawLines passes the medium font,
  // DrawRemedies the font of the cell before.
  switch (font) {
    case BookFont::Bold: return m_boldFont;
    case BookFont::Medium: return m_mediumFont;
    case BookFont::Italic: return m_italicFont;
    case BookFont::Heavy: return m_heavyFont;
    default: return unchanged;
  }
}

void CKestromView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateCommandStates();
}

void CKestromView::paintEvent(QPaintEvent*) {
  // Picks up targets and commands that changed since the last paint. setEnabled does nothing when
  // the state is the same, so this does not set off endless repaints.
  UpdateCommandStates();
  // Read from the host on each paint, so a change of case shows with the next repaint; DrawLabels
  // uses this copy.
  m_caseName = m_host.CaseName();
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::black);
  p.drawRect(CellRect(kUpperArea));
  p.drawRect(CellRect(kRubricArea));
  DrawLabels(p);
  DrawLines(p);
  DrawRemedies(p);
  p.setFont(m_boldFont);
  p.setPen(Qt::black);
  p.drawText(CellRect(kSymptomBox), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             platform::ToQString(m_page.CompSymp()));
  // Last, so that the dotted rectangles lie on top of the text.
  DrawFocus(p);
}

void CKestromView::DrawLabels(QPainter& p) {
  // Drawing text at a point places its baseline there; adding the ascent makes y the top of the
  // text. The ascent is that of the painter's current font, so the font must be set before the
  // call.
  const auto text = [&](int x, int y, const QString& s) {
    p.drawText(QPoint(m_scale.ScaleX(x), m_scale.ScaleY(y) + p.fontMetrics().ascent()), s);
  };
  p.setFont(m_ctrlFont);
  p.setPen(kLabelColour);
  // The case name keeps to its box, left of the drug count's label: in a smaller font where it is too long for
  // the box (down to three quarters of the size), and only then cut.
  const QFontMetrics metrics = p.fontMetrics();
  const QString drugsLabel = " Total No. of Drugs: ";
  m_drugCountLabelBox = QRect(m_scale.ScaleX(310), m_scale.ScaleY(2), metrics.horizontalAdvance(drugsLabel),
                              metrics.height());
  // The room between the name's start at 120 and the count's label at 310, less one pixel: 189
  // where the scale leaves coordinates unchanged.
  const int nameWidth = m_drugCountLabelBox.left() - m_scale.ScaleX(120) - 1;
  const QString caseName = platform::ToQString(m_caseName);
  const QFont nameFont = CaseNameFont(m_ctrlFont, caseName, nameWidth);
  const QFontMetrics nameMetrics(nameFont);
  // Measured with the font already made smaller, so the name is cut just when the smallest step is
  // still too wide.
  m_caseNameShown = FitCaseName(caseName, nameMetrics, nameWidth);
  m_caseNameBox = QRect(m_scale.ScaleX(120), m_scale.ScaleY(2), nameMetrics.horizontalAdvance(m_caseNameShown),
                        metrics.height());
  p.setFont(nameFont);
  text(120, 2, m_caseNameShown);
  p.setFont(m_ctrlFont);
  text(430, 2, "Remedy Search:");
  text(5, 308, "2nd Level Search");
  text(100, 308, "3rd Level Search");
  text(195, 308, "4th Level Search");
  text(5, 346, "Symptoms Recorded:");
  text(150, 347, "Remedy Full Name:");
  text(2, 2, " Selected Symptom: ");
  text(310, 2, drugsLabel);
  m_recordedCountShown = m_host.RecordedCount();
  char count[16];
  std::snprintf(count, sizeof count, "%3d", m_recordedCountShown);
  p.setFont(m_boldFont);
  p.setPen(Qt::black);
  text(108, 347, count);
}

void CKestromView::DrawLines(QPainter& p) {
  const std::vector<LayoutCell>& cells = m_host.LineCells();
  const std::vector<RubricRecord>& page = m_page.Page();
  // Ends with the shorter of the two, since a page can hold fewer rubrics than there are cells.
  for (std::size_t i = 0; i < page.size() && i < cells.size(); ++i) {
    const RubricRecord& r = page[i];
    const BookStyle style = LineStyleOfLevel(r.level);
    p.setFont(FontOf(style.font, m_mediumFont));
    p.setPen(QColor(style.red, style.green, style.blue));
    const QRect cell = CellRect(cells[i]);
    // Text too long for the cell is cut at its edge; save and restore keep the clipping from
    // reaching the next line.
    p.save();
    p.setClipRect(cell);
    p.drawText(cell, Qt::AlignLeft | Qt::AlignTop, platform::ToQString(LineText(r.text, r.level, m_bLevelsHidden)));
    p.restore();
  }
}

void CKestromView::DrawRemedies(QPainter& p) {
  char count[16];
  // The number of remedies of the rubric, not of those visible in the cells.
  std::snprintf(count, sizeof count, "%3d ", int(m_page.Remedies().size()));
  p.setFont(m_ctrlFont);
  p.setPen(Qt::black);
  p.drawText(CellRect(kRemedyCountBox), Qt::AlignLeft | Qt::AlignTop, count);
  const std::vector<LayoutCell>& cells = m_host.RemedyCells();
  const std::vector<BookRemedy>& remedies = m_page.Remedies();
  QFont previous = m_ctrlFont;
  for (std::size_t j = 0; j < cells.size(); ++j) {
    // Cells count from the scroll position: at position 10 the first cell shows the remedy with
    // index 10. Once one cell is past the end, those after it are too.
    const std::size_t at = std::size_t(m_page.RemedyScrollPos()) + j;
    if (at >= remedies.size()) break;
    const BookStyle style = RemedyStyleOfGrade(remedies[at].grade);
    // Kept from cell to cell, so a grade whose style names no font is drawn in the font used just
    // before it.
    previous = FontOf(style.font, previous);
    p.setFont(previous);
    p.setPen(QColor(style.red, style.green, style.blue));
    const QRect cell = CellRect(cells[j]);
    p.save();
    p.setClipRect(cell);
    p.drawText(cell, Qt::AlignLeft | Qt::AlignTop, platform::ToQString(RemedyCellText(remedies[at])));
    p.restore();
  }
}

// The focus rectangles are drawn on the current line and the selected remedy each time the view paints, and
// each cell's flag says whether it carries one.
void CKestromView::DrawFocus(QPainter& p) {
  std::vector<LayoutCell>& lines = m_host.LineCells();
  std::vector<LayoutCell>& remedies = m_host.RemedyCells();
  // Marks of the last paint are cleared first, otherwise a cell that lost the focus would still be
  // flagged.
  for (LayoutCell& c : lines) c.state[0] = 0;
  for (LayoutCell& c : remedies) c.state[0] = 0;
  p.setPen(QPen(Qt::black, 1, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  const int line = m_page.CurrentLine();
  // The range test guards the index into the host's cells, and the rubric test keeps an empty line
  // from getting a rectangle.
  if (m_bFocusShown && line >= 0 && line < int(lines.size()) && m_page.SelectedRubric()) {
    lines[line].state[0] = 1;
    // drawRect with a one-pixel pen covers one column and one row more than the rectangle's size,
    // so it is shrunk to stay within the cell.
    p.drawRect(CellRect(lines[line]).adjusted(0, 0, -1, -1));
  }
  const int cell = m_page.SelectedRemedyCell();
  if (m_page.RemedyFocusShown() && cell >= 0 && cell < int(remedies.size()) && m_page.SelectedRemedy()) {
    remedies[cell].state[0] = 1;
    p.drawRect(CellRect(remedies[cell]).adjusted(0, 0, -1, -1));
  }
}

// ---- The [SymptomLevel] setting

void CKestromView::ReadLevelSetting() {
  platform::ProfileFile ini(platform::SettingsFilePath());
  // "NULL" is the value for a missing entry; it is neither empty nor "TRUE", so the levels are
  // shown. An empty value is reported as a read error and hides them.
  const std::string value = ini.GetString("SymptomLevel", "Level", "NULL", 100);
  if (value.empty()) platform::Prompt("Error in reading from INI file");
  m_bLevelsHidden = value.empty() || value == "TRUE";
}

void CKestromView::WriteLevelSetting() {
  // Called from the destructor, so a failure must end here as a message and not as an exception.
  try {
    platform::ProfileFile(platform::SettingsFilePath())
        .WriteString("SymptomLevel", "Level", m_bLevelsHidden ? "TRUE" : "FALSE");
  } catch (const std::exception&) {
    platform::Prompt("Error in writing to INI file");
  }
}

}  // namespace suite
