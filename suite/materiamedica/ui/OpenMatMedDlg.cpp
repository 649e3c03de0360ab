/*
 * Runs the window in which books and remedies are paired into a list of selected topics, which can
 * then be opened, compared or saved as favourites. OnInitDialog has to run before the handlers are
 * of use, as it loads the catalogue and the first book. m_bBookFirst steers the two lists: when
 * true the highlighted book decides which remedies are listed, when false the highlighted remedy
 * decides which books are listed. m_remedySet is the set that filters narrow, and m_remedies is
 * the same set in display order, indexed by list row. m_selected holds the chosen entries, row for
 * row with m_lstSelected, and actions find their topic again from the entry text.
 */
#include "suite/materiamedica/ui/OpenMatMedDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "suite/materiamedica/BookFiles.h"
#include "suite/materiamedica/Favorites.h"
#include "suite/materiamedica/ui/HtmalcmpView.h"
#include "suite/materiamedica/ui/KeyNotesDlg.h"
#include "suite/materiamedica/ui/SectionDlg.h"
#include "suite/remedies/RemedyListFilters.h"
#include "suite/remedies/RemedyProperties.h"
#include "suite/repertory/ui/SharedTargets.h"
#include "suite/workspace/ViewKinds.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

using enum OpenMatMedForm::Button;

constexpr int kHelpCommand = 15;
constexpr const char* kHelpStatus = "For Help, press F1";
constexpr const char* kNoEntry = "Please select one Remedy from Selected Remedies";
constexpr std::size_t kSearchPrefixChars = 7;
// The repertory chapter a remedy without materia medica is extracted from.
constexpr const char* kMindChapter = "Haverell->Mind";

// Starts from the application font but fixes the height at 12 pixels, so the dialog's text does
// not grow with the application's font size. The weights passed in are 400 for normal and 600 for
// semi-bold.
QFont DialogFont(int weight) {
  QFont font = QApplication::font();
  font.setPixelSize(12);
  font.setWeight(QFont::Weight(weight));
  return font;
}

QGroupBox* Group(const char* caption, QWidget* parent, QWidget* content) {
  auto* group = new QGroupBox(caption, parent);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(content);
  return group;
}

// A Qt list can have a current item that is not selected, so both are checked. The result is -1
// unless the current row is really highlighted, and callers treat -1 as "nothing chosen".
int ListRow(const QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  return item && item->isSelected() ? list.row(item) : -1;
}

// A row outside the list is ignored, so SelectRow(list, 0) is harmless on an empty list. Unless
// the caller blocks the list's signals, a changed selection runs the connected handler before this
// returns.
void SelectRow(QListWidget& list, int row) {
  if (row < 0 || row >= list.count()) return;
  list.setCurrentRow(row);
  list.item(row)->setSelected(true);
}

}  // namespace

// The base class is initialised first and reads form.helpTopic before form is moved into m_form.
// m_selected takes its limit and refusal text from m_form, because form has been moved from by
// then.
COpenMatMedDlg::COpenMatMedDlg(MatMedViewHost& host, OpenMatMedForm form, std::string initialRemedy,
                               std::function<void()> onClose, QWidget* parent)
    : platform::HelpDialog(
          form.helpTopic, [&host](unsigned long topic) { host.ShowHelp(topic, kHelpCommand); }, parent),
      m_host(host),
      m_form(std::move(form)),
      m_strInitialRemedy(std::move(initialRemedy)),
      m_onClose(std::move(onClose)),
      m_selected(m_form.maxTopics, m_form.tooManyTopics) {
  setWindowTitle(platform::ToQString(m_form.caption));
  setModal(false);
  setStyleSheet("QLabel, QGroupBox { color: rgb(0, 0, 255); }");
  MatMedViewState& state = m_host.ViewState();
  state.m_bTopicFromTool = false;
  state.m_nMatMedOrigin = 0;

  m_lstBooks = new QListWidget(this);
  m_lstRemedies = new QListWidget(this);
  m_lstSelected = new QListWidget(this);
  m_edtSearch = new QLineEdit(this);
  m_cboAuthor = new QComboBox(this);
  m_stcFullName = new QLabel(this);
  m_lstSelected->setToolTip("Double Click to Open Selected Topic");
  m_lstSelected->setFont(DialogFont(600));
  m_stcFullName->setFont(DialogFont(600));
  for (QWidget* w : std::initializer_list<QWidget*>{m_edtSearch, m_lstRemedies, m_lstBooks})
    w->setFont(DialogFont(400));

  auto* remedies = new QWidget(this);
  auto* remediesLayout = new QVBoxLayout(remedies);
  remediesLayout->setContentsMargins(0, 0, 0, 0);
  m_grpSearch = Group(m_form.searchGroup.c_str(), this, m_edtSearch);
  remediesLayout->addWidget(m_grpSearch);
  remediesLayout->addWidget(m_lstRemedies, 1);
  m_grpRemedies = Group(m_form.remediesGroup.c_str(), this, remedies);

  auto* grid = new QGridLayout(this);
  m_grpBooks = Group(m_form.booksGroup.c_str(), this, m_lstBooks);
  m_grpSelected = Group(m_form.selectedGroup.c_str(), this, m_lstSelected);
  m_grpFullName = Group("Remedy Full Name", this, m_stcFullName);
  grid->addWidget(m_grpBooks, 0, 0);
  grid->addWidget(m_grpRemedies, 0, 1);
  grid->addWidget(m_grpSelected, 0, 2);
  grid->addWidget(Group("Search Author", this, m_cboAuthor), 1, 0);
  grid->addWidget(m_grpFullName, 1, 1, 1, 2);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  grid->setColumnStretch(2, 4);

  auto* viewAll = new QHBoxLayout;
  viewAll->addWidget(AddButton(kBooks, &COpenMatMedDlg::OnViewAllBooks));
  viewAll->addWidget(AddButton(kAllRemedies, &COpenMatMedDlg::OnViewAllRemedies));
  // Without the View All feature both buttons stay visible but disabled, and the tooltip gains the
  // reason. This has to follow the AddButton calls, which put the buttons into m_buttons.
  if (!m_form.viewAll)
    for (int id : {kBooks, kAllRemedies}) {
      m_buttons[id]->setEnabled(false);
      m_buttons[id]->setToolTip(m_buttons[id]->toolTip() + " (the list holds the default book's remedies only)");
    }
  m_grpViewAll = new QGroupBox("View All", this);
  m_grpViewAll->setLayout(viewAll);
  auto* remedyButtons = new QHBoxLayout;
  remedyButtons->addWidget(m_grpViewAll);
  remedyButtons->addWidget(AddButton(kKeynotes, &COpenMatMedDlg::OnKeynotes));
  remedyButtons->addWidget(AddButton(kDrugProperty, &COpenMatMedDlg::OnDrugProperty));
  remedyButtons->addWidget(AddButton(kDrugRelation, &COpenMatMedDlg::OnDrugRelation));
  remedyButtons->addWidget(AddButton(kDrugFilter, &COpenMatMedDlg::OnDrugFilter));
  remedyButtons->addWidget(AddButton(kFilterMenu, &COpenMatMedDlg::OnFilterMenu));
  remedyButtons->addWidget(AddButton(kResetFilter, &COpenMatMedDlg::OnResetFilter));
  remedyButtons->addWidget(AddButton(kAddToList, &COpenMatMedDlg::OnAddToList));
  grid->addLayout(remedyButtons, 2, 0, 1, 3);

  auto* selectedButtons = new QHBoxLayout;
  for (auto [id, handler] : {std::pair{kOpen, &COpenMatMedDlg::OnOpen},
                             {kSections, &COpenMatMedDlg::OnSectionsMenu},
                             {kOpenAll, &COpenMatMedDlg::OnOpenAll},
                             {kFavorite, &COpenMatMedDlg::OnFavorite},
                             {kClear, &COpenMatMedDlg::OnClear},
                             {kClearAll, &COpenMatMedDlg::OnClearAll},
                             {kCompare, &COpenMatMedDlg::OnCompare},
                             {kClose, &COpenMatMedDlg::OnClose}})
    selectedButtons->addWidget(AddButton(id, handler));
  grid->addLayout(selectedButtons, 3, 0, 1, 3);
  for (int id : {kSections, kFilterMenu}) m_buttons[id]->setFixedWidth(26);

  connect(m_lstRemedies, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeRemedies(); });
  connect(m_lstRemedies, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkRemedies(); });
  connect(m_lstBooks, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkBooks(); });
  // Highlighting another book reloads the remedies only in forms that offer View All; elsewhere
  // the list keeps to the single book set up by OnInitDialog.
  if (m_form.viewAll) connect(m_lstBooks, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeBooks(); });
  connect(m_lstSelected, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeSelected(); });
  connect(m_lstSelected, &QListWidget::itemDoubleClicked, this, [this] { OnOpen(); });
  // textEdited fires for typing but not for setText, so text set by the program would not start a
  // search.
  connect(m_edtSearch, &QLineEdit::textEdited, this, [this] { OnChangeSearch(); });
  // Comes after all the AddButton calls, because Button returns null for an id that has not been
  // created and HideRemedyTools uses the result unchecked.
  if (!m_form.remedyTools) HideRemedyTools();
  resize(900, 520);
}

// A book kind whose topics are not remedies: no remedy buttons, no full name, no sections arrow.
void COpenMatMedDlg::HideRemedyTools() {
  for (int id : {kKeynotes, kDrugProperty, kDrugRelation, kDrugFilter, kFilterMenu, kResetFilter, kSections})
    Button(id)->hide();
  // With View All on offer its group stays, since choosing among books makes sense for topics that
  // are not remedies too.
  if (!m_form.viewAll) m_grpViewAll->hide();
  m_grpFullName->hide();
}

// An empty text means the form has no message for this case, and the action then ends silently.
void COpenMatMedDlg::ShowMessage(const std::string& text) {
  if (!text.empty()) platform::Prompt(text);
}

// Creates the button from the form's texts and files it under its id for Button() to find. The two
// menu buttons show a small down arrow instead of their caption. A null handler leaves the button
// unconnected.
QPushButton* COpenMatMedDlg::AddButton(int id, void (COpenMatMedDlg::*handler)()) {
  const OpenMatMedForm::ButtonText& text = m_form.buttons[id];
  auto* button = new QPushButton(
      id == kSections || id == kFilterMenu ? QString::fromUtf8("\u25BE") : platform::ToQString(text.caption), this);
  button->setToolTip(platform::ToQString(text.tip));
  // A focused auto-default button would take Enter as a click on itself. With this off, Enter
  // reaches keyPressEvent, which opens the topics.
  button->setAutoDefault(false);
  if (handler) connect(button, &QPushButton::clicked, this, handler);
  m_buttons[id] = button;
  return button;
}

QPushButton* COpenMatMedDlg::Button(int id) const {
  const auto it = m_buttons.find(id);
  return it == m_buttons.end() ? nullptr : it->second;
}

// Lists the first book and its remedies, then tries to highlight the remedy the dialog was opened
// for. It returns false, with m_bOpenMatMedRefused set for the caller, when that remedy is not in
// the book; the selection buttons are then not brought up to date.
bool COpenMatMedDlg::OnInitDialog() {
  m_catalogue = m_host.BookCatalogue();
  m_bBookFirst = true;
  if (m_form.firstBookOfKind) {
    // The one book of the kind: its first catalogue entry, wherever it stands.
    if (const MatMedBookInfo* book = FirstBookOfKind(m_catalogue, Kind())) {
      m_lstBooks->addItem(platform::ToQString(book->title));
      m_cboAuthor->addItem(platform::ToQString(book->author));
      m_strBookCode = book->code;
    }
  } else if (const MatMedBookInfo* book = DefaultMatMedBook(m_catalogue)) {
    m_lstBooks->addItem(kDefaultMatMedTitle);
    m_cboAuthor->addItem(platform::ToQString(book->author));
    m_strBookCode = book->code;
  }
  // A book without a topic range leaves m_range as it was. The range must be set before
  // FillRemedies, which passes it on and may count from it.
  if (auto range = FindBookTopicRange(m_host.TopicTables().books, m_strBookCode)) m_range = *range;
  FillRemedies();
  {
    const QSignalBlocker block(m_lstBooks);  // its topics are listed already
    SelectRow(*m_lstBooks, 0);
  }
  if (!m_strInitialRemedy.empty()) {
    // The search runs over m_remedies, which is in display order, so the position found is also
    // the list row. Titles are compared without regard to case.
    const auto found = std::find_if(m_remedies.begin(), m_remedies.end(), [this](const RemedyTopicLine& line) {
      return platform::EqualsNoCase(line.title, m_strInitialRemedy);
    });
    if (found == m_remedies.end()) {
      if (platform::Prompt(kExtractQuestion, platform::PromptButtons::YesNo, platform::PromptIcon::Question) ==
          platform::PromptAnswer::Yes)
        ExtractFromMind();
      // Set whether the user accepted the extraction or declined it, as the dialog has nothing to
      // show in either case.
      m_host.ViewState().m_bOpenMatMedRefused = true;
      return false;
    }
    SelectRow(*m_lstRemedies, int(found - m_remedies.begin()));
    // Called directly because ShowRemedies has already selected row 0: if the wanted remedy is in
    // that row, the selection does not change and no signal comes.
    OnSelchangeRemedies();
  }
  UpdateButtons();
  m_cboAuthor->setCurrentIndex(0);
  return true;
}

// Hands the remedy and the chapter to the extraction command through the workspace's targets, so
// this dialog needs no knowledge of the view that does the work.
void COpenMatMedDlg::ExtractFromMind() {
  BookSelection selection;
  selection.chapterPath = (m_host.DataRoot() / "repdata" / "Haverell" / "hvmind").string();
  selection.documentTitle = kMindChapter;
  selection.remedy = m_strInitialRemedy;
  m_host.ViewWorkspace().Targets().Execute(kRemedyExtractTarget, 0, selection);
}

// Reloads the current book's remedies from the tables, which also discards filtering, since
// m_remedySet is replaced. m_strBookCode and m_range must already belong to the same book.
void COpenMatMedDlg::FillRemedies() {
  m_remedySet = BookRemedies(m_host.TopicTables(), m_strBookCode, m_range);
  ShowRemedies(m_remedySet);
  // The caption counts either the lines listed or the width of the topic range, whose end is
  // exclusive: a range from 10 to 25 counts 15 topics, even if fewer lines are listed.
  const std::size_t count = m_form.countListed ? m_remedySet.size() : std::size_t(m_range.end - m_range.first);
  m_grpRemedies->setTitle(platform::ToQString(RemediesCaption(m_form.remediesPrefix, count)));
  // ShowRemedies blocks the list's signals, so the first fill runs the handler itself to set the
  // full name and buttons. On later fills OnViewAllBooks and OnSelchangeBooks do that after
  // ShowHighlightedBook succeeds.
  if (!m_bRemediesShown) OnSelchangeRemedies();
  m_bRemediesShown = true;
}

// Replaces the visible list and highlights its first row without running OnSelchangeRemedies; the
// caller has to do that. Row n of the widget must stay line n of m_remedies, so the sort is done
// before the widget is filled. Only the copy is sorted, and m_remedySet keeps its order.
void COpenMatMedDlg::ShowRemedies(const std::vector<RemedyTopicLine>& lines) {
  const QSignalBlocker block(m_lstRemedies);
  m_remedies = lines;
  if (m_form.sortedTopics)
    std::stable_sort(m_remedies.begin(), m_remedies.end(), [](const RemedyTopicLine& a, const RemedyTopicLine& b) {
      return platform::CompareNoCase(a.title, b.title) < 0;
    });
  m_lstRemedies->clear();
  for (const RemedyTopicLine& line : m_remedies) m_lstRemedies->addItem(platform::ToQString(line.title));
  SelectRow(*m_lstRemedies, 0);
}

// The pointer leads into m_remedies and is good only until the next ShowRemedies. It is null when
// no row is highlighted.
const RemedyTopicLine* COpenMatMedDlg::SelectedRemedy() const {
  const int row = ListRow(*m_lstRemedies);
  return row >= 0 && std::size_t(row) < m_remedies.size() ? &m_remedies[std::size_t(row)] : nullptr;
}

// The name the keynote pages know the remedy by: its property record's abbreviation, else the line's name.
std::string COpenMatMedDlg::SelectedRemedyName() const {
  const RemedyTopicLine* line = SelectedRemedy();
  if (!line) return {};
  const std::optional<DrugPropertyFields> record = m_host.DrugProperties(line->remedy);
  return record && !record->at(0).empty() ? platform::Trim(record->at(0), " ") : KeynoteRemedyName(line->title);
}

// Follows the highlighted remedy: the lookup buttons, the full name and, in remedy-first mode, the
// list of books holding it. With no remedy highlighted everything stays as it was.
void COpenMatMedDlg::OnSelchangeRemedies() {
  const RemedyTopicLine* line = SelectedRemedy();
  if (!line) return;
  // These lookups run on each change of highlight, so the form decides whether the buttons are
  // kept in step or left alone.
  if (m_form.lookUpOnHighlight) {
    Button(kKeynotes)->setEnabled(OffersKeynotes(m_host, SelectedRemedyName()));
    Button(kDrugRelation)->setEnabled(m_host.FindDrugRelations(SelectedRemedyName()).has_value());
  }
  // Only topics that are remedies have a full name.
  if (m_form.remedyTools) {
    const std::optional<DrugPropertyFields> record = m_host.DrugProperties(line->remedy);
    const std::string fullName = record ? record->at(1) : line->title;
    m_host.SetStatusText(fullName);
    // A record can hold "---" in place of a full name, and the label then shows the list title
    // instead.
    m_stcFullName->setText(platform::ToQString(fullName == "---" ? line->title : fullName));
  }
  // In book-first mode the books list is what the user chose from, so it must not be rebuilt from
  // the remedy.
  if (m_bBookFirst) return;
  const QSignalBlocker block(m_lstBooks);
  m_lstBooks->clear();
  for (const std::string& title : BooksHoldingRemedy(m_catalogue, m_host.TopicTables(), line->title, Kind()))
    m_lstBooks->addItem(platform::ToQString(title));
  SelectRow(*m_lstBooks, 0);
}

// Jumps to the first remedy whose title starts with the typed text, ignoring case. Only the first
// 7 characters count: "Aconitum nap" searches for "Aconitu". An emptied field searches for "A",
// and text that matches nothing leaves the highlight where it was.
void COpenMatMedDlg::OnChangeSearch() {
  QString prefix = m_edtSearch->text().left(int(kSearchPrefixChars));
  if (prefix.isEmpty()) prefix = "A";
  const std::string wanted = platform::FromQString(prefix);
  for (std::size_t i = 0; i < m_remedies.size(); ++i)
    if (platform::StartsWithNoCase(m_remedies[i].title, wanted)) {
      SelectRow(*m_lstRemedies, int(i));
      break;
    }
  OnSelchangeRemedies();
}

// Pairs the highlighted book with the highlighted remedy and returns true only if the entry was
// added. m_selected decides first and answers with a refusal text, empty on success; the widget
// gets its row only afterwards, so both lists keep the same indexes.
bool COpenMatMedDlg::AddEntry() {
  const QListWidgetItem* book = m_lstBooks->currentItem();
  const RemedyTopicLine* remedy = SelectedRemedy();
  if (!book || !remedy) {
    ShowMessage(m_form.noTopicToAdd);
    return false;
  }
  const std::string refusal = m_selected.Add(platform::FromQString(book->text()), remedy->title);
  if (!refusal.empty()) {
    platform::Prompt(refusal);
    return false;
  }
  m_lstSelected->addItem(platform::ToQString(m_selected.Entries().back()));
  UpdateButtons();
  return true;
}

void COpenMatMedDlg::OnAddToList() {
  if (AddEntry() && m_form.highlightAdded) SelectRow(*m_lstSelected, 0);
}

// In remedy-first mode a remedy may stand in several books, so the double click that adds has to
// be on the book. In book-first mode the book is already settled and the remedy is added at once.
void COpenMatMedDlg::OnDblclkRemedies() {
  if (!m_bBookFirst) {
    platform::Prompt("Please double click the selected Materia Medica.");
    return;
  }
  AddEntry();
}

void COpenMatMedDlg::OnDblclkBooks() {
  if (m_bBookFirst) return ShowMessage(m_form.dblclkBooks);
  AddEntry();
}

int COpenMatMedDlg::HighlightedEntry() const { return ListRow(*m_lstSelected); }

// Derives the button states from the number of entries and whether one is highlighted, so it has
// to follow each change to either. Focus moves to the selected list only while the dialog is
// visible, which leaves it alone during set-up.
void COpenMatMedDlg::UpdateButtons() {
  const SelectedTopicButtons b = SelectedButtons(m_selected.Size(), HighlightedEntry() >= 0);
  const std::pair<int, bool> states[] = {{kOpen, b.open},      {kOpenAll, b.openAll},   {kFavorite, b.favorite},
                                         {kClear, b.clear},    {kClearAll, b.clearAll}, {kSections, b.sections},
                                         {kCompare, b.compare}};
  for (const auto& [id, enabled] : states) Button(id)->setEnabled(enabled);
  if (m_selected.Size() != 0 && isVisible()) m_lstSelected->setFocus();
}

// Reads the highlighted topic from its book file on each change, so the section names kept are
// those of the current entry. They are cleared first because ScanSections only appends.
void COpenMatMedDlg::OnSelchangeSelected() {
  m_arrTopicSections.clear();
  if (const int entry = HighlightedEntry(); entry >= 0) ScanSections(entry);
  UpdateButtons();
}

void COpenMatMedDlg::OnClear() {
  // With entries present but none highlighted, the first is highlighted and the user is asked to
  // choose; nothing is removed until the next click.
  const int entry = HighlightedEntry();
  if (entry < 0) {
    SelectRow(*m_lstSelected, 0);
    platform::Prompt("Please select a Topic");
    return;
  }
  const std::optional<std::size_t> next = m_selected.Remove(std::size_t(entry));
  {
    // The entry has already left m_selected, so signals stay blocked until the widget has dropped
    // its row and the next one is highlighted. takeItem gives up ownership of the item, hence the
    // delete.
    const QSignalBlocker block(m_lstSelected);
    delete m_lstSelected->takeItem(entry);
    if (next) SelectRow(*m_lstSelected, int(*next));
  }
  UpdateButtons();
}

void COpenMatMedDlg::OnClearAll() {
  if (m_selected.Size() == 0) return ShowMessage(m_form.nothingToClear);
  m_selected.Clear();
  m_lstSelected->clear();
  UpdateButtons();
}

// Returns the topic's text, or nothing if the entry matches no topic, the host cannot locate it or
// the book file cannot be opened; only the last case shows a message. LocateTopic has to succeed
// before CurrentTopic is read, as the file name and the start and end come from there. An index
// outside the entries throws.
std::optional<std::string> COpenMatMedDlg::ReadEntryTopic(int index) {
  const std::optional<int> topic =
      FindEntryTopic(m_catalogue, m_host.TopicTables(), m_selected.Entries().at(std::size_t(index)), Kind());
  if (!topic || !m_host.LocateTopic(*topic)) return std::nullopt;
  const MatMedCurrentTopic& current = m_host.CurrentTopic();
  try {
    return ReadTopic(m_host.MatMedFolder(), current.m_strTopicFile, current.m_nTopicStart, current.m_nTopicEnd);
  } catch (const BookFileError& e) {
    platform::Prompt(kBookFileOpenError, platform::PromptButtons::Ok, platform::PromptIcon::None, e.Path().string());
    return std::nullopt;
  }
}

// Appends to m_arrTopicSections without clearing it, so OnCompare can gather several topics in
// turn. An unreadable topic adds nothing.
void COpenMatMedDlg::ScanSections(int index) {
  if (const std::optional<std::string> text = ReadEntryTopic(index))
    for (std::string& name : TopicSectionNames(*text)) m_arrTopicSections.push_back(std::move(name));
}

// Turns entries into topic numbers and opens them together. Entries that match no topic are left
// out, with a message if the form has one, and the rest still open. If none is found, the dialog
// stays up with its state unchanged.
void COpenMatMedDlg::OpenEntries(const std::vector<std::string>& entries) {
  std::vector<int> topics;
  for (const std::string& entry : entries) {
    if (const std::optional<int> topic = FindEntryTopic(m_catalogue, m_host.TopicTables(), entry, Kind()))
      topics.push_back(*topic);
    else if (!m_form.noTopicNamed.empty())
      platform::Prompt(m_form.noTopicNamed + entry);
  }
  if (topics.empty()) return;
  MatMedViewState& state = m_host.ViewState();
  // Reset again here, not just in the constructor, because the dialog is hidden rather than
  // destroyed and may open topics many times.
  state.m_bTopicFromTool = false;
  state.m_nMatMedOrigin = 0;
  hide();
  // The dialog is hidden before the views open. If the host reports 0 opened, the form decides
  // whether it comes back.
  if (m_host.OpenTopics(topics) == 0 && m_form.showAgainWhenNoneOpened) show();
}

void COpenMatMedDlg::OnOpen() {
  const int entry = HighlightedEntry();
  if (entry < 0) {
    platform::Prompt("Please select Topic");
    return;
  }
  OpenEntries({m_selected.Entries()[std::size_t(entry)]});
}

void COpenMatMedDlg::OnOpenAll() {
  m_host.SetStatusText(kHelpStatus);
  // The early return stands before the wait cursor is set, because Qt stacks override cursors and
  // each one set needs its own restore.
  if (m_selected.Size() == 0) return ShowMessage(m_form.noEntryToOpenAll);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  OpenEntries(m_selected.Entries());
  QApplication::restoreOverrideCursor();
}

// An empty result means either that no entry is highlighted, which has been reported here, or that
// the topic gave no anchors. OnSectionsMenu checks the highlight again to tell the two apart.
std::vector<std::string> COpenMatMedDlg::SectionsMenuAnchors() {
  const int entry = HighlightedEntry();
  if (entry < 0) {
    platform::Prompt(kNoEntry);
    return {};
  }
  const std::optional<std::string> text = ReadEntryTopic(entry);
  return text ? MainSectionAnchors(*text) : std::vector<std::string>();
}

void COpenMatMedDlg::OnSectionsMenu() {
  const std::vector<std::string> anchors = SectionsMenuAnchors();
  if (HighlightedEntry() < 0) return;
  QMenu menu(this);
  for (const std::string& anchor : anchors)
    connect(menu.addAction(platform::ToQString(SectionMenuCaption(anchor))), &QAction::triggered, this,
            [this, anchor] { OnSection(anchor); });
  const QPushButton* open = Button(kOpen);
  // The menu opens under the Open button, not under the arrow: a button with its top left corner
  // at (200, 600) and a height of 24 puts the menu at (200, 624).
  menu.exec(open->mapToGlobal(QPoint(0, open->height())));
}

// The section dialog is passed no topic; it gets the host, in which LocateTopic has just set the
// topic and anchor. If locating fails, no dialog opens.
void COpenMatMedDlg::OnSection(const std::string& anchor) {
  const int entry = HighlightedEntry();
  if (entry < 0) {
    platform::Prompt(kNoEntry);
    return;
  }
  const std::optional<int> topic =
      FindEntryTopic(m_catalogue, m_host.TopicTables(), m_selected.Entries()[std::size_t(entry)], Kind());
  if (!topic || !m_host.LocateTopic(*topic, anchor)) return;
  ShowSectionDialog(m_host, this);
}

// Collects the section names of all the selected topics into one list for the comparison view.
// Names are appended topic by topic, so topics giving 3 and 4 names make a list of 7, with shared
// names repeated. Fewer than two topics are refused, and so is a selection without any sections.
void COpenMatMedDlg::OnCompare() {
  if (m_selected.Size() < 2) return ShowMessage(m_form.tooFewToCompare);
  m_arrTopicSections.clear();
  TopicComparisonRequest comparison;
  for (std::size_t i = 0; i < m_selected.Size(); ++i) {
    comparison.topics.push_back(m_selected.Entries()[i]);
    ScanSections(int(i));
  }
  Button(kSections)->setEnabled(false);
  if (m_arrTopicSections.empty()) {
    platform::Prompt("Sections Not Available for Selected Topics");
    return;
  }
  comparison.sections = m_arrTopicSections;
  // The view receives its own tables object, held by a shared pointer, along with the catalogue
  // and folder, so it can go on reading topics without this dialog.
  comparison.books = TopicComparisonBooks{
      Kind(), m_catalogue, std::make_shared<const MatMedTables>(m_host.TopicTables()), m_host.MatMedFolder()};
  m_host.ViewWorkspace().OpenView(m_host.ProgramStyle().compareView, std::move(comparison));
  hide();
}

void COpenMatMedDlg::OnFavorite() {
  const int entry = HighlightedEntry();
  if (entry < 0) return ShowMessage(m_form.noEntryForFavorite);
  const EntryFavorite favorite = FavoriteOfEntry(m_catalogue, m_selected.Entries()[std::size_t(entry)], Kind());
  try {
    // Adding reports whether the favourite was new, and the message differs when it was not. A
    // failure of the favourites file arrives as FavoritesError and is shown with its own text.
    const AddFavoriteResult result =
        AddMatMedFavorite(FavoritesPath(m_host.DataRoot()), favorite.topic, favorite.book, favorite.author, Kind());
    platform::Prompt(FavoriteAddedMessage(favorite, result == AddFavoriteResult::added));
  } catch (const FavoritesError& e) {
    platform::Prompt(e.what());
  }
}

void COpenMatMedDlg::OnKeynotes() {
  std::string name = SelectedRemedyName();
  if (name.empty()) {
    platform::Prompt("Please select a Drug.");
    return;
  }
  if (m_host.FindKeynotes(name))
    RunKeyNotesDialog(m_host, CKeyNotesDlg::kKeynotes, name);
  else
    ShowMessage(m_form.noKeynotes);
}

void COpenMatMedDlg::OnDrugProperty() {
  const std::string name = SelectedRemedyName();
  if (name.empty()) {
    platform::Prompt("Please select a Drug.");
    return;
  }
  // The properties page needs the remedy's number as well as its name, so a name without a number
  // ends here.
  const std::optional<int> number = m_host.RemedyNumber(name);
  if (!number) {
    platform::Prompt("Drug Properties Not Available");
    return;
  }
  RunKeyNotesDialog(m_host, CKeyNotesDlg::kProperties, name, *number);
}

void COpenMatMedDlg::OnDrugRelation() {
  const std::string name = SelectedRemedyName();
  if (name.empty()) {
    platform::Prompt("Please select a Drug.");
    return;
  }
  if (!m_host.FindDrugRelations(name)) {
    platform::Prompt("Drug Relation for Selected Drug not Available");
    return;
  }
  RunKeyNotesDialog(m_host, CKeyNotesDlg::kRelations, name);
}

// Makes the filtered lines the new m_remedySet, so filters add up: if 300 remedies come down to
// 120, the next filter starts from those 120. An empty result is reported and the old list stays.
void COpenMatMedDlg::ApplyFilter(const std::vector<RemedyTopicLine>& kept, const char* captionPrefix) {
  if (kept.empty()) {
    platform::Prompt(kNoFilteredRemedies);
    return;
  }
  m_remedySet = kept;
  ShowRemedies(kept);
  m_grpRemedies->setTitle(platform::ToQString(RemediesCaption(captionPrefix, kept.size())));
  // Unless the form keeps its books, a filtered list switches to remedy-first mode. The flag must
  // change before OnSelchangeRemedies, which then lists the books holding the first remedy.
  if (!m_form.filterKeepsBooks) m_bBookFirst = false;
  OnSelchangeRemedies();
}

// Runs the property dialog through its command target, which fills in the run object before
// Execute returns. The ticks in selections are offered at the start and replaced only on
// acceptance, so a cancelled dialog leaves them unchanged.
std::optional<PropertyFilter> AskPropertyFilter(const platform::CommandTargets& targets, std::vector<int>& selections) {
  FilterDialogRun run;
  run.propertySelections = selections;
  targets.Execute(kRepDrugFilterTarget, 0, &run);
  if (!run.accepted) return std::nullopt;
  selections = run.propertySelections;
  std::array<bool, kRemedyPropertyCount> ticked{};
  for (int number : run.propertySelections)
    if (number >= 1 && number <= kRemedyPropertyCount) ticked[std::size_t(number - 1)] = true;
  const PropertyChoice choice = CollectProperties(ticked);
  return MakePropertyFilter(choice.propertyNames, choice.kingdomText);
}

// The program's drug filter: the library browser's hands back the words, the main program's the ticked numbers.
std::optional<PropertyFilter> COpenMatMedDlg::AskDrugFilter() {
  if (!m_form.libraryFilters) return AskPropertyFilter(m_host.ViewWorkspace().Targets(), m_propertySelections);
  LibraryFilterRun run;
  m_host.ViewWorkspace().Targets().Execute(LibraryFilterTarget(KingdomFilter::none), 0, &run);
  if (!run.accepted) return std::nullopt;
  return MakePropertyFilter(run.names, run.single);
}

void COpenMatMedDlg::OnDrugFilter() {
  // The dialog steps aside while the filter dialog runs, and show() at the end brings it back on
  // every path, cancelled or not.
  hide();
  if (std::optional<PropertyFilter> filter = AskDrugFilter()) {
    // A filter accepted with nothing chosen is answered like one that matched nothing, and the
    // list is left as it is.
    if (filter->Empty())
      platform::Prompt(kNoFilteredRemedies);
    else
      ApplyFilter(FilterRemedies(
                      m_remedySet, [this](int n) { return m_host.DrugProperties(n); },
                      [&filter](const DrugPropertyFields& r) { return filter->Passes(r); }),
                  "Remedies");
  }
  show();
}

void COpenMatMedDlg::OnFilterMenu() {
  QMenu menu(this);
  using Item = std::pair<const char*, KingdomFilter>;
  const std::vector<Item> items = m_form.libraryFilters ? std::vector<Item>{{"&Plant Filter", KingdomFilter::plant},
                                                                            {"&Animal Filter", KingdomFilter::animal},
                                                                            {"&Mineral Filter", KingdomFilter::mineral}}
                                                        : std::vector<Item>{{"Mineral Filter", KingdomFilter::mineral},
                                                                            {"Plant Filter", KingdomFilter::plant},
                                                                            {"Animal Filter", KingdomFilter::animal}};
  for (const auto& [caption, filter] : items) {
    QAction* action = menu.addAction(caption);
    // In the main program an entry depends on the kingdom filter applied last, kept in
    // m_nFilterKingdom; the library browser offers all three each time.
    action->setEnabled(m_form.libraryFilters || KingdomFilterOffered(m_nFilterKingdom, filter));
    connect(action, &QAction::triggered, this, [this, f = filter] { OnKingdomFilter(f); });
  }
  const QPushButton* button = Button(kDrugFilter);
  menu.exec(button->mapToGlobal(QPoint(0, button->height())));
}

// The library browser's kingdom filters match the choice against the property records.
void COpenMatMedDlg::ApplyLibraryKingdomFilter(KingdomFilter filter) {
  LibraryFilterRun run;
  m_host.ViewWorkspace().Targets().Execute(LibraryFilterTarget(filter), 0, &run);
  if (!run.accepted) return;
  const ListKingdom kingdom = filter == KingdomFilter::plant    ? ListKingdom::Plant
                              : filter == KingdomFilter::animal ? ListKingdom::Animal
                                                                : ListKingdom::Mineral;
  const KingdomChoice choice(kingdom, run.single, run.names);
  ApplyFilter(FilterRemedies(
                  m_remedySet, [this](int n) { return m_host.DrugProperties(n); },
                  [&choice](const DrugPropertyFields& r) { return choice.Passes(r); }),
              filter == KingdomFilter::mineral ? "Remedies" : "Remedy List");
}

// Filters the current set by kingdom, either through the library browser's dialog or through the
// repertory's. The second is given the remedy numbers and hands back those to drop, and the
// remainder is then checked against the property records.
void COpenMatMedDlg::OnKingdomFilter(KingdomFilter filter) {
  hide();
  if (m_form.libraryFilters) {
    ApplyLibraryKingdomFilter(filter);
    show();
    return;
  }
  FilterDialogRun run;
  for (const RemedyTopicLine& line : m_remedySet) run.resultRemedies.push_back(line.remedy);
  // The repertorisation's kingdom numbers: 1 plant, 2 mineral, 3 animal.
  const int kingdom = filter == KingdomFilter::plant ? 1 : filter == KingdomFilter::mineral ? 2 : 3;
  m_host.ViewWorkspace().Targets().Execute(RepKingdomFilterTarget(kingdom), 0, &run);
  if (run.accepted) {
    std::vector<RemedyTopicLine> candidates;
    for (const RemedyTopicLine& line : m_remedySet)
      if (std::find(run.dropRemedies.begin(), run.dropRemedies.end(), line.remedy) == run.dropRemedies.end())
        candidates.push_back(line);
    const std::string_view name = KingdomName(filter);
    const std::vector<RemedyTopicLine> kept = FilterRemedies(
        candidates, [this](int n) { return m_host.DrugProperties(n); },
        [name](const DrugPropertyFields& r) { return r[2] == name; });
    ApplyFilter(kept, filter == KingdomFilter::mineral ? "Remedies" : "Remedy List");
    m_nFilterKingdom = filter;
  }
  show();
}

// Goes from the highlighted title to the catalogue entry and on to its topic range. The book code
// and range are changed only when all three are found, so on false the previous book stays fully
// in force.
bool COpenMatMedDlg::ShowHighlightedBook() {
  const QListWidgetItem* book = m_lstBooks->currentItem();
  const MatMedBookInfo* info =
      book ? MatMedBookByTitle(m_catalogue, platform::FromQString(book->text()), Kind()) : nullptr;
  const std::optional<BookTopicRange> range =
      info ? FindBookTopicRange(m_host.TopicTables().books, info->code) : std::nullopt;
  if (!range) return false;
  m_strBookCode = info->code;
  m_range = *range;
  FillRemedies();
  return true;
}

// Returns to book-first mode with all the books of the kind listed and keeps the current book
// highlighted if it is among them.
void COpenMatMedDlg::OnViewAllBooks() {
  m_bBookFirst = true;
  m_nFilterKingdom = KingdomFilter::none;
  const std::vector<const MatMedBookInfo*> books = BooksOfKind(m_catalogue, m_host.TopicTables(), Kind());
  int current = 0;
  {
    const QSignalBlocker block(m_lstBooks);
    m_lstBooks->clear();
    m_cboAuthor->clear();
    for (const MatMedBookInfo* book : books) {
      // The count before the item is added is the row it will get: with two books listed, the
      // matching third one gives row 2. Without a match row 0 stays chosen.
      if (platform::EqualsNoCase(book->code, m_strBookCode)) current = m_lstBooks->count();
      m_lstBooks->addItem(platform::ToQString(book->title));
      if (m_cboAuthor->findText(platform::ToQString(book->author)) < 0)
        m_cboAuthor->addItem(platform::ToQString(book->author));
    }
    SelectRow(*m_lstBooks, current);
  }
  // Selecting the row above sent no signal, so the book is loaded here, once.
  if (ShowHighlightedBook()) OnSelchangeRemedies();
  m_lstBooks->setFocus();
}

// Lists the remedies of all books of the kind. The mode has to change before OnSelchangeRemedies,
// which then fills the books list for the first remedy.
void COpenMatMedDlg::OnViewAllRemedies() {
  m_bBookFirst = false;
  m_nFilterKingdom = KingdomFilter::none;
  m_remedySet = KindRemedies(m_catalogue, m_host.TopicTables(), Kind());
  ShowRemedies(m_remedySet);
  m_grpRemedies->setTitle(platform::ToQString(RemediesCaption(m_form.remediesPrefix, m_remedySet.size())));
  OnSelchangeRemedies();
  m_lstRemedies->setFocus();
}

void COpenMatMedDlg::OnSelchangeBooks() {
  // In remedy-first mode highlighting a book only picks the one AddEntry will use; the remedies
  // must stay as they are.
  if (m_bBookFirst && ShowHighlightedBook()) OnSelchangeRemedies();
}

// Reads the highlighted book's remedies afresh from the tables, which undoes a whole chain of
// filters at once, and makes all kingdom filters available again.
void COpenMatMedDlg::OnResetFilter() {
  if (m_form.viewAll) m_bBookFirst = true;  // back from all the topics to the book's
  ShowHighlightedBook();
  m_lstRemedies->setFocus();
  m_lstBooks->setFocus();
  m_nFilterKingdom = KingdomFilter::none;
}

// The Close button's path. Depending on the form it empties the selection, and it runs the owner's
// callback last, so no member is used once that has returned.
void COpenMatMedDlg::OnClose() {
  m_host.SetStatusText({});
  if (m_form.closeEmptiesSelection && m_selected.Size() != 0) {
    m_selected.Clear();
    m_lstSelected->clear();
    UpdateButtons();
  }
  hide();
  if (m_onClose) m_onClose();
}

// Escape and the window's close box end here. The dialog is only hidden: the selection is kept,
// m_onClose is not called, and QDialog's own reject with its signals is left out.
void COpenMatMedDlg::reject() { hide(); }

// Enter opens the highlighted topic or all the selected ones, as the form says, and goes no
// further, so the base dialog does not act on it as well.
void COpenMatMedDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (m_form.enterOpens)
      OnOpen();
    else
      OnOpenAll();
    return;
  }
  platform::HelpDialog::keyPressEvent(event);
}

}  // namespace suite
