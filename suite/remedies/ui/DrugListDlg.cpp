/*
 * Shows the remedies of a result in a sortable, searchable list and keeps the open views in step
 * with it. The hand-over texts in m_input stay in the views' order, while m_entries holds the
 * parsed and sorted copy, whose indexes match the list rows. Clicks and searches end in JumpViews,
 * which turns a row back into a view position and emits scrollToRemedy. Sorting parses the texts
 * afresh and refills the list.
 */
#include "suite/remedies/ui/DrugListDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {

CDrugListDlg::CDrugListDlg(DrugListInput input, QWidget* parent) : QDialog(parent), m_input(std::move(input)) {
  setObjectName("CDrugListDlg");
  setWindowTitle("Drug List");
  m_list = new QListWidget(this);
  m_list->setObjectName("drugList");
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setStyleSheet("QListWidget { background: rgb(255, 255, 240); }");
  QFont mono("Liberation Mono");
  mono.setPixelSize(14);
  m_list->setFont(mono);
  connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { JumpViews(m_list->row(item)); });
  connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
    if (SelectedItem() >= 0) OnSymptomsCovered();
  });

  m_search = new QLineEdit(this);
  m_search->setObjectName("search");
  connect(m_search, &QLineEdit::textChanged, this, &CDrugListDlg::OnSearchChanged);
  auto* sortBox = new QGroupBox("Sort By", this);
  m_byRemedy = new QRadioButton("&Remedy", sortBox);
  m_byTotality = new QRadioButton("&Totality", sortBox);
  auto* sortLayout = new QHBoxLayout(sortBox);
  sortLayout->addWidget(m_byRemedy);
  sortLayout->addWidget(m_byTotality);
  // clicked fires for the user's clicks but not for setChecked, so SortBy can set the radio button
  // without calling itself again.
  connect(m_byRemedy, &QRadioButton::clicked, this, [this] { SortBy(DrugListOrder::ByRemedy); });
  connect(m_byTotality, &QRadioButton::clicked, this, [this] { SortBy(DrugListOrder::ByTotality); });

  auto* covered = new QPushButton("&Symptoms Cov. / Not Cov.", this);
  covered->setObjectName("symptomsCovered");
  covered->setEnabled(bool(m_input.symptomCovered));
  connect(covered, &QPushButton::clicked, this, &CDrugListDlg::OnSymptomsCovered);
  auto* ok = new QPushButton("&OK", this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel("Search", this));
  searchRow->addWidget(m_search);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(covered);
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(searchRow);
  layout->addWidget(m_list, 1);
  layout->addWidget(sortBox);
  layout->addLayout(buttons);
  resize(360, 480);
  // Comes last because SortBy uses the list and both radio buttons, which have to exist by then.
  SortBy(DrugListOrder::ByTotality);
}

void CDrugListDlg::SortBy(DrugListOrder order) {
  m_order = order;
  (order == DrugListOrder::ByRemedy ? m_byRemedy : m_byTotality)->setChecked(true);
  m_entries = ParseDrugListNames(m_input.names, m_input.remedyNumber);
  SortDrugList(m_entries, order);
  Fill();
}

// Clearing the list also drops the selection, so after a sort SelectedItem() gives -1 until a
// remedy is chosen again.
void CDrugListDlg::Fill() {
  m_list->clear();
  for (const DrugListEntry& e : m_entries) m_list->addItem(platform::ToQString(DrugListItemText(e)));
}

QStringList CDrugListDlg::Items() const {
  QStringList items;
  for (int i = 0; i < m_list->count(); ++i) items << m_list->item(i)->text();
  return items;
}

int CDrugListDlg::SelectedItem() const {
  const QList<QListWidgetItem*> selected = m_list->selectedItems();
  return selected.isEmpty() ? -1 : m_list->row(selected.front());
}

// Searches the item texts in their present order. Without a match the selection and the views stay
// where they were.
void CDrugListDlg::OnSearchChanged(const QString& text) {
  std::vector<std::string> items;
  for (const QString& item : Items()) items.push_back(platform::FromQString(item));
  const int row = FindDrugListItem(items, platform::FromQString(text));
  if (row < 0) return;
  m_list->setCurrentRow(row);
  m_list->scrollToItem(m_list->item(row));
  // setCurrentRow does not raise itemClicked, so the views have to be moved explicitly here and in
  // ClickItem.
  JumpViews(row);
}

void CDrugListDlg::ClickItem(int row) {
  if (row < 0 || row >= m_list->count()) return;
  m_list->setCurrentRow(row);
  JumpViews(row);
}

void CDrugListDlg::JumpViews(int row) {
  if (row < 0 || std::size_t(row) >= m_entries.size()) return;
  // The row belongs to the sorted list and means nothing to the views, so the remedy is looked up
  // by name in the unsorted texts.
  const int position = DrugListViewPosition(m_input.names, m_entries[std::size_t(row)].name);
  if (position >= 0) emit scrollToRemedy(position);
}

void CDrugListDlg::OnSymptomsCovered() {
  const int row = SelectedItem();
  if (row < 0) {
    platform::Prompt("Select the Remedy");
    return;
  }
  // The callback gets at most the first 14 characters of the name; a shorter name is passed whole.
  // The callback is tested here too, because a double click gets here even when the button is
  // disabled.
  if (m_input.symptomCovered) m_input.symptomCovered(m_entries[std::size_t(row)].name.substr(0, 14), this);
}

void CDrugListDlg::keyPressEvent(QKeyEvent* event) {
  // Without a help callback F1 goes on to QDialog like other keys.
  if (event->key() == Qt::Key_F1 && m_input.help) {
    m_input.help();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace suite
