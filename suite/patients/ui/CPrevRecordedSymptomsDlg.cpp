/*
 * Shows the visits of a patient's case file and, for the chosen one, reads its symptoms into the
 * case's previousSymptoms, from which the lists, the printout and the saved file are all made.
 * Rows match by index: a symptom row is a place in previousSymptoms, and a visit row is a place in
 * visitOffsets. The exception is a row added by OnForward, which has a date but no offset and
 * borrows the symptoms of the visit it came from. OnSymRec, OnRepTable and OnClose end the dialog,
 * each settling with the session which visit the case holds before setting the view to open next.
 */
#include "suite/patients/ui/CPrevRecordedSymptomsDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "suite/cases/PreviousVisits.h"
#include "suite/cases/SymptomListEdit.h"
#include "suite/patients/ui/SymptomListPrinter.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

using platform::ToQString;

constexpr const char* kNoSymptomsRecorded = "No symptoms are recorded for this visit.";

// The weight is a QFont::Weight value passed as an int. The size is in pixels, so it does not
// follow the screen's DPI as a point size would.
QFont ListFont(int weight) {
  QFont font("Arial");
  font.setPixelSize(16);
  font.setWeight(QFont::Weight(weight));
  return font;
}

QLabel* RedLabel(const char* text) {
  auto* label = new QLabel(text);
  label->setStyleSheet("color: rgb(255,0,0);");
  return label;
}

}  // namespace

CPrevRecordedSymptomsDlg::CPrevRecordedSymptomsDlg(PatientDialogContext context, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, context.showHelp, parent), context_(std::move(context)) {
  setWindowTitle("Previous Recorded Symptoms");
  BuildControls();
  const PatientInfo& p = context_.session.Patient();
  // Kept for the printout and the saved list too. An empty middle name leaves four spaces between
  // first and last name.
  headingName_ = p.title + "  " + p.firstName + "  " + p.middleName + "  " + p.lastName;
  heading_->setText(ToQString(" Patient Name : " + headingName_ + "      Reg. No. : " + p.regno));
  RecordedCase& rc = context_.session.Case();
  // Must be set before LoadChosenVisit, which reads the file at this path.
  casePath_ = rc.CasePath();
  {
    // The combo is already connected, and its first item would become current and load a visit
    // while the list is still being filled. With signals blocked, the one load is the explicit
    // call below.
    const QSignalBlocker block(visits_);
    for (const std::string& date : rc.visitDates) visits_->addItem(ToQString(date));
    visits_->setCurrentIndex(visits_->count() > 0 ? 0 : -1);
  }
  LoadChosenVisit();
  if (rc.todayVisitExists) forward_->setEnabled(false);
  // Called even when there are no symptoms, so that the label shows a count of 0.
  ShowDrugs(0);
  symptoms_->setCurrentRow(0);
}

// The widgets are created without a parent; installing the layouts on the dialog makes it their
// owner, so nothing here is deleted by hand. The constructor fills the controls afterwards.
void CPrevRecordedSymptomsDlg::BuildControls() {
  heading_ = new QLineEdit;
  heading_->setObjectName("patientHeading");
  heading_->setReadOnly(true);
  heading_->setFont(ListFont(QFont::Bold));
  heading_->setStyleSheet("background: rgb(224,245,254);");
  visits_ = new QComboBox;
  visits_->setObjectName("visitCombo");
  visits_->setFont(ListFont(QFont::Normal));
  symptoms_ = new QListWidget;
  symptoms_->setObjectName("symptomList");
  symptoms_->setFont(ListFont(QFont::Normal));
  symptoms_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  drugs_ = new QListWidget;
  drugs_->setObjectName("drugList");
  drugs_->setFont(ListFont(QFont::Normal));
  drugLabel_ = RedLabel("Drug List");
  drugLabel_->setObjectName("drugLabel");
  symptomGroup_ = new QGroupBox("Recorded Symptoms");
  symptomGroup_->setObjectName("symptomGroup");
  symptomGroup_->setStyleSheet("QGroupBox { color: rgb(255,0,0); }");
  (new QVBoxLayout(symptomGroup_))->addWidget(symptoms_);

  // Refilling the symptom list selects no row, so the first symptom's drugs are shown explicitly.
  connect(visits_, &QComboBox::currentIndexChanged, this, [this] {
    LoadChosenVisit();
    ShowDrugs(0);
  });
  connect(symptoms_, &QListWidget::currentRowChanged, this, &CPrevRecordedSymptomsDlg::ShowDrugs);

  forward_ = MakeDialogButton("&Forward >>", "forwardButton", "Forward the Symptoms");
  deleteSymptom_ = MakeDialogButton("&Dele_Sym", "deleteButton", "Delete recoprded Symptoms");
  deleteSymptom_->hide();  // kept in the layout; no user action reaches it
  symRec_ = MakeDialogButton("&Sym_Rec", "symRecButton", "Record more Symptoms");
  QPushButton* repTable = MakeDialogButton("&Rep_Table", "repTableButton", "Open Repertorisation Table");
  QPushButton* print = MakeDialogButton("&Print", "printButton", "Print the Recorded Symptoms");
  QPushButton* saveAs = MakeDialogButton("Save &As", "saveAsButton", "Save the Recorded Symptoms");
  QPushButton* close = MakeDialogButton("&Close", "closeButton", "Close Window");
  connect(forward_, &QPushButton::clicked, this, &CPrevRecordedSymptomsDlg::OnForward);
  connect(symRec_, &QPushButton::clicked, this, &CPrevRecordedSymptomsDlg::OnSymRec);
  connect(repTable, &QPushButton::clicked, this, &CPrevRecordedSymptomsDlg::OnRepTable);
  connect(print, &QPushButton::clicked, this, &CPrevRecordedSymptomsDlg::OnPrint);
  connect(saveAs, &QPushButton::clicked, this, &CPrevRecordedSymptomsDlg::OnSaveAs);
  connect(close, &QPushButton::clicked, this, &CPrevRecordedSymptomsDlg::OnClose);

  auto* left = new QVBoxLayout;
  left->addWidget(RedLabel("Visit Dates"));
  left->addWidget(visits_);
  left->addWidget(symptomGroup_, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(drugLabel_);
  right->addWidget(drugs_, 1);
  auto* lists = new QHBoxLayout;
  lists->addLayout(left, 3);
  lists->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {forward_, deleteSymptom_, symRec_, repTable, print, saveAs, close}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addLayout(lists, 1);
  layout->addLayout(buttons);
  resize(720, 420);
}

// Refills the symptom list from the file for the current visit row. The widget and
// previousSymptoms are emptied together first, because ShowDrugs uses a row of one as an index
// into the other.
void CPrevRecordedSymptomsDlg::LoadChosenVisit() {
  RecordedCase& rc = context_.session.Case();
  symptoms_->clear();
  rc.ClearPreviousSymptoms();
  int index = visits_->currentIndex();
  // A forwarded row lies past the offsets, so the visit it was carried from is read again. With
  // three visits in the file, forwarding row 1 adds row 3; 3 is not below 3, so the offset of row
  // 1 is used.
  if (index >= int(rc.visitOffsets.size()) && forwardedIndex_ >= 0) index = forwardedIndex_;
  if (index >= 0 && index < int(rc.visitOffsets.size())) {
    // Only a file that cannot be opened ends the load here. The other statuses tell the user and
    // go on to list whatever previousSymptoms holds after the read.
    switch (ReadPreviousVisit(rc, casePath_, rc.visitOffsets[std::size_t(index)])) {
      case VisitReadStatus::Ok: break;
      case VisitReadStatus::CannotOpen:
        platform::Prompt("Error Opening File", platform::PromptButtons::Ok, platform::PromptIcon::None,
                         casePath_.string());
        return;
      case VisitReadStatus::NoSymptoms: platform::Prompt("Symptoms not available"); break;
      case VisitReadStatus::NoRemedies: platform::Prompt("Remedy Count is Zero"); break;
      case VisitReadStatus::BadSymptom: platform::Prompt("Error in Symptom"); break;
    }
  }
  for (const SymptomPtr& s : rc.previousSymptoms) symptoms_->addItem(ToQString(s->text));
  symptomGroup_->setTitle(QString("Recorded Symptoms (%1)").arg(symptoms_->count()));
}

// The index may be 0 for an empty list or -1 when no row is current; both leave the drug list
// empty with a count of 0. Without an abbreviation function the remedy's number stands in for its
// name, so remedy 12 of grade 3 reads "12 (3)".
void CPrevRecordedSymptomsDlg::ShowDrugs(int symptom) {
  drugs_->clear();
  const std::vector<SymptomPtr>& previous = context_.session.Case().previousSymptoms;
  if (symptom >= 0 && std::size_t(symptom) < previous.size()) {
    for (const RemedyEntry& r : previous[std::size_t(symptom)]->Remedies()) {
      const std::string name = context_.abbreviation ? context_.abbreviation(r.remedy) : std::to_string(r.remedy);
      drugs_->addItem(ToQString(name) + QString(" (%1)").arg(r.grade));
    }
  }
  drugLabel_->setText(QString("Drug List (%1)").arg(drugs_->count()));
}

// True means the user has already been told, so the caller just returns.
bool CPrevRecordedSymptomsDlg::NoSymptoms() {
  if (symptoms_->count() > 0) return false;
  platform::Prompt(kNoSymptomsRecorded);
  return true;
}

void CPrevRecordedSymptomsDlg::OnForward() {
  if (NoSymptoms()) return;
  RecordedCase& rc = context_.session.Case();
  // Remembered before the new row is selected below: setCurrentIndex runs LoadChosenVisit at once,
  // and that needs this index to find the symptoms.
  forwardedIndex_ = visits_->currentIndex();
  const QString today = ToQString(context_.session.Case().today.Text());
  // A row that begins with today's date already stands for today, so no second one is added.
  if (visits_->findText(today, Qt::MatchStartsWith) >= 0) return;
  // Only the date is added, not an offset. That difference is how LoadChosenVisit and ChosenPlace
  // recognise the row as forwarded.
  rc.visitDates.push_back(rc.today.Text());
  visits_->addItem(today);
  visits_->setCurrentIndex(visits_->count() - 1);
  forward_->setEnabled(false);
  deleteSymptom_->setEnabled(true);
  symRec_->setEnabled(true);
}

// With three offsets, rows 0 to 2 give their own index, while row 3, or no choice at all (-1),
// gives nullopt.
std::optional<std::size_t> CPrevRecordedSymptomsDlg::ChosenPlace() const {
  const int index = visits_->currentIndex();
  if (index < 0 || index >= int(context_.session.Case().visitOffsets.size())) return std::nullopt;  // forwarded
  return std::size_t(index);
}

// On false the callers return at once and the dialog stays open.
bool CPrevRecordedSymptomsDlg::HandVisitToCase(CaseSession::VisitUse use) {
  // The session holds the chosen visit from now on, by its place in the file: its saves write that visit.
  // Symptoms forwarded into today are not a visit of the file yet.
  return context_.session.HandOverVisit(platform::FromQString(visits_->currentText()), ChosenPlace(), use);
}

// Unlike OnRepTable, this accepts a visit without symptoms, since recording can begin from an
// empty list.
void CPrevRecordedSymptomsDlg::OnSymRec() {
  if (!HandVisitToCase(CaseSession::VisitUse::Recording)) return;
  // Cleared only once the hand-over has succeeded; after a refusal the rows on screen still need
  // their symptoms behind them.
  context_.session.Case().ClearPreviousSymptoms();
  resultKind_ = kRubricSelectionView;
  accept();
}

void CPrevRecordedSymptomsDlg::OnRepTable() {
  // A visit without symptoms is refused before anything is handed over: the case stays as it was.
  if (NoSymptoms()) return;
  // Handed over for Reading, where OnSymRec asks for Recording.
  if (!HandVisitToCase(CaseSession::VisitUse::Reading)) return;
  context_.session.Case().ClearPreviousSymptoms();
  resultKind_ = kRepertorisationView;
  accept();
}

// Also reached through reject(), so Escape and the window's close button come here. It ends with
// accept() like the other exits, which means a caller must look at ResultViewKind, where -1 stands
// for no view, and not at the dialog's result code.
void CPrevRecordedSymptomsDlg::OnClose() {
  // Nothing chosen to work on: the case is the patient's visit of today again, as his file holds it, and not
  // whichever visit it held before.
  // A step back that cannot be saved (told) leaves the user in the dialog.
  if (!context_.session.ReturnToCurrentVisit()) return;
  resultKind_ = -1;
  accept();
}

std::vector<std::string> CPrevRecordedSymptomsDlg::ListedTexts() const {
  std::vector<std::string> texts;
  for (const SymptomPtr& s : context_.session.Case().previousSymptoms) texts.push_back(s->text);
  return texts;
}

// Passes both today's date and the chosen visit's date, which are the same for a forwarded row.
void CPrevRecordedSymptomsDlg::OnPrint() {
  const RecordedCase& rc = context_.session.Case();
  PrintSymptomList(ListedTexts(),
                   {headingName_, context_.session.Patient().regno, context_.session.m_strPhysician, rc.today.Text(),
                    platform::FromQString(visits_->currentText())},
                   this);
}

void CPrevRecordedSymptomsDlg::OnSaveAs() {
  const std::optional<std::filesystem::path> path = AskSymptomListPath(this);
  if (!path) return;
  // The listed visit is written as a list of its own; the case is not touched.
  RecordedCase listed;
  listed.previousSymptoms = context_.session.Case().previousSymptoms;
  // This is the text of the chosen row, so forwarded symptoms are saved under today's date and not
  // under that of the visit they came from.
  const std::string date = platform::FromQString(visits_->currentText());
  RecordVisitSymptoms(listed, date);
  WriteSymptomListFile(*path, SymptomListText(listed, {headingName_, date, context_.session.m_strPhysician}));
}

}  // namespace suite
