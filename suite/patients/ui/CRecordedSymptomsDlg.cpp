/*
 * Lists the recorded symptoms of the current case and works on that case directly, with no copy to
 * roll back. Selecting a row sets selected_, and ShowSelectedSymptom then loads the type, miasm
 * and remedies from it; a changed combo goes the other way, into the case and straight to a save.
 * Deleting, undeleting and the options dialog change the case first and then rebuild the list
 * through RefillAtTop. Whichever way the dialog is closed, done runs the closing step once, and
 * request_ tells the caller whether another view was asked for.
 */
#include "suite/patients/ui/CRecordedSymptomsDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "controls/BlinkEdit.h"
#include "controls/ImageButton.h"
#include "suite/patients/ui/CRecSymptomOptionsDlg.h"
#include "suite/patients/ui/CUndeleteSymptomDlg.h"
#include "suite/patients/ui/RemedyPanel.h"
#include "suite/patients/ui/SymptomDialogLook.h"
#include "suite/patients/ui/SymptomListPrinter.h"
#include "platform/base/BinaryIO.h"
#include "platform/base/Prompt.h"
#include "platform/gui/CommandTable.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

// Book codes from this one on are not repertory books: their symptoms cannot be searched in all repertories.
constexpr int kFirstNonRepertoryBook = 18;

// Adds one caption and value row and returns the empty value label for later filling. The labels
// are made without a parent; the layout gives them to the group box it is installed on, which then
// owns them.
QLabel* AddInfo(QGridLayout& grid, int row, const QString& label, const char* name) {
  grid.addWidget(new QLabel(label), row, 0);
  auto* value = new QLabel;
  value->setObjectName(name);
  grid.addWidget(value, row, 1);
  return value;
}

}  // namespace

// The list is built on the first call and shared by both symptom dialogs. Its order is part of the
// stored data: a symptom with miasm 2 shows as "Tubercular", so moving or inserting a name would
// relabel existing cases.
const QStringList& MiasmNames() {
  static const QStringList names = {"Psora",       "Sycotic", "Tubercular", "Syphilitic",
                                    "Mixed Miasm", "Cancer",  "Malarial",   "Ringworm"};
  return names;
}

CRecordedSymptomsDlg::CRecordedSymptomsDlg(SymptomListContext& context, int initialPosition, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, context.showHelp, parent),
      context_(context),
      initialPosition_(std::max(0, initialPosition)) {
  setObjectName("CRecordedSymptomsDlg");
  setWindowTitle("Recorded Symptoms List");
  auto* layout = new QGridLayout(this);

  recordedCounter_ = MakeCounter(this, "recordedCounter", controls::RgbColour(255, 255, 240));
  layout->addWidget(recordedCounter_, 0, 0);
  symptoms_ = new QListWidget(this);
  symptoms_->setObjectName("symptomList");
  symptoms_->setFont(BoldListFont(font()));
  symptoms_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  symptoms_->setMinimumWidth(420);
  layout->addWidget(symptoms_, 1, 0, 4, 1);

  auto* info = new QGroupBox("Patient Info.", this);
  auto* infoGrid = new QGridLayout(info);
  patientName_ = AddInfo(*infoGrid, 0, "Patient Name :", "patientName");
  patientName_->setFont(BoldListFont(font()));
  patientId_ = AddInfo(*infoGrid, 1, "Patient ID:", "patientId");
  firstVisit_ = AddInfo(*infoGrid, 2, "First Visit :", "firstVisit");
  physicianId_ = AddInfo(*infoGrid, 3, "Dr.ID:", "physicianId");
  layout->addWidget(info, 0, 1, 2, 1);

  remedyCounter_ = MakeCounter(this, "remedyCounter", controls::RgbColour(255, 255, 240));
  layout->addWidget(remedyCounter_, 2, 1);
  remedies_ = new RemedyPanel(context_, {"Dr&ug Mark", "Search Remedy:", true}, this);
  layout->addWidget(remedies_, 3, 1);

  auto* choices = new QWidget(this);
  auto* choiceRow = new QHBoxLayout(choices);
  auto* typeBox = new QGroupBox("Symptom Type", choices);
  type_ = new QComboBox(typeBox);
  type_->setObjectName("symptomType");
  (new QVBoxLayout(typeBox))->addWidget(type_);
  auto* miasmBox = new QGroupBox("Miasm", choices);
  miasm_ = new QComboBox(miasmBox);
  miasm_->setObjectName("miasm");
  miasm_->addItems(MiasmNames());
  (new QVBoxLayout(miasmBox))->addWidget(miasm_);
  choiceRow->addWidget(typeBox);
  choiceRow->addWidget(miasmBox);
  layout->addWidget(choices, 4, 1);

  auto* buttons = new QHBoxLayout;
  allRep_ = MakeImageButton(this, "&All Rep", "allRepButton", QStyle::SP_FileDialogContentsView);
  delete_ = MakeImageButton(this, "&Delete", "deleteButton", QStyle::SP_TrashIcon);
  undelete_ = MakeImageButton(this, "&Undelete", "undeleteButton", QStyle::SP_ArrowBack);
  auto* more = MakeImageButton(this, "Mor&e Options", "moreOptionsButton", QStyle::SP_FileDialogDetailedView);
  statistics_ = MakeImageButton(this, "S&tatistics", "statisticsButton", QStyle::SP_FileDialogInfoView);
  graph_ = MakeImageButton(this, "&Graph", "graphButton", QStyle::SP_DesktopIcon);
  auto* print = MakeImageButton(this, "&Print", "printButton", QStyle::SP_DialogSaveButton);
  auto* saveAs = MakeImageButton(this, "&Save As", "saveAsButton", QStyle::SP_DriveHDIcon);
  auto* ok = MakeImageButton(this, "&OK", "okButton", QStyle::SP_DialogOkButton);
  auto* close = MakeImageButton(this, "&Close", "closeButton", QStyle::SP_DialogCloseButton);
  allRep_->setToolTip("Search same Symptom from All Repertories");
  delete_->setToolTip("Delete Recorded Symptom");
  undelete_->setToolTip("Undelete Deleted Symptoms");
  print->setToolTip("Print the Recorded Symptoms");
  close->setToolTip("Close Window without saving changes");
  ok->setToolTip("Close Window with saving changes");
  // The casts give the braced list a single element type. Auto-default is switched off because a
  // dialog otherwise lets Enter press one of its push buttons, even while the user is typing in a
  // field.
  for (QPushButton* b :
       {static_cast<QPushButton*>(allRep_), static_cast<QPushButton*>(delete_), static_cast<QPushButton*>(undelete_),
        static_cast<QPushButton*>(more), static_cast<QPushButton*>(statistics_), static_cast<QPushButton*>(graph_),
        static_cast<QPushButton*>(print), static_cast<QPushButton*>(saveAs), static_cast<QPushButton*>(ok),
        static_cast<QPushButton*>(close)}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons, 5, 0, 1, 2);

  connect(symptoms_, &QListWidget::currentRowChanged, this, &CRecordedSymptomsDlg::OnSymptomSelected);
  connect(type_, &QComboBox::currentIndexChanged, this, [this] { OnChoiceChanged(true); });
  connect(miasm_, &QComboBox::currentIndexChanged, this, [this] { OnChoiceChanged(false); });
  connect(delete_, &QPushButton::clicked, this, &CRecordedSymptomsDlg::OnDelete);
  connect(undelete_, &QPushButton::clicked, this, &CRecordedSymptomsDlg::OnUndelete);
  connect(more, &QPushButton::clicked, this, &CRecordedSymptomsDlg::OnMoreOptions);
  connect(allRep_, &QPushButton::clicked, this, &CRecordedSymptomsDlg::OnAllRep);
  connect(statistics_, &QPushButton::clicked, this, &CRecordedSymptomsDlg::OnStatistics);
  connect(graph_, &QPushButton::clicked, this, &CRecordedSymptomsDlg::OnGraph);
  connect(print, &QPushButton::clicked, this, &CRecordedSymptomsDlg::OnPrint);
  connect(saveAs, &QPushButton::clicked, this, &CRecordedSymptomsDlg::OnSaveAs);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  // The order matters here: the list and the type entries must exist before a row is selected,
  // since the selection handler looks up the symptom and sets the type combo by index.
  ShowPatientHeading();
  FillSymptomList();
  LoadSymptomTypes();
  UpdateButtons();
  // This is the starting state; ShowSelectedSymptom narrows it by the symptom's book as soon as
  // there is a symptom to show.
  allRep_->setEnabled(HasTarget(kAllRepertoriesSearchTarget));
  statistics_->setEnabled(HasTarget(kRecordedStatisticsTarget));
  graph_->setEnabled(HasTarget(kMiasmGraphTarget));
  if (initialPosition_ < symptoms_->count()) {
    symptoms_->setCurrentRow(initialPosition_);  // runs the selection handler
  } else {
    // Reached when the list is empty or the wanted position is past its end, for example position
    // 5 with 3 lines. No row change will fire, so the display is brought up by hand.
    selected_ = initialPosition_;
    ShowSelectedSymptom();
  }
}

// The registry pointer may be null, in which case no target counts as present and the buttons that
// depend on one stay disabled. The template is defined in this source file, so it can be used only
// from here.
template <class Arg>
bool CRecordedSymptomsDlg::HasTarget(platform::TargetKey<Arg> key) const {
  return context_.targets && context_.targets->Has(key);
}

// Gives null when selected_ lies outside the case, as it does at 0 with an empty list. Callers
// must test the result, since a slot itself can be empty too.
SymptomPtr CRecordedSymptomsDlg::SelectedSymptom() {
  const auto& recorded = Case().recorded;
  return selected_ >= 0 && std::size_t(selected_) < recorded.size() ? recorded[std::size_t(selected_)] : nullptr;
}

void CRecordedSymptomsDlg::ShowPatientHeading() {
  const PatientInfo& patient = context_.session.Patient();
  const std::string name = PatientHeadingName(patient);
  // A speed case has no patient name to show, so a fixed caption takes its place and today's date
  // stands in for the first visit.
  const bool speedCase = IsSpeedCaseName(name);
  patientName_->setText(speedCase ? QString("Speed Case") : platform::ToQString(name));
  firstVisit_->setText(platform::ToQString(speedCase ? context_.session.m_szToday : patient.firstVisit));
  patientId_->setText(platform::ToQString(patient.regno));
  physicianId_->setText(platform::ToQString(patient.physicianId));
}

// Rebuilds the lines from the case with signals blocked, so that clearing the list does not
// disturb selected_ or the panels. No row is current afterwards; the caller has to choose one.
// Empty slots get no line, while the rest of the class uses a row number as a position in the
// case, so the two agree only while no empty slot comes before a filled one.
void CRecordedSymptomsDlg::FillSymptomList() {
  QSignalBlocker block(symptoms_);
  symptoms_->clear();
  const auto& recorded = Case().recorded;
  for (std::size_t i = 0; i < recorded.size(); ++i)
    if (recorded[i]) symptoms_->addItem(platform::ToQString(SymptomListLine(int(i), *recorded[i])));
  recordedCounter_->setText(QString("Recorded Symptoms (%1)").arg(Case().RecordedCount()));
}

void CRecordedSymptomsDlg::LoadSymptomTypes() {
  const SymptomTypeFile file = ReadSymptomTypeFile(context_.dataRoot);
  if (!file.error.empty()) platform::Prompt(file.error);
  // The first entry added to an empty combo becomes current and emits a change, which would reach
  // OnChoiceChanged as if the user had picked a type.
  QSignalBlocker block(type_);
  for (const std::string& line : file.types) type_->addItem(platform::ToQString(line));
}

void CRecordedSymptomsDlg::OnSymptomSelected(int row) {
  // Row -1 means that no line is current any more; the last selected position is kept.
  if (row < 0) return;
  selected_ = row;
  ShowSelectedSymptom();
}

void CRecordedSymptomsDlg::ShowSelectedSymptom() {
  const SymptomPtr symptom = SelectedSymptom();
  // Marks the combo changes below as coming from the program. Without it, moving from a symptom
  // with type 1 and miasm 0 to one with type 2 and miasm 3 would fire OnChoiceChanged after the
  // first combo was set, and store type 2 with the old miasm 0 on the new symptom.
  filling_ = true;
  if (symptom) {
    // Book 17 still allows the search and book 18 does not. The target must be present as well.
    allRep_->setEnabled(symptom->book < kFirstNonRepertoryBook && HasTarget(kAllRepertoriesSearchTarget));
    remedyCounter_->setText(QString("No.of Remedies (%1)  ").arg(symptom->RemedyCount()));
  }
  type_->setCurrentIndex(symptom ? symptom->symptomType : kNoSymptomType);
  miasm_->setCurrentIndex(symptom ? symptom->miasm : kNoMiasm);
  remedies_->ShowSymptom(symptom);
  filling_ = false;
}

void CRecordedSymptomsDlg::OnChoiceChanged(bool typeChanged) {
  (void)typeChanged;  // the type list follows the symptoms' own types (SymptomTypesOfCase)
  // Leaves when ShowSelectedSymptom is filling the combos or when no line is selected, so only a
  // choice made by the user for a visible symptom is stored.
  if (filling_ || symptoms_->selectedItems().isEmpty()) return;
  const int position = symptoms_->currentRow();
  if (position < 0 || std::size_t(position) >= Case().recorded.size() || !Case().recorded[std::size_t(position)])
    return;
  // Both values are written whichever combo changed, which is right because both show this
  // symptom's values. The case is saved at once, without waiting for the dialog to close.
  SetSymptomChoice(Case(), position, type_->currentIndex(), miasm_->currentIndex());
  context_.session.SaveKeepingChanges();
}

// The row and its text are taken before the question is asked, and the case changes only after Yes
// with a line selected. The deletion itself is saved in done, which looks for deleted symptoms.
void CRecordedSymptomsDlg::OnDelete() {
  const bool selected = !symptoms_->selectedItems().isEmpty() && symptoms_->currentRow() >= 0;
  const QString text = selected ? symptoms_->currentItem()->text() : QString();
  platform::PromptRequest ask;
  ask.text = "Do you want to Delete '" + platform::FromQString(text) + "' from Recorded Symptom List?";
  ask.buttons = platform::PromptButtons::YesNo;
  ask.icon = platform::PromptIcon::Question;
  ask.defaultButton = 1;
  if (platform::Prompt(ask) != platform::PromptAnswer::Yes || !selected) return;
  DeleteRecordedSymptom(Case(), symptoms_->currentRow(), context_.clipboards);
  Case().todayChanged = true;  // a save at Close that fails leaves the deletion for the next road that saves
  RefillAtTop();
  UpdateButtons();
}

// Brings the whole display back in line with the case after symptoms were removed, restored or
// reordered, when old row numbers no longer mean the same symptom. The first row is selected with
// signals blocked, so ShowSelectedSymptom runs exactly once. It is called even for an empty list,
// where it clears the type, miasm and remedies of the symptom that is gone.
void CRecordedSymptomsDlg::RefillAtTop() {
  FillSymptomList();
  selected_ = 0;
  {
    QSignalBlocker block(symptoms_);
    if (symptoms_->count() > 0) symptoms_->setCurrentRow(0);
  }
  remedies_->SelectByGrade();
  ShowSelectedSymptom();
}

void CRecordedSymptomsDlg::UpdateButtons() {
  undelete_->setEnabled(Case().HasDeleted());
  delete_->setEnabled(Case().RecordedCount() > 0);
}

void CRecordedSymptomsDlg::OnUndelete() {
  CUndeleteSymptomDlg dialog(Case(), context_.showHelp, this);
  // A cancelled dialog leaves the list, the selection and the change mark as they were.
  if (platform::RunModal(dialog) != QDialog::Accepted) return;
  Case().todayChanged = true;
  RefillAtTop();
  UpdateButtons();
}

void CRecordedSymptomsDlg::OnMoreOptions() {
  CRecSymptomOptionsDlg dialog(context_, this);
  platform::RunModal(dialog);
  // The refill does not depend on the dialog's result, because a drag may already have been
  // written into the case before Cancel was pressed.
  RefillAtTop();
}

void CRecordedSymptomsDlg::OnAllRep() {
  if (symptoms_->selectedItems().isEmpty() || symptoms_->currentRow() < 0) {
    platform::Prompt("Please select a symptom, you want to see from other repertories.");
    return;
  }
  // The query must be taken while the list still has its current line, before the dialog ends. It
  // is the full text of the line as displayed.
  context_.allRepQuery = platform::FromQString(symptoms_->currentItem()->text());
  request_ = Request::AllRep;
  accept();
}

void CRecordedSymptomsDlg::OnStatistics() {
  // Unlike All Rep and Graph, this runs its target while the dialog stays open and sets no
  // request.
  if (context_.targets) context_.targets->Execute(kRecordedStatisticsTarget, kStatisticsButton);
}

void CRecordedSymptomsDlg::OnGraph() {
  const auto& recorded = Case().recorded;
  // One symptom with a miasm is enough to go on. An empty list also ends in the prompt, since
  // none_of is true for an empty range.
  if (std::none_of(recorded.begin(), recorded.end(), [](const SymptomPtr& s) { return s && s->miasm != kNoMiasm; })) {
    platform::Prompt(
        "It will show Miasmatic Graph of Recorded Symptoms.\nTo view Graph first select Miasm for Recorded Symptoms");
    return;
  }
  request_ = Request::Graph;
  accept();
}

void CRecordedSymptomsDlg::OnPrint() {
  const RecordedCase& rc = Case();
  SymptomPrintHeading heading{PatientHeadingName(context_.session.Patient()), context_.session.Patient().regno,
                              context_.session.m_strPhysician, context_.session.m_szToday, rc.VisitDateText()};
  std::vector<std::string> texts;
  // Texts and symptoms are matched by index, and a text whose slot is empty or missing is left
  // out. With texts A, B, C and slot 1 empty, A and C are printed.
  for (std::size_t i = 0; i < rc.symptomTexts.size(); ++i)
    if (i < rc.recorded.size() && rc.recorded[i]) texts.push_back(rc.symptomTexts[i]);
  PrintSymptomList(texts, heading, this);
}

void CRecordedSymptomsDlg::OnSaveAs() {
  const std::optional<std::filesystem::path> path = AskSymptomListPath(this);
  if (!path) return;
  // The name is read from the label, so a speed case is headed "Speed Case" in the file just as on
  // screen.
  const SymptomListHeading heading{platform::FromQString(patientName_->text()), Case().VisitDateText(),
                                   context_.session.m_strPhysician};
  WriteSymptomListFile(*path, SymptomListText(Case(), heading));
}

// Accept, reject, Escape and the window's close button all end up here. closed_ keeps the closing
// step from running twice if the dialog is ended again. As the result is Accepted in every case,
// it cannot tell OK from Close; what to do next has to be read from PendingRequest.
void CRecordedSymptomsDlg::done(int result) {
  (void)result;  // however it closes, the dialog ends with OK after the closing step
  if (!closed_) {
    closed_ = true;
    RecordedCase& rc = Case();
    if (rc.HasDeleted()) context_.session.SaveKeepingChanges();
    RebuildClassLists(rc);
    RebuildSymptomTypes(rc, SymptomTypesOfCase(rc));
  }
  QDialog::done(QDialog::Accepted);
}

}  // namespace suite
