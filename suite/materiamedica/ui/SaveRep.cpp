/*
 * Grades the remedies found by a search and lets the user correct the result. The constructor
 * counts the hits for each remedy, and FillLevels turns these counts into m_rows by the mark
 * ranges it reads from disk. ShowRows rebuilds the list and the two lookup combos from m_rows
 * after a fill, an addition or a deletion, while an edit changes one row and its one cell. A row's
 * index in m_rows is also its index in the list, so both must keep the same order.
 */
#include "suite/materiamedica/ui/SaveRep.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "suite/materiamedica/ui/MatMedViewHost.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {

namespace {

constexpr unsigned long kHelpContext = 245;
constexpr int kHelpTopicCommand = 15;
// The order must match the header labels set in the constructor and the texts ShowRows puts into
// each item.
enum Column { kDrug, kFullName, kLevel, kCoverage, kPercent };

// The combo is editable, so its text need not be one of the five levels; OnEdit and OnAdd check it
// with BeginsAnItem before using it.
QComboBox* LevelCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  for (const char* level : {"1", "2", "3", "4", "5"}) combo->addItem(level);
  return combo;
}

// The insert policy only places texts the user enters. Items added by code go where the code puts
// them, which is why the sorted combos are filled through AddSorted.
QComboBox* DrugCombo(QWidget* parent, const char* name, bool sorted) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setEditable(true);
  combo->setInsertPolicy(sorted ? QComboBox::InsertAlphabetically : QComboBox::InsertAtBottom);
  return combo;
}

// Whether `text` begins one of the combo's items (ignoring case), as a typed choice must.
bool BeginsAnItem(const QComboBox& combo, const QString& text) {
  // Needed because every string starts with the empty string, so an empty choice would otherwise
  // pass as soon as the combo has an item.
  if (text.isEmpty()) return false;
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemText(i).startsWith(text, Qt::CaseInsensitive)) return true;
  return false;
}

// Inserts before the first item that is not smaller, ignoring case: "calc" goes to index 1 between
// "Bry" and "Sulph". This relies on the items already being in that order.
void AddSorted(QComboBox& combo, const QString& text) {
  int at = 0;
  while (at < combo.count() && QString::compare(combo.itemText(at), text, Qt::CaseInsensitive) < 0) ++at;
  combo.insertItem(at, text);
}

}  // namespace

// m_totalHits is the number of hits, not of different remedies: the hits Bry, Bry, Sulph make a
// total of 3. Both it and m_hits stay as they are afterwards, so "&Reset" can start again from
// them.
CSaveRep::CSaveRep(MatMedViewHost& host, const std::vector<std::string>& hitRemedies, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_hits(CountHitRemedies(hitRemedies)),
      m_totalHits(unsigned(hitRemedies.size())),
      m_list(new QTreeWidget(this)),
      m_total(new QLabel(this)),
      m_selectDrug(DrugCombo(this, "1162", true)),
      m_editDrug(DrugCombo(this, "1166", true)),
      m_editLevel(LevelCombo(this, "1168")),
      m_addDrug(DrugCombo(this, "1169", false)),
      m_addLevel(LevelCombo(this, "1170")) {
  m_list->setObjectName("1000");
  m_list->setHeaderLabels({"Drug", "Full Name", "Level", "Coverage", "% Coverage"});
  for (auto [column, width] : {std::pair{kDrug, 65}, {kFullName, 153}, {kLevel, 40}, {kCoverage, 60}, {kPercent, 70}})
    m_list->setColumnWidth(column, width);
  m_list->setRootIsDecorated(false);
  m_list->setAllColumnsShowFocus(true);
  m_list->setStyleSheet("QTreeWidget { background: rgb(255, 255, 240); }");
  m_total->setObjectName("2249");
  m_total->setText(QString("Total Results : %1").arg(m_totalHits));
  // DrugCombo makes its combos editable; these two become pick-only, so the user can only choose a
  // drug that has a row.
  m_selectDrug->setEditable(false);
  m_editDrug->setEditable(false);

  auto* edit = new QGroupBox("Edit Level", this);
  auto* editGrid = new QGridLayout(edit);
  editGrid->addWidget(new QLabel("Drug :", edit), 0, 0);
  editGrid->addWidget(m_editDrug, 0, 1);
  editGrid->addWidget(new QLabel("Level :", edit), 1, 0);
  editGrid->addWidget(m_editLevel, 1, 1);
  auto* editButton = new QPushButton("&Edit", edit);
  editButton->setObjectName("1163");
  editGrid->addWidget(editButton, 2, 1);

  auto* add = new QGroupBox("Add Drug", this);
  auto* addGrid = new QGridLayout(add);
  addGrid->addWidget(new QLabel("Drug :", add), 0, 0);
  addGrid->addWidget(m_addDrug, 0, 1);
  addGrid->addWidget(new QLabel("Level :", add), 1, 0);
  addGrid->addWidget(m_addLevel, 1, 1);
  auto* addButton = new QPushButton("&Add", add);
  addButton->setObjectName("1164");
  addGrid->addWidget(addButton, 2, 1);

  auto* remove = new QPushButton("&Delete", this);
  remove->setObjectName("1165");
  auto* reset = new QPushButton("&Reset", this);
  reset->setObjectName(m_host.ProgramStyle().saveAsRepertory.resetButton);

  auto* grid = new QGridLayout(this);
  grid->addWidget(m_total, 0, 0);
  grid->addWidget(new QLabel("Select Drug : ", this), 0, 1);
  grid->addWidget(m_selectDrug, 0, 2);
  grid->addWidget(m_list, 1, 0, 1, 3);
  grid->addWidget(edit, 2, 0);
  grid->addWidget(add, 2, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(remove);
  buttons->addWidget(reset);
  grid->addLayout(buttons, 2, 2);

  // Without a remedy table the combo gets no drugs here. Keys for which the table has no record
  // are skipped.
  if (const CRemedyTable* table = m_host.RemedyTable()) {
    for (int key = 0; key < table->RecordCount(); ++key)
      if (const RemedyData* r = table->Find(key)) m_addDrug->addItem(platform::ToQString(r->abbreviation));
    if (table->RecordCount() == 0)  // a table loaded without names lists the abbreviations of "drug.dat"
      for (int number = 0; number < table->DrugCount(); ++number)
        m_addDrug->addItem(platform::ToQString(table->DrugAbbreviation(number)));
  }
  // Qt makes the first item added to an empty combo current; this undoes it, so no drug is
  // preselected for adding.
  m_addDrug->setCurrentIndex(-1);

  // textActivated comes only from a choice by the user, so clearing and refilling the combos in
  // ShowRows does not call these handlers.
  connect(m_selectDrug, &QComboBox::textActivated, this, &CSaveRep::OnSelectDrug);
  connect(m_editDrug, &QComboBox::textActivated, this, &CSaveRep::OnEditDrug);
  // When the list has no current item any more, the last row number is kept instead of being lost.
  connect(m_list, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { m_currentRow = item ? m_list->indexOfTopLevelItem(item) : m_currentRow; });
  connect(editButton, &QPushButton::clicked, this, &CSaveRep::OnEdit);
  connect(addButton, &QPushButton::clicked, this, &CSaveRep::OnAdd);
  connect(remove, &QPushButton::clicked, this, &CSaveRep::OnDelete);
  connect(reset, &QPushButton::clicked, this, &CSaveRep::FillLevels);
  FillLevels();
}

std::string CSaveRep::FullNameOf(const std::string& abbreviation) const { return m_host.DrugName(abbreviation); }

void CSaveRep::FillLevels() {
  const auto file = DrugMarksPath(m_host.DataRoot());
  std::optional<DrugMarks> marks = ReadDrugMarks(file);
  // Emptied before the result of the read is known, so a failed read leaves an empty list and not
  // the rows from before. The user's edits, additions and deletions are dropped either way.
  m_rows.clear();
  if (!marks) {
    platform::Prompt("Error opening file !", platform::PromptButtons::Ok, platform::PromptIcon::None, file.string());
  } else {
    m_rows = BuildDrugLevelRows(m_hits, m_totalHits, *marks, [this](const std::string& a) { return FullNameOf(a); });
  }
  // No row is current after a fill, so Delete asks for a selection first.
  m_currentRow = -1;
  ShowRows();
}

void CSaveRep::ShowRows() {
  m_list->clear();
  m_selectDrug->clear();
  m_editDrug->clear();
  for (const DrugLevelRow& row : m_rows) {
    const QString drug = platform::ToQString(row.abbreviation);
    // A row without coverage text, such as one added by hand, leaves both coverage cells blank
    // instead of showing 0 hits.
    auto* item = new QTreeWidgetItem(QStringList{drug, platform::ToQString(row.fullName), QString::number(row.level),
                                                 row.coverageText.empty() ? QString() : QString::number(row.hits),
                                                 platform::ToQString(row.coverageText)});
    m_list->addTopLevelItem(item);
    AddSorted(*m_selectDrug, drug);
    AddSorted(*m_editDrug, drug);
  }
  // Filling an empty combo selects its first item; both are set back to no choice.
  m_selectDrug->setCurrentIndex(-1);
  m_editDrug->setCurrentIndex(-1);
  m_list->headerItem()->setText(kDrug, QString("Drug (%1)").arg(m_rows.size()));
}

// Compares whole abbreviations, ignoring case, and gives the first match or -1.
int CSaveRep::RowOf(const QString& abbreviation) const {
  for (std::size_t i = 0; i < m_rows.size(); ++i)
    if (platform::ToQString(m_rows[i].abbreviation).compare(abbreviation, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

void CSaveRep::SetCurrentRow(int row) {
  m_currentRow = row;
  // topLevelItem gives null for a row outside the list; the number is then stored but the
  // highlight stays where it was.
  if (QTreeWidgetItem* item = m_list->topLevelItem(row)) {
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
  }
}

void CSaveRep::OnSelectDrug(const QString& abbreviation) {
  if (int row = RowOf(abbreviation); row >= 0) SetCurrentRow(row);
}

void CSaveRep::OnEditDrug(const QString& abbreviation) {
  const int row = RowOf(abbreviation);
  if (row < 0) return;
  // Kept apart from m_currentRow, so highlighting another row in the list does not change which
  // row Edit regrades.
  m_editRow = row;
  SetCurrentRow(row);
  m_editLevel->setCurrentText(QString::number(m_rows[row].level));
  m_editLevel->setFocus();
}

void CSaveRep::OnEdit() {
  if (!BeginsAnItem(*m_editLevel, m_editLevel->currentText())) {
    platform::Prompt("Select Valid Level No.");
    m_editLevel->setCurrentIndex(0);
    m_editLevel->setFocus();
    return;
  }
  // m_editRow starts at 0, so with no rows at all this check is what prevents an access outside
  // m_rows.
  if (m_editRow < 0 || m_editRow >= int(m_rows.size())) return;
  // Only the first character counts, so "3" gives level 3. The cell is updated directly, which
  // spares a rebuild and keeps the selection.
  m_rows[m_editRow].level = m_editLevel->currentText().left(1).toInt();
  m_list->topLevelItem(m_editRow)->setText(kLevel, QString::number(m_rows[m_editRow].level));
}

void CSaveRep::OnAdd() {
  const QString drug = m_addDrug->currentText();
  if (!BeginsAnItem(*m_addLevel, m_addLevel->currentText()) || !BeginsAnItem(*m_addDrug, drug)) {
    platform::Prompt("Select Valid Drug And Level No. to Add");
    m_addLevel->setCurrentIndex(0);
    m_addLevel->setFocus();
    return;
  }
  // m_selectDrug holds the abbreviation of each row. MatchFixedString compares the whole text
  // without regard to case, so "bry" is refused when "Bry" is listed.
  if (m_selectDrug->findText(drug, Qt::MatchFixedString) >= 0) {
    platform::Prompt("Drug is Already Selected");
    m_addDrug->setFocus();
    return;
  }
  const std::string abbreviation = platform::FromQString(drug);
  std::string fullName = FullNameOf(abbreviation);
  // A typed beginning such as "Br" passes the check above; when the lookup has no full name for
  // the text, nothing is added and no message appears.
  if (fullName == kNoFullName) return;
  // A row added by hand has no hits and no coverage text, only the chosen level.
  m_rows.push_back({abbreviation, std::move(fullName), m_addLevel->currentText().left(1).toInt(), 0, {}});
  ShowRows();
  // The new row is the last one. Making it current scrolls it into view and lets Delete act on it
  // at once.
  SetCurrentRow(int(m_rows.size()) - 1);
}

void CSaveRep::OnDelete() {
  if (m_currentRow < 0 || m_currentRow >= int(m_rows.size())) {
    platform::Prompt("Select the Remedy to Delete");
    return;
  }
  // This refers into m_rows and must not be used after the erase below.
  const std::string& drug = m_rows[m_currentRow].abbreviation;
  if (platform::Prompt("Do you want to delete Drug '" + drug + "'" + " From the List?", platform::PromptButtons::YesNo,
                       platform::PromptIcon::Question) != platform::PromptAnswer::Yes)
    return;
  // With five rows, deleting row 2 leaves 2 current, now the row that followed it. Deleting row 4
  // leaves 4, which is outside the four remaining rows, so the next Delete asks for a selection.
  const int keep = m_currentRow;
  m_rows.erase(m_rows.begin() + keep);
  ShowRows();
  m_currentRow = keep;  // the current row keeps its number
}

void CSaveRep::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) return m_host.ShowHelp(kHelpContext, kHelpTopicCommand);
  QWidget::keyPressEvent(event);
}

}  // namespace suite
