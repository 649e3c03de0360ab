/*
 * Shows the case's recorded symptoms in one of three orders and lets the user drag them into
 * another. Fill rebuilds the list from the case, and each line carries the position its symptom
 * has in the case, so a sorted or dragged row still leads to the right symptom. Choosing a row
 * passes through OnSelectionChanged, which first writes back a finished drag and then shows the
 * symptom's type, miasm and remedies. WriteOrderBack turns the row order into the case order and
 * renumbers the lines to match.
 */
#include "suite/patients/ui/CRecSymptomOptionsDlg.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "controls/ReorderListBox.h"
#include "suite/patients/ui/CRecordedSymptomsDlg.h"
#include "suite/patients/ui/RemedyPanel.h"
#include "suite/patients/ui/SymptomDialogLook.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

// Holds the symptom's index in Case().recorded. The row number cannot serve for this, because
// sorting and dragging change rows without touching the case.
constexpr int kPositionRole = Qt::UserRole;

QLineEdit* ReadOnlyCounter(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

CRecSymptomOptionsDlg::CRecSymptomOptionsDlg(SymptomListContext& context, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, context.showHelp, parent), context_(context) {
  setObjectName("CRecSymptomOptionsDlg");
  setWindowTitle("More Options for Recorded Symptoms");
  auto* layout = new QGridLayout(this);

  recordedCounter_ = ReadOnlyCounter(this, "recordedCounter");
  layout->addWidget(recordedCounter_, 0, 0);
  list_ = new controls::CReorderListBox(this);
  list_->setObjectName("symptomList");
  list_->setFont(BoldListFont(font()));
  list_->setMinimumWidth(420);
  layout->addWidget(list_, 1, 0, 3, 1);

  auto* sorting = new QGroupBox("Symptom Sorting", this);
  auto* sortRow = new QHBoxLayout(sorting);
  auto* normal = new QRadioButton("&Normal", sorting);
  normal->setObjectName("normalOrder");
  auto* evaluation = new QRadioButton("&Evaluation", sorting);
  evaluation->setObjectName("evaluationOrder");
  auto* miasmOrder = new QRadioButton("&Miasm", sorting);
  miasmOrder->setObjectName("miasmOrder");
  normal->setChecked(true);
  sortRow->addWidget(normal);
  sortRow->addWidget(evaluation);
  sortRow->addWidget(miasmOrder);
  layout->addWidget(sorting, 4, 0);

  remedyCounter_ = ReadOnlyCounter(this, "remedyCounter");
  layout->addWidget(remedyCounter_, 0, 1);
  remedies_ = new RemedyPanel(context_, {"&Drug Mark", "Search:", false}, this);
  layout->addWidget(remedies_, 1, 1);
  auto* typeBox = new QGroupBox("Symptom Type", this);
  type_ = new QComboBox(typeBox);
  type_->setObjectName("symptomType");
  (new QVBoxLayout(typeBox))->addWidget(type_);
  auto* miasmBox = new QGroupBox("Miasm", this);
  miasm_ = new QComboBox(miasmBox);
  miasm_->setObjectName("miasm");
  miasm_->addItems(MiasmNames());
  (new QVBoxLayout(miasmBox))->addWidget(miasm_);
  layout->addWidget(typeBox, 2, 1);
  layout->addWidget(miasmBox, 3, 1);
  // The type and miasm are shown here, not chosen: the focus goes back to the list.
  for (QComboBox* combo : {type_, miasm_}) combo->installEventFilter(this);

  auto* buttons = new QHBoxLayout;
  auto* save = new QPushButton("&Save", this);
  save->setObjectName("saveButton");
  auto* cancel = new QPushButton("&Cancel", this);
  cancel->setObjectName("cancelButton");
  buttons->addStretch();
  buttons->addWidget(save);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 5, 0, 1, 2);

  // The types must be read before the first Fill: typeCount_ goes into the ordering, and the combo
  // can only show an index for which it already has an entry. A read error is reported, and the
  // dialog still opens with the types that were returned.
  const SymptomTypeFile types = ReadSymptomTypeFile(context_.dataRoot);
  if (!types.error.empty()) platform::Prompt(types.error);
  typeCount_ = int(types.types.size());
  for (const std::string& line : types.types) type_->addItem(platform::ToQString(line));

  connect(normal, &QRadioButton::clicked, this, [this] { Fill(SymptomOrder::Normal); });
  connect(evaluation, &QRadioButton::clicked, this, [this] { Fill(SymptomOrder::Evaluation); });
  connect(miasmOrder, &QRadioButton::clicked, this, [this] { Fill(SymptomOrder::Miasm); });
  connect(list_, &QListWidget::currentRowChanged, this, &CRecSymptomOptionsDlg::OnSelectionChanged);
  // Saving writes whatever order is on screen, including one made by a sort button alone, which
  // selecting a line does not write.
  connect(save, &QPushButton::clicked, this, [this] {
    WriteOrderBack();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  Fill(SymptomOrder::Normal);
}

// Returning true swallows the event, so neither a click, the wheel nor a key can change the two
// combos. Setting their index from code does not depend on these events and keeps working. Other
// events, such as painting, must pass on or the combos would not be drawn.
bool CRecSymptomOptionsDlg::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress: list_->setFocus(); return true;
    default: return platform::HelpDialog::eventFilter(watched, event);
  }
}

void CRecSymptomOptionsDlg::Fill(SymptomOrder order) {
  const RecordedCase& rc = Case();
  {
    // Clearing and filling would otherwise emit row changes and run OnSelectionChanged on a
    // half-built list. The handler is called once by hand below instead, after the blocker has
    // gone out of scope.
    QSignalBlocker block(list_);
    list_->clear();
    long remedyTotal = 0;
    for (int position : OrderedPositions(rc, order, typeCount_)) {
      const RecordedSymptom& symptom = *rc.recorded[std::size_t(position)];
      auto* item = new QListWidgetItem(platform::ToQString(NumberedSymptomLine(position, symptom.text)));
      item->setData(kPositionRole, position);
      list_->addItem(item);
      remedyTotal += long(symptom.RemedyCount());
    }
    recordedCounter_->setText(QString("Recorded Symptoms (%1)").arg(list_->count()));
    remedyCounter_->setText(QString("No.of Remedies (%1)  ").arg(remedyTotal));
    if (list_->count() > 0) list_->setCurrentRow(0);
  }
  // The list now mirrors a computed order, so a drag made before the refill and not yet written is
  // dropped. Without the reset, the next selection would write the sorted order into the case as
  // if it had been dragged.
  list_->ResetMoved();
  OnSelectionChanged(list_->count() > 0 ? 0 : -1);
}

// Goes from the row to the stored position and from there to the symptom. Gives null for row -1,
// which stands for no selection, and for a position outside the case.
SymptomPtr CRecSymptomOptionsDlg::SymptomOfRow(int row) {
  if (row < 0 || row >= list_->count()) return nullptr;
  const int position = list_->item(row)->data(kPositionRole).toInt();
  const auto& recorded = Case().recorded;
  return position >= 0 && std::size_t(position) < recorded.size() ? recorded[std::size_t(position)] : nullptr;
}

void CRecSymptomOptionsDlg::OnSelectionChanged(int row) {
  // The tests run from left to right, so nothing is written during a drag, and the move mark is
  // cleared only after a successful write. A refused write leaves the mark set, and the next
  // selection tries again.
  if (list_->Moved() && !list_->InDrag() && WriteOrderBack()) list_->ResetMoved();
  const SymptomPtr symptom = SymptomOfRow(row);
  if (symptom) remedyCounter_->setText(QString("No.of Remedies (%1)  ").arg(symptom->RemedyCount()));
  type_->setCurrentIndex(symptom ? symptom->symptomType : kNoSymptomType);
  miasm_->setCurrentIndex(symptom ? symptom->miasm : kNoMiasm);
  remedies_->ShowSymptom(symptom);
}

bool CRecSymptomOptionsDlg::WriteOrderBack() {
  // While the list box moves an item it is briefly one short: nothing is written then.
  if (std::size_t(list_->count()) != Case().RecordedCount()) return false;
  std::vector<int> positions;
  for (int row = 0; row < list_->count(); ++row) positions.push_back(list_->item(row)->data(kPositionRole).toInt());
  ApplySymptomOrder(Case(), positions);
  // After the write, row r holds the symptom at position r, so the stored positions must follow.
  // With rows holding 2, 0, 1, the case takes that order and the rows become 0, 1, 2; if 2, 0, 1
  // stayed, a second write would shuffle the case again.
  for (int row = 0; row < list_->count(); ++row) list_->item(row)->setData(kPositionRole, row);
  return true;
}

}  // namespace suite
