/*
 * Builds a favourites window in one of two forms, chosen once in the constructor, and keeps its
 * list, filter combos and buttons in step with one in-memory table. The favourites file is read
 * into m_table, and filter, sort and show-all change that table before FillTable redraws the list
 * and combos from it. Open and delete go the other way: the selected list row is turned back into
 * a table entry by its position. Deleting changes the file first and then reads it again. The
 * display type is kept in the settings file, not in the dialog.
 */
#include "suite/materiamedica/ui/FavoritesDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <tuple>

#include "controls/HoverButton.h"
#include "controls/ListCtrlEx.h"
#include "controls/MultiColumnCombo.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/ColumnFit.h"

namespace suite {

namespace {

// Minimum width of a filter combo, in characters; FillTable applies it so that long file values do
// not widen the dialog.
constexpr int kFilterComboChars = 12;

platform::ProfileFile Settings() { return platform::ProfileFile(platform::SettingsFilePath()); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The layout has to be built before LoadFavorites, because FillTable writes into the list and
// combos at once. m_cboType is created by the library form alone and stays null in the other.
CFavoritesDlg::CFavoritesDlg(MatMedViewHost& host, QWidget* parent, FavoritesDlgOptions options)
    : QDialog(parent), m_host(host), m_options(std::move(options)) {
  setModal(false);
  m_cboBook = new controls::CMultiColumnCombo(this);
  m_cboTopic = new QComboBox(this);
  m_cboAuthor = new QComboBox(this);
  if (m_options.library)
    BuildLibraryLayout();
  else
    BuildMatMedLayout();
  LoadFavorites();
}

// Puts a caption in grid row 0 and its combo below in row 1, one grid column per entry. The combos
// must exist already, since FilterCombo hands out references to them.
void CFavoritesDlg::AddFilterCombos(QGridLayout& grid,
                                    const std::vector<std::pair<const char*, FavoriteColumn>>& columns) {
  for (int i = 0; i < int(columns.size()); ++i) {
    const FavoriteColumn column = columns[std::size_t(i)].second;
    grid.addWidget(new QLabel(columns[std::size_t(i)].first, this), 0, i);
    grid.addWidget(&FilterCombo(column), 1, i);
    // activated fires for a user's choice, not for changes made by code, so the refill in
    // FillTable does not call back into OnFilter. The item data is copied to a std::string first,
    // because OnFilter ends by clearing this very combo.
    connect(&FilterCombo(column), &QComboBox::activated, this,
            [this, column](int index) { OnFilter(column, FilterCombo(column).itemData(index).toString().toStdString()); });
  }
}

// The order here decides which cell a value lands in, so it must match the header labels set by
// the two Build methods.
std::vector<FavoriteColumn> CFavoritesDlg::Columns() const {
  if (m_options.library)
    return {FavoriteColumn::book, FavoriteColumn::topic, FavoriteColumn::author, FavoriteColumn::type};
  return {FavoriteColumn::book, FavoriteColumn::topic, FavoriteColumn::author};
}

void CFavoritesDlg::BuildMatMedLayout() {
  setWindowTitle("Materia Medica Favorite");
  m_lstFavorites = new controls::CListCtrlEx(this);
  m_lstFavorites->setHeaderLabels({"Materia Medica", "Remedy", "Author"});
  m_lstFavorites->setColumnWidth(0, 285);
  m_lstFavorites->setColumnWidth(1, 60);
  m_lstFavorites->setColumnWidth(2, 105);
  platform::KeepColumnsFitted(*m_lstFavorites, 0);
  m_lstFavorites->setStyleSheet("QTreeView { background: rgb(255, 255, 240); }");
  QFont font("Times New Roman");
  font.setPixelSize(16);
  m_lstFavorites->setFont(font);
  m_lstFavorites->header()->setSectionsClickable(true);
  // The clicked section number is cast straight to FavoriteColumn, so the enumerators' values must
  // follow the header order: section 0 has to be book, section 1 topic.
  connect(m_lstFavorites->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { OnSort(FavoriteColumn(column)); });
  // The clicked item is ignored; OnOpen finds the row through SelectedRow, as it does for the Open
  // button.
  connect(m_lstFavorites, &QTreeWidget::itemDoubleClicked, this, [this] { OnOpen(); });

  auto* filters = new QGridLayout;
  AddFilterCombos(*filters, {{"Materia Medica", FavoriteColumn::book},
                             {"Remedy", FavoriteColumn::topic},
                             {"Author", FavoriteColumn::author}});

  auto* sortBox = new QGroupBox("Sort By", this);
  auto* sortLayout = new QHBoxLayout(sortBox);
  const std::pair<const char*, FavoriteColumn> sorts[] = {{"Materia Medica", FavoriteColumn::book},
                                                          {"Remedy Name", FavoriteColumn::topic},
                                                          {"Author Name", FavoriteColumn::author}};
  for (const auto& [caption, column] : sorts) {
    auto* radio = new QRadioButton(caption, sortBox);
    sortLayout->addWidget(radio);
    // The column is captured by value because the loop variable is gone by the time the radio is
    // clicked.
    connect(radio, &QRadioButton::clicked, this, [this, c = column] { OnSort(c); });
  }

  auto* displayBox = new QGroupBox("Display Type", this);
  auto* displayLayout = new QHBoxLayout(displayBox);
  m_radHtml = new QRadioButton("HTML", displayBox);
  m_radText = new QRadioButton("Text", displayBox);
  displayLayout->addWidget(m_radHtml);
  displayLayout->addWidget(m_radText);
  // The fallback "NULL" equals neither name, so without a stored type both radios start unchecked.
  const std::string type = Settings().GetString("Display", "Type", "NULL");
  if (type == "HTML") m_radHtml->setChecked(true);
  if (type == "Text") m_radText->setChecked(true);
  connect(m_radHtml, &QRadioButton::clicked, this, [this] { OnHtmlDisplay(); });
  connect(m_radText, &QRadioButton::clicked, this, [this] { OnTextDisplay(); });

  auto* buttons = new QHBoxLayout;
  // A null handler stands for closing: the loop below connects that button to QDialog::reject,
  // which hides the window.
  const std::tuple<const char*, const char*, void (CFavoritesDlg::*)()> actions[] = {
      {"&Show All", "Show All Topics", &CFavoritesDlg::OnShowAll},
      {"&Open", "Open Selected Topic", &CFavoritesDlg::OnOpen},
      {"&Delete", "Delete a Selected Topic", &CFavoritesDlg::OnDelete},
      {"&Close", "Close Favorite Window", nullptr}};
  for (const auto& [caption, tip, handler] : actions) {
    auto* button = new QPushButton(caption, this);
    button->setToolTip(tip);
    buttons->addWidget(button);
    if (handler)
      connect(button, &QPushButton::clicked, this, handler);
    else
      connect(button, &QPushButton::clicked, this, &QDialog::reject);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  // The stretch of 1 gives spare height to the list and leaves the filters and buttons at their
  // natural size.
  layout->addWidget(m_lstFavorites, 1);
  auto* options = new QHBoxLayout;
  options->addWidget(sortBox);
  options->addWidget(displayBox);
  layout->addLayout(options);
  layout->addLayout(buttons);
  resize(520, 420);
}

void CFavoritesDlg::BuildLibraryLayout() {
  setWindowTitle("Favorites");
  // Must come before AddFilterCombos: while m_cboType is null, FilterCombo(type) falls back to the
  // author combo, which would then be placed in the grid twice and connected for both columns.
  m_cboType = new QComboBox(this);
  m_lstFavorites = new controls::CListCtrlEx(this);
  m_lstFavorites->setHeaderLabels({"Book Name", "Topic", "Author", "Type"});
  const int widths[] = {240, 82, 95, 92};
  for (int c = 0; c < 4; ++c) m_lstFavorites->setColumnWidth(c, widths[c]);
  platform::KeepColumnsFitted(*m_lstFavorites, 0);
  m_lstFavorites->setStyleSheet("QTreeView { background: rgb(244, 247, 255); }");
  m_lstFavorites->setToolTip("Double Click to Open Selected Topic");
  m_lstFavorites->header()->setSectionsClickable(true);
  connect(m_lstFavorites->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { OnSort(FavoriteColumn(column)); });
  connect(m_lstFavorites, &QTreeWidget::itemDoubleClicked, this, [this] { OnOpen(); });

  auto* selectBox = new QGroupBox("Select", this);
  auto* filters = new QGridLayout(selectBox);
  AddFilterCombos(*filters, {{"Book Name", FavoriteColumn::book},
                             {"Topic", FavoriteColumn::topic},
                             {"Author", FavoriteColumn::author},
                             {"Type", FavoriteColumn::type}});

  // Shared by the sort buttons and by Open and Close, so that they get the same height and
  // alignment.
  auto hover = [this](const char* caption, QStyle::StandardPixmap icon) {
    auto* button = new controls::CHoverButton(caption, this);
    button->SetIcon(style()->standardIcon(icon));
    button->SetAlign(1);
    button->setMinimumHeight(44);
    return button;
  };
  auto* sortBox = new QGroupBox("Sort By", this);
  auto* sortLayout = new QHBoxLayout(sortBox);
  const std::tuple<const char*, FavoriteColumn, QStyle::StandardPixmap> sorts[] = {
      {"&Book", FavoriteColumn::book, QStyle::SP_FileDialogDetailedView},
      {"&Topic", FavoriteColumn::topic, QStyle::SP_FileIcon},
      {"&Author", FavoriteColumn::author, QStyle::SP_DirHomeIcon},
      {"Ty&pe", FavoriteColumn::type, QStyle::SP_FileDialogListView}};
  for (const auto& [caption, column, icon] : sorts) {
    controls::CHoverButton* button = hover(caption, icon);
    sortLayout->addWidget(button);
    // Kept for SortButton, whose map lookup with at() throws when the column has no button, as in
    // the form without these buttons.
    m_sortButtons[column] = button;
    connect(button, &QPushButton::clicked, this, [this, c = column] { OnSort(c); });
  }

  auto* showAll = new QPushButton("&Show All", this);
  showAll->setToolTip("Click to View all Topics");
  auto* remove = new QPushButton("&Delete", this);
  remove->setToolTip("Delete Selected Topic");
  m_btnTextView = new QPushButton("Te&xt View", this);
  m_btnTextView->setToolTip("View Topic in TEXT");
  m_btnHtmlView = new QPushButton("&HTML View", this);
  m_btnHtmlView->setToolTip("View Topic in HTML");
  connect(showAll, &QPushButton::clicked, this, &CFavoritesDlg::OnShowAll);
  connect(remove, &QPushButton::clicked, this, &CFavoritesDlg::OnDelete);
  connect(m_btnTextView, &QPushButton::clicked, this, &CFavoritesDlg::OnTextDisplay);
  connect(m_btnHtmlView, &QPushButton::clicked, this, &CFavoritesDlg::OnHtmlDisplay);
  controls::CHoverButton* open = hover("&Open", QStyle::SP_DialogOpenButton);
  controls::CHoverButton* close = hover("&Close", QStyle::SP_DialogCloseButton);
  connect(open, &QPushButton::clicked, this, &CFavoritesDlg::OnOpen);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Runs after both view buttons exist, because ShowDisplayType dereferences them.
  ShowDisplayType(Settings().GetString("Display", "Type", "", 49));

  auto* buttons = new QVBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{showAll, remove, m_btnTextView, m_btnHtmlView})
    buttons->addWidget(w);
  // The stretch takes the spare height, keeping the four buttons together at the top.
  buttons->addStretch(1);
  auto* top = new QHBoxLayout;
  top->addWidget(selectBox, 1);
  top->addLayout(buttons);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(sortBox, 1);
  bottom->addWidget(open);
  bottom->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_lstFavorites, 1);
  layout->addLayout(bottom);
  resize(640, 440);
}

// "TEXT" offers HTML View, "HTML" offers Text View; any other value neither.
void CFavoritesDlg::ShowDisplayType(const std::string& type) {
  // The comparison ignores case, so "Text" as saved by the Materia Medica form counts as "TEXT"
  // here and enables HTML View.
  m_btnHtmlView->setEnabled(platform::EqualsNoCase(type, "TEXT"));
  m_btnTextView->setEnabled(platform::EqualsNoCase(type, "HTML"));
}

// Returns a reference in either form: a request for the type combo where there is none yields the
// author combo instead of dereferencing null.
QComboBox& CFavoritesDlg::FilterCombo(FavoriteColumn column) {
  switch (column) {
    case FavoriteColumn::book: return *m_cboBook;
    case FavoriteColumn::topic: return *m_cboTopic;
    case FavoriteColumn::type:
      if (m_cboType) return *m_cboType;
      break;
    case FavoriteColumn::author: break;
  }
  return *m_cboAuthor;
}

// Reads the file afresh and replaces m_table, so a filter or sort in force is lost and pointers
// obtained from SelectedRow no longer hold.
void CFavoritesDlg::LoadFavorites() {
  FavoritesRead read = ReadFavoritesFile(FavoritesPath(m_host.DataRoot()));
  if (m_options.library) {
    m_table = FavoriteTable(std::move(read.entries), FavoriteTableStyle::library);
  } else {
    // The Materia Medica form drops entries of other kinds, so a row's position here need not be
    // its position in the file. Deletion therefore passes the entry itself, not an index.
    std::erase_if(read.entries, [](const FavoriteEntry& e) { return !IsMatMedFavorite(e); });
    m_table = FavoriteTable(std::move(read.entries));
  }
  FillTable();
  // Asked after FillTable, so the entries that could be read are already in the list behind the
  // message.
  if (read.damaged) platform::Prompt(kDamagedFavorites);
}

// Adds the rows in the order of m_table.Rows(). SelectedRow depends on this one-to-one order, so
// letting the tree widget sort its own items would make open and delete act on the wrong entry.
void CFavoritesDlg::FillTable() {
  m_lstFavorites->clear();
  for (const FavoriteEntry& e : m_table.Rows()) {
    QStringList cells;
    for (FavoriteColumn column : Columns()) cells << Q(Shown(column, FavoriteField(e, column)));
    m_lstFavorites->addTopLevelItem(new QTreeWidgetItem(cells));
  }
  // Fitted now, not at the next turn of the event loop: a filter or sort shows its rows in fitted columns at once.
  platform::FitColumnsToTexts(*m_lstFavorites, 0);
  for (FavoriteColumn column : Columns()) {
    QComboBox& combo = FilterCombo(column);
    // However long a value of the file, the combo (and so the dialog) keeps its width.
    combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo.setMinimumContentsLength(kFilterComboChars);
    combo.clear();
    // The visible text is the name from Shown, while the item data keeps the file's own value. The
    // filter needs the latter, since a kind may be displayed under a different name from the one
    // stored.
    for (const std::string& value : m_table.ColumnValues(column)) combo.addItem(Q(Shown(column, value)), Q(value));
    // A combo selects its first item when filled from empty; -1 leaves it blank, so that no value
    // looks like a filter in force.
    combo.setCurrentIndex(-1);
  }
}

// Translates type values alone, and just when kindName is set, since calling an empty
// std::function throws. Other columns show the file's value as it is.
std::string CFavoritesDlg::Shown(FavoriteColumn column, const std::string& value) const {
  return column == FavoriteColumn::type && m_options.kindName ? m_options.kindName(value) : value;
}

void CFavoritesDlg::OnShowAll() {
  m_table.ShowAll();
  FillTable();
}

// The value is the one stored in the file, not the displayed name.
void CFavoritesDlg::OnFilter(FavoriteColumn column, const std::string& value) {
  m_table.Filter(column, value);
  FillTable();
}

void CFavoritesDlg::OnSort(FavoriteColumn column) {
  // A non-empty message means the sort was refused: it is shown and the list is left as it was.
  const std::string message = m_table.Sort(column);
  if (!message.empty()) {
    platform::Prompt(message);
    return;
  }
  FillTable();
}

// Gives null when nothing is selected. A current item that is not selected counts as nothing,
// since Qt can keep a current item after its selection is cleared. The pointer leads into m_table,
// so use it before the table is filtered, sorted or reloaded.
const FavoriteEntry* CFavoritesDlg::SelectedRow() const {
  QTreeWidgetItem* item = m_lstFavorites->currentItem();
  const int row = item && item->isSelected() ? m_lstFavorites->indexOfTopLevelItem(item) : -1;
  return row >= 0 && std::size_t(row) < m_table.Rows().size() ? &m_table.Rows()[std::size_t(row)] : nullptr;
}

void CFavoritesDlg::OnOpen() {
  const FavoriteEntry* row = SelectedRow();
  if (!row) {
    platform::Prompt(kNothingSelected);
    return;
  }
  if (!m_options.library) {
    const std::optional<int> topic =
        FindFavoriteTopic(m_host.BookCatalogue(), m_host.TopicTables(), row->book, row->topic);
    if (!topic) return;
    OpenFavorite(*topic);
    return;
  }
  // The favourite's kind first: its topic is looked up in that kind's tables.
  const FavoriteEntry favorite = *row;
  if (m_options.makeKindCurrent) m_options.makeKindCurrent(favorite.kind);
  const std::optional<int> topic =
      FindFavoriteTopic(m_host.BookCatalogue(), m_host.TopicTables(), favorite.book, favorite.topic, favorite.kind);
  if (!topic) {
    platform::Prompt(kTopicGone);
    return;
  }
  OpenFavorite(*topic);
}

// The state is set before OpenTopics, so that the views it opens find it in place. The dialog is
// hidden, not destroyed, and keeps its table for the next time it is shown.
void CFavoritesDlg::OpenFavorite(int topic) {
  MatMedViewState& state = m_host.ViewState();
  state.m_bTopicFromTool = false;
  state.m_nMatMedOrigin = 1;
  hide();
  m_host.OpenTopics({topic});
}

void CFavoritesDlg::OnDelete() {
  const FavoriteEntry* row = SelectedRow();
  if (!row) {
    platform::Prompt(kNothingSelected);
    return;
  }
  // The field that must be filled differs by form: the topic in the library form, the book in the
  // other.
  if ((m_options.library ? row->topic : row->book).empty()) {
    platform::Prompt(" Select The Topic ");
    return;
  }
  const std::string question =
      "Do you want to delete ' " + row->topic + " ' " + " FROM " + " ' " + row->book + " ' " + " ?";
  if (platform::Prompt(question, platform::PromptButtons::YesNo) != platform::PromptAnswer::Yes) return;
  try {
    // A count of 0 and a thrown FavoritesError are both reported, and both go on to the reload.
    if (DeleteFavorite(FavoritesPath(m_host.DataRoot()), *row) == 0) platform::Prompt("Could not Delete Topic");
  } catch (const FavoritesError& e) {
    platform::Prompt(e.what());
  }
  // Reloads after failures too, so the list shows what the file holds now. The row pointer is
  // invalid from here on.
  LoadFavorites();
}

// A settings file that cannot be written is reported; the display type and the buttons stay as they were.
void CFavoritesDlg::WriteDisplayType(const std::string& type) {
  try {
    Settings().WriteString("Display", "Type", type);
  } catch (const std::exception&) {
    platform::Prompt("Error Writing to ini file");
    return;
  }
  // The form without view buttons has null pointers there and must not reach ShowDisplayType.
  if (m_options.library) ShowDisplayType(type);
}

void CFavoritesDlg::OnHtmlDisplay() { WriteDisplayType("HTML"); }

// The spelling matters: the Materia Medica form checks its Text radio on an exact match with
// "Text" when it is built.
void CFavoritesDlg::OnTextDisplay() { WriteDisplayType(m_options.library ? "TEXT" : "Text"); }

}  // namespace suite
