/*
 * Lets the user choose from a physician's patients and either makes the chosen one the session's
 * current patient or, in package mode, gathers him into a case package. Choosing runs through
 * TakeSelectedPatient, which reads the row again, and OpenPatient, which changes the session and
 * closes the dialog. Packing runs through OnMakeBundora, which settles the destination, holds the
 * data root, gathers the files and builds the archive, all with the one CasePackage that Package()
 * keeps. packageOpen_, destinationChosen_ and lastBuilt_ carry the state from one press to the
 * next, and EndPackage resets the first two.
 */
#include "suite/patients/ui/CSelectPatientDlg.h"

#include <algorithm>
#include <array>

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "suite/patients/CasePackage.h"
#include "suite/patients/CurrentPatient.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/PackageFiles.h"
#include "suite/patients/ui/CPackProgressDlg.h"
#include "suite/patients/ui/CSelectFolderDialog.h"
#include "suite/patients/ui/CSelectFollowupDlg.h"
#include "platform/base/DataPath.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

using platform::ToQString;

controls::CImageButton* MakeImageButton(const char* text, const char* name, QStyle::StandardPixmap icon,
                                        QStyle* style) {
  auto* button = new controls::CImageButton(text);
  button->setObjectName(name);
  button->SetIcon(style->standardPixmap(icon), 16, 16);
  button->SetImageGap(0);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
  // one of them instead of being left to the dialog.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// The base class is built before context_, so showHelp is read from the parameter before the move
// empties it; the body must use context_ and no longer `context`.
CSelectPatientDlg::CSelectPatientDlg(PatientDialogContext context, bool packMode, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, context.showHelp, parent), context_(std::move(context)), packMode_(packMode) {
  // An id that is not a whole number becomes 0, and both the list and TakeSelectedPatient then
  // look for patients of physician 0.
  physician_ = platform::ParseInteger<long>(context_.session.Patient().physicianId).value_or(0);
  setWindowTitle(packMode_ ? "Select Patient for Bundora" : "Select Patient");
  BuildControls();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  panel_->Fill();
  QApplication::restoreOverrideCursor();
}

void CSelectPatientDlg::BuildControls() {
  auto* physician = new QLabel(ToQString(context_.session.m_strPhysician) +
                               "                   IDDR: " + ToQString(context_.session.Patient().physicianId));
  physician->setObjectName("physicianLine");
  QFont bold = physician->font();
  bold.setPixelSize(15);
  bold.setWeight(QFont::DemiBold);
  physician->setFont(bold);

  panel_ = new PatientListPanel(context_.db, physician_, PatientListPanel::SortRule::Alternate);
  // Opening a row goes the same way as the Select button. In package mode accept() opens no
  // patient but closes the dialog, which ends the package.
  connect(panel_, &PatientListPanel::openRequested, this, [this] { accept(); });

  auto* buttons = new QHBoxLayout;
  QPushButton* showAll = MakeDialogButton("Show &All", "showAllButton", "Show All Patients");
  connect(showAll, &QPushButton::clicked, this, &CSelectPatientDlg::ShowAll);
  buttons->addWidget(showAll);
  buttons->addStretch();
  if (packMode_) {
    QPushButton* pack = MakeDialogButton("&Pack", "packButton", "Pack the Patient details");
    connect(pack, &QPushButton::clicked, this, &CSelectPatientDlg::OnMakeBundora);
    QPushButton* close = MakeDialogButton("&Close", "closeButton", "Close Window");
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(pack);
    buttons->addWidget(close);
  } else {
    auto* select = MakeImageButton("&Select", "selectButton", QStyle::SP_DialogOkButton, style());
    auto* modify = MakeImageButton("M&odify", "modifyButton", QStyle::SP_FileDialogDetailedView, style());
    auto* cancel = MakeImageButton("&Cancel", "cancelButton", QStyle::SP_DialogCancelButton, style());
    connect(select, &QPushButton::clicked, this, [this] { accept(); });
    connect(modify, &QPushButton::clicked, this, &CSelectPatientDlg::OnModify);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    buttons->addWidget(select);
    buttons->addWidget(modify);
    buttons->addWidget(cancel);
  }

  // Installed on the dialog, the layout makes the widgets placed in it children of the dialog,
  // which deletes them; that is why the plain `new` calls above need no owner.
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Physician Name:"));
  top->addWidget(physician, 1);
  layout->addLayout(top);
  layout->addWidget(panel_, 1);
  layout->addLayout(buttons);
  resize(panel_->sizeHint().width() + 60, 420);
}

void CSelectPatientDlg::SortBy(int column) { panel_->SortBy(column); }
void CSelectPatientDlg::Search(int column, const QString& text) { panel_->Search(column, text); }
void CSelectPatientDlg::ShowAll() { panel_->ShowAll(); }

// A dialog that goes while a package is open (the program ends) takes what was gathered with it.
CSelectPatientDlg::~CSelectPatientDlg() {
  // Covers a dialog destroyed without passing through done(). After a normal close this is a
  // second EndPackage, and since that goes through Package(), the object is created here even when
  // Pack was never pressed.
  if (packMode_) EndPackage();
}

std::string CSelectPatientDlg::SelectedRegno() const { return panel_->SelectedRegNo(); }

// The package is created at the first need and then kept until the dialog is destroyed. EndPackage
// empties it instead of replacing it, so a reference taken from here stays valid through a whole
// press.
CasePackage& CSelectPatientDlg::Package() {
  if (!package_) {
    const std::filesystem::path programs =
        context_.programFolder.empty() ? std::filesystem::path(QCoreApplication::applicationDirPath().toStdString())
                                       : context_.programFolder;
    package_ = std::make_unique<CasePackage>(context_.dataRoot, PackagePrograms::Beside(programs));
  }
  return *package_;
}

// packed_, destination_ and lastBuilt_ are kept on purpose of their scope: they describe the
// dialog's whole life, not one package. With destinationChosen_ down, the next press offers the
// folder choice again.
void CSelectPatientDlg::EndPackage() {
  Package().Discard();
  packageOpen_ = false;
  destinationChosen_ = false;
}

// Compares file identities, not paths. When the user goes on to a second patient, the file found
// is still lastBuilt_ and is replaced silently; if another window has written its own there
// meanwhile, the identity differs and the question comes. The packageOpen_ test matters as well:
// once a package has ended, the next one starts empty, and replacing even this window's own file
// would lose the patients in it.
bool CSelectPatientDlg::MayReplacePackage() {
  const std::filesystem::path existing = std::filesystem::path(destination_) / kPackPackageName;
  const platform::FileIdentity there = platform::IdentityOf(existing);
  // Only the package this window built last is rebuilt without a question: another window's goes after asking.
  if (!there.Known() || (packageOpen_ && there == lastBuilt_)) return true;
  if (platform::Prompt(platform::PathForDisplay(existing.string()) +
                           " already exists.\nDo you want to replace it with the new package?",
                       platform::PromptButtons::YesNo, platform::PromptIcon::Question) == platform::PromptAnswer::Yes)
    return true;
  // After a No the next press offers the folder choice again, so the user can go elsewhere.
  destinationChosen_ = false;
  return false;
}

std::string CSelectPatientDlg::MorePatientsQuestion() {
  std::string text = "Patient Data Packed in " + platform::PathForDisplay(destination_) + " Folder. \n";
  std::vector<std::string> patients;
  try {
    patients = Package().Patients();
  } catch (const PackageError&) {
    // The question stays without the list.
  }
  if (!patients.empty()) {
    text += "The package holds:\n";
    for (const std::string& patient : patients) text += patient + "\n";
  }
  return text + "Do You want pack More Patient Data?";
}

// One press of Pack, in an order that matters: questions and checks that may refuse it come first,
// then the hold on the data root, then the gathering and the build. Up to AddPatientFiles a
// refusal returns and leaves what earlier presses gathered, except that a No to the first question
// ends the package. From there on each exit without a built package goes through EndPackage.
void CSelectPatientDlg::OnMakeBundora() {
  using platform::PromptAnswer;
  using platform::PromptButtons;
  using platform::PromptIcon;
  if (platform::Prompt("Do you want to make Bundora for selected patient?", PromptButtons::YesNo,
                       PromptIcon::Question) != PromptAnswer::Yes) {
    EndPackage();
    DiscardGatheredPackage(context_.dataRoot);  // and what packages of killed programs left
    return;
  }
  const std::string regno = SelectedRegno();
  if (regno.empty()) {
    platform::Prompt("Please Select a Patient");
    return;
  }
  try {
    // Only the row's presence counts here. The data that goes into the package is read again
    // further down, under the hold.
    if (!PackedPatientRow(regno)) return;  // nothing is packed for a patient who is gone
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
    return;
  }
  const bool again = InOpenPackage(regno);
  if (again && platform::Prompt("Seleted Patients Data Already Packed.Do you want to Pack Data Again?",
                                PromptButtons::YesNo) != PromptAnswer::Yes)
    return;
  if (!destinationChosen_) {
    if (std::optional<std::string> folder = RunSelectFolder(this)) {
      destination_ = *folder;
      destinationChosen_ = true;
    }
  }
  // destination_ keeps the folder of an earlier choice, so a cancelled folder choice stops the
  // press here only when there is no such folder.
  if (destination_.empty()) {
    platform::Prompt("Select the Path to Pack the Data");
    return;
  }
  // Checked before anything is gathered; a folder that fails is forgotten as a choice, and the
  // next press asks anew.
  try {
    CheckPackageDestination(destination_);
  } catch (const PackageError& e) {
    destinationChosen_ = false;
    platform::PromptFailure(e);
    return;
  }
  // Must come before packageOpen_ is set below. With the flag already up, a file built by a
  // package that has since ended would match lastBuilt_ and be replaced without a question.
  if (!MayReplacePackage()) return;
  CasePackage& package = Package();
  if (!packageOpen_) {
    package.Discard();  // a new package starts from an empty folder
    packageOpen_ = true;
  }
  // The pack reads one moment of the patient: the data root is held for the press, and a deletion or a restore
  // broken off that holds his files is finished or undone first (one under way refuses the pack).
  std::optional<DataRootHold> hold;
  // The optional lets the hold be taken inside this try and still live until the function returns,
  // so that it spans the gathering, the follow-up choice and the build.
  try {
    hold.emplace(platform::ResolveDataPath(context_.dataRoot, "Patdata"));
  } catch (const PatientSetAside& e) {
    platform::Prompt(e.what(), PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  // A number that does not parse skips the callback; PackedPatientRow then finds no row for it and
  // the press ends with its message.
  const std::optional<long> number = platform::ParseInteger<long>(regno);
  if (number && context_.meetPatient && !context_.meetPatient(*number)) return;
  if (!PackedPatientRow(regno)) return;  // a deletion finished: he is gone
  // A press that does not end in a built package ends the package: the destination keeps the last one built.
  try {
    package.AddPatientFiles(regno);
    // A No goes straight on to the build. The package ends here only after a Yes whose follow-ups
    // could not be written.
    if (platform::Prompt("Do you want to include the 'Followup' of the patient?", PromptButtons::YesNo) ==
            PromptAnswer::Yes &&
        !RunSelectFollowups(context_.db, regno, package, context_.showHelp, this))
      return EndPackage();
    const std::optional<PatientRecord> row = PackedPatientRow(regno);  // deleted while his follow-ups were chosen?
    if (!row) return EndPackage();
    package.AppendPatientLine(context_.session.m_strPhysician, PatDetLine(*row));
    // Has to precede the build, or the archive would still carry patients deleted since an earlier
    // press.
    DropDeletedPatients(regno);
    if (!BuildBundoraArchive()) return EndPackage();
    // Taken only after a finished build, so that MayReplacePackage recognises this very file at
    // the next press. packed_ gets a number once, even when the patient is packed again.
    lastBuilt_ = package.BuiltPackage();
    if (std::none_of(packed_.begin(), packed_.end(), [&](const std::string& p) { return p == regno; }))
      packed_.push_back(regno);
  } catch (const PackageError& e) {
    EndPackage();
    platform::PromptFailure(e);
    return;
  } catch (const platform::db::DbError& e) {
    EndPackage();
    platform::PromptFailure(e);
    return;
  }
  if (platform::Prompt(MorePatientsQuestion(), PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
    EndPackage();
}

// Only a patient of the package being gathered is packed "again": one of a package that has ended is not.
bool CSelectPatientDlg::InOpenPackage(const std::string& regno) {
  if (!packageOpen_) return false;
  std::vector<std::string> numbers;
  try {
    numbers = Package().PatientNumbers();
  } catch (const PackageError&) {
    return false;  // the list cannot be read: the build that follows says so
  }
  return std::any_of(numbers.begin(), numbers.end(), [&](const std::string& n) { return platform::EqualsNoCase(n, regno); });
}

// A patient gathered by an earlier press and deleted since is taken out of the package, with a word; `pressed` was
// just found in the database.
void CSelectPatientDlg::DropDeletedPatients(const std::string& pressed) {
  for (const std::string& regno : Package().PatientNumbers()) {
    const std::optional<long> number = platform::ParseInteger<long>(regno);
    // A number that does not parse counts as deleted and is dropped too. `pressed` is skipped
    // without asking the database.
    if (regno == pressed || (number && PatientExists(context_.db, *number))) continue;
    Package().DropPatient(regno);
    platform::Prompt(NoLongerInDatabase("The patient with Reg. No. " + regno) + kDroppedFromPackage,
                     platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  }
}

// Searches by registration number alone, whereas TakeSelectedPatient also requires the listed
// physician. A number that does not parse gives the same message as a missing row.
std::optional<PatientRecord> CSelectPatientDlg::PackedPatientRow(const std::string& regno) {
  std::optional<PatientRecord> row;
  if (const std::optional<long> number = platform::ParseInteger<long>(regno))
    row = CNewDAOPatientSet(context_.db).SelectFirst(PatientFilter::ByRegNo(*number));
  if (!row)  // the list was read before another window or program deleted him
    platform::Prompt(NoLongerInDatabase("The patient with Reg. No. " + regno), platform::PromptButtons::Ok,
                     platform::PromptIcon::Warning);
  return row;
}

bool CSelectPatientDlg::BuildBundoraArchive() {
  CasePackage& package = Package();
  const std::filesystem::path destination = destination_;
  // The folder is copied into the task but the package is only referred to, so nothing else may
  // touch the package until WaitUntilFinished has returned.
  CPackProgressDlg progress([&package, destination](const PackageProgress& p) { package.Build(destination, p); },
                            this);
  platform::RunModal(progress);
  switch (progress.WaitUntilFinished()) {
    // Turns the build's failure into an exception on the caller's side, where OnMakeBundora ends
    // the package and shows it like any other PackageError.
    case CPackProgressDlg::Outcome::Failed: throw PackageError(progress.Error());
    case CPackProgressDlg::Outcome::Built: return true;
    default: return false;
  }
}

// An empty list, no selection, a database failure and a row that is gone each show their own
// message and give nullopt, so accept() and OnModify just return and the dialog stays open.
std::optional<PatientRecord> CSelectPatientDlg::TakeSelectedPatient() {
  if (panel_->RowCount() == 0) {
    platform::Prompt("No Patient's in the List");
    return std::nullopt;
  }
  const std::string regno = panel_->SelectedRegNo();
  if (regno.empty()) {
    platform::Prompt("Please Select a Patient");
    return std::nullopt;
  }
  std::optional<PatientRecord> row;
  try {
    if (std::optional<long> number = platform::ParseInteger<long>(regno))
      row = CNewDAOPatientSet(context_.db).SelectFirst(PatientFilter::ByPhysicianAndRegNo(physician_, *number));
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
    return std::nullopt;
  }
  if (!row) platform::Prompt(NoLongerInDatabase("The patient with Reg. No. " + regno), platform::PromptButtons::Ok,
                              platform::PromptIcon::Warning);
  return row;
}

// Outside package mode the dialog does not close by itself: without a row, or when OpenPatient is
// refused, it stays for another choice.
void CSelectPatientDlg::accept() {
  if (packMode_) return QDialog::accept();
  if (std::optional<PatientRecord> row = TakeSelectedPatient()) OpenPatient(*row);
}

void CSelectPatientDlg::OnModify() {
  std::optional<PatientRecord> row = TakeSelectedPatient();
  if (!row) return;
  modifyRequested_ = true;
  OpenPatient(*row);
}

// The patient becomes current only when the dialog ends with him: Cancel leaves the session as it was.
void CSelectPatientDlg::OpenPatient(const PatientRecord& row) {
  // A refusal by the callback comes before any change, so the session keeps its former patient and
  // the dialog stays open.
  if (context_.meetPatient && !context_.meetPatient(row.regNo)) return;
  MakePatientCurrent(context_.session, CurrentPatientOf(row), context_.dataRoot);
  // Called after MakePatientCurrent, so the session already holds the new patient when the
  // callback runs.
  if (context_.addPreviousPatient) context_.addPreviousPatient();
  // The base class's accept() is called by name, because this class's own would read the selection
  // again and come back here.
  QDialog::accept();
}

// QDialog's accept() and reject() both end in done(), which makes this the one place that sees
// every ordinary way of closing.
void CSelectPatientDlg::done(int result) {
  if (packMode_) EndPackage();  // Close, Cancel and Enter end the package being gathered
  QDialog::done(result);
}

}  // namespace suite
