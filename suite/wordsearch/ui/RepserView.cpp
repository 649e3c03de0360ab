/*
 * Runs one repertory word search and shows its hits a page at a time, with the text, the remedies
 * and the tools of the selected hit. OnInitialUpdate starts SearchDispatch, which creates the
 * engine and leads through RunSearch to SearchOutcome; that shows the first page, offers a wider
 * search or closes the view. After that m_pager holds the selection: keys, clicks and the scroll
 * bar move it first, then ShowSelectedHit reads the hit into m_hit. Recording, printing, the
 * remedy list and the command targets work from that selection, so m_hit must be renewed whenever
 * the pager moves. Engine failures are queued as messages, which ShowEngineMessages prompts
 * afterwards.
 */
#include "suite/wordsearch/ui/RepserView.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <utility>

#include "controls/ImageButton.h"
#include "controls/Magnifier.h"
#include "controls/PleaseWaitDlg.h"
#include "suite/cases/RecordRubric.h"
#include "suite/repertory/BookCodes.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/repertory/ui/UserRepertorySaveRunner.h"
#include "suite/workspace/ui/CommandIds.h"
#include "suite/workspace/ui/ProgramTitle.h"
#include "suite/wordsearch/HitPrintPlan.h"
#include "suite/wordsearch/RemedyOrder.h"
#include "suite/wordsearch/RepQueryRun.h"
#include "suite/wordsearch/RubricWords.h"
#include "suite/wordsearch/WidenList.h"
#include "suite/wordsearch/ui/HitPrinting.h"
#include "suite/wordsearch/ui/InternalSearchDlg.h"
#include "suite/wordsearch/ui/RepserLayout.h"
#include "suite/wordsearch/ui/WordToolsLayout.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/MdiChildFrame.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/PrintDialogRunner.h"
#include "platform/gui/ViewScroller.h"
#include "platform/gui/TextBox.h"

namespace suite {

namespace {

constexpr const char* kNoResultInBooks =
    "No result found in Selected Book(s). \r\nWould you like to search in Other Repertories?";
constexpr const char* kNoResultInBook =
    "No result found in Selected Book. \r\nWould you like to search in Other Repertories?";
constexpr const char* kNothingRecorded = "No Symptom recorded, Please record symptoms first";
constexpr const char* kNothingInAnyRepertory = "No symptom found in any repertory.";
constexpr const char* kSelectDrug = "Please select a Drug.";
constexpr const char* kNoDrugRelation = "Drug Relation for Selected Drug not Available";
constexpr const char* kSymptomsNotRecorded = "Symptoms are not Recorded";
constexpr const char* kSaveAsRepQuestion = "Do you want to save search results as User Repertory?";
// These three commands all go to kKeyNotesTarget; the number passed along is what tells the target
// which remedy tool was pressed.
constexpr int kDrugPropertyCommand = 9923;
constexpr int kDrugRelationCommand = 9921;
constexpr int kKeynoteCommand = 2099;
// Counts the words accepted into the query, so rubric words dropped for being too short do not use
// up the limit.
constexpr std::size_t kMaxRubricWords = 10;

// The program's texts are Windows-1252 while QString::fromStdString expects UTF-8, so the bytes
// are converted first: 0xE9 (é) becomes C3 A9. Text taken back out of a control goes the other way
// through Utf8ToCp1252.
QString Ansi(std::string_view s) { return QString::fromStdString(platform::Cp1252ToUtf8(s)); }

// A progress window of the shell for the save of the hits.
class WaitProgress : public SaveProgress {
 public:
  explicit WaitProgress(QWidget* parent) : m_parent(parent) {}
  // A second Begin replaces the earlier window, since the unique_ptr destroys the old dialog when
  // the new one is assigned.
  void Begin(int steps, const std::string& text) override {
    m_dialog = std::make_unique<controls::CPleaseWaitDlg>(steps, Ansi(text), kProgramTitle, m_parent);
    m_dialog->show();
  }
  // A step outside Begin and End does nothing, because there is no dialog then.
  void Step() override {
    if (m_dialog) m_dialog->Step();
  }
  void End() override { m_dialog.reset(); }

 private:
  QWidget* m_parent;
  std::unique_ptr<controls::CPleaseWaitDlg> m_dialog;
};

// The words of a rubric that the all-repertories search looks for, joined by AND, searched as they stand.
ParsedQuery RubricQuery(const std::string& rubricText) {
  ParsedQuery q;
  // Each rubric word is reduced to its ASCII letters in lower case, so "Head-ache," gives
  // "headache". Digits, punctuation and accented letters fall out, and what is left must have at
  // least two letters to count.
  for (const std::string& word : SplitRubricWords(rubricText)) {
    if (q.strWord.size() >= kMaxRubricWords) break;
    std::string token;
    for (char c : word)
      if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') token += platform::AsciiLower(c);
    if (token.size() < 2) continue;
    // An operator is added only before the second and later words, so Opr is always one shorter
    // than strWord: three words have two ANDs.
    if (!q.strWord.empty()) q.Opr.push_back("AND");
    q.strWord.push_back(token.substr(0, kMaxTokenChars));
  }
  // The title repeats the words as searched, after cutting: "fear", "night" gives "fear and
  // night".
  for (std::size_t i = 0; i < q.strWord.size(); ++i) q.title += (i ? " and " : "") + q.strWord[i];
  return q;
}

// The buttons that open a word tool over the selected hit's rubric.
const std::vector<std::pair<int, platform::TargetKey<BookSelection>>>& WordToolButtons() {
  // BuildControls connects the buttons from this table and UpdateToolButtons enables them from it,
  // so a new word tool needs one entry here and an AddButton call ahead of the connecting loop.
  static const std::vector<std::pair<int, platform::TargetKey<BookSelection>>> buttons = {
      {CRepserView::kCrossRefButton, kCrossReferencesTarget},
      {CRepserView::kThemesButton, kThemesTarget},
      {CRepserView::kSynonymButton, kSynonymsTarget}};
  return buttons;
}

}  // namespace

// Only keeps the request and builds the controls. The search waits for OnInitialUpdate, because it
// sets the document title and may have to close the parent frame.
CRepserView::CRepserView(RepSearchHost& host, RepSearchRequest request, QWidget* parent)
    : QWidget(parent), m_host(host), m_request(std::move(request)) {
  setObjectName("CRepserView");
  setAutoFillBackground(true);
  BuildControls();
}

CRepserView::~CRepserView() {
  // The subscribed callback captures this view, so it must be removed before the view goes; the
  // session would otherwise call into a destroyed object at the next heading change.
  if (CaseSession* session = m_host.Session(); session && m_headingSubscription)
    session->headingChanged.Unsubscribe(*m_headingSubscription);
  m_host.SetStatusText(0, "For Help, press F1");
  m_host.SetStatusText(1, "");
  m_host.SetStatusText(2, "");
}

// Enters the button in m_controls, through which LayoutControls places it and UpdateToolButtons
// enables it. A button made without this call would get neither.
QPushButton* CRepserView::AddButton(int id, const QString& caption, const QString& tip) {
  auto* b = new controls::CImageButton(caption, this);
  b->setToolTip(tip);
  b->setAutoDefault(false);
  m_controls[id] = b;
  return b;
}

void CRepserView::BuildControls() {
  auto group = [this](int id, const char* title) {
    auto* g = new QGroupBox(title, this);
    m_controls[id] = g;
  };
  group(kHitsGroup, "Searched Symptoms");
  group(kRepertoryGroup, "Repertory");
  group(kQueryGroup, "Search Query");
  group(kSymptomGroup, "Full Symptom");
  group(2123, "Sort Remedy");

  m_hitList = new QListWidget(this);
  m_hitList->setToolTip("Double Click to Record Symptoms");
  m_hitList->setFont(QFont("Times New Roman", 11));
  // The list holds just the visible page, so its own key handling could not move beyond the page.
  // The filter hands the navigation keys to the pager instead.
  m_hitList->installEventFilter(this);
  m_hitList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_scroll = new QScrollBar(Qt::Vertical, this);
  m_scroll->hide();
  m_remedyList = new QListWidget(this);
  m_remedyList->setFont(QFont("Times New Roman", 11));
  auto readOnly = [this](int id) {
    auto* e = new QLineEdit(this);
    e->setReadOnly(true);
    m_controls[id] = e;
    return e;
  };
  m_repertory = readOnly(kRepertoryEdit);
  m_queryEdit = readOnly(kQueryEdit);
  m_found = readOnly(kFoundEdit);
  m_remedyCount = readOnly(kRemediesEdit);
  m_symptom = new platform::RichTextBox(this);
  m_toolText = new platform::RichTextBox(this);
  auto label = [this](int id, const QString& text) {
    auto* l = new QLabel(text, this);
    m_controls[id] = l;
  };
  label(kRefLabel, "Ref.#:");
  label(kRefNumber, "");
  label(kRecordedLabel, "Recorded Symptoms :");
  label(kRecordedCount, "");
  label(1012, "Search Remedy :");
  m_controls[kRemedySearch] = new QLineEdit(this);
  m_fullSymptom = new QCheckBox("Show &Full Symptom", this);
  // Set before toggled is connected below, as is the Drug Mark choice, so neither FillPage nor
  // FillRemedyList runs during construction.
  m_fullSymptom->setChecked(true);
  m_byMark = new QRadioButton("Drug Mark", this);
  m_byName = new QRadioButton("Remedy", this);
  m_byMark->setChecked(true);
  m_controls[kHitList] = m_hitList;
  m_controls[kHitScroll] = m_scroll;
  m_controls[kRemedyList] = m_remedyList;
  m_controls[kSymptomEdit] = m_symptom;
  m_controls[kToolText] = m_toolText;
  m_controls[kFullSymptomBox] = m_fullSymptom;
  m_controls[kDrugMarkRadio] = m_byMark;
  m_controls[kRemedyRadio] = m_byName;

  connect(AddButton(kRecordButton, "Re&cord", "Record the Symptom"), &QPushButton::clicked, this,
          &CRepserView::RecordSelectedHit);
  connect(AddButton(kRepertoriseButton, "Repertor&ise", "Click to Open Repertorisation Table"), &QPushButton::clicked,
          this, [this] {
            CaseSession* session = m_host.Session();
            if (!session || session->Case().RecordedCount() == 0) {
              platform::Prompt(kNothingRecorded);
              return;
            }
            m_host.Repertorise();
          });
  connect(AddButton(kSymptomListButton, "Symptom &List", "View/Edit Recorded Symptom List"), &QPushButton::clicked,
          this, &CRepserView::OnSymptomList);
  connect(AddButton(kOpenRepButton, "Ope&n Rep.", "Open the Repertory"), &QPushButton::clicked, this,
          &CRepserView::OpenHitChapter);
  const std::tuple<int, const char*, const char*, int> remedyTools[] = {
      {kKeynoteButton, "&Keynote", "Keynote of the Remedy", kKeynoteCommand},
      {kDrugPropertyButton, "Drug Propert&y", "Basic Properties of the Remedy", kDrugPropertyCommand},
      {kDrugRelationButton, "Dru&g Relation", "Gives Remedy Relationship", kDrugRelationCommand}};
  for (const auto& [id, caption, tip, command] : remedyTools)
    connect(AddButton(id, caption, tip), &QPushButton::clicked, this, [this, c = command] { OnRemedyTool(c); });
  AddButton(kCrossRefButton, "CrossRe&f.", "View and Record from Cross Reference");
  AddButton(kThemesButton, "Themes", "Thematic Word Search");
  AddButton(kSynonymButton, "Synonym", "Similar Words Search");
  // Control looks the buttons up by id, so this loop must come after the three AddButton calls
  // above; before them it would get null pointers.
  for (const auto& [id, target] : WordToolButtons())
    connect(qobject_cast<QAbstractButton*>(Control(id)), &QAbstractButton::clicked, this,
            [this, id = id, target = target] { RunTarget(target, id); });
  connect(AddButton(kSubRubricsButton, "Su&bRubrics", "View Subrubric of the Symptom"), &QPushButton::clicked, this,
          &CRepserView::OnSubRubrics);
  connect(AddButton(kSaveAsRepButton, "Save &As Rep.", "Saves search results as User Repertory"), &QPushButton::clicked,
          this, &CRepserView::OnSaveAsRep);
  connect(AddButton(kCombineButton, "Combine", "Combine Multiple Symptoms into One"), &QPushButton::clicked, this,
          &CRepserView::OnCombine);
  static_cast<QPushButton*>(Control(kRecordButton))->setStyleSheet("color: red");

  connect(m_hitList, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 comes when the list is emptied, and a row equal to the pager's selection has nothing
    // new to show. Without this test, clearing the list would pass -1 to the pager.
    if (row < 0 || row == m_pager.Selection()) return;
    m_pager.Select(row);
    ShowSelectedHit();
    SyncScroll();
  });
  connect(m_hitList, &QListWidget::itemDoubleClicked, this, [this] { RecordSelectedHit(); });
  // Steps and page clicks on the bar are turned into pager moves. Dragging arrives as SliderMove,
  // which falls to the default case and waits for sliderReleased, so hits are not read from the
  // engine at each point of the drag.
  connect(m_scroll, &QAbstractSlider::actionTriggered, this, [this](int action) {
    if (!m_bResultsShown || m_pager.Count() < 1) return;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub: Page(&HitPager::LineUp); break;
      case QAbstractSlider::SliderSingleStepAdd: Page(&HitPager::LineDown); break;
      case QAbstractSlider::SliderPageStepSub: Page(&HitPager::PageUp); break;
      case QAbstractSlider::SliderPageStepAdd: Page(&HitPager::PageDown); break;
      case QAbstractSlider::SliderToMinimum: Page(&HitPager::PageHome); break;
      case QAbstractSlider::SliderToMaximum: Page(&HitPager::PageLast); break;
      default: return;
    }
    // Qt emits actionTriggered before the new slider position becomes the bar's value, so setting
    // the position here replaces the step Qt had worked out with the hit the pager really
    // selected.
    m_scroll->setSliderPosition(m_pager.SelectedHit());
  });
  connect(m_scroll, &QAbstractSlider::sliderReleased, this, [this] { PageToPosition(m_scroll->sliderPosition()); });
  connect(m_fullSymptom, &QCheckBox::toggled, this, [this](bool on) {
    m_bFullSymptom = on;
    FillPage();
  });
  // The two radio buttons exclude each other, so m_byMark toggles whichever of them is clicked and
  // this one connection covers both sort orders.
  connect(m_byMark, &QRadioButton::toggled, this, [this] { FillRemedyList(); });
  // The buttons are brought up to date with the row because Drug Relation depends on which remedy
  // is selected.
  connect(m_remedyList, &QListWidget::currentRowChanged, this, [this](int row) {
    ShowRemedyAt(row);
    UpdateToolButtons();
  });
  connect(static_cast<QLineEdit*>(Control(kRemedySearch)), &QLineEdit::textChanged, this,
          &CRepserView::OnChangeRemedySearch);
}

QWidget* CRepserView::Control(int id) const {
  // Returns null for an unknown id. LayoutControls relies on that to skip design cells that have
  // no control here.
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

void CRepserView::LayoutControls(QSize area) {
  for (const RepserCell& cell : RepserDesign()) {
    if (QWidget* w = Control(cell.id)) w->setGeometry(ScaleDesignRect(cell.rect, area));
  }
}

// The order matters: the controls are placed and emptied first, and SearchDispatch comes last
// because it can open dialogs, run the whole search and ask for the view to be closed.
void CRepserView::OnInitialUpdate() {
  if (platform::ViewRegistry* registry = m_host.ViewRegistry()) m_registration.Register(*registry, kViewKind, this);
  // The form fills the workspace, as the other views do; alone there it would open at no size of its own.
  if (auto* frame = GetParentFrame()) frame->showMaximized();
  LayoutControls(platform::ScaledViewRoom(*this));
  ClearResults();
  ShowRecordedCount();
  // The count follows the visit a Record goes into as the case changes hands.
  if (CaseSession* session = m_host.Session(); session && !m_headingSubscription) {
    // The subscription is kept so that the destructor can remove it, and its presence stops a
    // second call from subscribing twice.
    m_headingSubscription = session->headingChanged.Subscribe([this] { ShowRecordedCount(); });
  }
  SearchDispatch();
}

// The hit and the pager are reset before the lists are cleared, because clearing the remedy list
// can emit a row change that runs UpdateToolButtons, which must already see no hit.
void CRepserView::ClearResults() {
  m_engine.reset();
  m_hit.reset();
  m_pager.Reset(0);
  m_bResultsShown = false;
  m_hitList->clear();
  m_remedyList->clear();
  m_repertory->clear();
  m_symptom->clear();
  m_toolText->clear();
  m_found->clear();
  m_remedyCount->clear();
  static_cast<QLabel*>(Control(kRefNumber))->clear();
  m_scroll->hide();
  UpdateToolButtons();
}

WordWidener CRepserView::Widener() {
  CRepSrCls* engine = m_engine.get();
  // The lambda holds the bare engine pointer, so the widener must not be used after m_engine is
  // reset or replaced. Without an engine it reports every word as not in the index.
  return WordWidener([engine](std::string_view w) { return engine && engine->LookupWord(0, w) == 1; },
                     m_host.SpellingPairs(), m_host.DataRoot());
}

void CRepserView::SearchDispatch() {
  // Taking the request out leaves one of kind None behind, so a further call returns at once
  // instead of searching again.
  RepSearchRequest request = std::exchange(m_request, {});  // run once
  switch (request.kind) {
    case RepSearchRequest::Kind::None: return;
    case RepSearchRequest::Kind::Query:
      m_engine = m_host.CreateSearchEngine();
      // A limited search marks its chapters in the engine's own chapter table; file numbers the
      // table does not hold are passed over. The marks belong to this engine and go with it.
      for (int file : request.selectedFiles)
        if (auto it = m_engine->ChapterTable().find(file); it != m_engine->ChapterTable().end()) it->second.Enabled = 1;
      return RunSearch(std::move(request.query), Run::Ordinary);
    case RepSearchRequest::Kind::AllRepertories:
      m_engine = m_host.CreateSearchEngine();
      return RunSearch(RubricQuery(request.rubricText), Run::AllRepertories);
    case RepSearchRequest::Kind::Internal: return RunInternalSearch(request.fileNumber);
  }
}

void CRepserView::RunInternalSearch(int fileNumber) {
  m_engine = m_host.CreateSearchEngine();
  // Built after m_engine is set, since Widener captures the engine of that moment, and used only
  // while the dialog runs on the same engine.
  const WordWidener widener = Widener();
  CInternalSearchDlg dialog(
      *m_engine, widener, fileNumber, [this](int topic) { m_host.ShowHelp(topic); }, this);
  if (platform::RunModal(dialog) != QDialog::Accepted) {
    // Cancelling leaves nothing to show, so the engine is dropped and the view closes itself.
    m_engine.reset();
    CloseSearchView();
    return;
  }
  RunSearch(dialog.Query(), Run::Internal);
}

void CRepserView::WidenBySynonymList(ParsedQuery& query) {
  // Mode 1 takes the synonym file; RunSearch lets only 1 and 2 through, so the other case is mode
  // 2. When the file cannot be loaded the user is told and the search goes on with the words as
  // typed.
  std::optional<WidenList> list =
      WidenList::Load(m_host.DataRoot(), query.wideningMode == 1 ? WidenList::kSynonymFile : WidenList::kSimilarFile);
  if (!list) {
    platform::Prompt("Error opening file");
    return;
  }
  // Each word that the list holds is searched as the OR of the list's words, in its place.
  query.strParWords.resize(query.strWord.size());
  for (std::size_t k = 0; k < query.strWord.size(); ++k) {
    std::string word = query.strWord[k];
    // The list is searched without the trailing "*", so "fear" and "fear*" find the same entry.
    // This also lets an already widened query pass through again when SearchOutcome repeats the
    // search, since line by line it gets the same words back.
    if (!word.empty() && word.back() == '*') word.pop_back();
    std::vector<std::string> synonyms = list->Find(word);
    // A word the list does not know keeps its text and whatever alternatives it already had.
    if (synonyms.empty()) continue;
    for (std::string& s : synonyms) s = platform::AsciiLowerCopy(s);
    query.strParWords[k] = std::move(synonyms);
    query.strWord[k] = word + "*";
  }
}

void CRepserView::RunSearch(ParsedQuery query, Run run) {
  if (!m_engine) return;
  m_engine->ResetResults();
  if (query.wideningMode == 1 || query.wideningMode == 2) WidenBySynonymList(query);
  m_strTitle = QueryTitle(query.title);
  if (auto* doc = GetDocument()) doc->SetTitle(Ansi("Search Results of " + m_strTitle));
  m_queryEdit->setText(Ansi(m_strTitle));
  // An empty list of posting files means all of them. SearchOutcome depends on this when it clears
  // the list to widen the search.
  std::vector<PostingFileRef> files = query.postingFiles.empty() ? AllPostingFiles(*m_engine) : query.postingFiles;
  {
    controls::CPleaseWaitDlg wait(int(files.size()) + 1, Ansi("Searching for " + m_strTitle), kProgramTitle, this);
    wait.show();
    std::string lastBook;
    m_host.SetStatusText(1, "0 %      Completed...");
    RunRepQuery(*m_engine, GroupRows(query), files, query.allChapters, [&](int percent, const std::string& book) {
      wait.Step();
      m_host.SetStatusText(1, std::to_string(percent) + " %      Completed...");
      // The callback may name the same book many times in a row, so the pane is rewritten only
      // when the book changes, ignoring case.
      if (!book.empty() && !platform::EqualsNoCase(book, lastBook)) {
        m_host.SetStatusText(2, "Searching : " + book + "...");
        lastBook = book;
      }
    });
  }
  // The wait window has been destroyed with its block by now, so it does not stand in front of the
  // prompts that follow here and in SearchOutcome.
  ShowEngineMessages();
  SearchOutcome(std::move(query), run);
}

// With hits, fills the view. Without them a limited search may be repeated over everything, a
// search run as AllRepertories keeps the view open with a message, and the rest close it.
void CRepserView::SearchOutcome(ParsedQuery query, Run run) {
  const int count = m_engine->ResultCount();
  if (count > 0) {
    m_bResultsShown = true;
    int books = 0, chapters = 0;
    m_engine->CountResultsByRepertory(books, chapters);
    m_host.SetStatusText(1, "Books : " + std::to_string(books));
    m_host.SetStatusText(2, "Chapters : " + std::to_string(chapters));
    m_found->setText(QString("Symptoms Found (%1)").arg(count));
    ShowFirstPage();
    return;
  }
  m_host.SetStatusText(1, "");
  m_host.SetStatusText(2, "");
  // A search within one chapter counts as limited whatever allChapters says.
  const bool limited = run == Run::Internal || !query.allChapters;
  if (limited &&
      platform::Prompt(run == Run::Internal ? kNoResultInBook : kNoResultInBooks, platform::PromptButtons::YesNo,
                       platform::PromptIcon::Question) == platform::PromptAnswer::Yes) {
    // Setting allChapters and running as AllRepertories makes limited false the next time round,
    // so the question is not asked again and the repeat ends after one turn.
    query.allChapters = true;
    query.postingFiles.clear();
    // A new engine is needed because the old one still carries the chapters that SearchDispatch
    // enabled for the limited search.
    m_engine = m_host.CreateSearchEngine();
    return RunSearch(std::move(query), Run::AllRepertories);
  }
  if (run == Run::AllRepertories) {
    // Searched everywhere: the view stays and says so rather than vanishing.
    m_found->setText("Symptoms Found (0)");
    m_symptom->setPlainText(kNothingInAnyRepertory);
    setFocus();
    return;
  }
  // A query over every repertory that found nothing: said before the search dialog comes back.
  if (!limited) platform::Prompt(kNothingInAnyRepertory);
  CloseSearchView();
}

void CRepserView::CloseSearchView() {
  m_bCloseRequested = true;
  m_host.SearchViewClosed();
  // The frame is closed from the event loop, not here, because callers such as SearchDispatch are
  // still running in this view and closing could destroy it under them. With this as the context
  // object, Qt drops the call if the view is gone by then.
  QTimer::singleShot(0, this, [this] {
    if (auto* frame = GetParentFrame()) frame->close();
  });
}

void CRepserView::ShowEngineMessages() {
  if (!m_engine) return;
  for (const EngineMessage& m : m_engine->TakeMessages())
    platform::Prompt(m.text, platform::PromptButtons::Ok, platform::PromptIcon::None, m.caption);
}

// Resets the pager to the engine's count and shows the first hit. With no hits FillPage still
// runs, so lines of an earlier result do not stay, and false is returned.
bool CRepserView::ShowFirstPage() {
  m_pager.Reset(m_engine ? m_engine->ResultCount() : 0);
  FillPage();
  if (m_pager.Count() == 0) return false;
  // The bar counts hits, not pages: 40 hits give the range 0 to 39, and its value is the index of
  // the selected hit.
  m_scroll->setRange(0, m_pager.Count() - 1);
  m_scroll->setPageStep(HitPager::kPageLines);
  m_scroll->setValue(0);
  // When the hits fit on one page there is nothing to scroll to and the bar stays hidden.
  m_scroll->setVisible(m_pager.Count() > HitPager::kPageLines);
  ShowSelectedHit();
  // Writes the number again, padded to eight places, over the plain one that ShowSelectedHit has
  // just set.
  static_cast<QLabel*>(Control(kRefNumber))->setText(QString("%1").arg(m_pager.SelectedHit() + 1, 8));
  return true;
}

void CRepserView::FillPage() {
  // Keeps the emptying and refilling of the list from being taken for a choice made by the user.
  QSignalBlocker block(m_hitList);
  m_hitList->clear();
  if (!m_engine) return;
  // The index is not tested against the count, so the pager must keep PageStart far enough from
  // the end for a full page. A hit that cannot be read still gets an empty line, so that row n
  // stays hit PageStart + n.
  for (int i = m_pager.PageStart(); i < m_pager.PageStart() + std::min(m_pager.Count(), HitPager::kPageLines); ++i) {
    std::optional<SearchHit> hit = ReadSearchHit(*m_engine, i);
    m_hitList->addItem(hit ? Ansi(HitLine(*hit, m_bFullSymptom)) : QString());
  }
  m_hitList->setCurrentRow(m_pager.Selection());
  ShowEngineMessages();
}

// Makes the pager's selection the current hit and fills the panes from it. The old hit is dropped
// first, so after a failed read m_hit is empty and the tools that need it do nothing.
void CRepserView::ShowSelectedHit() {
  m_toolText->clear();
  m_hit.reset();
  if (!m_engine || m_pager.Count() == 0) return;
  {
    // The pager has already moved, so the list only follows; its signal is held back to avoid
    // coming round to this method again.
    QSignalBlocker block(m_hitList);
    m_hitList->setCurrentRow(m_pager.Selection());
  }
  static_cast<QLabel*>(Control(kRefNumber))->setText(QString::number(m_pager.SelectedHit() + 1));
  m_hit = ReadSearchHit(*m_engine, m_pager.SelectedHit());
  ShowEngineMessages();
  if (!m_hit) return;
  m_remedies = HitRemedies(m_hit->remedyBytes, m_host.RemedyTable());
  {
    // Each newly shown hit starts sorted by drug mark. The signal is blocked because
    // FillRemedyList is called just below and would otherwise run twice.
    QSignalBlocker block(m_byMark);
    m_byMark->setChecked(true);
  }
  FillRemedyList();
  m_repertory->setText(Ansi(m_hit->RepertoryLine()));
  m_symptom->setPlainText(Ansi(m_hit->FullText()));
  UpdateToolButtons();
}

void CRepserView::FillRemedyList() {
  // Sorts a copy, so m_remedies keeps the hit's own order for printing. m_order must match the
  // list row for row, because the other methods use the list's row as an index into it.
  m_order = m_remedies;
  SortHitRemedies(m_order, m_byName->isChecked() ? RemedyPaneOrder::ByName : RemedyPaneOrder::ByMark);
  {
    QSignalBlocker block(m_remedyList);
    m_remedyList->clear();
    // Lines read like "3: Sulph". Selection cuts the abbreviation out after the ": ", so a change
    // of this format must be made there too.
    for (const HitRemedy& r : m_order) m_remedyList->addItem(Ansi(std::to_string(r.grade) + ": " + r.abbreviation));
  }
  // Done after the blocker has ended, so that the row change reaches ShowRemedyAt and
  // UpdateToolButtons. An empty list sends no such signal, which is why the text is cleared by
  // hand next.
  m_remedyList->setCurrentRow(m_order.empty() ? -1 : 0);
  if (m_order.empty()) m_toolText->clear();
  m_remedyCount->setText(QString("Remedies (%1)").arg(m_order.size()));
}

void CRepserView::ShowRemedyAt(int row) {
  if (row < 0 || row >= int(m_order.size())) return;
  const HitRemedy& remedy = m_order[std::size_t(row)];
  m_nCurrentMark = remedy.grade;
  // Falls back to the abbreviation when the host knows no full name, so the pane is never left
  // without a name for a listed remedy.
  std::string name = m_host.RemedyFullName(remedy.abbreviation);
  if (name.empty()) name = remedy.abbreviation;
  m_toolText->setPlainText(Ansi(name));
  // A separate cursor on the document colours the whole text without leaving a visible selection
  // in the box.
  QTextCursor cursor(m_toolText->document());
  cursor.select(QTextCursor::Document);
  QTextCharFormat colour;
  colour.setForeground(QColor::fromRgb(RemedyMarkColour(m_nCurrentMark)));
  cursor.mergeCharFormat(colour);
  m_toolText->moveCursor(QTextCursor::Start);
}

void CRepserView::OnChangeRemedySearch(const QString& typed) {
  // The typed text is converted to the code page of the stored abbreviations. The search runs over
  // m_order, so the index found is also the list row; without a match the selection stays where it
  // is.
  const int row = FindRemedyByPrefix(m_order, platform::Utf8ToCp1252(typed.toStdString()));
  if (row >= 0) m_remedyList->setCurrentRow(row);
}

void CRepserView::OnRemedyTool(int command) {
  const int row = m_remedyList->currentRow();
  if (row < 0 || row >= int(m_order.size())) {
    platform::Prompt(kSelectDrug);
    return;
  }
  const std::string& abbreviation = m_order[std::size_t(row)].abbreviation;
  // Missing relations are told to the user, while missing keynotes end the command silently; the
  // property command has no such test.
  if (command == kDrugRelationCommand && !m_host.HasDrugRelations(abbreviation)) {
    platform::Prompt(kNoDrugRelation);
    return;
  }
  if (command == kKeynoteCommand && !m_host.HasKeynotes(abbreviation)) return;
  RunTarget(kKeyNotesTarget, command);
}

std::size_t CRepserView::RecordedCount() const {
  CaseSession* session = m_host.Session();
  return session ? session->Case().RecordedCount() : 0;
}

void CRepserView::OnSymptomList() {
  if (RecordedCount() == 0) {
    platform::Prompt(kSymptomsNotRecorded);
    return;
  }
  const std::size_t before = RecordedCount();
  // HasTarget also makes sure that Targets() is not null, which the call behind it needs.
  if (HasTarget(kSymptomListTarget)) m_host.Targets()->Execute(kSymptomListTarget, kSymptomListButton, 0);
  // A changed count is the sign that the case was edited in the list, and the repertorisation
  // views then no longer fit it.
  if (RecordedCount() != before) {
    ShowRecordedCount();
    m_host.CloseRepertorisationViews();
  }
}

void CRepserView::OnSubRubrics() {
  RunTarget(kSubRubricsTarget, kSubRubricsButton);
  ShowRecordedCount();
}

// The program's one combine selection takes the rubric, or refuses it with its message.
void CRepserView::OnCombine() {
  if (!m_hit) return;
  RunTarget(kCombineSymptomsTarget, kCombineButton);
  update();
}

void CRepserView::OnSaveAsRep() {
  // The question belongs to the button only; the menu command goes straight to OnSaveAsRepertory.
  if (platform::Prompt(kSaveAsRepQuestion, platform::PromptButtons::YesNo, platform::PromptIcon::Question) ==
      platform::PromptAnswer::Yes)
    OnSaveAsRepertory();
}

void CRepserView::OnMagnify() {
  // The magnifier is created at the first use and then merely shown or hidden. As a child of the
  // view it is deleted with it, and resizeEvent keeps it covering the whole view.
  if (!m_magnifier) {
    m_magnifier = new controls::CMagnifierWnd(this);
    m_magnifier->setGeometry(rect());
  }
  m_bMagnify = !m_bMagnify;
  m_magnifier->setVisible(m_bMagnify);
  if (m_bMagnify) m_magnifier->raise();
}

void CRepserView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Scaled to the view, not the screen: the frame's menus, bars and caption take part of the screen.
  LayoutControls(platform::ScaledViewRoom(*this));
  if (m_magnifier) m_magnifier->setGeometry(rect());
}

void CRepserView::SyncScroll() {
  if (m_pager.PageEnd() > HitPager::kPageLines - 1) {
    QSignalBlocker block(m_scroll);
    // The value is the selected hit's index, in keeping with the range set in ShowFirstPage, not
    // the start of the page.
    m_scroll->setValue(m_pager.SelectedHit());
  }
}

void CRepserView::Page(bool (HitPager::*operation)()) {
  // The pager operation returns true when the page itself has changed. A move within the page
  // skips refilling the list but still has to show the newly selected hit.
  if ((m_pager.*operation)()) FillPage();
  ShowSelectedHit();
  SyncScroll();
}

void CRepserView::PageToPosition(int position) {
  if (!m_bResultsShown || m_pager.Count() < 1) return;
  if (m_pager.PageToPosition(position)) FillPage();
  ShowSelectedHit();
  SyncScroll();
}

bool CRepserView::OnHitListKey(int key) {
  // With no hits the key is left to the list's normal handling.
  if (m_pager.Count() < 1) return false;
  switch (key) {
    case Qt::Key_PageUp: Page(&HitPager::PageUp); return true;
    case Qt::Key_PageDown: Page(&HitPager::PageDown); return true;
    case Qt::Key_End: Page(&HitPager::PageLast); return true;
    case Qt::Key_Home: Page(&HitPager::PageHome); return true;
    case Qt::Key_Up: Page(&HitPager::LineUp); return true;
    case Qt::Key_Down: Page(&HitPager::LineDown); return true;
    case Qt::Key_Return:
    // Reporting the key as handled stops it from going on to keyPressEvent, which would record the
    // same hit a second time.
    case Qt::Key_Enter: RecordSelectedHit(); return true;
    default: return false;
  }
}

bool CRepserView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_hitList && event->type() == QEvent::KeyPress)
    return OnHitListKey(static_cast<QKeyEvent*>(event)->key());
  return QWidget::eventFilter(watched, event);
}

void CRepserView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    RecordSelectedHit();
    return;
  }
  if (event->key() == Qt::Key_F1) {
    m_host.ShowHelp(kHelpContext);
    return;
  }
  QWidget::keyPressEvent(event);
}

void CRepserView::ShowRecordedCount() {
  // The count of the visit a Record goes into (today's while an earlier visit is held for reading).
  const CaseSession* session = m_host.Session();
  static_cast<QLabel*>(Control(kRecordedCount))->setText(QString::number(session ? session->RecordingCount() : 0));
}

void CRepserView::RecordSelectedHit() {
  CaseSession* session = m_host.Session();
  // Recording needs a search engine, a selected hit and an open case; when one of them is lacking
  // the call does nothing.
  if (!m_engine || m_pager.Count() == 0 || !session) return;
  // The views are closed before the case changes, and so also when the rubric is then refused.
  m_host.CloseRepertorisationViews();
  RubricRecord record;
  std::string path;
  int file = -1;
  // GetRecInfo fills the record, its path and its file number. On failure nothing is recorded and
  // the engine's own messages give the reason.
  if (!m_engine->GetRecInfo(record, path, m_pager.SelectedHit(), file)) return ShowEngineMessages();
  const auto chapter = m_engine->ChapterTable().find(file);
  // A file number that the chapter table lacks leaves the folder empty instead of dereferencing
  // the end iterator.
  const std::string folder = chapter == m_engine->ChapterTable().end() ? std::string() : chapter->second.Folder;
  RubricToRecord rubric;
  rubric.text = path;
  rubric.remedyBytes = record.remedies;
  rubric.level = record.level;
  rubric.book = BookCodeFromFolder(folder);
  rubric.kind = ClassOfFileNumber(file);
  rubric.sourceCaption = m_hit ? m_hit->ChapterPath() : std::string();
  RecordMessages messages;
  messages.alreadyRecorded = "Symptom Already recorded";
  messages.noRemedy = "This symptom does not have any remedies listed";
  const std::vector<std::string> refusals = RecordRubric(session->Case(), rubric, messages);
  // An empty list means the rubric was accepted, and only then is the case saved. Of several
  // refusals just the first is shown.
  if (!refusals.empty())
    platform::Prompt(refusals.front());
  else
    session->SaveKeepingChanges();  // the Record stays in the case; a failed save is told
  ShowRecordedCount();
}

template <class Arg>
bool CRepserView::HasTarget(platform::TargetKey<Arg> key) const {
  // A host without command targets counts as having none of them, so callers may use Targets()
  // directly once this returns true.
  platform::CommandTargets* targets = m_host.Targets();
  return targets && targets->Has(key);
}

BookSelection CRepserView::Selection() const {
  BookSelection s;
  if (!m_hit) return s;
  // Gives the form "[folder ] [chapter]rubric text", with a blank before the first closing
  // bracket.
  s.rubricText = "[" + m_hit->folder + " ] [" + m_hit->chapter + "]" + m_hit->FullText();
  s.remedyBytes = m_hit->remedyBytes;
  s.chapterPath = m_hit->ChapterPath();
  s.documentTitle = m_hit->folder + "->" + m_hit->chapter;
  s.bookCode = BookCodeFromFolder(m_hit->folder);
  s.fileNumber = m_hit->fileNumber;
  // The hit counts rubrics from 1 and the selection from 0, so rubric 5 is passed as 4.
  s.rubricIndex = m_hit->rubric - 1;
  const int row = m_remedyList->currentRow();
  if (row >= 0) {
    const std::string line = platform::Utf8ToCp1252(m_remedyList->item(row)->text().toStdString());
    // For "3: Sulph" the separator is at 1, so the text from 3 on, "Sulph", is taken.
    s.remedy = line.substr(std::min(line.size(), line.find(": ") + 2));
  }
  return s;
}

void CRepserView::RunTarget(platform::TargetKey<BookSelection> name, int commandId) {
  // Quietly does nothing without a target or a hit, the same conditions under which
  // UpdateToolButtons disables most of these buttons.
  if (HasTarget(name) && m_hit) m_host.Targets()->Execute(name, commandId, Selection());
}

void CRepserView::UpdateToolButtons() {
  const bool hit = m_hit.has_value();
  const bool remedy = hit && m_remedyList->currentRow() >= 0;
  Control(kRecordButton)->setEnabled(hit && m_host.Session());
  Control(kOpenRepButton)->setEnabled(hit);
  Control(kSymptomListButton)->setEnabled(HasTarget(kSymptomListTarget));
  for (int id : {kKeynoteButton, kDrugPropertyButton}) Control(id)->setEnabled(hit && HasTarget(kKeyNotesTarget));
  const int row = m_remedyList->currentRow();
  // With no remedy selected the button stays enabled, so that pressing it brings the request to
  // select a drug. With one selected it needs known relations, and the row is checked because the
  // list and m_order can differ for a moment.
  Control(kDrugRelationButton)
      ->setEnabled(
          hit && HasTarget(kKeyNotesTarget) &&
          (!remedy || (row < int(m_order.size()) && m_host.HasDrugRelations(m_order[std::size_t(row)].abbreviation))));
  Control(kSubRubricsButton)->setEnabled(hit && HasTarget(kSubRubricsTarget));
  Control(kCombineButton)->setEnabled(hit && HasTarget(kCombineSymptomsTarget));
  // Saves the whole result, so it depends on shown results and not on a selected hit.
  Control(kSaveAsRepButton)->setEnabled(m_bResultsShown && HasTarget(kUserRepertoryNameTarget));
  for (const auto& [id, target] : WordToolButtons()) Control(id)->setEnabled(hit && HasTarget(target));
}

void CRepserView::OnSaveAsRepertory() {
  if (!m_bResultsShown || !HasTarget(kUserRepertoryNameTarget)) return;
  m_host.Targets()->Execute(kUserRepertoryNameTarget, cmd::kSaveAsRepertory,
                            UserRepertoryNaming{[this](std::string name, int mode) { SaveHits(name, mode); }});
}

bool CRepserView::SaveHits(std::string name, int mode) {
  // The flag refuses a second save that is started while one is still running, for instance
  // through the menu.
  if (!m_engine || m_bSaving) return false;
  m_bSaving = true;
  m_host.SetStatusText(0, "Saving Please Wait...");
  WaitProgress progress(this);
  const bool saved = RunSaveAsUserRepertory(*m_engine, name, mode, progress);
  m_host.SetStatusText(0, "");
  m_bSaving = false;
  return saved;
}

void CRepserView::OpenHitChapter() {
  if (m_hit) m_host.OpenChapter(*m_hit);
}

void CRepserView::OnPrint() {
  if (!m_hit || !m_hitList->currentItem()) return;
  std::string line = platform::Utf8ToCp1252(m_hitList->currentItem()->text().toStdString());
  const char first = platform::AsciiLower(line.empty() ? ' ' : line.front());
  // Drops a single leading character that is not a letter, so "-Fear" is printed as "Fear" while
  // "Fear" stays whole.
  if (!(first >= 'a' && first <= 'z') && !line.empty()) line.erase(0, 1);
  const std::vector<HitPrintItem> plan = HitPrintPlan(
      m_hit->RepertoryLine().substr(0, m_hit->RepertoryLine().find(" : ")), m_hit->chapter, line, m_remedies);
  QPrinter printer;
  if (!platform::RunPrintDialog(printer, this)) {
    platform::Prompt("Error during Printer Setup");
    return;
  }
  printer.setDocName(kPrintTitle);
  QPainter painter;
  // The painter must be active before anything is drawn; when the print job cannot be started the
  // user is told and nothing is painted.
  if (!painter.begin(&printer)) {
    platform::Prompt("Error in StartDoc");
    return;
  }
  PaintPrintPlan(painter, printer, plan);
  painter.end();
}

// Runs the handlers without asking the conditions given in Commands, so each handler tests for
// itself whether it has a hit, results or a target. False means the command is not one of this
// view's.
bool CRepserView::OnCommand(int id) {
  switch (id) {
    case cmd::kPrint: OnPrint(); return true;
    case cmd::kSaveAsRepertory: OnSaveAsRepertory(); return true;
    case kOpenChapterCommand: OpenHitChapter(); return true;
    case cmd::kHelp: m_host.ShowHelp(kHelpContext); return true;
    case cmd::kMagnify: OnMagnify(); return true;
    case cmd::kSymptomList: OnSymptomList(); return true;
    default: return false;
  }
}

std::vector<platform::ViewCommand> CRepserView::Commands() {
  // Offers the same commands as OnCommand, so the two lists must be changed together. The second
  // function gives the condition for the command; help, the magnifier and the symptom list have
  // none.
  return {
      {cmd::kPrint, [this] { OnPrint(); }, [this] { return m_hit.has_value(); }},
      {cmd::kSaveAsRepertory, [this] { OnSaveAsRepertory(); },
       [this] { return m_bResultsShown && HasTarget(kUserRepertoryNameTarget); }},
      {kOpenChapterCommand, [this] { OpenHitChapter(); }, [this] { return m_hit.has_value(); }},
      {cmd::kHelp, [this] { m_host.ShowHelp(kHelpContext); }, {}},
      {cmd::kMagnify, [this] { OnMagnify(); }, {}},
      {cmd::kSymptomList, [this] { OnSymptomList(); }, {}},
  };
}

}  // namespace suite
