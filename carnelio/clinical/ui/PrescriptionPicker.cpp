/*
 * Builds a prescription by picking remedies from a sorted list instead of typing them. A change of
 * the list's current row runs UpdateSelection, whose look-up in the shared DrugData decides
 * whether the relation and keynotes buttons are enabled; AddSelected later takes a relation record
 * from that same DrugData. The m_active flag gates both adding and the buttons. Popup entries
 * click the buttons rather than act themselves, so either way in ends at the one DrugInfo
 * callback.
 */
#include "carnelio/clinical/ui/PrescriptionPicker.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "carnelio/clinical/DrugData.h"
#include "carnelio/clinical/PrescriptionRules.h"
#include "controls/ImageButton.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace carnelio {
namespace {

// The full name travels with its list item, so showing it needs no second search of the remedy
// table.
constexpr int kFullNameRole = Qt::UserRole;

// Keys that move the caret: the only ones the prescription box takes.
bool IsCaretKey(int key) {
  switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Shift:
    // Tab and Backtab pass because the box turns them into focus moves. Return, Delete and
    // Backspace are not listed, so the filter swallows them.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return true;
    default: return false;
  }
}

}  // namespace

controls::CImageButton* MakeFormButton(const char* caption, const char* name, const char* tip) {
  auto* button = new controls::CImageButton(caption);
  button->setObjectName(name);
  button->SetImageGap(3);
  button->setToolTip(tip);
  return button;
}

PrescriptionPicker::PrescriptionPicker(DrugData& drugs, DrugInfo drugInfo, QWidget* owner)
    : QObject(owner),
      m_drugs(drugs),
      m_drugInfo(std::move(drugInfo)),
      m_drugList(new QListWidget),
      m_fullName(new QLabel),
      m_prescription(new platform::PlainTextBox),
      m_add(new QPushButton("&Add ->")),
      m_relation(MakeFormButton("Drug &Rel.", "drugRelation", "Drug Relation")),
      m_properties(MakeFormButton("Drug Pr&op.", "drugProperties", "Drug Properties")),
      m_keynotes(MakeFormButton("&Keynotes", "keynotes", "Key Notes")) {
  m_drugList->setObjectName("drugList");
  m_drugList->setContextMenuPolicy(Qt::CustomContextMenu);
  if (const suite::CRemedyTable* table = m_drugs.RemedyTable()) {
    // Keys run from 0 to RecordCount() - 1; a key for which Find gives null simply adds no row.
    for (int key = 0; key < table->RecordCount(); ++key) {
      if (const suite::RemedyData* remedy = table->Find(key)) {
        auto* item = new QListWidgetItem(platform::ToQString(remedy->abbreviation));
        item->setData(kFullNameRole, platform::ToQString(remedy->fullName));
        m_drugList->addItem(item);
      }
    }
  }
  // SelectStartingWith takes the first match from the top, so this order decides which of several
  // drugs with the same beginning is chosen.
  m_drugList->sortItems();
  m_fullName->setObjectName("fullName");
  m_fullName->setStyleSheet("color: #a00000; background: #efefe4; font: bold 15px Arial;");
  m_prescription->setObjectName("prescription");
  // Without this a Tab, which the event filter lets through, would be typed into the prescription
  // as a character.
  m_prescription->setTabChangesFocus(true);
  m_prescription->installEventFilter(this);
  m_add->setObjectName("addRemedy");
  m_add->setToolTip("Add drug to prescription list");

  // Connected after the list is filled and sorted, so loading it triggers no drug look-ups.
  connect(m_drugList, &QListWidget::currentRowChanged, this, &PrescriptionPicker::UpdateSelection);
  connect(m_drugList, &QListWidget::itemDoubleClicked, this, &PrescriptionPicker::AddSelected);
  connect(m_drugList, &QListWidget::customContextMenuRequested, this, &PrescriptionPicker::ShowPopup);
  connect(m_add, &QPushButton::clicked, this, &PrescriptionPicker::AddSelected);
  // Passes the buttons' present states along with the page, so the callback learns what the
  // current remedy offers. The focus goes back to the list even when there is no callback.
  auto open = [this](int page) {
    if (m_drugInfo) m_drugInfo(page, m_relation->isEnabled(), m_properties->isEnabled(), m_keynotes->isEnabled());
    m_drugList->setFocus();
  };
  connect(m_relation, &QPushButton::clicked, this, [open] { open(1); });
  connect(m_properties, &QPushButton::clicked, this, [open] { open(2); });
  connect(m_keynotes, &QPushButton::clicked, this, [open] { open(3); });
}

void PrescriptionPicker::Place(QGridLayout* grid, int column, const QString& caption) const {
  grid->addWidget(new QLabel("Drugs"), 0, column);
  grid->addWidget(m_drugList, 1, column, 3, 1);
  grid->addWidget(m_add, 4, column);
  grid->addWidget(new QLabel(caption), 0, column + 1);
  grid->addWidget(m_prescription, 1, column + 1, 3, 1);
  grid->addWidget(m_fullName, 4, column + 1);
}

void PrescriptionPicker::SetActive(bool active) {
  // Set before UpdateSelection runs, because that method reads it to decide the button states.
  m_active = active;
  m_drugList->setEnabled(active);
  m_add->setEnabled(active);
  m_properties->setEnabled(active && bool(m_drugInfo));
  if (active) {
    // Choosing row 0 already runs UpdateSelection through the signal. The explicit call below is
    // for a row that was current before, where no signal comes and the buttons would stay
    // disabled.
    if (!m_drugList->currentItem() && m_drugList->count() > 0) m_drugList->setCurrentRow(0);
    UpdateSelection();
  } else {
    m_relation->setEnabled(false);
    m_keynotes->setEnabled(false);
  }
}

void PrescriptionPicker::UpdateSelection() {
  QListWidgetItem* item = m_drugList->currentItem();
  // With no current row the name and buttons keep their last state.
  if (!item) return;
  const QString fullName = item->data(kFullNameRole).toString();
  m_fullName->setText(fullName.isEmpty() ? "---" : fullName);
  DrugData::Selection selection = m_drugs.Select(platform::FromQString(item->text()));
  const bool enabled = m_active && bool(m_drugInfo);
  m_relation->setEnabled(enabled && selection.hasRelations);
  m_keynotes->setEnabled(enabled && selection.hasKeynotes);
}

bool PrescriptionPicker::AddSelected() {
  QListWidgetItem* item = m_drugList->currentItem();
  if (!item || !m_active) return false;
  const std::string name = platform::FromQString(item->text());
  std::optional<std::string> record;
  // The record is handed on only if it belongs to this remedy; otherwise AddRemedy gets an empty
  // optional, not another drug's relations.
  if (m_drugs.RelationRemedy() == suite::TrimAbbreviation(name)) record = m_drugs.RelationRecord();
  AddRemedyResult added = AddRemedy(platform::FromQString(m_prescription->toPlainText()), name, record);
  // Done before the outcome is tested, so a refused remedy also leaves the user in the list.
  m_drugList->setFocus();
  if (added.outcome != AddRemedyOutcome::Added) return false;
  {
    const QSignalBlocker quiet(m_prescription);  // set by the form, not typed: no change notification
    m_prescription->setPlainText(platform::ToQString(added.prescription));
  }
  // The first seven characters of the new text pick the row; if no drug begins with them the
  // selection stays. Added() then tells the form of the change that the blocked signal did not.
  SelectStartingWith(platform::ToQString(added.prescription.substr(0, 7)));
  emit Added();
  return true;
}

void PrescriptionPicker::FollowCaretLine() {
  const QString line = m_prescription->textCursor().block().text();
  // An empty line goes to the first drug under A. Otherwise the whole line has to be the beginning
  // of a list entry, in the same case.
  SelectStartingWith(line.isEmpty() ? "A" : line);
  UpdateSelection();
  m_prescription->setFocus();
}

void PrescriptionPicker::SelectStartingWith(const QString& start) {
  for (int i = 0; i < m_drugList->count(); ++i) {
    if (m_drugList->item(i)->text().startsWith(start)) {
      m_drugList->setCurrentRow(i);
      return;
    }
  }
}

void PrescriptionPicker::ShowPopup(const QPoint& at) {
  if (!m_drugList->isEnabled()) return;
  // Has to come before the enabled states are read below: the row change updates the buttons for
  // the drug under the pointer.
  if (QListWidgetItem* item = m_drugList->itemAt(at)) m_drugList->setCurrentItem(item);
  QMenu menu(m_drugList);
  QAction* relation = menu.addAction("Drug &Relation");
  QAction* properties = menu.addAction("Drug &Properties");
  QAction* keynotes = menu.addAction("&Keynotes");
  relation->setEnabled(m_relation->isEnabled());
  properties->setEnabled(m_properties->isEnabled());
  keynotes->setEnabled(m_keynotes->isEnabled());
  // A dismissed menu gives null, which equals none of the three actions, so nothing is clicked.
  QAction* chosen = menu.exec(m_drugList->viewport()->mapToGlobal(at));
  if (chosen == relation) m_relation->click();
  if (chosen == properties) m_properties->click();
  if (chosen == keynotes) m_keynotes->click();
}

bool PrescriptionPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_prescription && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Returning true ends the event here, before the box sees it. Paste and Cut are let through
    // and can change the text without AddSelected.
    if (!IsCaretKey(key->key()) && !key->matches(QKeySequence::Paste) && !key->matches(QKeySequence::Cut)) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace carnelio
