/*
 * Lists the patients of a package and makes the chosen one the package's current patient.
 * LoadPatients reads the list and has to succeed before OnOK has a row to work with, since a row
 * number is also the index into m_patients.patients. OnOK reads the patient's visits, hands them
 * to the package and records in m_next how the caller should go on. The package is held by
 * reference, so the choice outlives the dialog.
 */
#include "bundora/shell/ui/CPackedPatientDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bundora/shell/PackageVisits.h"
#include "suite/patients/PackageFiles.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace bundora {

CPackedPatientDlg::CPackedPatientDlg(BundoraPackage& package, QWidget* parent) : QDialog(parent), m_package(package) {
  setWindowTitle("Select Patient");
  m_physician = new QLabel;
  m_physician->setObjectName("physician");
  m_list = new QTreeWidget;
  m_list->setObjectName("patients");
  m_list->setRootIsDecorated(false);
  m_list->setHeaderLabels({"Reg No", "Patient Name", "Age", "Visit Date"});
  // Wide enough for every column beside a vertical scroll bar: no horizontal one.
  const int widths[] = {75, 345, 75, 117};
  int columns = 0;
  for (int column = 0; column < 4; ++column) {
    m_list->setColumnWidth(column, widths[column]);
    columns += widths[column];
  }
  // The columns add up to 75 + 345 + 75 + 117 = 612 pixels; the frame on both sides and the scroll
  // bar come on top. A changed column width is carried into this sum by the loop.
  m_list->setMinimumWidth(columns + 2 * m_list->frameWidth() + m_list->verticalScrollBar()->sizeHint().width());
  m_list->headerItem()->setTextAlignment(0, Qt::AlignRight);
  m_list->headerItem()->setTextAlignment(2, Qt::AlignRight);
  QPalette look = m_list->palette();
  look.setColor(QPalette::Base, QColor(255, 255, 240));
  m_list->setPalette(look);
  // A double click chooses the row; Enter reaches OK, the dialog's default button, and is answered there once.
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CPackedPatientDlg::OnOK);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancelButton");
  connect(buttons, &QDialogButtonBox::accepted, this, &CPackedPatientDlg::OnOK);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* doctor = new QHBoxLayout;
  doctor->addWidget(new QLabel("Dr. Name :"));
  doctor->addWidget(m_physician, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(doctor);
  layout->addWidget(m_list, 1);
  layout->addWidget(buttons);
  resize(600, 360);
}

// The file is read before anything is stored or shown, so a failed read leaves the dialog empty.
// Rows are added in the order of m_patients.patients and must stay in it, because OnOK looks the
// patient up by row number.
bool CPackedPatientDlg::LoadPatients() {
  std::string text;
  try {
    text = platform::ReadFileText(platform::ResolveDataPath(m_package.folder, suite::kPatDetFile));
  } catch (const std::exception&) {
    platform::Prompt("Could load Patient Information");
    return false;
  }
  m_patients = ReadPackedPatients(text);
  m_physician->setText(platform::ToQString(m_patients.physician));
  for (const PackedPatient& p : m_patients.patients) {
    auto* row = new QTreeWidgetItem(m_list, {platform::ToQString(p.regNo), platform::ToQString(p.name),
                                             platform::ToQString(p.age), platform::ToQString(p.visitDate)});
    row->setTextAlignment(0, Qt::AlignRight);
    row->setTextAlignment(2, Qt::AlignRight);
  }
  return true;
}

void CPackedPatientDlg::OnOK() {
  // With no current item the row is -1, which leads to the prompt and keeps the dialog open.
  const int row = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
  if (row < 0) {
    platform::Prompt("Select Patient");
    return;
  }
  const PackedPatient& chosen = m_patients.patients[std::size_t(row)];
  // The visit list is read before Choose is called, so an error message here leaves the package's
  // patient as it was and the user can pick another row.
  PackageVisitList list = LoadPackageVisitList(m_package.folder, chosen.regNo);
  if (!list.message.empty()) {
    platform::Prompt(list.message);
    return;
  }
  // The visits are moved into the package here; the code below must read m_package.visits, no
  // longer list.visits.
  m_package.Choose(chosen, m_patients.physician, std::move(list.visits));
  if (m_package.visits.empty()) {
    platform::Prompt("Symptoms not Recorded for this Patient");
  } else if (m_package.visits.size() > 1) {
    m_next = Next::ChooseVisit;
  } else {
    // With a single visit there is nothing to choose, so it is loaded at once. A message is shown
    // but does not decide the outcome: ShowCase depends on whether the case now holds recorded
    // symptoms.
    const PackageVisitLoad load = m_package.LoadVisit(0);
    if (!load.message.empty()) platform::Prompt(load.message);
    if (m_package.session.Case().RecordedCount() > 0) m_next = Next::ShowCase;
  }
  // A patient without visits is accepted too, with m_next still Nothing, so the caller has to look
  // at NextStep and not just at the dialog's result.
  accept();
}

}  // namespace bundora
