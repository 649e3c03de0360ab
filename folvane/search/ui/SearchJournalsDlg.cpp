/*
 * Lets the user compose a query and turns it into a request for the results view. The query exists
 * twice, as the text of m_query and as m_line, and the handlers that change one bring the other in
 * line. Typing, list picks and operators build it, and OnPartial adds a starred word with an
 * m_picks entry of its own. accept and OnSearchOptions both end in Search, which prepares and
 * checks the query, hides the window and calls startSearch last. Showing the window again runs
 * ResetForNewQuery, which keeps the words but drops stars and picks.
 */
#include "folvane/search/ui/SearchJournalsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <algorithm>

#include "controls/MyScroll.h"
#include "suite/materiamedica/MatSrCls.h"
#include "suite/materiamedica/ui/BookListDlg.h"
#include "suite/materiamedica/ui/MmQueryControls.h"
#include "suite/materiamedica/ui/MoreSearchOptionsDlg.h"
#include "suite/dataroot/ReportedError.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ColumnFit.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace folvane {

namespace {

constexpr int kHelpCommandContext = 15;
constexpr int kHelpCommandContents = 1;
// Caps the Search For edit and also the text OnSearchForChanged takes, because OnChooseWord passes
// that method a list word directly, without the edit's limit applied to it.
constexpr int kTypedChars = 23;
constexpr int kWordColumns = kWordPage / kWordLine;

// One row of the word list: a line of its font with a little room.
int WordRowHeight(const QListWidget& list) { return list.fontMetrics().height() + 2; }

const suite::MmOperatorButton kOperatorButtons[] = {
    {"Or", "Or", "Click to Search Multiple Words"},
    {"Line", "Ln", "Click to Search Words in a Line"},
    {"2 Words", "Wd2", "Click to Search Within a range of Two Words"},
    {"4 Words", "Wd4", "Click to Search Within a range of Four Words"},
    {"6 Words", "Wd6", "Click to Search Within a range of Six Words"},
    {"Adjacent", "Adj", "Click to Search Adjacent Words"},
    {"Para", "Pr", "Click to Search Within a Para"},
    {"Section", "St", "Click to Search Within an Section"},
    {"Remedy", "Rem", "Click to Search Within an Remedy"},
};

// The help topic of each kind, found by a word of the dialog's caption.
const std::pair<const char*, unsigned long> kKindHelp[] = {{"Materia", 224}, {"Philosophy", 13}, {"Therapeutics", 14},
                                                           {"Picture", 15},  {"Pharmacy", 16},   {"Clinical", 17},
                                                           {"Regional", 18}};

QPushButton* Button(const char* caption, const char* tip, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  if (*tip) button->setToolTip(tip);
  // In a QDialog a focused auto-default button becomes the one Enter presses. With this off, Enter
  // stays with Search, which BuildControls makes the default.
  button->setAutoDefault(false);
  return button;
}

// Takes out every star and leaves the rest as it is: "ach* Or bur*" becomes "ach Or bur".
std::string WithoutStars(std::string text) {
  std::erase(text, '*');
  return text;
}

}  // namespace

CSearchJournalsDlg::CSearchJournalsDlg(std::shared_ptr<suite::CMatSrCls> engine, suite::MatMedTables& tables,
                                       JournalSearchServices services, const std::string& title, QWidget* parent)
    : QDialog(parent), m_engine(std::move(engine)), m_tables(tables), m_services(std::move(services)) {
  setObjectName("CSearchJournalsDlg");
  setWindowTitle(platform::ToQString(title));
  setModal(false);
  // The controls must exist first: WidenToWidestWord measures with the word list's font, and
  // ShowPage fills the list and moves the scroll bar.
  BuildControls();
  WidenToWidestWord();

  std::vector<int> lastTopics;
  m_engine->SearchMat(m_books.names, lastTopics);
  // Until OnBooks replaces the selection, all books the engine names are selected by position, so
  // three names give the numbers 0, 1 and 2.
  for (std::size_t i = 0; i < m_books.names.size(); ++i) m_books.numbers.push_back(int(i));
  m_scroll->SetScrollRange(0, m_engine->RecordCount());
  ShowPage(0);
}

CSearchJournalsDlg::~CSearchJournalsDlg() = default;

void CSearchJournalsDlg::BuildControls() {
  m_searchFor = new QLineEdit(this);
  m_searchFor->setMaxLength(kTypedChars);
  m_query = new QLineEdit(this);
  m_query->setMaxLength(int(kMaxQueryChars));

  m_words = new QListWidget(this);
  // Words fill one column downwards and wrap into the next. The list's own horizontal bar is off
  // because the list holds a single page, while m_scroll moves through the whole index.
  m_words->setFlow(QListView::TopToBottom);
  m_words->setWrapping(true);
  m_words->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Set before the minimum height is worked out, since WordRowHeight reads the list's font
  // metrics; a later font change would leave the rows at the wrong height.
  QFont listFont("Arial");
  listFont.setPixelSize(15);
  m_words->setFont(listFont);
  // A page of words shows whole: three columns of fifteen, each a third of the list's width (see eventFilter).
  m_words->setMinimumHeight(kWordLine * WordRowHeight(*m_words) + 2 * m_words->frameWidth());
  QPalette palette = m_words->palette();
  palette.setColor(QPalette::Base, QColor(255, 255, 240));
  m_words->setPalette(palette);
  m_words->installEventFilter(this);
  m_scroll = new controls::CMyScroll(Qt::Horizontal, this);
  m_scroll->setPageStep(kWordPage);
  m_scroll->setSingleStep(kWordLine);
  m_related = new QListWidget(this);
  m_related->setSelectionMode(QAbstractItemView::MultiSelection);
  QFont relatedFont("Times New Roman");
  relatedFont.setPixelSize(16);
  m_related->setFont(relatedFont);
  m_related->hide();
  m_status = new suite::MmMessageLine(this);
  connect(m_status, &suite::MmMessageLine::expired, this, [this] { m_searchFor->setFocus(); });

  // textEdited reports the user's typing but not setText or clear, so handlers can rewrite these
  // edits without calling themselves again. In return, code that sets a text must update m_line
  // itself.
  connect(m_searchFor, &QLineEdit::textEdited, this, &CSearchJournalsDlg::OnSearchForChanged);
  connect(m_query, &QLineEdit::textEdited, this, [this](const QString& text) {
    ShowWordList();
    m_line.SetText(platform::FromQString(text));
  });
  connect(m_words, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OnChooseWord(m_words->row(item)); });
  connect(m_scroll, &controls::CMyScroll::scrollRequested, this, &CSearchJournalsDlg::OnScroll);
  connect(m_related, &QListWidget::itemSelectionChanged, this, &CSearchJournalsDlg::OnRelatedSelection);

  QGroupBox* operators = suite::MakeOperatorButtons(
      kOperatorButtons, [this](const std::string& token) { OnOperator(token); }, this);
  m_classBoxes = new suite::MmClassBoxes(this);
  // Normal and Exact leave a list of partial forms on screen; a click on another class box brings
  // the word list back.
  connect(m_classBoxes, &suite::MmClassBoxes::clicked, this, [this](suite::MmClassBox box) {
    if (box != suite::MmClassBox::Normal && box != suite::MmClassBox::Exact) ShowWordList();
  });

  m_search = Button("&Search", "Search the Query", this);
  m_search->setDefault(true);
  auto* books = Button("&Books", "Select Books to Search", this);
  auto* partial = Button("&Partial", "Partial Search of the word", this);
  auto* reset = Button("&Reset", "Reset Search Query", this);
  m_searchOptions = Button("Search &Options", "Select Specific Words of Advanced Search Options", this);
  auto* cancel = Button("&Cancel", "Close Window", this);
  auto* help = Button("&Help", "", this);
  // Goes to the overridden accept, which does not call QDialog::accept, so a refused query leaves
  // the window open.
  connect(m_search, &QPushButton::clicked, this, &CSearchJournalsDlg::accept);
  connect(books, &QPushButton::clicked, this, &CSearchJournalsDlg::OnBooks);
  connect(partial, &QPushButton::clicked, this, &CSearchJournalsDlg::OnPartial);
  connect(reset, &QPushButton::clicked, this, &CSearchJournalsDlg::OnReset);
  connect(m_searchOptions, &QPushButton::clicked, this, &CSearchJournalsDlg::OnSearchOptions);
  connect(cancel, &QPushButton::clicked, this, &CSearchJournalsDlg::reject);
  connect(help, &QPushButton::clicked, this, [this] {
    if (m_services.help) m_services.help(kHelpButtonData, kHelpCommandContents);
  });

  auto* listing = new QGroupBox("Advanced Search Options", this);
  auto* listingRow = new QHBoxLayout(listing);
  m_quick = new QRadioButton("Quick Search", listing);
  m_adv = new QRadioButton("Adv Search", listing);
  m_quick->setToolTip("Quick Search");
  m_adv->setToolTip("Advance Search");
  m_quick->setChecked(true);
  listingRow->addWidget(m_quick);
  listingRow->addWidget(m_adv);

  // The grade filter and Statistics are laid out hidden.
  m_grade = new QComboBox(this);
  for (const GradeChoice& grade : kGrades) m_grade->addItem(grade.item);
  // Needed after the items are added, because a QComboBox selects its first item when it stops
  // being empty. Index -1 means no grade is chosen, and Search passes it on to GradeWord.
  m_grade->setCurrentIndex(-1);
  m_grade->hide();

  QFont underlined = font();
  underlined.setPixelSize(15);
  underlined.setUnderline(true);
  auto* searchLabel = new QLabel("Search For :", this);
  auto* queryLabel = new QLabel("Query", this);
  searchLabel->setFont(underlined);
  queryLabel->setFont(underlined);

  auto* grid = new QGridLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(searchLabel);
  searchRow->addWidget(m_searchFor);
  grid->addLayout(searchRow, 0, 0);
  grid->addWidget(m_words, 1, 0, 3, 1);
  // Shares the word list's grid cell, so one of the two must be hidden: OnPartial shows this one
  // and ShowWordList puts the words back.
  grid->addWidget(m_related, 1, 0, 3, 1);
  grid->addWidget(m_scroll, 4, 0);
  grid->addWidget(m_status, 5, 0);
  grid->addWidget(operators, 0, 1, 2, 1);
  grid->addWidget(m_classBoxes, 2, 1);
  grid->addWidget(listing, 3, 1);
  auto* side = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{m_searchOptions, books, partial, reset}) side->addWidget(w);
  grid->addLayout(side, 4, 1);
  auto* queryRow = new QHBoxLayout;
  queryRow->addWidget(queryLabel);
  queryRow->addWidget(m_query);
  grid->addLayout(queryRow, 6, 0, 1, 2);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_grade);
  bottom->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{m_search, cancel, help}) bottom->addWidget(w);
  grid->addLayout(bottom, 7, 0, 1, 2);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
}

// The word list is as wide from the start as the index's widest word needs, as the list shows it (a capital
// first letter is wider), so the dialog keeps its size while the pages shown change under typing and every word
// shows whole in its column.
void CSearchJournalsDlg::WidenToWidestWord() {
  const QFontMetrics metrics(m_words->font());
  const suite::WordList& index = m_engine->Words();
  QString widest;
  for (std::size_t record = 0; record < index.WordCount(); ++record) {
    QString word = platform::ToQString(suite::CMatSrCls::ShownWord(index.WordAt(record)));  // as the list shows it
    if (metrics.horizontalAdvance(word) > metrics.horizontalAdvance(widest)) widest = std::move(word);
  }
  // The widest word goes in as the only item so that WidenToItems measures it for three columns;
  // the list is then emptied for the first real page.
  m_words->addItem(widest);
  platform::WidenToItems(*m_words, kWordColumns);
  m_words->clear();
}

// ---- Status field

QString CSearchJournalsDlg::StatusText() const { return m_status->Shown(); }

void CSearchJournalsDlg::ShowStatus(const QString& text, int milliseconds) { m_status->ShowFor(text, milliseconds); }

// ---- The word list

void CSearchJournalsDlg::ShowPage(int first) {
  std::vector<std::string> words;
  // The first record is taken from what DispWords returns, not from the argument, so the scroll
  // bar and the next MovePage both start from that value.
  m_firstRecord = m_engine->DispWords(words, 1, first, first + kWordPage);
  m_words->clear();
  for (const std::string& w : words) m_words->addItem(platform::ToQString(w));
  m_scroll->SetPos(m_firstRecord);
}

void CSearchJournalsDlg::MovePage(WordPageMove move) {
  ShowPage(MoveWordPage(move, m_firstRecord, m_engine->RecordCount()));
  // Rows count from 0, so row 15 is the sixteenth word and exists only on a page of more than 15
  // words.
  if (move == WordPageMove::Home && m_words->count() > 15) m_words->setCurrentRow(15);
}

// Steps and jumps become moves relative to m_firstRecord, and only a dragged thumb supplies a
// record number itself, held between 0 and the record count.
void CSearchJournalsDlg::OnScroll(int action, int thumb) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return MovePage(WordPageMove::LineBack);
    case QAbstractSlider::SliderSingleStepAdd: return MovePage(WordPageMove::LineForward);
    case QAbstractSlider::SliderPageStepSub: return MovePage(WordPageMove::PageBack);
    case QAbstractSlider::SliderPageStepAdd: return MovePage(WordPageMove::PageForward);
    case QAbstractSlider::SliderToMinimum: return MovePage(WordPageMove::Home);
    case QAbstractSlider::SliderToMaximum: return MovePage(WordPageMove::End);
    case QAbstractSlider::SliderMove: return ShowPage(std::clamp(thumb, 0, m_engine->RecordCount()));
    default: return;
  }
}

void CSearchJournalsDlg::ShowWordList() {
  m_related->hide();
  m_words->show();
  m_scroll->show();
}

bool CSearchJournalsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_words && event->type() == QEvent::Resize) {
    const int width = static_cast<QResizeEvent*>(event)->size().width() - 2 * m_words->frameWidth();
    // Divides the inner width among the columns: 304 pixels with a frame of 2 leaves 300, so each
    // cell is 100 wide. The lower bound keeps a very narrow list from getting cells of no width.
    // The event is not consumed, and falls through to the base filter below.
    m_words->setGridSize(QSize(std::max(1, width / kWordColumns), WordRowHeight(*m_words)));
  }
  if (watched != m_words || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  static const std::pair<int, WordListKey> kKeys[] = {
      {Qt::Key_Left, WordListKey::Left},     {Qt::Key_Up, WordListKey::Up},
      {Qt::Key_Right, WordListKey::Right},   {Qt::Key_Down, WordListKey::Down},
      {Qt::Key_PageUp, WordListKey::PageUp}, {Qt::Key_PageDown, WordListKey::PageDown},
      {Qt::Key_Home, WordListKey::Home},     {Qt::Key_End, WordListKey::End}};
  const int key = static_cast<QKeyEvent*>(event)->key();
  for (const auto& [qtKey, listKey] : kKeys)
    if (qtKey == key) {
      // The current row decides whether a key turns the page. Without a move the filter returns
      // false and the list handles the key itself; with one it returns true, so the list does not
      // act on the key as well.
      const std::optional<WordPageMove> move = KeyPageMove(listKey, m_words->currentRow());
      if (!move) return false;
      MovePage(*move);
      return true;
    }
  return false;
}

// Receives keys that the focused control did not use. Home and End turn the page and then focus
// the word list, so the keys that follow go through eventFilter.
void CSearchJournalsDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F1: return OnHelpKey();
    case Qt::Key_End: MovePage(WordPageMove::End); break;
    case Qt::Key_Home: MovePage(WordPageMove::Home); break;
    // The base class must see the other keys, as it is what makes Enter press the default button
    // and Escape reject.
    default: return QDialog::keyPressEvent(event);
  }
  m_words->setFocus();
}

void CSearchJournalsDlg::OnHelpKey() {
  if (!m_services.help) return;
  // Looks for each kind's word from the second character of the caption on, so a caption with
  // "Picture" further in asks for topic 15. A caption with none of the words opens no help.
  const std::string caption = platform::FromQString(windowTitle());
  for (const auto& [word, topic] : kKindHelp)
    if (caption.find(word, 1) != std::string::npos) m_services.help(topic, kHelpCommandContext);
}

// ---- Composing the query

void CSearchJournalsDlg::OnSearchForChanged(const QString& text) {
  ShowWordList();
  // A pending partial word must keep its star, and the finder would write over it. Typing
  // therefore leaves the query alone until an operator, a search, a reset or a new show clears the
  // flag.
  if (m_starred) return;
  const std::string typed = suite::TypedSearchWord(*m_searchFor, text.left(kTypedChars));
  m_status->Withdraw(suite::kMmNoMatch);
  // An emptied edit is still passed to the finder, so that m_line follows it, and the list goes
  // back to the start of the index.
  if (typed.empty()) {
    m_line.FindPrefix(m_engine->Words(), typed);
    m_query->setText(platform::ToQString(m_line.Text()));
    return ShowPage(0);
  }
  const std::optional<std::size_t> record =
      suite::LookUpTypedWord(*m_searchFor, *m_query, m_line, m_engine->Words(), typed);
  if (!record) return ShowStatus(suite::kMmNoMatch, kLongMessage);
  ShowPage(int(*record));
  // The page was asked for from the found record on, so its first row is taken as the match. That
  // word goes into the query in the list's spelling and is remembered for OnPartial to preselect.
  if (m_words->count() > 0) {
    m_words->setCurrentRow(0);
    m_lastListWord = platform::FromQString(m_words->item(0)->text());
    m_line.ChooseWord(m_lastListWord);  // the word as the list shows it
  }
  m_query->setText(platform::ToQString(m_line.Text()));
}

void CSearchJournalsDlg::OnChooseWord(int row) {
  if (row < 0 || row >= m_words->count()) return;
  // Copied out of the item because OnSearchForChanged below may show another page, and clearing
  // the list deletes the item.
  const QString word = m_words->item(row)->text();
  bool added = false;
  const std::string message = suite::ChooseQueryWord(*m_query, m_line, word, added);
  if (!message.empty()) return ShowStatus(platform::ToQString(message), kShortMessage);
  if (!added) return;
  m_searchFor->setText(word);
  // Called by hand because setText does not emit textEdited; without it the list would not move to
  // the chosen word.
  OnSearchForChanged(word);
}

void CSearchJournalsDlg::OnOperator(const std::string& token) {
  ShowWordList();
  // An operator ends the partial word, so the prefix finder works again for the next one.
  m_starred = false;
  // With text selected in the query, only the query is changed: a returned message is not shown,
  // and Search For keeps its text without being given the focus.
  if (m_query->hasSelectedText()) return void(suite::AddQueryOperator(*m_query, m_line, token));
  const std::string message = suite::AddQueryOperator(*m_query, m_line, token);
  // A refused operator leaves the typed word in place; an accepted one empties Search For for the
  // next word.
  if (!message.empty())
    ShowStatus(platform::ToQString(message), kShortMessage);
  else
    m_searchFor->clear();
  m_searchFor->setFocus();
}

// ---- Word classes

QCheckBox* CSearchJournalsDlg::ClassBox(suite::MmClassBox box) const { return m_classBoxes->Box(box); }

// Search Options is locked and released together with the class boxes. OnPartial locks them, and
// OnReset or the next show releases them.
void CSearchJournalsDlg::SetClassesEnabled(bool enabled) {
  m_classBoxes->SetClassesEnabled(enabled);
  m_searchOptions->setEnabled(enabled);
}

// ---- Partial words

void CSearchJournalsDlg::OnPartial() {
  const std::string typed = platform::FromQString(m_searchFor->text());
  if (typed.empty()) {
    platform::Prompt("Not Found");
    OnReset();
  } else {
    m_starred = true;
    m_line.SetText(m_line.Text() + "*");
    m_query->setText(platform::ToQString(m_line.Text()));
    // Each partial word gets its own entry, added before OnRelatedSelection runs because that
    // fills the last one. Two partial words in a query thus have two entries, in the order they
    // were added.
    m_picks.emplace_back();
    ShowStatus("Searching...", kLongMessage);
    {
      // Filling the list and preselecting a word would otherwise fire itemSelectionChanged midway.
      // The call to OnRelatedSelection at the end of this branch records the finished selection
      // once.
      const QSignalBlocker quiet(m_related);
      m_related->clear();
      for (const std::string& form : suite::MmPartialForms(m_engine->Words(), suite::MmPartialPattern(typed)))
        m_related->addItem(platform::ToQString(platform::AsciiLowerCopy(form)));
      // MatchFixedString ignores case by default, which is needed here: the items are in lower
      // case while the remembered word is as the word list shows it, so "Ache" finds "ache".
      const QList<QListWidgetItem*> last =
          m_related->findItems(platform::ToQString(m_lastListWord), Qt::MatchFixedString);
      if (!m_lastListWord.empty() && !last.isEmpty()) last.front()->setSelected(true);
    }
    m_status->clear();
    m_status->hide();
    m_words->hide();
    m_scroll->hide();
    m_related->show();
    m_related->setFocus();
    OnRelatedSelection();
  }
  m_classBoxes->SetClasses(suite::MmWordClasses{false, true});
  SetClassesEnabled(false);
}

void CSearchJournalsDlg::OnRelatedSelection() { suite::TakeLastPartialPicks(m_picks, *m_related); }

// ---- Books and More Options

void CSearchJournalsDlg::OnBooks() {
  std::vector<std::string> names;
  std::vector<int> lastTopics;
  m_engine->SearchMat(names, lastTopics);
  std::vector<suite::MatMedBookName> books;
  // The engine fills both vectors in step, so one index pairs a book's name with its last topic.
  for (std::size_t i = 0; i < names.size(); ++i) books.push_back({names[i], lastTopics[i]});
  suite::BookListOptions options;
  options.title = "List of Books";
  options.searchInBooks = false;
  options.selectAllPerBook = true;
  options.okOnEnter = true;
  options.texts = {"Select the Journal", "Select the Topic"};
  std::function<void()> help;
  if (m_services.help) help = [this] { m_services.help(kBookListHelp, kHelpCommandContext); };
  suite::CBookListDlg dialog(std::move(books), m_tables.topics, help, std::move(options), this);
  // Cancelling keeps the earlier selection, which the next Search then uses.
  if (platform::RunModal(dialog) == QDialog::Accepted) m_books = dialog.Result();
}

void CSearchJournalsDlg::OnSearchOptions() {
  // Stars and outer blanks are removed before the test, so a query of just "*" counts as empty and
  // gets the prompt.
  const std::string text = platform::Trim(WithoutStars(platform::FromQString(m_query->text())));
  if (text.empty()) {
    platform::Prompt("Please select Word(s) from Word List for More Options");
    return;
  }
  std::function<void()> help;
  if (m_services.help)
    help = [this] { m_services.help(suite::CMoreSearchOptionsDlg::kHelpContext, kHelpCommandContext); };
  suite::CMoreSearchOptionsDlg dialog(text, m_services.moreOptionsLines, help, this);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  // The rewritten text is what gets searched, while the plain text travels along as the typed line
  // for LastQuery. The dialog's alternatives take the place of m_picks, and the class boxes are
  // not read.
  Search({suite::MoreOptionsSearchText(text), text, suite::MmWordClasses{false, true}, dialog.Alternatives()});
}

// ---- Search

void CSearchJournalsDlg::accept() {
  ShowWordList();
  Search({platform::FromQString(m_query->text()), {}, m_classBoxes->Classes(), m_picks});
}

// Returns true only after the hand-over. On each refusal the window stays open with its query, and
// m_request still holds the last accepted request.
bool CSearchJournalsDlg::Search(JournalQuery query) {
  if (m_services.canSearch && !m_services.canSearch()) return false;
  // Set before the query is checked, so a query refused further down is recorded here too.
  m_lastQuery = ReadQueryLine(query.typedLine.empty() ? query.line : query.typedLine);
  suite::MmPrepareResult prepared;
  try {
    prepared = PrepareJournalSearch(query, m_engine->Words(),
                                    suite::EngineWordSources(m_engine, m_services.wordForms, m_services.relatedLines));
  } catch (const suite::ReportedError& error) {
    platform::Prompt(error.Box());
    return false;
  }
  if (!prepared.query) {
    // An empty choice of words needs the user to act, so it gets a prompt and the focus; other
    // refusals appear briefly in the status field.
    if (prepared.message == suite::kMmSelectQuery) {
      platform::Prompt("Select the words to Search");
      m_searchFor->setFocus();
    } else {
      ShowStatus(platform::ToQString(prepared.message), kLongMessage);
    }
    return false;
  }
  if (const std::string missing = suite::MmWordNotInIndex(*prepared.query, m_engine->Words()); !missing.empty()) {
    platform::Prompt(missing);
    m_searchFor->setFocus();
    return false;
  }
  m_request = MakeJournalRequest(*prepared.query, m_books, m_quick->isChecked(), GradeWord(m_grade->currentIndex()));
  hide();
  m_starred = false;
  m_searchFor->setFocus();
  const std::string shown = WithoutStars(platform::FromQString(m_query->text()));
  // setText on the edit does not reach m_line, so both are given the text without stars. m_picks
  // stays as it is until the next show clears it.
  m_line.SetText(shown);
  m_query->setText(platform::ToQString(shown));
  // Comes last, so that whatever startSearch does finds the window hidden and its query already
  // tidied.
  if (m_services.startSearch) m_services.startSearch(m_request);
  return true;
}

// ---- Resetting and showing again

void CSearchJournalsDlg::OnReset() {
  // Goes further than ResetForNewQuery: the query is emptied and the list returns to its first
  // page. The chosen books and the Quick or Adv choice stay.
  m_classBoxes->SetClasses(suite::MmWordClasses{});
  SetClassesEnabled(true);
  ShowPage(0);
  ShowWordList();
  m_searchFor->clear();
  m_query->clear();
  m_line.Clear();
  m_picks.clear();
  m_grade->setCurrentIndex(-1);
  m_starred = false;
  m_searchFor->setFocus();
}

void CSearchJournalsDlg::ResetForNewQuery() {
  ShowWordList();
  // The chosen books carry over to the next query, but the topics go back to all.
  m_books.allTopics = true;
  const std::string shown = WithoutStars(platform::FromQString(m_query->text()));
  m_line.SetText(shown);
  m_query->setText(platform::ToQString(shown));
  m_picks.clear();
  m_grade->setCurrentIndex(-1);
  m_starred = false;
  m_classBoxes->SetClasses(suite::MmWordClasses{});
  SetClassesEnabled(true);
  // The results view can come and go while this modeless window is open, so Search asks canSearch
  // again; here it only sets the button for this show.
  m_search->setEnabled(!m_services.canSearch || m_services.canSearch());
  m_searchFor->setFocus();
}

void CSearchJournalsDlg::showEvent(QShowEvent* event) {
  ResetForNewQuery();
  QDialog::showEvent(event);
}

}  // namespace folvane
