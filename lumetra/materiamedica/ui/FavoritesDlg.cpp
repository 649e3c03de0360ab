/*
 * Shows the stored favourites in a list that can be filtered, sorted, opened and deleted from.
 * LoadFavorites reads the file into m_table, and FillTable copies the table into the list and the
 * three combos. Filter, sort and show-all change m_table first and then refill the widgets, so a
 * list row and a table row share one index, which SelectedRow relies on. Opening passes a topic
 * number to the host and hides the dialog, while deleting changes the file and reads it again.
 */
#include "lumetra/materiamedica/ui/FavoritesDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

#include "controls/ListCtrlEx.h"
#include "controls/MultiColumnCombo.h"
#include "platform/base/Profile.h"
#include "platform/base/Prompt.h"

namespace lumetra {

namespace {

// Each call builds its own ProfileFile on the settings path, so the display type is read and
// written without a profile object kept in the dialog.
platform::ProfileFile Settings() { return platform::ProfileFile(platform::SettingsFilePath()); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

CFavoritesDlg::CFavoritesDlg(MatMedViewHost& host, QWidget* parent) : QDialog(parent), m_host(host) {
  setWindowTitle("Materia Medica Favorite");
  setModal(false);

  m_lstFavorites = new controls::CListCtrlEx(this);
  m_lstFavorites->setHeaderLabels({"Materia Medica", "Remedy", "Author"});
  m_lstFavorites->setColumnWidth(0, 285);
  m_lstFavorites->setColumnWidth(1, 60);
  m_lstFavorites->setColumnWidth(2, 105);
  m_lstFavorites->setStyleSheet("QTreeView { background: rgb(255, 255, 240); }");
  QFont font("Times New Roman");
  font.setPixelSize(16);
  m_lstFavorites->setFont(font);
  m_lstFavorites->header()->setSectionsClickable(true);
  // The section number is cast straight to FavoriteColumn, so sections 0, 1 and 2 must match the
  // enum's values for book, topic and author. Reordering the header labels means changing this
  // too.
  connect(m_lstFavorites->header(), &QHeaderView::sectionClicked, this,
          [this](int column) { OnSort(FavoriteColumn(column)); });
  connect(m_lstFavorites, &QTreeWidget::itemDoubleClicked, this, [this] { OnOpen(); });

  m_cboBook = new controls::CMultiColumnCombo(this);
  m_cboTopic = new QComboBox(this);
  m_cboAuthor = new QComboBox(this);
  auto* filters = new QGridLayout;
  const std::pair<const char*, FavoriteColumn> filterColumns[] = {
      {"Materia Medica", FavoriteColumn::book}, {"Remedy", FavoriteColumn::topic}, {"Author", FavoriteColumn::author}};
  for (int i = 0; i < 3; ++i) {
    const FavoriteColumn column = filterColumns[i].second;
    filters->addWidget(new QLabel(filterColumns[i].first, this), 0, i);
    filters->addWidget(&FilterCombo(column), 1, i);
    // The activated signal comes only from a user's choice, so refilling the combos in FillTable
    // does not filter again. The text is copied into a std::string before the call because
    // FillTable clears this very combo.
    connect(&FilterCombo(column), &QComboBox::activated, this,
            [this, column](int index) { OnFilter(column, FilterCombo(column).itemText(index).toStdString()); });
  }

  auto* sortBox = new QGroupBox("Sort By", this);
  auto* sortLayout = new QHBoxLayout(sortBox);
  const std::pair<const char*, FavoriteColumn> sorts[] = {{"Materia Medica", FavoriteColumn::book},
                                                          {"Remedy Name", FavoriteColumn::topic},
                                                          {"Author Name", FavoriteColumn::author}};
  for (const auto& [caption, column] : sorts) {
    auto* radio = new QRadioButton(caption, sortBox);
    sortLayout->addWidget(radio);
    connect(radio, &QRadioButton::clicked, this, [this, c = column] { OnSort(c); });
  }

  // Radio buttons exclude each other within one parent, so the separate group boxes keep the
  // display choice independent of the sort choice.
  auto* displayBox = new QGroupBox("Display Type", this);
  auto* displayLayout = new QHBoxLayout(displayBox);
  m_radHtml = new QRadioButton("HTML", displayBox);
  m_radText = new QRadioButton("Text", displayBox);
  displayLayout->addWidget(m_radHtml);
  displayLayout->addWidget(m_radText);
  // The default "NULL" matches neither name, so both buttons stay unchecked until a type has been
  // stored.
  const std::string type = Settings().GetString("Display", "Type", "NULL");
  if (type == "HTML") m_radHtml->setChecked(true);
  if (type == "Text") m_radText->setChecked(true);
  connect(m_radHtml, &QRadioButton::clicked, this, [this] { OnHtmlDisplay(); });
  connect(m_radText, &QRadioButton::clicked, this, [this] { OnTextDisplay(); });

  auto* buttons = new QHBoxLayout;
  // A null handler marks the button that is connected to QDialog::reject instead of a method of
  // this class.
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
  layout->addWidget(m_lstFavorites, 1);
  auto* options = new QHBoxLayout;
  options->addWidget(sortBox);
  options->addWidget(displayBox);
  layout->addLayout(options);
  layout->addLayout(buttons);
  resize(520, 420);

  // Must come after the list and the combos exist, since FillTable writes to all of them.
  LoadFavorites();
}

QComboBox& CFavoritesDlg::FilterCombo(FavoriteColumn column) {
  switch (column) {
    case FavoriteColumn::book: return *m_cboBook;
    case FavoriteColumn::topic: return *m_cboTopic;
    case FavoriteColumn::author: break;
  }
  return *m_cboAuthor;
}

void CFavoritesDlg::LoadFavorites() {
  // The new table replaces the old one, so an earlier filter or sort is not carried over, and row
  // pointers from SelectedRow are no longer valid.
  m_table = FavoriteTable(LoadMatMedFavorites(FavoritesPath(m_host.DataRoot())));
  FillTable();
}

void CFavoritesDlg::FillTable() {
  m_lstFavorites->clear();
  // Rows go in exactly in the order of m_table.Rows(). Letting the widget sort itself would break
  // the index match SelectedRow needs.
  for (const FavoriteEntry& e : m_table.Rows())
    m_lstFavorites->addTopLevelItem(new QTreeWidgetItem({Q(e.book), Q(e.topic), Q(e.author)}));
  for (FavoriteColumn column : {FavoriteColumn::book, FavoriteColumn::topic, FavoriteColumn::author}) {
    QComboBox& combo = FilterCombo(column);
    combo.clear();
    for (const std::string& value : m_table.ColumnValues(column)) combo.addItem(Q(value));
    // Adding the first item to an empty combo selects it, so the selection is cleared to avoid
    // showing a value nobody chose.
    combo.setCurrentIndex(-1);
  }
}

void CFavoritesDlg::OnShowAll() {
  m_table.ShowAll();
  FillTable();
}

void CFavoritesDlg::OnFilter(FavoriteColumn column, const std::string& value) {
  m_table.Filter(column, value);
  FillTable();
}

void CFavoritesDlg::OnSort(FavoriteColumn column) {
  // A non-empty result is a message for the user, and the list is then left as it was.
  const std::string message = m_table.Sort(column);
  if (!message.empty()) {
    platform::Prompt(message);
    return;
  }
  FillTable();
}

// Turns the current list item into the table row at the same index. A current item that is not
// selected counts as no selection, and -1 or an index beyond the table gives null. The pointer
// refers into m_table and must be used before the table changes.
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
  const std::optional<int> topic =
      FindFavoriteTopic(m_host.BookCatalogue(), m_host.TopicTables(), row->book, row->topic);
  // A favourite whose book and topic are not found opens nothing, and the dialog stays visible.
  if (!topic) return;
  // The state is set before OpenTopics, so a view created by that call already finds it. The
  // dialog is hidden, not destroyed, and can be shown again later.
  MatMedViewState& state = m_host.ViewState();
  state.m_bTopicFromTool = false;
  state.m_nMatMedOrigin = 1;
  hide();
  m_host.OpenTopics({*topic});
}

void CFavoritesDlg::OnDelete() {
  const FavoriteEntry* row = SelectedRow();
  if (!row) {
    platform::Prompt(kNothingSelected);
    return;
  }
  if (row->book.empty()) {
    platform::Prompt(" Select The Topic ");
    return;
  }
  const std::string question =
      "Do you want to delete ' " + row->topic + " ' " + " FROM " + " ' " + row->book + " ' " + " ?";
  if (platform::Prompt(question, platform::PromptButtons::YesNo) != platform::PromptAnswer::Yes) return;
  try {
    // A result of 0 means nothing was deleted. After that, or after a FavoritesError, the file is
    // still read again, so the list shows what it really holds.
    if (DeleteFavorite(FavoritesPath(m_host.DataRoot()), *row) == 0) platform::Prompt("Could not Delete Topic");
  } catch (const FavoritesError& e) {
    platform::Prompt(e.what());
  }
  LoadFavorites();
}

void CFavoritesDlg::OnHtmlDisplay() { Settings().WriteString("Display", "Type", "HTML"); }
void CFavoritesDlg::OnTextDisplay() { Settings().WriteString("Display", "Type", "Text"); }

}  // namespace lumetra
