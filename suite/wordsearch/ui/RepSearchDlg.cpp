/*
 * Lets the user compose a query of words joined by And, Or and Not, then hands it to the launcher
 * as a repertory or materia medica search, or counts its words' hits at once. The query box holds
 * the text, and m_nWordStart marks where the word being composed begins, so typing, list clicks
 * and operators replace or extend that tail only. m_picked holds, by word index, the words chosen
 * for a starred word, and has to stay in step with the query's words. OnOK and OnMoreOptions meet
 * in Search, which checks and widens the query before the dialog hides. A new showing keeps the
 * query but resets modes, picks and chapters.
 */
#include "suite/wordsearch/ui/RepSearchDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "suite/materiamedica/ui/MoreSearchOptionsDlg.h"
#include "suite/wordsearch/RelatedWords.h"
#include "suite/repertorisation/ui/StatisticsDlg.h"
#include "suite/repertory/ui/CListOfRepertoriesDlg.h"
#include "suite/wordsearch/CrossRefFile.h"
#include "suite/wordsearch/RepQueryRun.h"
#include "suite/wordsearch/WordWidener.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ModalRunner.h"

namespace suite {

namespace {

// Serves both as the text of the second repertory box entry and as the name OnSelChangeRepertory
// looks for, without regard to case, among the engine's repertories.
constexpr const char* kDefaultRepertory = "Haverell";
// Milliseconds a status text stays up: the long time for failed searches and unmatched words, the
// short one for a refused click.
constexpr int kLongFlag = 1000, kShortFlag = 500;

// The engine's words and the query logic work on Cp1252 bytes, the widgets on QString. Cp1252 uses
// one byte per character, so for text it can hold, an index found in a QString also fits the byte
// string; m_nWordStart relies on this.
QString Ansi(std::string_view s) { return QString::fromStdString(platform::Cp1252ToUtf8(s)); }
std::string Bytes(const QString& s) { return platform::Utf8ToCp1252(s.toStdString()); }

// Where the word being composed starts in a query: after its last operator, or at its last word.
int WordStartOf(const QString& query) {
  // With "fever And " there are as many operators as words, so the next word starts at the end,
  // 10. With "fever And chill" there is one word more than operators, so the start is the place
  // after the last blank, again 10. A single word has no blank: lastIndexOf gives -1 and the start
  // is 0.
  const QuerySlots parts = SplitQuerySlots(Bytes(query));
  return parts.operators.size() >= parts.words.size() ? int(query.size()) : int(query.lastIndexOf(' ') + 1);
}

}  // namespace

// Reads the whole word list page by page until the engine returns an empty page. The rows of the
// list view are filled from m_words in the same order, so a row number is also an index into
// m_words; sorting or filtering one without the other would pick wrong words.
CRepSearchDlg::CRepSearchDlg(std::unique_ptr<CRepSrCls> engine, RepSearchLauncher& launcher, QWidget* parent)
    : QDialog(parent), m_engine(std::move(engine)), m_launcher(launcher) {
  setObjectName("CRepSearchDlg");
  setWindowTitle("Repertory Search ");
  std::vector<std::string> page;
  for (int start = 0; m_engine->DispWords(page, 1, start, start + CRepSrCls::kWordListPage), !page.empty();
       start += CRepSrCls::kWordListPage)
    m_words.insert(m_words.end(), page.begin(), page.end());
  // Drops whatever messages the reading left in the engine, so that they don't turn up later among
  // those OnStatistics shows.
  m_engine->TakeMessages();
  BuildControls();
}

CRepSearchDlg::~CRepSearchDlg() = default;

// Creates a button and registers it under its id, which is how the layout and the other methods
// reach it through Control.
QAbstractButton* CRepSearchDlg::AddButton(int id, const QString& caption, const QString& tip) {
  auto* b = new controls::CImageButton(caption, this);
  b->setToolTip(tip);
  // Only Search may become the dialog's default button, so Enter in a text box runs the search and
  // not whichever button happens to come first.
  b->setAutoDefault(id == kSearch);
  m_controls[id] = b;
  return b;
}

// Creates the widgets, registers them by id, connects them and lays them out. Registration has to
// come before the layout, which fetches the buttons through Control.
void CRepSearchDlg::BuildControls() {
  QFont bold = font();
  bold.setPixelSize(15);
  bold.setWeight(QFont::DemiBold);
  m_searchWord = new QLineEdit(this);
  m_searchWord->setFont(bold);
  m_searchWord->setToolTip("Enter the Word to Search");
  m_query = new QLineEdit(this);
  m_query->setFont(bold);
  m_query->setMaxLength(int(kMaxQueryChars));
  m_query->setToolTip("Full Query to Search");
  m_model = new QStringListModel(this);
  QStringList all;
  for (const std::string& w : m_words) all << Ansi(w);
  m_model->setStringList(all);
  m_wordList = new QListView(this);
  m_wordList->setModel(m_model);
  m_wordList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_wordList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_wordList->setFont(QFont("Arial", 10));
  m_wordList->setStyleSheet("background: rgb(255,255,240)");
  m_wordList->setToolTip("Double Click to select the Word");
  m_partialList = new QListWidget(this);
  m_partialList->setSelectionMode(QAbstractItemView::MultiSelection);
  m_partialList->setToolTip("Select the words for Partial Search");
  auto* wordGroup = new QGroupBox("Word List", this);
  auto* partialGroup = new QGroupBox("Partial Wordlist", this);
  (new QVBoxLayout(wordGroup))->addWidget(m_wordList);
  (new QVBoxLayout(partialGroup))->addWidget(m_partialList);
  m_status = new QLineEdit(this);
  m_status->setReadOnly(true);
  m_status->setStyleSheet("color: red");
  m_status->hide();
  m_statusTimer = new QTimer(this);
  m_statusTimer->setSingleShot(true);
  connect(m_statusTimer, &QTimer::timeout, this, [this] {
    m_status->clear();
    m_status->hide();
  });
  m_repertories = new QComboBox(this);
  // Entry 0 means all repertories, which OnSelChangeRepertory tests by index. The entries are
  // added before the signal is connected, so filling the box does not run that handler.
  m_repertories->addItems({"All", kDefaultRepertory});
  // This assignment replaces the whole map, so it has to stand before the radio buttons, the mode
  // boxes and AddButton add their own entries.
  m_controls = {{kSearchWord, m_searchWord},    {kQuery, m_query},
                {kWordList, m_wordList},        {kWordListGroup, wordGroup},
                {kPartialList, m_partialList},  {kPartialGroup, partialGroup},
                {kRepertoryBox, m_repertories}, {kStatusFlag, m_status}};

  auto* operators = new QGroupBox("Operators", this);
  auto* opLayout = new QHBoxLayout(operators);
  const std::tuple<int, const char*, const char*> ops[] = {
      {kAnd, "&And", " And "}, {kOr, "&Or", " Or "}, {kNot, "&Not", " Not "}};
  for (const auto& [id, caption, text] : ops) {
    auto* b = new QRadioButton(caption, operators);
    opLayout->addWidget(b);
    m_controls[id] = b;
    // Uses clicked and not toggled: clicking a radio button that is already checked still emits
    // clicked, so the same operator can be entered twice in a row, as in a query with two Ands.
    connect(b, &QRadioButton::clicked, this, [this, t = text] { OnOperator(t); });
  }
  QGroupBox* options = m_modes.Build(this, {kExact, kNormal, kVital, kEssential, kRest}, "Essential", m_controls,
                                     [this](QueryOption o, bool on) { OnOption(o, on); });

  connect(AddButton(kSearch, "&Search", "Click to Search the Query"), &QAbstractButton::clicked, this,
          &CRepSearchDlg::OnOK);
  // Cancel empties both boxes before closing, so the next showing starts without a query, whereas
  // a started search keeps it.
  connect(AddButton(kCancel, "&Cancel", "Close Window"), &QAbstractButton::clicked, this, [this] {
    m_nWordStart = 0;
    m_searchWord->clear();
    m_query->clear();
    reject();
  });
  connect(AddButton(kReset, "&Reset Query", "Reset Query"), &QAbstractButton::clicked, this,
          &CRepSearchDlg::OnResetQuery);
  connect(AddButton(kPartial, "&Partial", "Partial Word Search"), &QAbstractButton::clicked, this,
          &CRepSearchDlg::OnPartial);
  connect(AddButton(kBooks, "&Books", "Select to Search in Specific Repertory/Chapter"), &QAbstractButton::clicked,
          this, &CRepSearchDlg::OnBooks);
  connect(AddButton(kStatistics, "S&tatistics", "Show Statistics for the Query"), &QAbstractButton::clicked, this,
          &CRepSearchDlg::OnStatistics);
  connect(AddButton(kMatmed, "&Matmed", "Search Query in Materia Medicae"), &QAbstractButton::clicked, this,
          &CRepSearchDlg::OnMatmed);
  connect(AddButton(kOptions, "Opt&ions", "Select Specific Words of Advanced Search Options"),
          &QAbstractButton::clicked, this, &CRepSearchDlg::OnMoreOptions);
  AddButton(kSibling, "Quenvar", "Search Query in Quenvar")->hide();

  // textEdited reports only the user's typing. The handler calls setText on both boxes, and with
  // textChanged those calls would run it again.
  connect(m_searchWord, &QLineEdit::textEdited, this, &CRepSearchDlg::OnSearchWordChanged);
  connect(m_wordList, &QListView::clicked, this, [this](const QModelIndex& i) { TakeWord(i.row()); });
  // A double click may reach TakeWord more than once. With no text selected this does no harm:
  // m_nWordStart has not moved, so the word replaces itself.
  connect(m_wordList, &QListView::doubleClicked, this, [this](const QModelIndex& i) { TakeWord(i.row()); });
  connect(m_partialList, &QListWidget::itemSelectionChanged, this, &CRepSearchDlg::OnPartialSelection);
  connect(m_repertories, &QComboBox::currentIndexChanged, this, &CRepSearchDlg::OnSelChangeRepertory);
  // Editing the query by hand moves the word start along, so that the next typed or clicked word
  // lands at the tail of the edited text.
  connect(m_query, &QLineEdit::textEdited, this, [this](const QString& text) { m_nWordStart = WordStartOf(text); });

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Search Word :", this), 0, 0);
  grid->addWidget(m_searchWord, 0, 1);
  grid->addWidget(m_status, 0, 2);
  grid->addWidget(new QLabel("Query :", this), 1, 0);
  grid->addWidget(m_query, 1, 1, 1, 2);
  grid->addWidget(wordGroup, 2, 0, 4, 2);
  // Both groups occupy the same cells; ShowWordList shows one and hides the other.
  grid->addWidget(partialGroup, 2, 0, 4, 2);
  auto* scope = new QGroupBox("Search In", this);
  auto* scopeLayout = new QHBoxLayout(scope);
  scopeLayout->addWidget(new QLabel("Select Repertory :", scope));
  scopeLayout->addWidget(m_repertories);
  grid->addWidget(operators, 2, 2);
  grid->addWidget(options, 3, 2);
  grid->addWidget(scope, 4, 2);
  auto* buttons = new QGridLayout;
  int k = 0;
  // Eight buttons in rows of four: Statistics, at index 4, goes to row 1, column 0, and Cancel, at
  // index 7, to row 1, column 3.
  for (int id : {kSearch, kReset, kPartial, kBooks, kStatistics, kMatmed, kOptions, kCancel})
    buttons->addWidget(Control(id), k / 4, k % 4), ++k;
  grid->addLayout(buttons, 5, 2);
  ShowWordList(true);
  resize(760, 420);
}

// Returns null for an id that was not registered. The callers here use the result without a test,
// so they may pass only ids BuildControls has entered.
QWidget* CRepSearchDlg::Control(int id) const {
  auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

// Gives an empty text while the status box is hidden, and also while the dialog itself is, since
// isVisible takes the parents into account.
QString CRepSearchDlg::StatusText() const { return m_status->isVisible() ? m_status->text() : QString(); }

QueryOptions CRepSearchDlg::Options() const { return m_modes.Options(); }

void CRepSearchDlg::SetOptions(const QueryOptions& o) { m_modes.Set(o); }

// Rebuilds the options as they were before the click, lets ClickSearchOption work out the new
// state, and writes that back to the boxes. When Vital has just been checked, for instance, the
// rules get vital = false together with checked = true.
void CRepSearchDlg::OnOption(QueryOption option, bool checked) {
  QueryOptions before = Options();
  // The click has already changed the box; the rules see the state before it with the new value.
  switch (option) {
    case QueryOption::Exact: before.exact = !checked; break;
    case QueryOption::Normal: before.normal = !checked; break;
    case QueryOption::Vital: before.vital = !checked; break;
    case QueryOption::Essential: before.essential = !checked; break;
    case QueryOption::Rest: before.rest = !checked; break;
  }
  SetOptions(ClickSearchOption(before, option, checked));
}

// Starting a timer that is already running restarts it, so a second text gets its full time and is
// not cleared by the first one's timeout.
void CRepSearchDlg::ShowStatus(const char* text, int milliseconds) {
  m_status->setText(text);
  m_status->show();
  m_statusTimer->start(milliseconds);
}

void CRepSearchDlg::ShowWordList(bool show) {
  Control(kWordListGroup)->setVisible(show);
  Control(kPartialGroup)->setVisible(!show);
}

// The query as Cp1252 bytes, cut to kMaxQueryChars. The composing and searching methods read the
// box through this call, so they all work within the same limit.
std::string CRepSearchDlg::QueryText() const { return Bytes(m_query->text()).substr(0, kMaxQueryChars); }

// Completes the typed letters to a word of the list and puts it at the query's tail. With "fever
// And " and a word start of 10, typing "ch" gives "fever And chill" if "chill" is the word found.
// The word start stays at 10, so the next letter replaces "chill" and does not add to it.
void CRepSearchDlg::OnSearchWordChanged(const QString& typed) {
  QString text = typed;
  if (text.contains(' ')) {
    platform::Prompt("Select Operators for selection criteria");
    // Blanks separate words and operators in the query, so the search box holds one word only:
    // "fever ch" is cut back to "fever".
    text = text.left(text.indexOf(' '));
    m_searchWord->setText(text);
  }
  ShowWordList(true);
  // While a partial search is being composed the query ends in a starred word with its picks.
  // Typing then leaves the query alone, until an operator or a reset clears the flag.
  if (m_bWildcard) return;
  const std::string query = QueryText();
  // The finished part of the query, before the word being composed; each outcome below rebuilds
  // the query from it.
  const std::string head = query.substr(0, std::min<std::size_t>(query.size(), std::size_t(m_nWordStart)));
  if (text.isEmpty()) {
    m_query->setText(Ansi(head));
    m_wordList->scrollToTop();
    return;
  }
  const std::string word = Bytes(text);
  // The hit is an index into m_words, and so also the row to select in the list.
  const std::optional<std::size_t> hit = FindPrefix(m_words, word);
  if (!hit) {
    ShowStatus(kNoMatchText, kLongFlag);
    // The query keeps what was typed, not the word an earlier letter found; with no word at all for the
    // letter the typed word goes too.
    const bool letterHasWords = FindPrefix(m_words, word.substr(0, 1)).has_value();
    if (!letterHasWords) m_searchWord->clear();
    m_query->setText(Ansi(letterHasWords ? head + word : head));
    return;
  }
  const QModelIndex index = m_model->index(int(*hit));
  m_wordList->setCurrentIndex(index);
  m_wordList->scrollTo(index, QAbstractItemView::PositionAtTop);
  m_query->setText(Ansi(head + m_words[*hit]));
}

// Puts a clicked word in place of the word being composed: with "fever And chill" and a word start
// of 10, clicking "cough" gives "fever And cough". A row outside the list is ignored.
void CRepSearchDlg::TakeWord(int row) {
  if (row < 0 || std::size_t(row) >= m_words.size()) return;
  const std::string& word = m_words[std::size_t(row)];
  // Selected query text is what the user wants replaced, so the word goes there and the rest of
  // the query stays as it is.
  if (m_query->hasSelectedText()) {
    m_query->insert(Ansi(word));
    return;
  }
  const std::string query = QueryText();
  const std::string composed = query.substr(0, std::min<std::size_t>(query.size(), std::size_t(m_nWordStart))) + word;
  QuerySlots parts = SplitQuerySlots(composed);
  // Tested on the composed text before either box changes, so a refused word leaves the query as
  // it was. Other findings of the check are passed over here, because the query is still being
  // built.
  if (CheckQuerySlots(parts) == kSameWordText) {
    ShowStatus(kSameWordText, kShortFlag);
    return;
  }
  {
    QSignalBlocker block(m_searchWord);
    m_searchWord->setText(Ansi(word));
  }
  m_query->setText(Ansi(composed));
}

// Adds an operator to the query and opens the place for the next word. A query that repeats a word
// or already has kMaxWordSlots words is refused and left unchanged.
void CRepSearchDlg::OnOperator(const char* operatorText) {
  ShowWordList(true);
  // The next word is composed by typing again. m_picked is kept, since an earlier starred word
  // still needs its picks; OnOK sets the flag again when it finds the star.
  m_bWildcard = false;
  if (m_query->hasSelectedText()) {
    m_query->insert(operatorText);
    return;
  }
  const std::string query = QueryText();
  const QuerySlots parts = SplitQuerySlots(query);
  if (CheckQuerySlots(parts) == kSameWordText) {
    ShowStatus(kSameWordText, kShortFlag);
    m_searchWord->setFocus();
    return;
  }
  if (parts.words.size() >= std::size_t(kMaxWordSlots)) {
    ShowStatus("Not allowed...", kShortFlag);
    return;
  }
  const std::string text = InsertOperator(query, operatorText);
  // An empty result means no operator was put in; query, word start and search word then stay as
  // they are.
  if (!text.empty()) {
    m_query->setText(Ansi(text));
    // The new word starts right behind the operator: after "fever And " that is 10.
    m_nWordStart = int(text.size());
    m_searchWord->clear();
  }
  m_searchWord->setFocus();
}

// Turns the query's last word into a starred one and offers the list words that fit the search
// word, from which the user picks. With "fever And chill" the query becomes "fever And chill*" and
// the picks go to m_picked[1]. Without a search word the whole composition is reset.
void CRepSearchDlg::OnPartial() {
  const std::string word = Bytes(m_searchWord->text()).substr(0, 23);
  if (word.empty()) {
    platform::Prompt("Not Found");
    ResetComposition();
    return;
  }
  m_bWildcard = true;
  const std::string query = QueryText();
  // Split before the star is added, so that the last word can be compared with plain list words
  // when choosing the first selection.
  const QuerySlots before = SplitQuerySlots(query);
  const std::string lastMatched = before.words.empty() ? word : before.words.back();
  if (query.empty() || query.back() != '*') m_query->setText(Ansi(query + "*"));
  const std::size_t current = SplitQuerySlots(QueryText()).words.size() - 1;
  m_picked.resize(std::max(m_picked.size(), current + 1));
  // Picks from an earlier partial search on the same word must not carry over to the new list.
  m_picked[current].clear();
  {
    // Each setSelected would otherwise call OnPartialSelection on a half-prepared list. It is
    // called once below, when the list is complete.
    QSignalBlocker block(m_partialList);
    m_partialList->clear();
    for (const std::string& w : PartialWords(m_words, word)) m_partialList->addItem(Ansi(w));
    for (int i = 0; i < m_partialList->count(); ++i)
      if (platform::EqualsNoCase(Bytes(m_partialList->item(i)->text()), lastMatched))
        m_partialList->item(i)->setSelected(true);
  }
  ShowWordList(false);
  OnPartialSelection();
  // The picks stand for themselves, so the search is exact. The other modes are disabled so that a
  // click can't change this; ResetModes enables them again.
  SetOptions({.exact = true, .normal = false});
  for (int id : {kNormal, kVital, kEssential, kRest}) Control(id)->setEnabled(false);
}

// Stores the selected words, in lower case and cut to 49 bytes, as the picks of the query's last
// word. An empty query has no word to hold them, so nothing is stored.
void CRepSearchDlg::OnPartialSelection() {
  const QuerySlots parts = SplitQuerySlots(QueryText());
  if (parts.words.empty()) return;
  std::vector<std::string> picks;
  for (int i = 0; i < m_partialList->count(); ++i)
    if (m_partialList->item(i)->isSelected())
      picks.push_back(platform::AsciiLowerCopy(Bytes(m_partialList->item(i)->text())).substr(0, 49));
  if (picks.size() > std::size_t(kMaxPartialPicks)) {
    // One pick too many is taken back by deselecting the current item. The signal is blocked
    // because the method then calls itself to gather the remaining picks.
    if (QListWidgetItem* last = m_partialList->currentItem()) {
      QSignalBlocker block(m_partialList);
      last->setSelected(false);
    }
    platform::Prompt("Only 10 words can be selected");
    return OnPartialSelection();
  }
  // The vector only grows here, so the picks of earlier words keep their index. A plain word in
  // between simply has an empty entry.
  m_picked.resize(std::max(m_picked.size(), parts.words.size()));
  m_picked[parts.words.size() - 1] = picks;
}

// Needs both halves: ResetModes brings back the options and their boxes but keeps the text,
// ResetComposition clears the text but leaves the options alone.
void CRepSearchDlg::OnResetQuery() {
  ResetModes();
  ResetComposition();
}

// Also used by showEvent, which is why it leaves the query in place.
void CRepSearchDlg::ResetModes() {
  SetOptions({});
  for (int id : {kNormal, kVital, kEssential, kRest}) Control(id)->setEnabled(true);
  m_bWildcard = false;
  m_picked.clear();
  ShowWordList(true);
}

void CRepSearchDlg::ResetComposition() {
  m_bWildcard = false;
  ShowWordList(true);
  m_picked.clear();
  m_searchWord->clear();
  m_query->clear();
  m_nWordStart = 0;
  m_wordList->scrollToTop();
  m_searchWord->setFocus();
}

// Works out which chapter files belong to the chosen repertory. The engine gives each repertory
// the file number where it ends, so one repertory's range starts where the one before stopped:
// with ends 40 and 95, the second owns files 40 to 94.
void CRepSearchDlg::OnSelChangeRepertory(int index) {
  m_chapterFiles.clear();
  m_bSearchAll = index <= 0;
  if (m_bSearchAll) return;
  std::vector<std::string> names;
  std::vector<int> ends;
  const int count = m_engine->GetRepertoryFiles(names, ends);
  int low = 0;
  for (int i = 0; i < count; ++i) {
    if (platform::EqualsNoCase(names[std::size_t(i)], kDefaultRepertory)) {
      for (const auto& [file, chapter] : m_engine->ChapterTable())
        if (file >= low && file < ends[std::size_t(i)]) m_chapterFiles.push_back(file);
      return;
    }
    low = ends[std::size_t(i)];
  }
}

// Reads the settings file afresh on each call, so a value written since the last search is seen.
// The result is cut to limit bytes.
std::string CRepSearchDlg::Setting(const char* key, std::size_t limit) const {
  const std::string value = platform::ProfileFile(m_launcher.SettingsFile()).GetString("LumetraSearch", key);
  return value.substr(0, std::min(value.size(), limit));
}

void CRepSearchDlg::OnOK() {
  std::string query = TypedQuery();
  // The search starts at index 1, behind the first character: "fev* And cough" has its star at 3
  // and sets the flag. A query that is empty or one character long finds nothing.
  if (query.find('*', 1) != std::string::npos) m_bWildcard = true;
  if (query.empty()) {
    platform::Prompt(kEmptySearchText);
    m_searchWord->setFocus();
    return;
  }
  Search(std::move(query), Options(), m_picked);
}

// Checks the query, widens it and passes it to the launcher. The dialog hides only after the query
// has been composed, so a failure leaves it open with the text intact.
void CRepSearchDlg::Search(std::string query, QueryOptions options,
                           const std::vector<std::vector<std::string>>& picked) {
  ShowWordList(true);
  // With this setting at TRUE the query is taken from the settings and the typed one is dropped.
  // It is set back to FALSE only after the query has passed its checks, so it serves one started
  // search and survives a refused one.
  const bool fromSettings = Setting("FromFolvane", 9) == "TRUE";
  if (fromSettings) query = Setting("Word", kMaxQueryChars);  // bounded like a typed query
  // Overrides the caller's options for starred words, which are searched through their picks.
  if (fromSettings || m_bWildcard) options = {.exact = true, .normal = false};
  if (!Searchable(SplitQuerySlots(query))) return;
  RepSearchRequest request;
  request.kind = RepSearchRequest::Kind::Query;
  try {
    CRepSrCls* engine = m_engine.get();
    // The widener is handed a lookup that accepts a word only if the engine answers 1. It uses the
    // engine through a plain pointer, which is fine because it lives no longer than this block.
    const WordWidener widener([engine](std::string_view w) { return engine->LookupWord(0, w) == 1; },
                              m_launcher.SpellingPairs(), m_launcher.DataRoot());
    request.query = ComposedQuery(query, options, widener, picked);
  } catch (const LookupError& e) {
    platform::Prompt(e.text, platform::PromptButtons::Ok, platform::PromptIcon::None, e.caption);
    return;
  }
  request.query.allChapters = m_bSearchAll;
  // Chapter files go along only with a limited search; otherwise allChapters alone says what to
  // search.
  if (!m_bSearchAll) request.selectedFiles = m_chapterFiles;
  HideAfterSearch();
  if (fromSettings)
    platform::ProfileFile(m_launcher.SettingsFile()).WriteString("LumetraSearch", "FromFolvane", "FALSE");
  m_launcher.StartSearch(std::move(request));
}

// Cuts all blanks at the end, so a query of nothing but blanks comes back empty and the callers'
// test for an empty query catches it.
std::string CRepSearchDlg::TypedQuery() const {
  std::string query = CollapseBlanks(QueryText());
  while (!query.empty() && query.back() == ' ') query.pop_back();
  return query;
}

// Shows why a query can't run and returns false, or returns true without a message. Any finding
// other than a repeated word is shown as a missing word.
bool CRepSearchDlg::Searchable(const QuerySlots& parts) {
  const std::string check = CheckQuerySlots(parts);
  if (!check.empty()) ShowStatus(check == kSameWordText ? kSameWordText : kWordMissingText, kLongFlag);
  return check.empty();
}

// Taking the stars out goes together with showEvent, which clears m_picked: a star left without
// its picks would have no words to search.
void CRepSearchDlg::HideAfterSearch() {
  hide();
  // The query stays in the box for the next showing, without the marks of the words picked in a list.
  m_query->setText(m_query->text().remove('*'));
}

// Offers related words for each word of the query and searches with the user's choice. Stars are
// removed first, so the dialog sees plain words; MarkQueryWords marks them anew for the search,
// where the dialog's alternatives take the place of m_picked.
void CRepSearchDlg::OnMoreOptions() {
  std::string text = platform::AsciiLowerCopy(QueryText());
  text.erase(std::remove(text.begin(), text.end(), '*'), text.end());
  if (platform::Trim(text).empty()) {
    platform::Prompt("Please select Word(s) from Word List for More Options");
    m_searchWord->setFocus();
    return;
  }
  CMoreSearchOptionsDlg dialog(
      text, [root = m_launcher.DataRoot()](const std::string& word) { return RelatedEntryLines(root, word); },
      [this] { m_launcher.ShowHelp(int(CMoreSearchOptionsDlg::kHelpContext)); }, this);
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  // Every word is searched through the words picked for it.
  m_bWildcard = true;
  Search(MarkQueryWords(CollapseBlanks(platform::Trim(text))), Options(), dialog.Alternatives());
}

// Sends the query to the materia medica search, each word with its related words. A lookup error
// ends the method before anything is sent, and the dialog stays open.
void CRepSearchDlg::OnMatmed() {
  std::string query = TypedQuery();
  if (query.empty()) {
    platform::Prompt("Select the Query to Search");
    m_searchWord->setFocus();
    return;
  }
  MmSearchRequest request;
  request.run = MmSearchRun::RepertoryQuery;
  request.query = MatmedQuery(query);
  const QuerySlots parts = SplitQuerySlots(request.query);
  for (std::size_t i = 0; i < parts.words.size() && i < kMaxQueryTokens; ++i) {
    std::string word = parts.words[i];
    // Related words are looked up without the star, while the request keeps the word as it stands
    // in the query.
    word.erase(std::remove(word.begin(), word.end(), '*'), word.end());
    MmRelatedWords related = VitalRelatedWords(m_launcher.DataRoot(), word);
    if (related.error) {
      platform::Prompt(related.error->text, platform::PromptButtons::Ok, platform::PromptIcon::None,
                       related.error->caption);
      return;
    }
    // The word itself comes first, so it is searched even when it has no related words. Words and
    // expansions are added once per pass and so share an index.
    std::vector<std::string> expansions{word};
    expansions.insert(expansions.end(), related.words.begin(), related.words.end());
    request.words.push_back(parts.words[i]);
    if (i < parts.operators.size()) request.operators.push_back(parts.operators[i]);
    request.expansions.push_back(std::move(expansions));
  }
  // Checks the words and operators actually gathered, not the split query, because the loop stops
  // at kMaxQueryTokens.
  if (!Searchable({request.words, request.operators})) return;
  HideAfterSearch();
  m_launcher.SearchMateriaMedica(std::move(request));
}

// Counts the hits of each query word per posting file and shows the table. The chosen modes and
// chapters are not consulted, and the dialog stays open with the query unchanged.
void CRepSearchDlg::OnStatistics() {
  const QuerySlots parts = SplitQuerySlots(CollapseBlanks(QueryText()));
  const std::size_t count = std::min(parts.words.size(), kMaxQueryTokens);
  int found = 0;
  // The lists are emptied before the lookups and again on each way out, so that words of one query
  // are not counted in another.
  m_engine->ClearWordLists();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& word = parts.words[i];
    // A plain word is looked up itself, a starred one through its picks. All picks go into the
    // list of that word's index, so they count as one word in the table.
    if (word.find('*') == std::string::npos) {
      found = m_engine->LookupWord(int(i), word);
    } else if (i < m_picked.size()) {
      for (const std::string& alternative : m_picked[i]) found = m_engine->LookupWord(int(i), alternative);
    }
  }
  if (found != 1) {
    m_engine->ClearWordLists();
    m_engine->TakeMessages();
    ShowStatus(kWordMissingText, kLongFlag);
    m_searchWord->setFocus();
    return;
  }
  std::vector<std::string> files;
  std::vector<int> columns;
  for (const PostingFileRef& f : AllPostingFiles(*m_engine)) {
    files.push_back(f.name);
    columns.push_back(f.column);
  }
  // Fetched before the counting, so that messages found afterwards can only come from it; only
  // those keep the table from being shown.
  EngineMessages messages = m_engine->TakeMessages();
  std::vector<std::vector<int>> hits;
  m_engine->CountWordHits(int(count), files, columns, hits);
  // A posting file that could not be read leaves its counts out: such a table is not shown.
  const EngineMessages countFailures = m_engine->TakeMessages();
  messages.insert(messages.end(), countFailures.begin(), countFailures.end());
  m_engine->ClearWordLists();
  for (const EngineMessage& m : messages)
    platform::Prompt(m.text, platform::PromptButtons::Ok, platform::PromptIcon::None, m.caption);
  if (!countFailures.empty()) {
    platform::Prompt(kNotSuccessful);
    m_searchWord->setFocus();
    return;
  }
  // Only the first count words were looked up, so only these are passed as labels for the hits.
  CStatisticsDlg dialog({parts.words.begin(), parts.words.begin() + std::ptrdiff_t(count)}, hits, files, this);
  dialog.SetHelp([this] { m_launcher.ShowHelp(int(CStatisticsDlg::kHelpContext)); });
  platform::RunModal(dialog);
}

// Takes over the chapters chosen in the list of repertories; cancelling keeps the earlier choice.
// The repertory box does not change, so picking another entry there later replaces this choice.
void CRepSearchDlg::OnBooks() {
  const RepertoryChoiceResult choice =
      RunListOfRepertories(*m_engine, this, [this](unsigned long topic) { m_launcher.ShowHelp(int(topic)); });
  if (!choice.accepted) return;
  m_bSearchAll = choice.allChapters != 0;
  m_chapterFiles = choice.chosenChapters;
}

// Prepares each showing: all repertories, default modes, no picks, no operator checked, but the
// query of the last search still in its box.
void CRepSearchDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_repertories->setCurrentIndex(0);
  // Set directly as well, because setCurrentIndex signals only a change: after a choice made
  // through OnBooks the box may already stand at 0.
  m_bSearchAll = true;
  m_chapterFiles.clear();
  ResetModes();
  // A kept query goes on at its last word: a typed word replaces that word, an operator button adds after it.
  m_nWordStart = WordStartOf(m_query->text());
  m_searchWord->setFocus();
  for (int id : {kAnd, kOr, kNot}) {
    auto* b = static_cast<QRadioButton*>(Control(id));
    // Qt does not let the checked button of an exclusive group be unchecked by setChecked(false),
    // so exclusivity is lifted for the moment.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
  }
}

void CRepSearchDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    m_launcher.ShowHelp(kHelpTopic);
    return;
  }
  // Other keys go on to QDialog, which handles Enter for the default button and Escape for
  // closing.
  QDialog::keyPressEvent(event);
}

}  // namespace suite
