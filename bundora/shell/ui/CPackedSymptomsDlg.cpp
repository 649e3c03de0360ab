/*
 * Shows the symptoms of the package's working case and, for the current symptom, its remedies with
 * their grades. The constructor builds the widgets for both uses and hides those the given use
 * does not need; Prepare then fills them. Data flows from m_package.session.Case() through
 * FillSymptoms to the symptom list, whose current row drives ShowRemedies. Choosing a visit
 * reloads that case, while deleting and restoring edit it in place and finish with
 * AfterListChange, which brings the derived lists and the buttons into line.
 */
#include "bundora/shell/ui/CPackedSymptomsDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "bundora/shell/PackageVisits.h"
#include "suite/patients/ui/CUndeleteSymptomDlg.h"
#include "suite/patients/ui/SymptomListPrinter.h"
#include "suite/repertory/RemedyTable.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace bundora {

namespace {

// The palette is copied, changed and set back, so the other colours of the label stay as they
// were.
QLabel* RedLabel(const QString& text) {
  auto* label = new QLabel(text);
  QPalette look = label->palette();
  look.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(look);
  return label;
}

QLineEdit* ReadOnlyEdit(const std::string& text, const char* name) {
  auto* edit = new QLineEdit(platform::ToQString(text));
  edit->setObjectName(name);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

CPackedSymptomsDlg::CPackedSymptomsDlg(int use, BundoraPackage& package, const suite::CRemedyTable* remedies,
                                       suite::SymptomClipboards* clipboards, QWidget* parent)
    : QDialog(parent), m_nUse(use), m_package(package), m_pRemedies(remedies), m_pClipboards(clipboards) {
  setWindowTitle(use == kVisits ? "Recorded Symptoms" : "Symptom List");
  m_visits = new QComboBox;
  m_visits->setObjectName("visitDates");
  m_symptoms = new QListWidget;
  m_symptoms->setObjectName("symptoms");
  m_remedies = new QListWidget;
  m_remedies->setObjectName("remedies");
  m_drugCount = RedLabel("Drug List");
  m_drugCount->setObjectName("drugCount");

  // The tip must be a string, not null, as its first character is tested; an empty one sets no
  // tooltip.
  auto button = [this](const char* caption, const char* name, const char* tip) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    if (*tip) b->setToolTip(tip);
    return b;
  };
  QPushButton* repTable = m_repTable = button("&Rep_Table", "repTable", "Open Repertorisation Table");
  repTable->setEnabled(false);  // until the program offers the table (EnableRepTable)
  connect(repTable, &QPushButton::clicked, this, &CPackedSymptomsDlg::OnRepTable);
  QPushButton* ok = button("&OK", "okButton", "Close Window");
  QPushButton* saveAs = button("Save &As", "saveAs", "Save the Recorded Symptoms");
  m_delete = button("&Delete", "delete", "");
  m_undelete = button("&UnDelete", "undelete", "");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(saveAs, &QPushButton::clicked, this, &CPackedSymptomsDlg::OnSaveAs);
  connect(m_delete, &QPushButton::clicked, this, &CPackedSymptomsDlg::OnDelete);
  connect(m_undelete, &QPushButton::clicked, this, &CPackedSymptomsDlg::OnUnDelete);
  // The activated signal comes from a choice by the user, not from setCurrentIndex, which is why
  // Prepare calls OnSelchangeVisitDate itself for the first visit.
  connect(m_visits, &QComboBox::activated, this, &CPackedSymptomsDlg::OnSelchangeVisitDate);
  // This connection keeps the remedies in step with the symptoms; FillSymptoms relies on it when
  // it sets the current row.
  connect(m_symptoms, &QListWidget::currentRowChanged, this, &CPackedSymptomsDlg::ShowRemedies);

  auto* names = new QGridLayout;
  names->addWidget(new QLabel("Pat Name :"), 0, 0);
  names->addWidget(ReadOnlyEdit(m_package.patient.name, "patientName"), 0, 1);
  names->addWidget(new QLabel("Dr. Name :"), 1, 0);
  names->addWidget(ReadOnlyEdit(m_package.physician, "physicianName"), 1, 1);
  QLabel* visitLabel = RedLabel("Select Visit Dates");
  names->addWidget(visitLabel, 0, 2);
  names->addWidget(m_visits, 1, 2);

  auto* symptomsFrame = new QGroupBox("Recorded Symptoms");
  auto* inFrame = new QHBoxLayout(symptomsFrame);
  inFrame->addWidget(m_symptoms, 3);
  auto* drugs = new QVBoxLayout;
  drugs->addWidget(m_drugCount);
  drugs->addWidget(m_remedies);
  inFrame->addLayout(drugs, 1);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {repTable, m_delete, m_undelete, saveAs, ok}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(names);
  layout->addWidget(symptomsFrame, 1);
  layout->addLayout(buttons);
  resize(760, 440);

  // The unused widgets are hidden rather than left out, so the members stay valid pointers and the
  // shared methods need not check the use.
  if (use == kVisits) {
    m_delete->hide();
    m_undelete->hide();
  } else {
    repTable->hide();
    m_visits->hide();
    visitLabel->hide();
  }
}

bool CPackedSymptomsDlg::Prepare() {
  if (m_nUse == kVisits) {
    if (m_package.visits.empty()) {
      platform::Prompt("symptoms Not Recorded");
      return false;
    }
    // The dates are added in the order of m_package.visits, so a combo box index is also the
    // visit's index.
    for (const suite::RsyVisit& visit : m_package.visits) m_visits->addItem(platform::ToQString(visit.date.Text()));
    m_visits->setCurrentIndex(0);
    OnSelchangeVisitDate(0);
    return true;
  }
  // In the symptom-list use no visit is loaded: the dialog shows the working case as it stands.
  // The list is filled first because AfterListChange reads its row count.
  FillSymptoms();
  AfterListChange();
  return true;
}

void CPackedSymptomsDlg::OnSelchangeVisitDate(int index) {
  // An index of -1, which a combo box gives for no selection, is refused before the cast to
  // size_t.
  if (index < 0 || std::size_t(index) >= m_package.visits.size()) return;
  // The folder is checked before the visit is read; otherwise files of another package under the
  // same path could be loaded for this patient.
  if (!m_package.FolderUnchanged()) {  // the program lets the patient go when the dialog ends
    platform::Prompt(kPackageFolderMoved, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    reject();
    return;
  }
  const PackageVisitLoad load = m_package.LoadVisit(std::size_t(index));
  if (!load.message.empty()) platform::Prompt(load.message);
  // The list is refilled even after a message, so the dialog shows what the case holds now and not
  // the symptoms of the visit before.
  FillSymptoms();
}

void CPackedSymptomsDlg::FillSymptoms() {
  m_symptoms->clear();
  for (const std::string& text : m_package.session.Case().symptomTexts) m_symptoms->addItem(platform::ToQString(text));
  // Making the first row current fires currentRowChanged, which fills the remedies for it.
  m_symptoms->setCurrentRow(m_symptoms->count() > 0 ? 0 : -1);
  // An empty list may have no change of row to report, so the remedies of the earlier symptom are
  // cleared directly.
  if (m_symptoms->count() == 0) ShowRemedies(-1);
}

// The row indexes rc.recorded, which has to run parallel to the symptomTexts shown in the list. A
// row of -1, a row past the end or a null entry leaves the remedy list empty and the caption at
// "Drug List (0)".
void CPackedSymptomsDlg::ShowRemedies(int row) {
  m_remedies->clear();
  const suite::RecordedCase& rc = m_package.session.Case();
  if (row >= 0 && std::size_t(row) < rc.recorded.size() && rc.recorded[std::size_t(row)]) {
    for (const suite::RemedyEntry& entry : rc.recorded[std::size_t(row)]->Remedies()) {
      std::string abbreviation;
      if (m_pRemedies) m_pRemedies->GetAbbreviation(entry.remedy, abbreviation);
      // An abbreviation "Acon" with grade 3 reads "Acon (3)"; without a remedy table the name part
      // stays empty and " (3)" is left.
      m_remedies->addItem(platform::ToQString(abbreviation + " (" + std::to_string(entry.grade) + ")"));
    }
  }
  m_drugCount->setText(QString("Drug List (%1)").arg(m_remedies->count()));
}

void CPackedSymptomsDlg::OnSaveAs() {
  // Without a visit that was read there is nothing to save, so the user gets the package's message
  // and is not asked for a path.
  if (!m_package.visitRead) {
    platform::Prompt(m_package.NotSavedMessage());
    return;
  }
  const std::optional<std::filesystem::path> path = suite::AskSymptomListPath(this);
  if (!path) return;
  const suite::SymptomListHeading heading{m_package.patient.name, m_package.visitDate, m_package.physician};
  std::string text = suite::SymptomListText(m_package.session.Case(), heading);
  // The blank goes before the first line end, so "Heading\r\n" becomes "Heading \r\n". The text
  // must contain a line end, because insert throws when find returns npos.
  text.insert(text.find("\r\n"), " ");  // the viewer's heading line ends with a blank
  suite::WriteSymptomListFile(*path, text);
}

void CPackedSymptomsDlg::OnDelete() {
  suite::RecordedCase& rc = m_package.session.Case();
  const int row = m_symptoms->currentRow();
  if (row >= 0) {
    // The row number names the symptom in the case, so list and case must be in the same order
    // here. FillSymptoms then rebuilds the list from the shortened case and makes its first row
    // current again.
    suite::DeleteRecordedSymptom(rc, row, m_pClipboards);
    FillSymptoms();
  }
  AfterListChange();
}

void CPackedSymptomsDlg::OnUnDelete() {
  suite::CUndeleteSymptomDlg undelete(m_package.session.Case(), {}, this);
  // The undelete dialog is given the case itself; the list is refilled when that dialog is
  // accepted.
  if (platform::RunModal(undelete) != QDialog::Accepted) return;
  FillSymptoms();
  AfterListChange();
}

// Call this after FillSymptoms, since Delete is enabled by the rows in the list widget. The class
// lists, symptom types and symptomCount are derived from the recorded symptoms and would be stale
// after a change without this step.
void CPackedSymptomsDlg::AfterListChange() {
  suite::RecordedCase& rc = m_package.session.Case();
  suite::RebuildClassLists(rc);
  suite::RebuildSymptomTypes(rc, suite::SymptomTypesOfCase(rc));
  rc.symptomCount = int(rc.RecordedCount());
  m_delete->setEnabled(m_symptoms->count() > 0);
  m_undelete->setEnabled(!rc.deleted.empty());
}

void CPackedSymptomsDlg::EnableRepTable() { m_repTable->setEnabled(true); }

void CPackedSymptomsDlg::OnRepTable() {
  if (m_package.session.Case().RecordedCount() < 1) {
    platform::Prompt("No symptoms for Repertorisation");
    return;
  }
  // Accepting is also what the OK button does, so this flag is how the caller tells the two apart;
  // it is set before the dialog closes.
  m_bRepTableChosen = true;
  accept();
}

}  // namespace bundora
