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

enum ButtonId {
  kBooks = 1903,
  kAllRemedies = 1906,
  kKeynotes = 1901,
  kDrugProperty = 1899,
  kDrugRelation = 1900,
  kDrugFilter = 1869,
  kFilterMenu = 1918,
  kResetFilter = 1916,
  kAddToList = 1910,
  kOpen = 1913,
  kSections = 1914,
  kOpenAll = 1911,
  kFavorite = 1909,
  kClear = 1511,
  kClearAll = 1610,
  kCompare = 1917,
  kClose = 1915,
};

constexpr int kHelpCommand = 15;
constexpr const char* kHelpStatus = "For Help, press F1";
constexpr const char* kNoEntry = "Please select one Remedy from Selected Remedies";
constexpr std::size_t kSearchPrefixChars = 7;
// The repertory chapter a remedy without materia medica is extracted from.
constexpr const char* kMindChapter = "Haverell->Mind";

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

int ListRow(const QListWidget& list) {
  const QListWidgetItem* item = list.currentItem();
  return item && item->isSelected() ? list.row(item) : -1;
}

void SelectRow(QListWidget& list, int row) {
  if (row < 0 || row >= list.count()) return;
  list.setCurrentRow(row);
  list.item(row)->setSelected(true);
}

}  // namespace

unsigned long COpenMatMedDlg::LibraryHelpTopic(std::string_view caption) {
  const std::pair<const char*, unsigned long> topics[] = {{"Materia", 103}, {"Philosophy", 61460}, {"Therapeutics", 8},
                                                          {"Picture", 9},   {"Pharmacy", 10},      {"Clinical", 11},
                                                          {"Regional", 12}};
  for (const auto& [word, topic] : topics) {
    const std::size_t at = caption.find(word);
    if (at != std::string_view::npos && at > 0) return topic;
  }
  return 0;
}

COpenMatMedDlg::COpenMatMedDlg(MatMedViewHost& host, std::string initialRemedy, std::function<void()> onClose,
                               QWidget* parent, OpenMatMedOptions options)
    : platform::HelpDialog(
          options.kind.empty() ? kHelpTopic : LibraryHelpTopic(options.caption),
          [&host](unsigned long topic) { host.ShowHelp(topic, kHelpCommand); }, parent),
      m_host(host),
      m_options(std::move(options)),
      m_strInitialRemedy(std::move(initialRemedy)),
      m_onClose(std::move(onClose)) {
  if (IsLibrary()) m_selected = SelectedTopicList(kLibraryMaxTopics, kLibraryTooManyTopics);
  setWindowTitle(m_options.caption.empty() ? "Open Materia Medicae" : platform::ToQString(m_options.caption));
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
  m_grpSearch = Group("Search Remedy", this, m_edtSearch);
  remediesLayout->addWidget(m_grpSearch);
  remediesLayout->addWidget(m_lstRemedies, 1);
  m_grpRemedies = Group("Remedies", this, remedies);

  auto* grid = new QGridLayout(this);
  m_grpBooks = Group("Materia Medicae", this, m_lstBooks);
  m_grpSelected = Group("Selected Remedies", this, m_lstSelected);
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
  viewAll->addWidget(AddButton(kBooks, "&Books", "View All Materia Medicae", nullptr));
  viewAll->addWidget(AddButton(kAllRemedies, "Reme&dies", "View All Remedies", nullptr));
  m_grpViewAll = new QGroupBox("View All", this);
  m_grpViewAll->setLayout(viewAll);
  auto* remedyButtons = new QHBoxLayout;
  remedyButtons->addWidget(m_grpViewAll);
  remedyButtons->addWidget(
      AddButton(kKeynotes, "&Keynotes", "View Keynotes of Selected Remedy", &COpenMatMedDlg::OnKeynotes));
  remedyButtons->addWidget(AddButton(kDrugProperty, "Drug Propert&y", "View Drug Properties of Selected Remedy",
                                     &COpenMatMedDlg::OnDrugProperty));
  remedyButtons->addWidget(AddButton(kDrugRelation, "Dru&g Relation", "View Drug Relationship of Selected Remedy",
                                     &COpenMatMedDlg::OnDrugRelation));
  remedyButtons->addWidget(AddButton(kDrugFilter, "Drug &Filter", "Filter Remedies based on Drug Properties",
                                     &COpenMatMedDlg::OnDrugFilter));
  remedyButtons->addWidget(AddButton(kFilterMenu, "\u25BE", "Click to view menu for Mineral, Plant and Animal filters",
                                     &COpenMatMedDlg::OnFilterMenu));
  remedyButtons->addWidget(
      AddButton(kResetFilter, "&Reset Filter", "Reset any applied filter", &COpenMatMedDlg::OnResetFilter));
  remedyButtons->addWidget(AddButton(kAddToList, "Add To &List", "Add Highlighted Remedy to Selected Remedies",
                                     &COpenMatMedDlg::OnAddToList));
  grid->addLayout(remedyButtons, 2, 0, 1, 3);

  auto* selectedButtons = new QHBoxLayout;
  selectedButtons->addWidget(AddButton(kOpen, "Ope&n", "Open Highlighted Remedy", &COpenMatMedDlg::OnOpen));
  selectedButtons->addWidget(AddButton(kSections, "\u25BE", "Click to view menu for Sections of Materia Medica",
                                       &COpenMatMedDlg::OnSectionsMenu));
  selectedButtons->addWidget(
      AddButton(kOpenAll, "Open &All", "Open All Selected Remedies", &COpenMatMedDlg::OnOpenAll));
  selectedButtons->addWidget(
      AddButton(kFavorite, "Favor&ite", "Add Remedy to My Favorites", &COpenMatMedDlg::OnFavorite));
  selectedButtons->addWidget(AddButton(kClear, "Cl&ear", "Clear Highlighted Remedy", &COpenMatMedDlg::OnClear));
  selectedButtons->addWidget(
      AddButton(kClearAll, "&Clear All", "Clear All Selected Remedies", &COpenMatMedDlg::OnClearAll));
  selectedButtons->addWidget(AddButton(kCompare, "Co&mpare", "Compare selected Remedies", &COpenMatMedDlg::OnCompare));
  selectedButtons->addWidget(AddButton(kClose, "Close", "Close this screen", &COpenMatMedDlg::OnClose));
  grid->addLayout(selectedButtons, 3, 0, 1, 3);
  for (int id : {kSections, kFilterMenu}) m_buttons[id]->setFixedWidth(26);

  connect(m_lstRemedies, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeRemedies(); });
  connect(m_lstRemedies, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkRemedies(); });
  connect(m_lstBooks, &QListWidget::itemDoubleClicked, this, [this] { OnDblclkBooks(); });
  connect(m_lstSelected, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeSelected(); });
  connect(m_lstSelected, &QListWidget::itemDoubleClicked, this, [this] { OnOpen(); });
  connect(m_edtSearch, &QLineEdit::textEdited, this, [this] { OnChangeSearch(); });
  if (IsLibrary()) ApplyLibraryLayout();
  resize(900, 520);
}

const std::string& COpenMatMedDlg::Kind() const {
  static const std::string matMed = kMatMedBookKind;
  return IsLibrary() ? m_options.kind : matMed;
}

// "Remedy List" for materia medica, "Chapters" for pharmacy, "Sections" for the other kinds.
std::string COpenMatMedDlg::RemediesPrefix() const {
  if (!IsLibrary()) return "Remedies";
  if (Kind() == kMatMedBookKind) return "Remedy List";
  return Kind() == "Pharmacy" ? "Chapters" : "Sections";
}

// The library browser's captions; the remedy buttons, the full name and the sections arrow only for the
// materia medica.
void COpenMatMedDlg::ApplyLibraryLayout() {
  m_grpBooks->setTitle("Book List");
  m_grpSelected->setTitle("Selected Topics");
  m_grpSearch->setTitle(Kind() == kMatMedBookKind ? "Search Remedy"
                        : Kind() == "Pharmacy"    ? "Search Chapter"
                                                  : "Search Section");
  m_lstSelected->setToolTip("Double Click to Open Selected Topic");
  if (m_options.caption == "Open Materia Medica") return;
  for (int id : {kKeynotes, kDrugProperty, kDrugRelation, kDrugFilter, kFilterMenu, kResetFilter, kSections})
    Button(id)->hide();
  m_grpViewAll->hide();
  m_grpFullName->hide();
}

QPushButton* COpenMatMedDlg::AddButton(int id, const char* caption, const char* tip,
                                       void (COpenMatMedDlg::*handler)()) {
  auto* button = new QPushButton(QString::fromUtf8(caption), this);
  button->setToolTip(tip);
  button->setAutoDefault(false);
  if (handler) connect(button, &QPushButton::clicked, this, handler);
  m_buttons[id] = button;
  return button;
}

QPushButton* COpenMatMedDlg::Button(int id) const {
  const auto it = m_buttons.find(id);
  return it == m_buttons.end() ? nullptr : it->second;
}

bool COpenMatMedDlg::OnInitDialog() {
  m_catalogue = m_host.BookCatalogue();
  m_bBookFirst = true;
  if (IsLibrary()) {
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
  if (auto range = FindBookTopicRange(m_host.TopicTables().books, m_strBookCode)) m_range = *range;
  FillRemedies();
  SelectRow(*m_lstBooks, 0);
  if (!m_strInitialRemedy.empty()) {
    const auto found = std::find_if(m_remedies.begin(), m_remedies.end(), [this](const RemedyTopicLine& line) {
      return platform::EqualsNoCase(line.title, m_strInitialRemedy);
    });
    if (found == m_remedies.end()) {
      if (platform::Prompt(kExtractQuestion, platform::PromptButtons::YesNo, platform::PromptIcon::Question) ==
          platform::PromptAnswer::Yes)
        ExtractFromMind();
      m_host.ViewState().m_bOpenMatMedRefused = true;
      return false;
    }
    SelectRow(*m_lstRemedies, int(found - m_remedies.begin()));
    OnSelchangeRemedies();
  }
  UpdateButtons();
  m_cboAuthor->setCurrentIndex(0);
  return true;
}

void COpenMatMedDlg::ExtractFromMind() {
  BookSelection selection;
  selection.chapterPath = (m_host.DataRoot() / "repdata" / "Haverell" / "hvmind").string();
  selection.documentTitle = kMindChapter;
  selection.remedy = m_strInitialRemedy;
  m_host.ViewWorkspace().Targets().Execute(kRemedyExtractTarget, 0, selection);
}

void COpenMatMedDlg::FillRemedies() {
  m_remedySet = BookRemedies(m_host.TopicTables(), m_strBookCode, m_range);
  ShowRemedies(m_remedySet);
  const std::size_t count = IsLibrary() ? m_remedySet.size() : std::size_t(m_range.end - m_range.first);
  m_grpRemedies->setTitle(platform::ToQString(RemediesCaption(RemediesPrefix(), count)));
  if (!m_bRemediesShown) OnSelchangeRemedies();
  m_bRemediesShown = true;
}

void COpenMatMedDlg::ShowRemedies(const std::vector<RemedyTopicLine>& lines) {
  const QSignalBlocker block(m_lstRemedies);
  m_remedies = lines;
  m_lstRemedies->clear();
  for (const RemedyTopicLine& line : lines) m_lstRemedies->addItem(platform::ToQString(line.title));
  SelectRow(*m_lstRemedies, 0);
}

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

void COpenMatMedDlg::OnSelchangeRemedies() {
  const RemedyTopicLine* line = SelectedRemedy();
  if (!line) return;
  std::string name = SelectedRemedyName();
  Button(kKeynotes)->setEnabled(m_host.FindKeynotes(name).has_value());
  Button(kDrugRelation)->setEnabled(m_host.FindDrugRelations(SelectedRemedyName()).has_value());
  const std::optional<DrugPropertyFields> record = m_host.DrugProperties(line->remedy);
  const std::string fullName = record ? record->at(1) : line->title;
  m_host.SetStatusText(fullName);
  m_stcFullName->setText(platform::ToQString(fullName == "---" ? line->title : fullName));
  if (m_bBookFirst) return;
  const QSignalBlocker block(m_lstBooks);
  m_lstBooks->clear();
  for (const std::string& title : BooksHoldingRemedy(m_catalogue, m_host.TopicTables(), line->title))
    m_lstBooks->addItem(platform::ToQString(title));
  SelectRow(*m_lstBooks, 0);
}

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

void COpenMatMedDlg::AddEntry() {
  const QListWidgetItem* book = m_lstBooks->currentItem();
  const RemedyTopicLine* remedy = SelectedRemedy();
  if (!book || !remedy) {
    if (IsLibrary()) platform::Prompt("Please select a Topic");
    return;
  }
  const std::string refusal = m_selected.Add(platform::FromQString(book->text()), remedy->title);
  if (!refusal.empty()) {
    platform::Prompt(refusal);
    return;
  }
  m_lstSelected->addItem(platform::ToQString(m_selected.Entries().back()));
  UpdateButtons();
}

void COpenMatMedDlg::OnAddToList() { AddEntry(); }

void COpenMatMedDlg::OnDblclkRemedies() {
  if (!m_bBookFirst) {
    platform::Prompt("Please double click the selected Materia Medica.");
    return;
  }
  AddEntry();
}

void COpenMatMedDlg::OnDblclkBooks() {
  if (m_bBookFirst) {
    platform::Prompt(IsLibrary() ? "Please double click the selected remedy/Section"
                                 : "Please double click the selected remedy.");
    return;
  }
  AddEntry();
}

int COpenMatMedDlg::HighlightedEntry() const { return ListRow(*m_lstSelected); }

void COpenMatMedDlg::UpdateButtons() {
  const SelectedTopicButtons b = SelectedButtons(m_selected.Size(), HighlightedEntry() >= 0);
  const std::pair<int, bool> states[] = {{kOpen, b.open},      {kOpenAll, b.openAll},   {kFavorite, b.favorite},
                                         {kClear, b.clear},    {kClearAll, b.clearAll}, {kSections, b.sections},
                                         {kCompare, b.compare}};
  for (const auto& [id, enabled] : states) Button(id)->setEnabled(enabled);
  if (m_selected.Size() != 0 && isVisible()) m_lstSelected->setFocus();
}

void COpenMatMedDlg::OnSelchangeSelected() {
  m_arrTopicSections.clear();
  if (const int entry = HighlightedEntry(); entry >= 0) ScanSections(entry);
  UpdateButtons();
}

void COpenMatMedDlg::OnClear() {
  const int entry = HighlightedEntry();
  if (entry < 0) {
    SelectRow(*m_lstSelected, 0);
    platform::Prompt("Please select a Topic");
    return;
  }
  const std::optional<std::size_t> next = m_selected.Remove(std::size_t(entry));
  {
    const QSignalBlocker block(m_lstSelected);
    delete m_lstSelected->takeItem(entry);
    if (next) SelectRow(*m_lstSelected, int(*next));
  }
  UpdateButtons();
}

void COpenMatMedDlg::OnClearAll() {
  m_selected.Clear();
  m_lstSelected->clear();
  UpdateButtons();
}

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

void COpenMatMedDlg::ScanSections(int index) {
  if (const std::optional<std::string> text = ReadEntryTopic(index))
    for (std::string& name : TopicSectionNames(*text)) m_arrTopicSections.push_back(std::move(name));
}

void COpenMatMedDlg::OpenEntries(const std::vector<std::string>& entries) {
  std::vector<int> topics;
  for (const std::string& entry : entries) {
    if (const std::optional<int> topic = FindEntryTopic(m_catalogue, m_host.TopicTables(), entry, Kind()))
      topics.push_back(*topic);
    else if (IsLibrary())
      platform::Prompt("No topic of the book is named as " + entry);
  }
  if (topics.empty()) return;
  MatMedViewState& state = m_host.ViewState();
  state.m_bTopicFromTool = false;
  state.m_nMatMedOrigin = 0;
  hide();
  // In the library browser the dialog stays when no topic could be opened (each failure was reported).
  if (m_host.OpenTopics(topics) == 0 && IsLibrary()) show();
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
  if (m_selected.Size() == 0) {
    platform::Prompt(IsLibrary() ? "Please Select a Topic" : kNoEntry);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  OpenEntries(m_selected.Entries());
  QApplication::restoreOverrideCursor();
}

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
  menu.exec(open->mapToGlobal(QPoint(0, open->height())));
}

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

void COpenMatMedDlg::OnCompare() {
  MatMedViewState& state = m_host.ViewState();
  state.m_arrCompareTopics.clear();
  state.m_arrTopicSections.clear();
  if (m_selected.Size() < 2) {
    platform::Prompt(IsLibrary() ? "Add Min of 2 Topics to Compare" : "Select two or more Remedies to Compare.");
    return;
  }
  m_arrTopicSections.clear();
  for (std::size_t i = 0; i < m_selected.Size(); ++i) {
    state.m_arrCompareTopics.push_back(m_selected.Entries()[i]);
    ScanSections(int(i));
  }
  Button(kSections)->setEnabled(false);
  if (m_arrTopicSections.empty()) {
    platform::Prompt("Sections Not Available for Selected Topics");
    return;
  }
  state.m_arrTopicSections = m_arrTopicSections;
  m_host.ViewWorkspace().OpenView(m_host.ProgramStyle().compareView);
  hide();
}

void COpenMatMedDlg::OnFavorite() {
  const int entry = HighlightedEntry();
  if (entry < 0) {
    platform::Prompt("Please choose one Selected Remedies.");
    return;
  }
  const EntryFavorite favorite = FavoriteOfEntry(m_catalogue, m_selected.Entries()[std::size_t(entry)], Kind());
  try {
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
  if (m_host.FindKeynotes(name)) RunKeyNotesDialog(m_host, CKeyNotesDlg::kKeynotes, name);
}

void COpenMatMedDlg::OnDrugProperty() {
  const std::string name = SelectedRemedyName();
  if (name.empty()) {
    platform::Prompt("Please select a Drug.");
    return;
  }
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

void COpenMatMedDlg::ApplyFilter(const std::vector<RemedyTopicLine>& kept, const char* captionPrefix) {
  if (kept.empty()) {
    platform::Prompt(kNoFilteredRemedies);
    return;
  }
  m_remedySet = kept;
  ShowRemedies(kept);
  m_grpRemedies->setTitle(platform::ToQString(RemediesCaption(captionPrefix, kept.size())));
  m_bBookFirst = false;
  OnSelchangeRemedies();
}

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
  if (!IsLibrary()) return AskPropertyFilter(m_host.ViewWorkspace().Targets(), m_propertySelections);
  LibraryFilterRun run;
  m_host.ViewWorkspace().Targets().Execute(LibraryFilterTarget(KingdomFilter::none), 0, &run);
  if (!run.accepted) return std::nullopt;
  return MakePropertyFilter(run.names, run.single);
}

void COpenMatMedDlg::OnDrugFilter() {
  hide();
  if (std::optional<PropertyFilter> filter = AskDrugFilter()) {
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
  const std::vector<Item> items = IsLibrary() ? std::vector<Item>{{"&Plant Filter", KingdomFilter::plant},
                                                                  {"&Animal Filter", KingdomFilter::animal},
                                                                  {"&Mineral Filter", KingdomFilter::mineral}}
                                              : std::vector<Item>{{"Mineral Filter", KingdomFilter::mineral},
                                                                  {"Plant Filter", KingdomFilter::plant},
                                                                  {"Animal Filter", KingdomFilter::animal}};
  for (const auto& [caption, filter] : items) {
    QAction* action = menu.addAction(caption);
    action->setEnabled(IsLibrary() || KingdomFilterOffered(m_nFilterKingdom, filter));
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

void COpenMatMedDlg::OnKingdomFilter(KingdomFilter filter) {
  hide();
  if (IsLibrary()) {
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

void COpenMatMedDlg::OnResetFilter() {
  const QListWidgetItem* book = m_lstBooks->currentItem();
  if (const MatMedBookInfo* info =
          book ? MatMedBookByTitle(m_catalogue, platform::FromQString(book->text()), Kind()) : nullptr)
    if (auto range = FindBookTopicRange(m_host.TopicTables().books, info->code)) {
      m_strBookCode = info->code;
      m_range = *range;
      FillRemedies();
    }
  m_lstRemedies->setFocus();
  m_lstBooks->setFocus();
  m_nFilterKingdom = KingdomFilter::none;
}

void COpenMatMedDlg::OnClose() {
  m_host.SetStatusText({});
  hide();
  if (m_onClose) m_onClose();
}

void COpenMatMedDlg::reject() { hide(); }

void COpenMatMedDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    OnOpenAll();
    return;
  }
  platform::HelpDialog::keyPressEvent(event);
}

}  // namespace suite
