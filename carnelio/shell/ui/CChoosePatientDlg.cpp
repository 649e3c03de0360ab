/*
 * Shows one physician's patients and ends with a result code once the selected row has been read
 * afresh from the database and made the current patient. The opening buttons and the list's own
 * open request all lead to one method, which closes the window only after every check has passed;
 * until then the window stays up. Deletion takes its patient by number and needs no window, so it
 * can also be called on its own. Cancelling looks the current patient up again, because he may
 * have been deleted while the window was open. The dialog and its callers share the application's
 * context, which carries the active physician and the current patient.
 */
#include "carnelio/shell/ui/CChoosePatientDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/CurrentPatient.h"
#include "suite/records/RecordDeletion.h"
#include "carnelio/shell/ui/CPatientListPrintDlg.h"
#include "carnelio/shell/ui/CarnelioApp.h"
#include "carnelio/shell/ui/MainFrame.h"
#include "controls/ImageButton.h"
#include "suite/patients/ui/PatientListPanel.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/db/DbError.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace carnelio {
using namespace suite;
namespace {

using platform::Prompt;
using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

}  // namespace

CChoosePatientDlg::CChoosePatientDlg(CCarnelioApp& app, QWidget* parent)
    : platform::HelpDialog(
          kHelpTopic, [&app](unsigned long topic) { app.WinHelp(topic); }, parent),
      m_app(app) {
  setWindowTitle("Select Patient");
  // Runs before the labels and the list are built, since they take the physician's name and id
  // from the same context.
  if (app.Db()) ActivePhysicianKept(app.Context(), *app.Db());  // another given his number lists none here
  const CarnelioContext& c = app.Context();
  QLabel* title = MakeTitleStatic("Select Patient");
  auto* physician = new QLabel(platform::ToQString(c.m_strActivePhysicianName));
  physician->setObjectName("physicianStatic");
  auto* id = new QLabel(platform::ToQString(c.m_strActivePhysicianId));
  id->setObjectName("physicianIdStatic");

  // An id that is empty or not a number becomes physician number 0.
  m_panel = new suite::PatientListPanel(*app.Db(), platform::ParseInteger<long>(c.m_strActivePhysicianId).value_or(0),
                                          suite::PatientListPanel::SortRule::LastColumn);
  connect(m_panel, &suite::PatientListPanel::openRequested, this, &CChoosePatientDlg::OnOpen);

  QStyle* s = style();
  auto* showAll = MakeShowAllButton("Show All Patients", s);
  auto* follow = MakeImageButton("&Followup", "followupButton", QStyle::SP_FileDialogListView, "Open Followup", s);
  auto* diagnosis =
      MakeImageButton("&Diagnosis", "diagnosisButton", QStyle::SP_FileDialogDetailedView, "Open Diagnosis", s);
  auto* open =
      MakeImageButton("&Open", "openButton", QStyle::SP_DialogOpenButton, "View Details of Selected Patient", s);
  auto* remove =
      MakeImageButton("D&elete", "deleteButton", QStyle::SP_TrashIcon, "Delete Selected Patient from Record list", s);
  auto* preview = MakeImageButton("&Print Preview", "previewButton", QStyle::SP_FileDialogContentsView,
                                  "Print List of Patients", s);
  auto* cancel = MakeImageButton("&Cancel", "cancelButton", QStyle::SP_DialogCancelButton, "Exit this window", s);
  open->SetDefault(true);
  connect(showAll, &QPushButton::clicked, m_panel, &suite::PatientListPanel::ShowAll);
  connect(follow, &QPushButton::clicked, this, &CChoosePatientDlg::OnFollowup);
  connect(diagnosis, &QPushButton::clicked, this, &CChoosePatientDlg::OnDiagnosis);
  connect(open, &QPushButton::clicked, this, &CChoosePatientDlg::OnOpen);
  connect(remove, &QPushButton::clicked, this, &CChoosePatientDlg::OnDelete);
  connect(preview, &QPushButton::clicked, this, &CChoosePatientDlg::OnPrintPreview);
  connect(cancel, &QPushButton::clicked, this, &CChoosePatientDlg::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Physician :"));
  top->addWidget(physician, 1);
  top->addWidget(new QLabel("Dr. Id. :"));
  top->addWidget(id);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(showAll);
  // The stretch keeps Show All at the left edge and pushes the other buttons to the right.
  buttons->addStretch();
  for (QPushButton* b :
       {static_cast<QPushButton*>(follow), static_cast<QPushButton*>(diagnosis), static_cast<QPushButton*>(open),
        static_cast<QPushButton*>(remove), static_cast<QPushButton*>(preview), static_cast<QPushButton*>(cancel)})
    buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(top);
  layout->addWidget(m_panel, 1);
  layout->addLayout(buttons);
  resize(680, 460);

  // Qt stacks override cursors, so this one needs exactly one restore after the fill.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_panel->Fill({suite::PatientSortColumn::RegNo, false});
  QApplication::restoreOverrideCursor();
}

// Every early return leaves the window open and the result code as it was. The order matters: the
// row is read, the patient made current, the code set, and only then is the dialog accepted.
void CChoosePatientDlg::Finish(const char* code) {
  if (!m_panel->SelectionMade()) {
    Prompt(kMakeSelection, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  const std::optional<long> regNo = platform::ParseInteger<long>(m_panel->SelectedRegNo());
  if (!regNo) {
    Prompt(kNoPatientsListed, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  try {
    std::vector<std::string> damaged;  // the patient opens all the same: his form names the value and mends it
    std::optional<suite::PatientRecord> row =
        suite::CNewDAOPatientSet(*m_app.Db()).SelectFirst(suite::PatientFilter::ByRegNo(*regNo), {}, &damaged);
    CarnelioContext& c = m_app.Context();
    if (!row) {  // deleted since the list was read: said, and the list read again
      Prompt(kListedPatientGone, PromptButtons::Ok, PromptIcon::Warning);
      m_panel->ShowAll();
      return;
    }
    // The patient is looked at only if the physician check holds. If either says no, the method
    // ends before the current patient is replaced.
    if (!ActivePhysicianKept(c, *m_app.Db()) || !MeetPatient(c, *m_app.Db(), *regNo)) return;
    // Must precede accept: the patient form reloads by the registration number in the context as
    // soon as the dialog reports OK.
    TakeCurrentPatient(c, *row);
  } catch (const platform::db::DbError& e) {
    platform::PromptFailure(e);
    return;
  }
  m_result = code;
  // Compares text, as m_result is a std::string; comparing the bare code pointer with the literal
  // would compare addresses. The follow-up and diagnosis codes skip this step.
  if (m_result == "OPEN" && m_app.MainFrame()) m_app.MainFrame()->RecordPreviousPatient();
  accept();
}

// True only after a deletion that went through; a number that cannot be parsed returns false
// before the user is asked anything.
bool CChoosePatientDlg::AskAndDelete(CCarnelioApp& app, const std::string& regNo) {
  const std::optional<long> number = platform::ParseInteger<long>(regNo);
  if (!number || !app.Db()) return false;
  if (Prompt("Do you want to delete Patient Info. With Reg No '" + regNo +
                 "'?\n\nPlease note that once deleted the data connot be recovered",
             PromptButtons::YesNo, PromptIcon::Question) != PromptAnswer::Yes)
    return false;
  // A command broken off that holds him is finished or undone first, and said.
  const std::string failure = DeletePatient(*app.Db(), app.Context().m_szDataRoot, *number, [](const std::string& told) {
    Prompt(told, PromptButtons::Ok, PromptIcon::Information);
  });
  if (failure.empty()) {
    // Both sides are optionals. Deleting 12 while the context holds "12" forgets the current
    // patient; with an empty context number the left side has no value, differs from 12, and
    // nothing is forgotten.
    if (platform::ParseInteger<long>(app.Context().m_strPatRegNo) == number) ForgetCurrentPatient(app.Context());
    return true;
  }
  Prompt(failure, PromptButtons::Ok, PromptIcon::Error);
  return false;
}

void CChoosePatientDlg::OnDelete() {
  const std::string regNo = m_panel->SelectedRegNo();
  if (m_panel->RowCount() == 0 || !m_panel->SelectionMade() || regNo.empty()) {
    Prompt(kSelectToDelete, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  // The row goes only after the deletion succeeded, so a refusal or a failure leaves the list
  // unchanged.
  if (AskAndDelete(m_app, regNo)) m_panel->RemoveSelectedRow();
}

void CChoosePatientDlg::OnPrintPreview() {
  if (m_panel->RowCount() == 0) {
    Prompt(kNoPatientsListed, PromptButtons::Ok, PromptIcon::Warning);
    return;
  }
  CPatientListPrintDlg print(m_app, this);
  platform::RunModal(print);
}

// The current patient deleted here leaves the patient form empty, for a new patient.
void CChoosePatientDlg::reject() {
  CarnelioContext& c = m_app.Context();
  const std::optional<long> regNo = platform::ParseInteger<long>(c.m_strPatRegNo);
  try {
    // Without a current number no query is made. Asking the database also catches a patient
    // deleted elsewhere, not just through this window.
    if (regNo && !suite::CNewDAOPatientSet(*m_app.Db()).SelectFirst(suite::PatientFilter::ByRegNo(*regNo)))
      ForgetCurrentPatient(c);
  } catch (const platform::db::DbError&) {  // cannot be read: the patient stays as he is
  }
  // Reached after a failed read too, so a database error cannot keep the window from closing.
  QDialog::reject();
}

}  // namespace carnelio
