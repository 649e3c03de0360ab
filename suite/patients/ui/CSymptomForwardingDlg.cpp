/*
 * Shows the physician's patients in a tree with the stored symptoms of the chosen one beneath, and
 * copies picked symptoms into the session's case. ShowPatient refills the case's previousSymptoms
 * from the patient's file, and a row number in the symptom list is an index into that vector, so
 * the two must change together. OnSelect forwards by those indices and can be used for several
 * patients in turn before the dialog closes. Closing goes through OnRepertorise, OnOpen or reject,
 * which set the outcome and drop the previous symptoms.
 */
#include "suite/patients/ui/CSymptomForwardingDlg.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "suite/cases/CaseStore.h"
#include "suite/cases/PreviousVisits.h"
#include "suite/patients/CNewDAOPatientSet.h"
#include "suite/patients/DamagedRows.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

using platform::ToQString;

}  // namespace

// The base class is built first and copies showHelp out of the parameter; only then is the context
// moved into the member.
CSymptomForwardingDlg::CSymptomForwardingDlg(PatientDialogContext context, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, context.showHelp, parent), context_(std::move(context)) {
  setWindowTitle("Symptom Forwarding");
  BuildControls();
  FillPatients();
  if (patients_->topLevelItemCount() > 0) {
    // BuildControls has already connected currentItemChanged, so without the blocker this would
    // run ShowPatient and the direct call below would read the same file again.
    const QSignalBlocker block(patients_);
    patients_->setCurrentItem(patients_->topLevelItem(0));
  }
  // With no patients, topLevelItem(0) is null and ShowPatient just leaves the symptom list and
  // counter empty.
  ShowPatient(0);
}

void CSymptomForwardingDlg::BuildControls() {
  QFont font("Arial");
  font.setPixelSize(15);
  patients_ = new QTreeWidget;
  patients_->setObjectName("patientList");
  patients_->setRootIsDecorated(false);
  patients_->setColumnCount(3);
  patients_->setHeaderLabels({"Name", "Reg.No.", "Visit Date"});
  const int widths[] = {265, 100, 140};
  for (int c = 0; c < 3; ++c) patients_->setColumnWidth(c, widths[c]);
  patients_->setStyleSheet("QTreeWidget { background: rgb(255,255,240); }");
  symptoms_ = new QListWidget;
  symptoms_->setObjectName("symptomList");
  // In this mode each click toggles one row, so several symptoms can be picked without a modifier
  // key.
  symptoms_->setSelectionMode(QAbstractItemView::MultiSelection);
  counter_ = new QLineEdit;
  counter_->setObjectName("counterEdit");
  counter_->setReadOnly(true);
  counter_->setStyleSheet("background: rgb(225,225,255);");
  forwardAll_ = new QCheckBox("&Forward All Symptoms");
  forwardAll_->setObjectName("forwardAllCheck");
  forwardAll_->setToolTip("Forward All the Symptoms");
  forwarded_ = new QLabel;
  forwarded_->setObjectName("forwardedLabel");
  for (QWidget* w : std::initializer_list<QWidget*>{patients_, symptoms_, counter_, forwardAll_, forwarded_})
    w->setFont(font);

  QPushButton* select = MakeDialogButton("&Select", "selectButton", "Select the Symptoms to forward");
  select->setDefault(true);
  repertorise_ = MakeDialogButton("&Repertorise", "repertoriseButton", "Open Repertorisation");
  open_ = MakeDialogButton("&Open", "openButton", "Open the Repertory");
  QPushButton* cancel = MakeDialogButton("&Cancel", "cancelButton", "Close Window");
  // Both buttons stay off until OnSelect finds at least one symptom recorded in the case.
  repertorise_->setEnabled(false);
  open_->setEnabled(false);
  // When the tree loses its current item the pointer is null; -1 then reaches ShowPatient, which
  // only empties the display.
  connect(patients_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { ShowPatient(item ? patients_->indexOfTopLevelItem(item) : -1); });
  connect(forwardAll_, &QCheckBox::toggled, this, &CSymptomForwardingDlg::OnForwardAll);
  connect(select, &QPushButton::clicked, this, &CSymptomForwardingDlg::OnSelect);
  connect(repertorise_, &QPushButton::clicked, this, &CSymptomForwardingDlg::OnRepertorise);
  connect(open_, &QPushButton::clicked, this, &CSymptomForwardingDlg::OnOpen);
  connect(cancel, &QPushButton::clicked, this, &CSymptomForwardingDlg::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(forwardAll_);
  buttons->addStretch();
  for (QPushButton* b : {select, repertorise_, open_, cancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(patients_, 1);
  layout->addWidget(counter_);
  layout->addWidget(symptoms_, 2);
  layout->addWidget(forwarded_);
  layout->addLayout(buttons);
  resize(640, 520);
}

void CSymptomForwardingDlg::FillPatients() {
  // The session holds the physician's id as text. If it is not a number no query is made and the
  // patient list stays empty.
  const std::optional<long> physician = platform::ParseInteger<long>(context_.session.Patient().physicianId);
  std::vector<PatientRecord> rows;
  std::vector<std::string> damaged;
  try {
    // Rows that cannot be read are gathered in `damaged` instead of ending the query. A DbError is
    // told below, and the dialog still opens, with an empty list.
    if (physician) rows = CNewDAOPatientSet(context_.db).Select(PatientFilter::ByPhysician(*physician), {}, &damaged);
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
  }
  // The good patients are listed all the same.
  if (!damaged.empty())
    platform::Prompt(DamagedRowsMessage(damaged), platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  for (const PatientRecord& r : rows) {
    const QDate visit(r.fstVsDate.year, r.fstVsDate.month, r.fstVsDate.day);
    // Passing the tree as parent appends the item and gives the tree its ownership. ShowPatient
    // reads the registration number back from column 1, so that column must hold the bare number.
    new QTreeWidgetItem(patients_, {ToQString(r.fname + " " + r.mname + " " + r.lname), QString::number(r.regNo),
                                    visit.toString("dd-MM-yyyy")});
  }
}

void CSymptomForwardingDlg::ShowCounter(const std::string& regno) {
  // Cuts the number at a dot: "1042.0" shows as 1042. Without a dot, find gives npos and substr
  // keeps the whole text.
  counter_->setText(ToQString("Reg No. : " + regno.substr(0, regno.find('.')) + "    Total Recorded Symptoms (" +
                              std::to_string(symptoms_->count()) + ")"));
}

// Empties the display before looking up the row, so a row without an item leaves nothing of the
// patient shown before.
void CSymptomForwardingDlg::ShowPatient(int row) {
  symptoms_->clear();
  counter_->clear();
  QTreeWidgetItem* item = patients_->topLevelItem(row);
  if (!item) return;
  const std::string regno = platform::FromQString(item->text(1));
  {
    // The tick belonged to the patient shown before; it is taken off without running OnForwardAll.
    const QSignalBlocker block(forwardAll_);
    forwardAll_->setChecked(false);
  }
  RecordedCase& rc = context_.session.Case();
  rc.ClearPreviousSymptoms();
  std::vector<std::string> dates;
  const std::filesystem::path file = CaseFilePath(context_.dataRoot, regno);
  // An empty path means there is no file to read; this counts as Ok and gives an empty list, not
  // an error message.
  const VisitReadStatus status = file.empty() ? VisitReadStatus::Ok : ReadAllVisits(rc, file, dates);
  for (std::size_t i = 0; i < rc.previousSymptoms.size(); ++i) {
    const RecordedSymptom& s = *rc.previousSymptoms[i];
    // Row i stands for previousSymptoms[i], so no symptom may be skipped or sorted here.
    // ReadAllVisits has to supply a date for each symptom in the same order, since dates[i] is
    // read without a range check.
    symptoms_->addItem(ToQString(s.text + "  (" + std::to_string(s.RemedyCount()) + ")  (" + dates[i] + ")"));
  }
  // The status is looked at after the loop, so whatever was read before the error is already
  // listed when the message appears.
  if (status == VisitReadStatus::NoRemedies) platform::Prompt("Error in Remedy Count");
  if (status == VisitReadStatus::BadSymptom) platform::Prompt("Error in Symptom");
  ShowCounter(regno);
}

// Works one way only: deselecting a row by hand afterwards does not take the tick off.
void CSymptomForwardingDlg::OnForwardAll(bool checked) {
  if (checked)
    symptoms_->selectAll();
  else
    symptoms_->clearSelection();
}

void CSymptomForwardingDlg::OnSelect() {
  std::vector<int> lines;
  // Collects the selected rows in ascending order: with rows 0 and 2 selected, `lines` is {0, 2},
  // the indices ForwardSymptoms gets.
  for (int i = 0; i < symptoms_->count(); ++i)
    if (symptoms_->item(i)->isSelected()) lines.push_back(i);
  if (lines.empty()) {
    platform::Prompt("Select the Symptoms to forward");
    return;
  }
  RecordedCase& rc = context_.session.Case();
  // The forwarded symptoms are today's recording, whichever button closes the dialog: kept when another
  // patient is chosen or the program closes.
  const ForwardOutcome forwarded = ForwardSymptoms(rc, lines);
  // A refusal ends here, before the changed mark, the buttons or the label are touched.
  if (forwarded.refusal) {
    platform::Prompt(*forwarded.refusal);
    return;
  }
  // When every chosen symptom was skipped, nothing was added and the mark stays as it was; it is
  // not reset, since earlier changes may have set it.
  if (forwarded.added > 0) rc.todayChanged = true;
  // Asks the case for its total, not for what this click added, so the buttons also open when the
  // chosen symptoms were already recorded.
  const std::size_t count = rc.RecordedCount();
  if (count == 0) return;
  open_->setEnabled(true);
  repertorise_->setEnabled(true);
  forwarded_->setText(QString("Forwarded/Recorded Symptoms : %1").arg(count));
}

void CSymptomForwardingDlg::OnRepertorise() {
  // A save that fails (told) leaves the user in the dialog with the forwarded symptoms kept.
  if (!context_.session.SaveCase()) return;
  // Reached only after a successful save. Until then previousSymptoms is kept, so that the rows
  // still on screen go on matching it.
  outcome_ = kRepertorise;
  context_.session.Case().ClearPreviousSymptoms();
  accept();
}

// Closes without saving here, unlike OnRepertorise; the changed mark set below leaves the saving
// to the session.
void CSymptomForwardingDlg::OnOpen() {
  outcome_ = kOpen;
  RecordedCase& rc = context_.session.Case();
  rc.ClearPreviousSymptoms();
  // The forwarded symptoms are today's recording: kept when another patient is chosen or the program closes.
  if (rc.RecordedCount() > 0) rc.todayChanged = true;
  accept();
}

// Qt also calls this for Escape and for closing the window, so these ways out drop the previous
// symptoms too.
void CSymptomForwardingDlg::reject() {
  outcome_ = kCancelled;
  context_.session.Case().ClearPreviousSymptoms();
  QDialog::reject();
}

}  // namespace suite
