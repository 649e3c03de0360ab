/*
 * Uses the list widget as the working copy of the symptom types: the constructor fills it from the
 * file, the handlers change its items once the user says yes, and OnSave hands its rows to the
 * writer. One edit box holds the chosen type and the other a new one, and a click or a focus
 * change decides which pair of buttons is enabled. Choosing, deleting and adding end in
 * OnTypeChosen, which brings the first box and the buttons back in line with the current row.
 */
#include "lumetra/shell/ui/ModifySymptomTypePage.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "suite/cases/SymptomListEdit.h"
#include "suite/dataroot/OptionsFiles.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace lumetra {
using namespace suite;

namespace {

// Reads the rows from top to bottom, so an order made by dragging is the order OnSave passes on.
std::vector<std::string> ListedTypes(const QListWidget& list) {
  std::vector<std::string> types;
  for (int i = 0; i < list.count(); ++i) types.push_back(platform::FromQString(list.item(i)->text()));
  return types;
}

}  // namespace

CModifySymptomTypePage::CModifySymptomTypePage(const OptionsContext& context, QWidget* parent)
    : COptionsPage(452, context, parent),
      m_types(new QListWidget(this)),
      m_selectedEdit(new QLineEdit(this)),
      m_newEdit(new QLineEdit(this)),
      m_modify(MakeButton("&Modify", "2195")),
      m_delete(MakeButton("&Delete", "1773")),
      m_add(MakeButton("&Add", "2194")),
      m_erase(MakeButton("&Erase", "1772")) {
  m_types->setObjectName("2193");
  m_types->setDragDropMode(QAbstractItemView::InternalMove);
  m_selectedEdit->setObjectName("2197");
  m_newEdit->setObjectName("2196");
  QPushButton* save = MakeButton("&Save", "1");
  m_add->setToolTip("Add new type to Symptom Type database");
  m_erase->setToolTip("Clear add new edit box");
  m_modify->setToolTip("Modify selected type in Symptom Type database");
  m_delete->setToolTip("Deleted selected type from Symptom Type database");
  save->setToolTip("Save all changes made in Modify Symptom Type");
  auto* grid = new QGridLayout(this);
  grid->addWidget(m_types, 0, 0, 6, 1);
  grid->addWidget(m_selectedEdit, 0, 1, 1, 2);
  grid->addWidget(m_modify, 1, 1);
  grid->addWidget(m_delete, 1, 2);
  grid->addWidget(m_newEdit, 2, 1, 1, 2);
  grid->addWidget(m_add, 3, 1);
  grid->addWidget(m_erase, 3, 2);
  grid->addWidget(save, 5, 2);

  const SymptomTypeFile file = ReadSymptomTypeFile(m_context.dataRoot);
  if (!file.error.empty()) platform::Prompt(file.error);
  // Only the first 100 bytes of a type are listed, and saving writes what is listed.
  for (const std::string& type : file.types) m_types->addItem(platform::ToQString(type.substr(0, 100)));
  m_selectedEdit->installEventFilter(this);
  m_newEdit->installEventFilter(this);
  // itemClicked comes from a mouse click, not from a row set in code, so OnDelete and OnAdd call
  // OnTypeChosen themselves.
  connect(m_types, &QListWidget::itemClicked, this, &CModifySymptomTypePage::OnTypeChosen);
  connect(m_modify, &QPushButton::clicked, this, &CModifySymptomTypePage::OnModify);
  connect(m_delete, &QPushButton::clicked, this, &CModifySymptomTypePage::OnDelete);
  connect(m_add, &QPushButton::clicked, this, &CModifySymptomTypePage::OnAdd);
  connect(m_erase, &QPushButton::clicked, this, &CModifySymptomTypePage::OnErase);
  connect(save, &QPushButton::clicked, this, &CModifySymptomTypePage::OnSave);
}

QPushButton* CModifySymptomTypePage::Button(const char* name) const { return findChild<QPushButton*>(name); }

// Keeps the two pairs opposed: Modify and Delete work on the chosen row, Add and Erase on the new
// text.
void CModifySymptomTypePage::EnableForChosenType(bool chosen) {
  m_modify->setEnabled(chosen);
  m_delete->setEnabled(chosen);
  m_add->setEnabled(!chosen);
  m_erase->setEnabled(!chosen);
}

void CModifySymptomTypePage::OnTypeChosen() {
  EnableForChosenType(true);
  // With no rows the selected box keeps its text, so OnDelete has to clear it before coming here.
  if (m_types->count() == 0) return;
  if (m_types->currentRow() < 0) m_types->setCurrentRow(0);
  m_selectedEdit->setText(m_types->currentItem()->text());
}

bool CModifySymptomTypePage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == m_newEdit) {
      m_selectedEdit->clear();
      EnableForChosenType(false);
    } else if (watched == m_selectedEdit) {
      EnableForChosenType(true);
    }
  }
  // The event goes on to the base class, since returning true here would keep the edit box from
  // handling its own focus.
  return COptionsPage::eventFilter(watched, event);
}

void CModifySymptomTypePage::OnErase() { m_newEdit->clear(); }

void CModifySymptomTypePage::OnModify() {
  QListWidgetItem* chosen = m_types->currentItem();
  const QString text = m_selectedEdit->text();
  if (text.isEmpty() || !chosen) return;
  if (!AskYes(platform::FromQString("Do you want to Modify '" + text + "' with '" + chosen->text() +
                                    "' in Symptom Type list?")))
    return;
  chosen->setText(text);
  m_types->setCurrentItem(chosen);
}

void CModifySymptomTypePage::OnDelete() {
  const int row = m_types->currentRow();
  if (row < 0) return;
  if (!AskYes(
          platform::FromQString("Do you want to Delete '" + m_types->item(row)->text() + "' from Symptom Type list?")))
    return;
  // takeItem hands the item's ownership to the caller, so it is deleted here.
  delete m_types->takeItem(row);
  m_selectedEdit->clear();
  // The row that moved up is chosen next, or the new last one: deleting row 4 of 5 leaves 4 rows,
  // and min(4, 3) chooses row 3.
  if (m_types->count() > 0) m_types->setCurrentRow(std::min(row, m_types->count() - 1));
  OnTypeChosen();
}

void CModifySymptomTypePage::OnAdd() {
  const QString text = m_newEdit->text();
  if (text.isEmpty()) return;
  if (AskYes(platform::FromQString("Do you want to Add '" + text + "' in Symptom Type list?"))) {
    if (!ContainsNoCase(ListedTypes(*m_types), platform::FromQString(text))) {
      m_types->addItem(text);
      m_types->setCurrentRow(m_types->count() - 1);
    } else {
      platform::Prompt(platform::FromQString("'" + text + "' is already present in Symptom Type list"));
    }
  }
  m_newEdit->clear();
  m_selectedEdit->setText(text);
  // When the list has rows, this replaces the text just set with that of the current row; after a
  // successful add the two are the same.
  OnTypeChosen();
}

void CModifySymptomTypePage::OnSave() {
  if (!WriteSymptomTypes(m_context.dataRoot, ListedTypes(*m_types)))
    platform::Prompt("Error writing symptype.dat file");
}

}  // namespace lumetra
