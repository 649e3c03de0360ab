#include "suite/patients/ui/CPatientDetailsDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "controls/ImageButton.h"
#include "suite/patients/CurrentPatient.h"
#include "suite/patients/PatientChange.h"
#include "suite/patients/PatientHold.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/QtText.h"

namespace suite {
namespace {

using platform::PromptButtons;
using platform::PromptIcon;
using platform::ToQString;

constexpr const char* kNoPhysician = "Unable to add Patient record since no Physician is Active.";

// The row as the dialog writes it: the language and font are kept as stored, so another program's change of them
// is no change this dialog could undo.
std::optional<PatientRecord> Written(std::optional<PatientRecord> row) {
  if (row) {
    row->lang.clear();
    row->font.clear();
  }
  return row;
}

}  // namespace

CPatientDetailsDlg::CPatientDetailsDlg(PatientDialogContext context, QWidget* parent)
    : platform::HelpDialog(kHelpTopic, context.showHelp, parent), context_(std::move(context)) {
  setWindowTitle("New Patient");
  BuildControls();
  const RecordedCase& rc = context_.session.Case();
  fields_->SetPhysician(context_.session.m_strPhysician, context_.session.Patient().physicianId);
  newPatient_ = !rc.PatientOpen() && rc.CreatingPatient();
  if (newPatient_) {
    fields_->StartNewPatient();
    try {
      fields_->SetRegNo(std::to_string(CNewDAOPatientSet(context_.db).NextRegNo()));
    } catch (const platform::db::DbError& e) {
      platform::PromptFailure(e);
    }
  } else {
    LoadForModify();
    setWindowTitle("Modify Patient");
  }
  save_->setEnabled(false);
  fields_->SetModified(false);
}

void CPatientDetailsDlg::BuildControls() {
  PatientFields::Hooks hooks{[this] { return context_.session.Case().today; },
                             [this] { return !context_.session.Patient().physicianId.empty(); }};
  fields_ = new PatientFields(std::move(hooks), PatientFields::Captions::Dialog);

  auto* heading = new QLabel("Patient Info.");
  heading->setObjectName("infoLabel");
  QFont headingFont("Arial");
  headingFont.setPixelSize(17);
  heading->setFont(headingFont);
  heading->setAutoFillBackground(true);
  heading->setStyleSheet("color: rgb(0,0,255); background: rgb(255,255,225);");

  save_ = new controls::CImageButton("&Save");
  save_->setObjectName("saveButton");
  save_->SetIcon(style()->standardPixmap(QStyle::SP_DialogSaveButton), 16, 16);
  save_->SetImageGap(0);
  auto* close = new controls::CImageButton("&Close");
  close->setObjectName("closeButton");
  close->SetIcon(style()->standardPixmap(QStyle::SP_DialogCloseButton), 16, 16);
  close->SetImageGap(0);
  connect(save_, &QPushButton::clicked, this, &CPatientDetailsDlg::OnSave);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(fields_, &PatientFields::modifiedChanged, save_, &QWidget::setEnabled);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(fields_);
  layout->addLayout(buttons);
}

void CPatientDetailsDlg::LoadForModify() {
  const std::optional<long> regno = platform::ParseInteger<long>(context_.session.Patient().regno);
  if (!regno) return;
  try {
    std::optional<PatientRecord> row = CNewDAOPatientSet(context_.db).SelectFirst(PatientFilter::ByRegNo(*regno));
    if (row) fields_->ShowRow(*row);
    read_.Take(Written(row));
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
  }
}

// Writes the row; false (after telling the user) when nothing was written.
bool CPatientDetailsDlg::Store(PatientRecord& record) {
  CNewDAOPatientSet set(context_.db);
  try {
    if (!newPatient_) return StoreChanged(record);
    const std::string shown = fields_->RegNo();
    const CaseSession& session = context_.session;
    record.regNo = set.AddNewWithNextRegNo(
        record, HoldOf(record.iddr, session.m_stampedPhysicianId, session.m_physicianStamp));
    if (std::to_string(record.regNo) != shown) {
      fields_->SetRegNo(std::to_string(record.regNo));
      platform::Prompt("Patient saved with " + std::to_string(record.regNo) + " ID");
    }
    return true;
  } catch (const PhysicianGone& gone) {
    AskForAnotherPhysician(gone.what());
    return false;
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
    return false;
  }
}

// A patient deleted meanwhile is not written again; one another window or program changed since the dialog read
// him is written only when the user chooses so, and Keep theirs shows the row as it is now. A deletion broken off
// that holds his files is undone first; one still running refuses the save, and the form keeps what was typed.
bool CPatientDetailsDlg::StoreChanged(PatientRecord& record) {
  CNewDAOPatientSet set(context_.db);
  platform::SaveOutcome outcome = platform::SaveOutcome::NotSaved;
  std::optional<PatientRecord> written;  // the row as this save leaves it, once its commit went through
  try {
    outcome = platform::SaveOverBase(read_, "This patient's details were", false, [&] {
      WriteForPatientOf(context_, record.regNo, [&] {
        const std::optional<PatientRecord> stored = set.SelectFirst(PatientFilter::ByRegNo(record.regNo));
        read_.Check(Written(stored), [this](const auto& now) { return DescribePatientChange(read_.Read(), now); });
        record.lang = stored->lang;
        record.font = stored->font;
        if (!set.Update(record)) throw PatientGone();  // under another physician now
        written = Written(set.SelectFirst(PatientFilter::ByRegNo(record.regNo)));
      });
      return true;
    });
  } catch (const PatientGone&) {
    platform::Prompt(NoLongerInDatabase("This patient's record"), PromptButtons::Ok, PromptIcon::Error);
    context_.session.ForgetPatient();  // what is recorded stays, as a speed case
    return false;
  } catch (const PatientSetAside& setAside) {
    platform::Prompt(setAside.what(), PromptButtons::Ok, PromptIcon::Warning);
    return false;
  }
  if (outcome == platform::SaveOutcome::Saved) read_.Take(std::move(written));
  if (outcome == platform::SaveOutcome::KeepTheirs) {
    LoadForModify();
    fields_->SetModified(false);
  }
  return outcome == platform::SaveOutcome::Saved;
}

// The active physician was deleted by another window or program: he is active no more, and the user chooses
// another; what was typed stays in the form, to be saved under that one.
void CPatientDetailsDlg::AskForAnotherPhysician(const char* message) {
  CaseSession& session = context_.session;
  session.Patient().physicianId.clear();
  session.m_strPhysician.clear();
  platform::Prompt(message, PromptButtons::Ok, PromptIcon::Warning);
  if (context_.choosePhysician) context_.choosePhysician();
  fields_->SetPhysician(session.m_strPhysician, session.Patient().physicianId);
}

// The saved row is the current patient's record, as the header and the case show it: a new patient becomes
// current and enters the Previous Patients list; a modified one shows his changed name at once.
void CPatientDetailsDlg::MakeCurrent(const PatientRecord& record) {
  PatientInfo patient = CurrentPatientOf(record);
  patient.firstName = fields_->TrimmedText("firstName");
  patient.lastName = fields_->TrimmedText("lastName");
  MakePatientCurrent(context_.session, patient, context_.dataRoot);
  if (newPatient_ && context_.addPreviousPatient) context_.addPreviousPatient();
}

void CPatientDetailsDlg::OnSave() {
  PatientInfo& patient = context_.session.Patient();
  if (patient.physicianId.empty()) {
    platform::Prompt(kNoPhysician, PromptButtons::Ok, PromptIcon::Error);
    return;
  }
  std::optional<std::string> gender = fields_->CheckFields(false);
  if (!gender) return;

  PatientRecord record = fields_->Record(*gender);
  if (!newPatient_) {
    if (std::optional<long> current = platform::ParseInteger<long>(patient.regno)) record.regNo = *current;
  }
  if (!Store(record)) return;
  fields_->MarkAgeUnmodified();
  MakeCurrent(record);
  accept();
}

}  // namespace suite
