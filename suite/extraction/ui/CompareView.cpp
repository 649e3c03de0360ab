/*
 * Shows one extraction result as a scrolling grid with the selected rubric's path, coverage and
 * remedies around it, and carries out the commands on it. The constructor builds the controls;
 * OnInitialUpdate then takes the result over, counts the view as open and registers it, and the
 * destructor takes it off the count. The grid scroller reports a new selection to
 * SelectionChanged, which derives m_strPath and m_strCover, and paintEvent draws from these
 * strings. An empty m_strPath means that nothing is selected and blocks recording and the
 * hand-overs. The wording of the result's title decides which buttons and texts apply.
 */
#include "suite/extraction/ui/CompareView.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <cstdio>

#include "controls/FormatRichEdit.h"
#include "suite/extraction/CompareRecording.h"
#include "suite/extraction/CompareStatistics.h"
#include "suite/extraction/ui/CompareGridScroll.h"
#include "suite/extraction/ui/ComparePainter.h"
#include "suite/extraction/ui/ComparePrinter.h"
#include "suite/extraction/ui/SaveExtractDlg.h"
#include "suite/materiamedica/ui/MyBrowserView.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "suite/workspace/ui/CommandIds.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

constexpr unsigned long kHelpCommand = 15;
// The two blanks at the end belong to the piece that is searched for, so they must match the
// titles given to results exactly.
constexpr const char* kCreateTitle = "Create Materia Medica for  ";
constexpr const char* kPqrsTitle = "Specific PQRS rubrics for  ";
const QColor kCaptionColour(125, 0, 0);

// Finds the piece anywhere in the title, not just at its start. Several choices in this view hang
// on it, so rewording a result's title changes which buttons, texts and help topic it gets.
bool TitleHas(const CRepExtractor& result, std::string_view piece) {
  return result.Title().find(piece) != std::string::npos;
}

// A default QSize is -1 by -1 and so not valid, which selects the primary screen; 640 by 480 is
// left for a program without a screen. A size of 0 by 0 counts as valid and is passed on.
QSize ScreenSize(QSize given) {
  if (given.isValid()) return given;
  if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
  return {640, 480};
}

// The buttons (and popup entries) that hand the selected rubric's text to the word search and the word tools.
const std::vector<std::pair<int, platform::TargetKey<BookSelection>>>& HandOvers() {
  // Built on the first call and not at program start, so it does not depend on when the target
  // keys of other source files are set up. An id listed here needs a button in CreateControls,
  // because the result of Button(id) is used unchecked.
  static const std::vector<std::pair<int, platform::TargetKey<BookSelection>>> handOvers = {
      {kCompareAllRepertoriesId, kAllRepertoriesSearchTarget},
      {kCompareCrossRefId, kCrossReferencesTarget},
      {kCompareThemesId, kThemesTarget},
      {kCompareSimilarWordsId, kSimilarWordsTarget},
      {kCompareSynonymsId, kSynonymsTarget}};
  return handOvers;
}

}  // namespace

// The title is tested first because it overrides the mode. The cap at 7 keeps higher modes on
// topic 24; without it mode 8 would give 25, the topic of grouped results.
int CompareHelpTopic(const CRepExtractor& result) {
  if (TitleHas(result, kGroupTitlePrefix)) return 25;
  return 17 + std::min(int(result.Mode()), 7);
}

// With 3 remedies present in a row whose remedyCount is 7 the text ends in "(3 / 7)". A row
// outside the result counts 0 as its total instead of reading past the rows.
std::string CompareCoverText(const CRepExtractor& result, int row) {
  if (TitleHas(result, kCreateTitle) || TitleHas(result, kPqrsTitle)) return std::string(56, ' ');
  const int present = PresentRemedies(result, row);
  if (present == 0) return "Selected Symptom is Root Symptom.";
  const int total = row >= 0 && row < result.RowCount() ? result.Rows()[std::size_t(row)].remedyCount : 0;
  return "Remedies Covered / Total Remedies:  (" + std::to_string(present) + " / " + std::to_string(total) + ")";
}

// The parts are joined by two blanks, and an empty middle name is left out together with its
// blanks, so that no gap of four appears.
std::string CompareCaseName(const RecordedCase& recordedCase, const PatientInfo& patient) {
  if (!recordedCase.PatientOpen()) return "Speed Case";
  std::string name = patient.title + "  " + patient.firstName;
  if (!patient.middleName.empty()) name += "  " + patient.middleName;
  return name + "  " + patient.lastName;
}

// Keeps a reference to the host, which must outlive the view because the destructor still uses it.
// The result may be null; the view then stays an empty grid, and the methods that need a result
// test for it.
CCompareView::CCompareView(CompareViewHost& host, CompareResultRequest request, QSize screen, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_result(std::move(request.result)),
      m_remedyNames(std::move(request.remedyNames)),
      m_origin(request.origin) {
  const QSize size = ScreenSize(screen);
  m_scale = DesignScale{size.width(), size.height()};
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setFocusPolicy(Qt::StrongFocus);
  setFont(DesignFont("Times New Roman", 15, 500));
  CreateControls();
}

// m_bCounted is set only by TakeResult, so a view destroyed before its initial update does not
// lower a count it never raised.
CCompareView::~CCompareView() {
  if (m_bCounted) --m_host.Runs().m_nCompareViews;
}

// Takes left and top in design units. The button is a child of the view, so Qt deletes it and
// m_buttons holds plain pointers.
QPushButton* CCompareView::AddButton(int id, const char* caption, int left, int top, const char* tip) {
  auto* button = new QPushButton(caption, this);
  button->setFont(DesignFont("Arial", 12, 700));  // a character cell 16 high
  button->setToolTip(tip);
  // A click must not take the keyboard focus from the view, or the arrow and F1 keys would no
  // longer reach keyPressEvent.
  button->setFocusPolicy(Qt::NoFocus);
  // The unscaled rectangle stays with the button, so LayoutControls can place it again from the
  // design units after the scale has changed, without adding up rounding errors.
  button->setProperty("designRect", QRect(left, top, 60, 18));
  m_buttons[id] = button;
  return button;
}

void CCompareView::CreateControls() {
  struct ButtonSpec {
    int id;
    const char* caption;
    const char* tip;
  };
  const ButtonSpec rows[2][6] = {
      {{kCompareRecordId, "Record", "Record Symptom"},
       {kCompareRepertoriseId, "Repertorise", "Repertorisation"},
       {kCompareSymptomListId, "SymptomList", "View/Edit Recorded Symptom List"},
       {kCompareAllRepertoriesId, "AllRepertories", "Search same Symptom from All Repertories"},
       {kCompareRemedyStatId, "Remedy Stat", "Statistical Analysis for Remedies"},
       {kCompareSymptomStatId, "Symptom Stat", "Statistical Analysis for Symptoms"}},
      {{kCompareCrossRefId, "CrossRef", "View and Record from Cross Reference"},
       {kCompareThemesId, "Themes", "Thematic Word Search"},
       {kCompareSimilarWordsId, "SimilarWords", "Advanced Word Search"},
       {kCompareSynonymsId, "Synonyms", "Similar Words Search"},
       {kCompareRemediesId, "Remedies", "All Selected Remedies for Convert Repertory to MM"},
       {kCompareSaveId, "Save", "Save results for Future Reference"}}};
  // The steps of 60 equal the button width, so neighbours touch: 8 + 60 = 68. The second row
  // starts at 325, one unit below the first, which ends at 306 + 18 = 324.
  const int lefts[6] = {8, 68, 128, 188, 248, 308};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 6; ++c)
      AddButton(rows[r][c].id, rows[r][c].caption, lefts[c], r == 0 ? 306 : 325, rows[r][c].tip);

  connect(Button(kCompareRecordId), &QPushButton::clicked, this, &CCompareView::RecordRubric);
  connect(Button(kCompareRepertoriseId), &QPushButton::clicked, this, &CCompareView::Repertorise);
  connect(Button(kCompareSymptomListId), &QPushButton::clicked, this, &CCompareView::OnSymptomList);
  connect(Button(kCompareRemedyStatId), &QPushButton::clicked, this, &CCompareView::OnRemedyStat);
  connect(Button(kCompareSymptomStatId), &QPushButton::clicked, this, &CCompareView::OnSymptomStat);
  connect(Button(kCompareRemediesId), &QPushButton::clicked, this, &CCompareView::OnRemedies);
  // The lambda copies id and target, so it does not depend on the loop's variables. The selection
  // is tested at the click, since the buttons stay enabled while nothing is selected.
  for (const auto& [id, target] : HandOvers())
    connect(Button(id), &QPushButton::clicked, this, [this, id, target] {
      if (HasSelection()) m_host.ViewWorkspace().Targets().Execute(target, id, SymptomSelection(m_strPath, 0));
    });
  connect(Button(kCompareSaveId), &QPushButton::clicked, this, [this] {
    if (m_result)
      SaveExtractResult(
          *m_result, m_host.DataRoot(), [this](unsigned long topic) { m_host.ShowHelp(topic, 15); }, this);
  });

  m_remedyBox = new controls::CFormatRichEdit(this);
  m_remedyBox->setReadOnly(true);
  m_remedyBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Created after the remedy box, which the callback fills through SelectionChanged, and before
  // LayoutControls, which calls the scroller without a null test.
  m_scroll = new CompareGridScroll(*this, m_grid, m_scale, [this] { SelectionChanged(); });
  LayoutControls();
}

// Places the controls from design units and can be repeated; OnInitialUpdate calls it again once
// the final scale is known.
void CCompareView::LayoutControls() {
  for (auto& [id, button] : m_buttons) {
    const QRect d = button->property("designRect").toRect();
    // The far edges are left + width and top + height because QRect::right() and bottom() are one
    // less: for a button at 8 with width 60, right() is 67 while the edge meant is 68.
    button->setGeometry(DesignRect(m_scale, d.left(), d.top(), d.left() + d.width(), d.top() + d.height()));
  }
  m_remedyBox->setGeometry(DesignRect(m_scale, 380, 330, 615, 375));
  m_scroll->Layout();
}

// Gives null for an id without a button. Most callers here use the result directly, so they may
// pass only ids that CreateControls has added.
QPushButton* CCompareView::Button(int id) const {
  auto it = m_buttons.find(id);
  return it == m_buttons.end() ? nullptr : it->second;
}

// The order matters: TakeResult sets up the grid and the title's button states before the layout,
// and SelectionChanged comes after it because it reads the selected row of that grid.
void CCompareView::OnInitialUpdate() {
  // A scale of exactly 640 by 480, which is also the fallback without a screen, is replaced by the
  // size of the present screen. Another scale, such as 1920 by 1080, is kept.
  m_scale = [this] {
    const QSize size = ScreenSize({});
    return m_scale.width == 640 && m_scale.height == 480 ? DesignScale{size.width(), size.height()} : m_scale;
  }();
  TakeResult();
  LayoutControls();
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  m_registration.Register(m_host.ViewWorkspace().Views(), kCompareView, this);
  m_host.ViewWorkspace().Windows().m_mapCompareWindows.emplace_back(this);
  // A hand-over is offered only if the workspace has its target. The popup menu copies this state
  // from the button.
  for (const auto& [id, target] : HandOvers()) Button(id)->setEnabled(m_host.ViewWorkspace().Targets().Has(target));
  RefreshRecordedCount();
  SelectionChanged();
  setFocus();
}

// The view is counted even without a result, before the early return, so that the destructor's
// decrement always has its increment.
void CCompareView::TakeResult() {
  ++m_host.Runs().m_nCompareViews;
  m_bCounted = true;
  if (!m_result) return;

  if (GetDocument()) GetDocument()->SetTitle(platform::ToQString(m_result->Title()));
  // Results about a single remedy have nothing to compare between remedies: statistics are
  // disabled and the remedy box is hidden. StatisticsAllowed later reads this decision back from
  // the button.
  const bool oneRemedy = TitleHas(*m_result, kCreateTitle) || TitleHas(*m_result, "Single Remedy Rubrics for  ") ||
                         TitleHas(*m_result, kPqrsTitle) || TitleHas(*m_result, "One Remedy Rubrics for  ");
  Button(kCompareSymptomStatId)->setEnabled(!oneRemedy);
  Button(kCompareRemedyStatId)->setEnabled(!oneRemedy);
  m_remedyBox->setVisible(!oneRemedy);
  if (TitleHas(*m_result, kGroupTitlePrefix))
    Button(kCompareRemediesId)->setToolTip("All Selected Remedies for Group Symptom");

  const std::string path = m_result->ChapterPath().string();
  m_strChapterStem = path.substr(0, path.find('.'));
  const std::string& file = m_result->ChapterFile();
  // Cuts after the last separator of either kind, so "rep\hvmind.new" gives "hvmind.new"; a name
  // without a separator is used whole. The number found is what RecordRubric searches with, and it
  // is -1 when the file is unknown.
  const std::size_t cut = file.find_last_of("\\/");
  m_nChapterFileNumber = m_host.ChapterFileNumber(cut == std::string::npos ? file : file.substr(cut + 1));

  // The grid must have its new row and slot counts before the scroller is told to follow them.
  m_grid = CompareGrid::For(m_result->RowCount(), m_result->SlotCount());
  m_scroll->GridChanged();
}

// The enabled state of the Symptom Stat button serves as the flag for both statistics, set in
// TakeResult. Enabling that button elsewhere would therefore also open the Remedy Stat command.
bool CCompareView::StatisticsAllowed() const { return m_result && Button(kCompareSymptomStatId)->isEnabled(); }

// The conditions are functions, so they are evaluated when asked and follow the selection and the
// button states without the list being built again.
std::vector<platform::ViewCommand> CCompareView::Commands() {
  return {{cmd::kRecordRubric, [this] { RecordRubric(); }, [this] { return HasSelection(); }},
          {kCompareRemedyStatCommand, [this] { OnRemedyStat(); }, [this] { return StatisticsAllowed(); }},
          {cmd::kPrint, [this] { OnFilePrint(); }, [this] { return m_result != nullptr; }},
          {cmd::kMagnify, [this] { OnMagnify(); }, {}}};
}

bool CCompareView::OnCommand(int id) {
  // The last view of a run closed by the user brings back the dialog its run came from; views the program
  // closes itself (Close All) bring back none.
  if (id == platform::MdiChildFrame::kCloseCommand && m_bCounted && !m_host.ClosingAllViews()) {
    // This view is still in the count, as only its destructor takes it off, hence the minus 1:
    // closing the only open view passes 0. The method still returns false afterwards, so the close
    // command is not reported as handled.
    const CompareReshow reshow = CompareViewClosed(m_origin, m_host.Runs().m_nCompareViews - 1, true);
    if (reshow != CompareReshow::None) m_host.Reshow(reshow);
  }
  if (id == cmd::kSymptomList) {
    OnSymptomList();
    return true;
  }
  return false;
}

// Must be called after whatever may change the case, since paintEvent draws the stored text. The
// number is padded to three places: 7 becomes two blanks and "7".
void CCompareView::RefreshRecordedCount() {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", int(m_host.Session().Case().RecordedCount()));
  m_strRecordedCount = text;
  update();
}

// ---- Drawing

void CCompareView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(DesignRect(m_scale, 8, 15, 602, 50));
  if (m_result) PaintCompareGrid(painter, m_scale, *m_result, m_grid);

  painter.setFont(font());
  painter.setPen(Qt::black);
  painter.drawText(DesignRect(m_scale, 10, 17, 600, 47), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                   platform::ToQString(m_strPath));
  painter.setPen(kCaptionColour);
  // drawText with a point takes the baseline, so the ascent is added to make the design position
  // the top of the text. textAt below does the same.
  painter.drawText(DesignRect(m_scale, 380, 316, 640, 330).topLeft() + QPoint(0, painter.fontMetrics().ascent()),
                   platform::ToQString(m_strCover));

  const std::string chapter = m_result ? m_result->ChapterTitle() : std::string();
  painter.setFont(DesignFont("Arial", 16, 700));
  const QString repertory = platform::ToQString(chapter + "  Repertory");
  // Measured after the Arial font is set, so the grey box is exactly as large as the caption drawn
  // in it.
  const QRect repertoryRect(QPoint(m_scale.ScaleX(10), m_scale.ScaleY(400)), painter.fontMetrics().size(0, repertory));
  painter.fillRect(repertoryRect, QColor(192, 192, 192));
  painter.setPen(Qt::black);
  painter.drawText(repertoryRect, Qt::AlignLeft, repertory);

  // textAt measures and draws with the painter's current font, so the view's own font has to be
  // restored before its first use.
  painter.setFont(font());
  auto textAt = [&](int x, int y, const std::string& text, QColor colour) {
    painter.setPen(colour);
    painter.drawText(QPoint(m_scale.ScaleX(x), m_scale.ScaleY(y) + painter.fontMetrics().ascent()),
                     platform::ToQString(text));
  };
  const QColor red(255, 0, 0);
  textAt(8, 348, "Symptoms Recorded:", red);
  textAt(118, 348, m_strRecordedCount, red);
  textAt(143, 348, "Total Symptoms:", red);
  textAt(233, 348, std::to_string(m_grid.rowCount), red);
  textAt(8, 2, CompareCaseName(m_host.Session().Case(), m_host.Session().Patient()), red);
  textAt(250, 2, "Chapter: ", red);
  textAt(300, 2, chapter, QColor(0, 0, 255));
}

void CCompareView::resizeEvent(QResizeEvent*) { m_scroll->Layout(); }

// ---- Selection and navigation

void CCompareView::SelectionChanged() {
  // Cleared first, so that an empty grid or a missing result leaves no path behind and
  // HasSelection turns false.
  m_strPath.clear();
  m_strCover.clear();
  if (m_result && m_grid.rowCount > 0) {
    m_strPath = platform::Trim(ComparePathText(*m_result, m_grid.SelectedRow()), " ");
    m_strCover = CompareCoverText(*m_result, m_grid.SelectedRow());
  }
  FillRemedyBox();
  update();
}

// Lists the remedies with a grade in the selected row, coloured by grade. It replaces whatever
// OnRemedies has put into the box.
void CCompareView::FillRemedyBox() {
  m_remedyBox->clear();
  m_remedyBox->setFont(font());
  if (!m_result || !m_result->HasCells() || m_grid.rowCount == 0) return;
  QTextCursor cursor(m_remedyBox->document());
  cursor.insertText(" ");
  const int row = m_grid.SelectedRow();
  for (int slot = 0; slot < m_result->SlotCount(); ++slot) {
    const ExtractCell cell = m_result->Cell(row, slot);
    if (cell.grade == 0) continue;
    QTextCharFormat format;
    switch (cell.grade) {
      case 2: format.setForeground(QColor(0, 0, 255)), format.setFontItalic(true); break;
      case 3: format.setForeground(QColor(255, 0, 0)), format.setFontWeight(QFont::Bold); break;
      case 4: format.setForeground(QColor(255, 0, 255)), format.setFontUnderline(true); break;
      default: format.setForeground(Qt::black); break;
    }
    // Inserting at the start puts each remedy before the earlier ones, so the box reads in reverse
    // slot order: slots A, B, C give "C B A".
    cursor.setPosition(0);
    cursor.insertText(platform::ToQString(platform::Trim(m_result->CellText(row, slot), " ") + " "), format);
  }
}

// The scroller gets the key first, and only keys it turns down reach the menu and help keys here.
// F1 without a result is swallowed.
void CCompareView::keyPressEvent(QKeyEvent* event) {
  if (m_scroll->KeyPress(*event)) return;
  switch (event->key()) {
    case Qt::Key_Menu: return ShowContextMenu(mapToGlobal(rect().center()));
    case Qt::Key_F1:
      if (m_result) m_host.ShowHelp(CompareHelpTopic(*m_result), kHelpCommand);
      return;
    default: QWidget::keyPressEvent(event);
  }
}

void CCompareView::mousePressEvent(QMouseEvent* event) {
  if (!m_scroll->MousePress(*event)) QWidget::mousePressEvent(event);
}

// Records only if SelectAt accepts the point, so a double click elsewhere does not record the
// rubric selected before.
void CCompareView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (m_scroll->SelectAt(event->position().toPoint())) RecordRubric();
}

// A menu opened from the keyboard has no row under a pointer, so it skips the hit test. With the
// mouse it opens only over a line of the grid.
void CCompareView::contextMenuEvent(QContextMenuEvent* event) {
  if (event->reason() == QContextMenuEvent::Keyboard) return ShowContextMenu(event->globalPos());
  if (CompareLineAt(m_scale, event->pos().x(), event->pos().y(), m_grid.visibleRows) > 0)
    ShowContextMenu(event->globalPos());
}

// The entries click the buttons, so a command has one handler and one enabled state for both. The
// menu lives on the stack, as exec returns only after it has closed.
void CCompareView::ShowContextMenu(const QPoint& at) {
  QMenu menu(this);
  auto add = [&](const char* text, int id) {
    QAction* action = menu.addAction(text);
    action->setEnabled(Button(id)->isEnabled());
    connect(action, &QAction::triggered, Button(id), &QPushButton::click);
  };
  add("&Record", kCompareRecordId);
  add("&Search In All Repertories", kCompareAllRepertoriesId);
  add("&Cross References", kCompareCrossRefId);
  add("&Themes", kCompareThemesId);
  add("S&imilar Words", kCompareSimilarWordsId);
  add("Sy&nonyms", kCompareSynonymsId);
  menu.exec(at);
}

void CCompareView::OnMagnify() { m_scroll->ToggleMagnifier(); }

// ---- Case commands

void CCompareView::RecordRubric() {
  if (!HasSelection() || !m_result) return;
  CaseSession& session = m_host.Session();
  // Requested before the search, so these two views are asked to close even if the rubric is then
  // refused.
  m_host.ViewWorkspace().PostCloseView(kRepView);
  m_host.ViewWorkspace().PostCloseView(kQuickRep);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  CRepSrCls engine(m_host.DataRoot(), m_host.RepRecSize());
  std::string refusal;
  std::optional<ComparedRubric> found = FindComparedRubric(engine, m_strPath, m_nChapterFileNumber, refusal);
  // The wait cursor has to go before the prompts below, which wait for the user.
  QGuiApplication::restoreOverrideCursor();
  // The engine is local, so its messages are taken here, whether or not the rubric was found.
  for (const EngineMessage& message : engine.TakeMessages())
    platform::Prompt(message.text, platform::PromptButtons::Ok, platform::PromptIcon::None, message.caption);
  if (!found) {
    if (!refusal.empty()) platform::Prompt(refusal);
    return RefreshRecordedCount();
  }
  // An empty list means that the rubric was recorded without objection; only then is the case
  // saved. The count is refreshed either way.
  const std::vector<std::string> refusals = RecordComparedRubric(session.Case(), *found, m_result->ChapterTitle());
  for (const std::string& text : refusals) platform::Prompt(text);
  if (refusals.empty()) session.SaveKeepingChanges();
  RefreshRecordedCount();
}

void CCompareView::Repertorise() {
  CaseSession& session = m_host.Session();
  if (session.Case().RecordedCount() == 0) {
    platform::Prompt("No Symptom recorded, Please record symptoms first");
    return;
  }
  m_host.Repertorise();
}

void CCompareView::OnSymptomList() {
  RecordedCase& rc = m_host.Session().Case();
  // Deleted symptoms alone are enough to open the list, even when the recorded count is 0.
  if (rc.RecordedCount() == 0 && rc.deleted.empty()) {
    platform::Prompt("Symptoms Not Recorded");
    return;
  }
  // rc refers to the live case, so counting again after the call shows what the list has changed.
  // With an equal count the repertorisation views stay open and the shown number still holds.
  const std::size_t before = rc.RecordedCount();
  m_host.ViewWorkspace().Targets().Execute(kSymptomListTarget, cmd::kSymptomList, 0);
  if (rc.RecordedCount() == before) return;
  m_host.ViewWorkspace().PostCloseView(kRepView);
  m_host.ViewWorkspace().PostCloseView(kQuickRep);
  RefreshRecordedCount();
}

// ---- Statistics

bool CCompareView::WriteStatistics(const std::string& page, const char* titlePrefix) {
  // Both callers have passed StatisticsAllowed, which guarantees the result whose title is read
  // below.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  bool written = true;
  try {
    platform::AtomicWriteFile(platform::ResolveDataPath(m_host.DataRoot(), kStatisticsPage), page);
  } catch (const std::exception&) {
    // The failure is only noted here, so that the cursor is restored on both ways before a prompt
    // appears.
    written = false;
  }
  QGuiApplication::restoreOverrideCursor();
  if (!written) {
    platform::Prompt("Enable to open file. Please try again.", platform::PromptButtons::Ok,
                     platform::PromptIcon::Error);
    return false;
  }
  // The request carries the title but not the page text, so the browser is opened only after the
  // page has been written.
  m_host.ViewWorkspace().OpenView<kMyBrowserView>(HtmlPageRequest{2, titlePrefix + m_result->Title(), {}});
  return true;
}

void CCompareView::OnSymptomStat() {
  if (StatisticsAllowed()) WriteStatistics(SymptomStatPage(*m_result), "Symptom Statistics of ");
}

void CCompareView::OnRemedyStat() {
  if (!StatisticsAllowed()) return;
  // The names are those chosen for the run, and the lambda lets the page look up full names
  // through the host.
  const std::string page = RemedyStatPage(*m_result, m_remedyNames,
                                          [this](const std::string& name) { return m_host.RemedyFullName(name); });
  WriteStatistics(page, "Remedy Statistics of ");
}

// Borrows the remedy box and the cover line for the run's remedies until the next SelectionChanged
// overwrites both. Two names give "A, B."; an empty list gives just "." and a count of 0.
void CCompareView::OnRemedies() {
  const std::vector<std::string>& names = m_remedyNames;
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  m_remedyBox->clear();
  m_remedyBox->setFont(font());
  m_remedyBox->setTextColor(Qt::black);
  m_remedyBox->setPlainText(platform::ToQString(list + "."));
  const bool group = m_result && TitleHas(*m_result, kGroupTitlePrefix);
  m_strCover = std::string("Selected Remedies for ") + (group ? "Group Symptom: " : "Convert Repertory to MM: ") +
               std::to_string(names.size());
  update();
}

// ---- Printing

void CCompareView::OnFilePrint() {
  if (!m_result) return;
  QPrinter printer(QPrinter::HighResolution);
  if (const platform::PrintChoice choice = platform::ChoosePrinter(printer, this, QAbstractPrintDialog::PrintToFile);
      choice != platform::PrintChoice::Print) {
    if (choice == platform::PrintChoice::Cancelled) platform::Prompt("Error during Printer setup");
    return;  // a refusal said why
  }
  const CaseSession& session = m_host.Session();
  // The physician and the date come from the session at the time of printing, not from the result.
  if (!PrintCompareResult(printer, *m_result, session.m_strPhysician, session.m_szToday))
    platform::Prompt("Error in StartDoc");
}

}  // namespace suite
