/*
 * Lets the user build a search query and hands it on as a ready request. Word picks, operators and
 * typing all meet in m_line, which must stay equal to the text of the query box; code that sets
 * one sets the other. A search cuts, prepares and checks that text, completes m_choice with the
 * query, the remedies and the mode, hides the window and calls the startSearch service. Book and
 * topic choices wait in m_choice between searches, while m_partialForms holds the word forms
 * picked for the stars in the query. The remedy filters narrow m_candidates step by step until
 * they are reset.
 */
#include "suite/materiamedica/ui/SearchMatMedDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "suite/materiamedica/ui/BookListDlg.h"
#include "suite/materiamedica/ui/MoreSearchOptionsDlg.h"
#include "suite/dataroot/ReportedError.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ColumnFit.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

// Longest query text, in bytes, that Search passes on to be prepared; the rest is cut off.
constexpr std::size_t kMaxQueryLine = 499;
// The constructor and OnBooks both cut a book name to this length before adding ".idx", so a name
// of 25 bytes gives a file name of 24. The two places must cut alike, or the same book would get
// two file names.
constexpr std::size_t kMaxBookName = 20;
// Milliseconds: the short time is for a refused word or operator, the long one for a word without
// a match or a query that cannot be prepared.
constexpr int kShortMessage = 500, kLongMessage = 1000;

const MmOperatorButton kOperators[] = {
    {"&Or", "Or", "Or Operator"},
    {"&Line", "Ln", "And Operator"},
    {"&2 Words", "Wd2", "2Word Operator"},
    {"&4 Words", "Wd4", "4Word Operator"},
    {"&6 Words", "Wd6", "6Word Operator"},
    {"Adjacent", "Adj", "Adjacent word Operator"},
    {"Para", "Pr", "Paragraph Operator"},
    {"Section", "St", "Section Word Operator"},
    {"Remedy", "Rem", ""},
};

QPushButton* Button(const char* caption, const char* tip, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  if (*tip) button->setToolTip(tip);
  // Push buttons in a QDialog are auto-default, so Enter would press whichever has the focus. With
  // that off, Enter goes to the one button made default, Search.
  button->setAutoDefault(false);
  return button;
}

std::vector<std::string> Texts(const QListWidget& list, bool selectedOnly) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i)
    if (!selectedOnly || list.item(i)->isSelected()) texts.push_back(platform::FromQString(list.item(i)->text()));
  return texts;
}

// The topic titles in topic-number order, each once.
std::vector<std::string> TopicTitles(const MatMedTables& tables) {
  // The search through the titles collected so far keeps a repeated title at its first place: if
  // topics 3 and 9 share one, it stands where topic 3 puts it.
  std::vector<std::string> titles;
  for (const auto& [number, topic] : tables.topics)
    if (std::find(titles.begin(), titles.end(), topic.topic) == titles.end()) titles.push_back(topic.topic);
  return titles;
}

}  // namespace

CSearchMatMedDlg::CSearchMatMedDlg(std::shared_ptr<CMatSrCls> engine, MatMedTables tables, MmSearchServices services,
                                   QWidget* parent)
    : QDialog(parent), m_engine(std::move(engine)), m_tables(std::move(tables)), m_services(std::move(services)) {
  setObjectName("CSearchMatMedDlg");
  setWindowTitle("Search Materia Medica");
  setModal(false);
  // The controls must exist before the steps below, which fill the lists and set the scroll bar.
  BuildControls();

  // The books: every book of the engine, every topic of them.
  std::vector<std::string> names;
  std::vector<int> lastTopics;
  m_engine->SearchMat(names, lastTopics);
  for (std::size_t i = 0; i < names.size(); ++i) {
    // bookFiles and bookNumbers run in parallel; with every book chosen, the number is simply the
    // position in the engine's list, from 0.
    m_choice.bookFiles.push_back(names[i].substr(0, kMaxBookName) + ".idx");
    m_choice.bookNumbers.push_back(int(i));
  }
  // Mode 1 searches all topics; OnBooks changes it to 0 when the user picks single topics.
  m_choice.filterMode = 1;
  // The range is set before the first page is shown, because ShowPage moves the bar and Qt clamps
  // a value to the range.
  m_scroll->setRange(0, LastPage(m_engine->RecordCount()));
  ShowPage(0);
  FillRemedyList(TopicTitles(m_tables));
  // The filters start from the full list, so the candidates are what the remedy list shows now.
  m_candidates = Texts(*m_remedies, false);
  UpdateFilterMenu();
}

CSearchMatMedDlg::~CSearchMatMedDlg() = default;

void CSearchMatMedDlg::BuildControls() {
  m_searchFor = new QLineEdit(this);
  // The limit holds for text set by code too: a longer word picked from the list is cut to 24
  // characters here, and OnPartial then works from the cut word.
  m_searchFor->setMaxLength(24);
  m_words = new QListWidget(this);
  m_words->setToolTip("Double Click to select the Word");
  QFont font("Arial");
  font.setPixelSize(15);
  m_words->setFont(font);
  QPalette palette = m_words->palette();
  palette.setColor(QPalette::Base, QColor(255, 255, 240));
  m_words->setPalette(palette);
  m_scroll = new QScrollBar(Qt::Vertical, this);
  m_scroll->setPageStep(CMatSrCls::kWordListPage);
  m_scroll->setSingleStep(15);
  m_partial = new QListWidget(this);
  // In this mode a click toggles one item and leaves the others as they are, so several forms can
  // be picked without a modifier key.
  m_partial->setSelectionMode(QAbstractItemView::MultiSelection);
  m_partial->setToolTip("Select the words for Partial Search");
  m_partial->hide();
  m_message = new MmMessageLine(this);
  m_query = new QLineEdit(this);

  // textEdited reports edits by the user and not setText. The handlers can therefore rewrite the
  // search box and the query box without calling themselves again; textChanged would loop back.
  connect(m_searchFor, &QLineEdit::textEdited, this, &CSearchMatMedDlg::OnSearchForChanged);
  connect(m_words, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OnChooseWord(m_words->row(item)); });
  connect(m_scroll, &QScrollBar::valueChanged, this, &CSearchMatMedDlg::ShowPage);
  connect(m_partial, &QListWidget::itemSelectionChanged, this, &CSearchMatMedDlg::OnPartialSelection);
  // Copies hand edits into m_line. Since setText does not come through here, code that changes the
  // query box has to update m_line itself.
  connect(m_query, &QLineEdit::textEdited, this,
          [this](const QString& text) { m_line.SetText(platform::FromQString(text)); });

  QGroupBox* operators = MakeOperatorButtons(
      kOperators, [this](const std::string& op) { OnOperator(op); }, this);
  m_classBoxes = new MmClassBoxes(this);
  QGroupBox* options = m_classBoxes;
  m_searchOptions = Button("S&earch Options", "Select Specific Words of Advanced Search Options", this);
  connect(m_searchOptions, &QPushButton::clicked, this, &CSearchMatMedDlg::OnSearchOptions);

  auto* books = Button("&Books", "Select Books to Search", this);
  auto* partial = Button("Part&ial", "Partial Word Search", this);
  auto* reset = Button("Reset &Query", "Reset Query", this);
  auto* search = Button("&Search", "Search the word", this);
  auto* cancel = Button("&Cancel", "Close Window", this);
  search->setDefault(true);
  connect(books, &QPushButton::clicked, this, &CSearchMatMedDlg::OnBooks);
  connect(partial, &QPushButton::clicked, this, &CSearchMatMedDlg::OnPartial);
  connect(reset, &QPushButton::clicked, this, &CSearchMatMedDlg::OnResetQuery);
  connect(search, &QPushButton::clicked, this, &CSearchMatMedDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CSearchMatMedDlg::reject);

  auto* advanced = new QGroupBox("Advanced Search Options", this);
  auto* advancedRow = new QHBoxLayout(advanced);
  // Radio buttons with the same parent exclude each other, so reading m_quick alone tells the
  // mode.
  m_quick = new QRadioButton("Quic&k", advanced);
  m_adv = new QRadioButton("&Adv", advanced);
  m_quick->setToolTip("Quick Search");
  m_adv->setToolTip("Advance Search");
  m_quick->setChecked(true);
  advancedRow->addWidget(m_quick);
  advancedRow->addWidget(m_adv);

  m_remedyGroup = new QGroupBox("Remedies", this);
  auto* remedyBox = new QVBoxLayout(m_remedyGroup);
  m_remedyFinder = new QLineEdit(m_remedyGroup);
  m_remedies = new QListWidget(m_remedyGroup);
  m_remedies->setToolTip("Double Click to select Remedy");
  remedyBox->addWidget(m_remedyFinder);
  remedyBox->addWidget(m_remedies);
  connect(m_remedyFinder, &QLineEdit::textEdited, this, &CSearchMatMedDlg::OnFindRemedy);
  connect(m_remedies, &QListWidget::itemDoubleClicked, this, &CSearchMatMedDlg::OnAddRemedy);

  auto* moves = new QVBoxLayout;
  const std::pair<const char*, const char*> moveButtons[] = {{">", "Adds a remedy to selected list"},
                                                             {">>", "Add all the Remedies"},
                                                             {"<", "Deletes a remedy from selected list"},
                                                             {"<<", "Removes all selected Remedies"}};
  // Same order as moveButtons: the loop pairs caption and slot by index.
  void (CSearchMatMedDlg::*moveSlots[])() = {&CSearchMatMedDlg::OnAddRemedy, &CSearchMatMedDlg::OnAddAllRemedies,
                                             &CSearchMatMedDlg::OnDeleteRemedy, &CSearchMatMedDlg::OnRemoveAllRemedies};
  for (int i = 0; i < 4; ++i) {
    QPushButton* button = Button(moveButtons[i].first, moveButtons[i].second, this);
    connect(button, &QPushButton::clicked, this, moveSlots[i]);
    moves->addWidget(button);
  }
  moves->addStretch();

  m_selectedGroup = new QGroupBox("Selected Remedies", this);
  auto* selectedBox = new QVBoxLayout(m_selectedGroup);
  m_selected = new QListWidget(m_selectedGroup);
  selectedBox->addWidget(m_selected);
  m_addDrugs = new QCheckBox("Add &Drugs", this);
  m_addDrugs->setToolTip("Includes Drug Filter");
  auto* filters = Button("Drug &Filters", "Filter Remedies based on Drug Properties", this);
  m_filterMenu = new QMenu(filters);
  // UpdateFilterMenu reaches these entries by position, so its command array has to keep this
  // order.
  const std::pair<const char*, int> filterCommands[] = {{"&Plant", kPlantFilter},
                                                        {"&Animal", kAnimalFilter},
                                                        {"&Mineral", kMineralFilter},
                                                        {"&More Filters", kMoreFilters}};
  for (const auto& [caption, command] : filterCommands) {
    // A structured binding cannot be captured by a lambda in C++17, hence the plain copy.
    const int id = command;
    m_filterMenu->addAction(caption, this, [this, id] { OnFilter(id); });
  }
  filters->setMenu(m_filterMenu);
  auto* resetFilters = Button("&Reset Fillters", "Reset any applied filter", this);
  connect(resetFilters, &QPushButton::clicked, this, &CSearchMatMedDlg::OnResetFilters);

  auto* grid = new QGridLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel("Search For :", this));
  searchRow->addWidget(m_searchFor);
  grid->addLayout(searchRow, 0, 0, 1, 2);
  grid->addWidget(m_words, 1, 0, 4, 1);
  // Shares the grid cell of the word list; OnPartial and ShowWordList swap which of the two is
  // visible.
  grid->addWidget(m_partial, 1, 0, 4, 1);
  grid->addWidget(m_scroll, 1, 1, 4, 1);
  grid->addWidget(m_message, 5, 0, 1, 2);
  grid->addWidget(operators, 1, 2, 1, 3);
  grid->addWidget(options, 2, 2, 1, 3);
  auto* side = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{m_searchOptions, books, partial, reset}) side->addWidget(w);
  grid->addLayout(side, 3, 2, 1, 3);
  grid->addWidget(advanced, 4, 2, 1, 3);
  auto* queryRow = new QHBoxLayout;
  queryRow->addWidget(new QLabel("Query :", this));
  queryRow->addWidget(m_query);
  grid->addLayout(queryRow, 6, 0, 1, 5);
  grid->addWidget(m_remedyGroup, 7, 0, 1, 2);
  grid->addLayout(moves, 7, 2);
  grid->addWidget(m_selectedGroup, 7, 3, 1, 2);
  auto* bottom = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{m_addDrugs, filters, resetFilters}) bottom->addWidget(w);
  bottom->addStretch();
  bottom->addWidget(search);
  bottom->addWidget(cancel);
  grid->addLayout(bottom, 8, 0, 1, 5);
}

// ---- Messages

QString CSearchMatMedDlg::MessageLine() const { return m_message->Shown(); }

void CSearchMatMedDlg::ShowMessage(const QString& text, int milliseconds) { m_message->ShowFor(text, milliseconds); }

// ---- The word list and the query line

void CSearchMatMedDlg::ShowPage(int first) {
  std::vector<std::string> words;
  // The record the engine reports back is kept, not the one asked for, so that the scroll bar and
  // the next page step start from what is really on show.
  m_firstRecord = m_engine->DispWords(words, 1, first, first + CMatSrCls::kWordListPage);
  m_words->clear();
  for (const std::string& w : words) m_words->addItem(platform::ToQString(w));
  platform::WidenToItems(*m_words);
  // setValue would emit valueChanged, which is connected to this method, and the page would be
  // loaded a second time.
  const QSignalBlocker quiet(m_scroll);
  m_scroll->setValue(m_firstRecord);
}

// The step is counted from the page on show, and MovePage gets the number of records to work out
// the new first record.
void CSearchMatMedDlg::ScrollWords(int delta) { ShowPage(MovePage(m_firstRecord, delta, m_engine->RecordCount())); }

void CSearchMatMedDlg::ShowWordList() {
  m_partial->hide();
  m_words->show();
}

void CSearchMatMedDlg::OnSearchForChanged(const QString& text) {
  // While partial forms are being picked, the query ends in a star that belongs to the newest
  // entry of m_partialForms. Looking up typed text now would rewrite the query line, so typing is
  // ignored until an operator, a search, a reset or a new showing of the window ends that state.
  if (m_partialPending) return;
  const std::string typed = TypedSearchWord(*m_searchFor, text);
  // A new edit makes an earlier "no match" message out of date; other messages run out their time.
  m_message->Withdraw(kMmNoMatch);
  if (typed.empty()) {
    m_line.FindPrefix(m_engine->Words(), typed);
    ShowPage(0);
    // Row 16 is the seventeenth word. A shorter page takes its last row, so 10 words give row 9,
    // and an empty page gives -1, which means no current row.
    m_words->setCurrentRow(std::min(16, m_words->count() - 1));
  } else {
    const std::optional<std::size_t> record = LookUpTypedWord(*m_searchFor, *m_query, m_line, m_engine->Words(), typed);
    // Without a match the word page stays where it was and the query box is not rewritten.
    if (!record) return ShowMessage(kMmNoMatch, kLongMessage);
    ShowPage(int(*record));
  }
  m_query->setText(platform::ToQString(m_line.Text()));
}

void CSearchMatMedDlg::OnChooseWord(int row) {
  if (row < 0 || row >= m_words->count()) return;
  const QString word = m_words->item(row)->text();
  bool added = false;
  // Three outcomes: a message means the word was refused, no message with added still false means
  // nothing is left to do, and otherwise both boxes are brought up to date.
  const std::string message = ChooseQueryWord(*m_query, m_line, word, added);
  if (!message.empty()) return ShowMessage(platform::ToQString(message), kShortMessage);
  if (!added) return;
  m_searchFor->setText(word);
  m_query->setText(platform::ToQString(m_line.Text()));
}

void CSearchMatMedDlg::OnOperator(const std::string& op) {
  ShowWordList();
  // An operator ends the partial word before it, so the search box reacts to typing again.
  m_partialPending = false;
  // With text selected in the query box, any message is dropped and the cursor and the search word
  // stay as they are. The test comes before the call because the call may change the selection.
  if (m_query->hasSelectedText()) return void(AddQueryOperator(*m_query, m_line, op));
  const std::string message = AddQueryOperator(*m_query, m_line, op);
  if (!message.empty()) return ShowMessage(platform::ToQString(message), kShortMessage);
  m_query->setCursorPosition(int(m_query->text().size()));
  // Leaves the box empty for the word that follows the operator.
  m_searchFor->clear();
}

// ---- Word classes

QCheckBox* CSearchMatMedDlg::ClassBox(MmClassBox box) const { return m_classBoxes->Box(box); }
const MmWordClasses& CSearchMatMedDlg::Classes() const { return m_classBoxes->Classes(); }

void CSearchMatMedDlg::SetClassesEnabled(bool enabled) {
  m_classBoxes->SetClassesEnabled(enabled);
  // The options dialog searches with word classes of its own, so its button is locked together
  // with the boxes.
  m_searchOptions->setEnabled(enabled);
}

// ---- Partial words

void CSearchMatMedDlg::OnPartial() {
  const std::string word = platform::FromQString(m_searchFor->text());
  if (word.empty()) {
    platform::Prompt("Select the Word");
    return;
  }
  const std::string pattern = MmPartialPattern(word);
  // Only words under the pattern's first character can match. If the index has none there, the
  // whole query is reset, not just this word.
  const auto [first, end] = m_engine->Words().LetterRange(pattern.front());
  if (first >= end) {
    platform::Prompt("Not Found");
    return OnResetQuery();
  }
  m_partialPending = true;
  // Each partial word adds one star to the query and one entry to m_partialForms, in the same
  // order: two partial words give two stars and two entries. Changing one without the other would
  // tie forms to the wrong star.
  m_line.SetText(m_line.Text() + "*");
  m_query->setText(platform::ToQString(m_line.Text()));
  m_partialForms.emplace_back();
  {
    // Emptying and refilling the list must not reach OnPartialSelection, which would store the
    // change as picks for the entry just added. The block ends before the typed word is selected
    // below, because that selection has to be stored.
    const QSignalBlocker quiet(m_partial);
    m_partial->clear();
    for (const std::string& form : MmPartialForms(m_engine->Words(), pattern))
      m_partial->addItem(platform::ToQString(form));
  }
  platform::WidenToItems(*m_partial);
  m_words->hide();
  m_partial->show();
  // MatchFixedString ignores case, so the typed word is found in any spelling of its letters and
  // starts out picked.
  const QList<QListWidgetItem*> typed = m_partial->findItems(m_searchFor->text(), Qt::MatchFixedString);
  if (!typed.isEmpty()) typed.front()->setSelected(true);
  // The classes are fixed for a query with partial words, and the boxes stay locked until
  // OnResetQuery or the next showing.
  m_classBoxes->SetClasses(MmWordClasses{false, true});
  SetClassesEnabled(false);
}

// Runs on each change of the selection and stores the picks anew, so nothing has to be collected
// when the search starts.
void CSearchMatMedDlg::OnPartialSelection() { TakeLastPartialPicks(m_partialForms, *m_partial); }

// ---- Search

MmWordSources CSearchMatMedDlg::Sources() const {
  return EngineWordSources(m_engine, m_services.wordForms, m_services.relatedLines);
}

void CSearchMatMedDlg::Search(const std::string& text, const MmWordClasses& classes,
                              const std::vector<std::vector<std::string>>& partialForms, const std::string& typedLine) {
  // The cut applies to the text to be prepared; typedLine is stored in full.
  std::string line = text.substr(0, std::min(text.size(), kMaxQueryLine));
  MmPrepareResult prepared;
  try {
    // Each failure from here to the index check returns before m_choice is touched and leaves the
    // window open, so the user can correct the query.
    prepared = PrepareMmSearch(line, classes, m_engine->Words(), Sources(), partialForms);
  } catch (const ReportedError& error) {
    platform::Prompt(error.Box());
    return;
  }
  if (!prepared.query) {
    // A missing query gets a box that must be closed and the focus on the search box; other
    // messages appear for a second in the message line.
    if (prepared.message == kMmSelectQuery) {
      platform::Prompt(prepared.message);
      m_searchFor->setFocus();
    } else {
      ShowMessage(platform::ToQString(prepared.message), kLongMessage);
    }
    return;
  }
  if (const std::string missing = MmWordNotInIndex(*prepared.query, m_engine->Words()); !missing.empty()) {
    platform::Prompt(missing);
    m_searchFor->setFocus();
    return;
  }
  // The query is moved out, so prepared must not be read below. The books and topics already in
  // m_choice stay as set earlier.
  m_choice.query = std::move(*prepared.query);
  // For a search from the options dialog, the request shows the user's own words instead of the
  // text built for the search.
  if (!typedLine.empty()) m_choice.query.queryLine = typedLine;
  m_choice.remedyNames = MmSearchRemedyNames(m_addDrugs->isChecked(), Texts(*m_selected, false));
  m_choice.quick = m_quick->isChecked();
  hide();
  m_partialPending = false;
  m_searchFor->setFocus();
  std::string shown = platform::FromQString(m_query->text());
  // The stars lose their meaning once the next showing clears m_partialForms, so "fear*" goes back
  // to "fear" in both the box and m_line.
  shown.erase(std::remove(shown.begin(), shown.end(), '*'), shown.end());
  m_line.SetText(shown);
  m_query->setText(platform::ToQString(shown));
  // Comes last, when the window is hidden and its state is settled. m_choice stays here and serves
  // the next search.
  if (m_services.startSearch) m_services.startSearch(m_choice);
}

// Does not call QDialog::accept: Search hides the window itself, and only once the query has
// passed its checks, so a refused query keeps the window open.
void CSearchMatMedDlg::accept() {
  m_partial->hide();
  Search(platform::FromQString(m_query->text()), Classes(), m_partialForms);
}

void CSearchMatMedDlg::OnSearchOptions() {
  std::string text = platform::FromQString(m_query->text());
  // The dialog's alternatives take the place of the partial forms, so the stars are removed before
  // the text is used.
  text.erase(std::remove(text.begin(), text.end(), '*'), text.end());
  if (platform::Trim(text).empty()) {
    platform::Prompt("Please select Word(s) from Word List for More Options");
    m_searchFor->setFocus();
    return;
  }
  std::function<void()> help;
  if (m_services.help) help = [this] { m_services.help(CMoreSearchOptionsDlg::kHelpContext); };
  // Here the dialog offers the query words in lower case, a single word too.
  CMoreSearchOptionsDlg dialog(platform::AsciiLowerCopy(text), m_services.relatedLines, help, this);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  // Two texts go along: the one built for the search and, as typedLine, the trimmed query as the
  // user wrote it.
  Search(MoreOptionsSearchText(text), MmWordClasses{false, true}, dialog.Alternatives(), platform::Trim(text));
}

// ---- Books

void CSearchMatMedDlg::OnBooks() {
  std::function<void()> help;
  if (m_services.help) help = [this] { m_services.help(CBookListDlg::kHelpContext); };
  CBookListDlg dialog(m_tables.books, m_tables.topics, help, this);
  // Cancel returns before m_choice changes, so the earlier books stay in force.
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  const MmBookListResult& books = dialog.Result();
  m_choice.bookFiles.clear();
  for (const std::string& name : books.names) m_choice.bookFiles.push_back(name.substr(0, kMaxBookName) + ".idx");
  m_choice.bookNumbers = books.numbers;
  m_choice.filterMode = books.allTopics ? 1 : 0;
  m_choice.chosenTopics.clear();
  // The marks are read from m_tables.topics, the same table the dialog was given, and not from its
  // result.
  for (const auto& [number, topic] : m_tables.topics)
    if (topic.chosen) m_choice.chosenTopics.push_back(number);
}

// ---- Remedies

QString CSearchMatMedDlg::RemedyCaption() const { return m_remedyGroup->title(); }
QString CSearchMatMedDlg::SelectedCaption() const { return m_selectedGroup->title(); }

void CSearchMatMedDlg::FillRemedyList(const std::vector<std::string>& names) {
  m_remedies->clear();
  for (const std::string& name : names) m_remedies->addItem(platform::ToQString(name));
  m_remedyGroup->setTitle(QString("Remedy List [%1]").arg(m_remedies->count()));
}

void CSearchMatMedDlg::RefreshSelectedCaption() {
  m_selectedGroup->setTitle(QString("Selected Drugs [%1]").arg(m_selected->count()));
}

void CSearchMatMedDlg::OnAddRemedy() {
  QListWidgetItem* item = m_remedies->currentItem();
  if (!item) {
    platform::Prompt("Select the Drug to add");
    return;
  }
  // Adding a remedy also switches the remedy limit on, even if the name is already in the list and
  // is not added twice.
  m_addDrugs->setChecked(true);
  if (m_selected->findItems(item->text(), Qt::MatchExactly).isEmpty()) m_selected->addItem(item->text());
  RefreshSelectedCaption();
}

void CSearchMatMedDlg::OnAddAllRemedies() {
  m_addDrugs->setChecked(true);
  // Takes the names now on show, so after a filter only the remedies that passed it are added.
  for (int i = 0; i < m_remedies->count(); ++i)
    if (m_selected->findItems(m_remedies->item(i)->text(), Qt::MatchExactly).isEmpty())
      m_selected->addItem(m_remedies->item(i)->text());
  RefreshSelectedCaption();
}

void CSearchMatMedDlg::OnDeleteRemedy() {
  const int row = m_selected->currentRow();
  if (row < 0) {
    platform::Prompt("Select the Drug to Remove");
    return;
  }
  // takeItem hands the item over to the caller, which has to delete it.
  delete m_selected->takeItem(row);
  // With no remedy left there is nothing to limit the search to, so the box is cleared as well.
  if (m_selected->count() == 0) m_addDrugs->setChecked(false);
  RefreshSelectedCaption();
}

void CSearchMatMedDlg::OnRemoveAllRemedies() {
  if (m_selected->currentRow() < 0) {
    platform::Prompt("Select the Drug to Remove");
    return;
  }
  m_addDrugs->setChecked(false);
  m_selected->clear();
  RefreshSelectedCaption();
}

void CSearchMatMedDlg::OnFindRemedy(const QString& text) {
  std::string sought = platform::Trim(platform::FromQString(text));
  // An empty box looks for "A", which brings the list back to its first name with that letter.
  // Without a match the current row stays where it is.
  if (sought.empty()) sought = "A";
  for (int i = 0; i < m_remedies->count(); ++i)
    if (platform::StartsWithNoCase(platform::FromQString(m_remedies->item(i)->text()), sought)) {
      m_remedies->setCurrentRow(i);
      m_remedies->scrollToItem(m_remedies->item(i), QAbstractItemView::PositionAtTop);
      return;
    }
  m_remedyFinder->setFocus();
}

void CSearchMatMedDlg::UpdateFilterMenu() {
  const std::vector<bool> enabled = MmFilterMenuEnabled(m_filterKind);
  const QList<QAction*> actions = m_filterMenu->actions();
  const int commands[] = {kPlantFilter, kAnimalFilter, kMineralFilter, kMoreFilters};
  // One index serves the menu entries, the commands and the enabled flags, so all three need the
  // same order and length. Without both filter services every entry is disabled.
  for (int i = 0; i < actions.size(); ++i)
    actions[i]->setEnabled(m_services.filter && m_services.canFilter && m_services.canFilter(commands[i]) &&
                           enabled[std::size_t(i)]);
}

void CSearchMatMedDlg::OnFilter(int command) {
  if (!m_services.filter) return;
  // Each filter gets the names that passed the one before, so filters add up: if 120 of 300
  // remedies pass the first, the second chooses among those 120. No value or an empty result
  // leaves the list and the candidates unchanged.
  const std::optional<std::vector<std::string>> passing = m_services.filter(command, m_candidates);
  if (!passing) return;
  if (passing->empty()) {
    platform::Prompt("Selected combination does not have any remedies");
    return;
  }
  FillRemedyList(*passing);
  m_candidates = *passing;
  // The "More Filters" command leaves m_filterKind as it is, so an earlier plant, animal or
  // mineral choice still decides which entries are enabled.
  if (command == kPlantFilter) m_filterKind = 1;
  if (command == kAnimalFilter) m_filterKind = 2;
  if (command == kMineralFilter) m_filterKind = 3;
  UpdateFilterMenu();
}

void CSearchMatMedDlg::OnResetFilters() {
  // Set before UpdateFilterMenu, which reads it. The list of selected remedies is not touched.
  m_filterKind = 0;
  FillRemedyList(TopicTitles(m_tables));
  m_candidates = Texts(*m_remedies, false);
  UpdateFilterMenu();
}

// ---- Resetting and showing again

void CSearchMatMedDlg::OnResetQuery() {
  m_classBoxes->SetClasses(MmWordClasses{});
  SetClassesEnabled(true);
  ShowPage(0);
  ShowWordList();
  m_searchFor->clear();
  m_query->clear();
  // Clearing the query box by code does not emit textEdited, so m_line has to be emptied here.
  m_line.Clear();
  m_partialForms.clear();
  m_partialPending = false;
  // Goes back to all topics; the chosen books and the selected remedies stay.
  m_choice.filterMode = 1;
  m_addDrugs->setChecked(false);
}

void CSearchMatMedDlg::showEvent(QShowEvent* event) {
  ShowWordList();
  // The window is hidden after a search and can be shown again, so partial words and class choices
  // start afresh each time, while the query text remains.
  m_partialForms.clear();
  m_partialPending = false;
  m_classBoxes->SetClasses(MmWordClasses{});
  SetClassesEnabled(true);
  m_searchFor->setFocus();
  QDialog::showEvent(event);
}

void CSearchMatMedDlg::keyPressEvent(QKeyEvent* event) {
  const int records = m_engine->RecordCount();
  switch (event->key()) {
    case Qt::Key_F1:
      if (m_services.help) m_services.help(kHelpContext);
      return;
    // The page keys move the word list even if another control has the focus, provided that
    // control did not use the key. Home and End do so only with the focus in the list.
    case Qt::Key_PageUp: return ScrollWords(-CMatSrCls::kWordListPage);
    case Qt::Key_PageDown: return ScrollWords(CMatSrCls::kWordListPage);
    case Qt::Key_Home:
      if (m_words->hasFocus()) return ShowPage(0);
      break;
    case Qt::Key_End:
      if (m_words->hasFocus()) return ShowPage(LastPage(records));
      break;
    default: break;
  }
  // The base class handles Escape and Enter, so keys not used above must reach it.
  QDialog::keyPressEvent(event);
}

}  // namespace suite
