/*
 * Runs one password dialog in two modes: it checks a typed password against the stored one, or
 * stores a new one. The constructor notes the identity stamp of the physician's row before the
 * user types, and OnOK sends the typed text to the check or the store by mode. A PhysicianGone
 * thrown by either ends in GiveWayToDeletedPhysician, which closes the dialog, while other
 * database errors are shown and leave it open for another try. The start-up prompt setting lives
 * in the profile and not in the database, so it is written after the password is stored.
 */
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "carnelio/shell/CurrentPatient.h"
#include "suite/patients/CPhySetDao.h"
#include "suite/patients/CPwdDaoSet.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianLogin.h"
#include "suite/patients/PhysicianPassword.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace carnelio {
namespace {

// Limit for both password edits. They must share it: Qt cuts longer input at the limit, so a long
// password typed twice is cut alike and still compares equal.
constexpr int kPasswordLimit = 10;

QLineEdit* PasswordEdit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setEchoMode(QLineEdit::Password);
  edit->setMaxLength(kPasswordLimit);
  return edit;
}

}  // namespace

CPhysicianPasswordDlg::CPhysicianPasswordDlg(CarnelioContext& context, platform::db::Database& db,
                                             platform::ProfileFile& settings, std::string physicianId, int mode,
                                             ShowHelp help, QWidget* parent)
    : platform::HelpDialog(206, std::move(help), parent),
      m_context(context),
      m_db(db),
      m_settings(settings),
      m_strPhysicianId(std::move(physicianId)),
      m_nMode(mode) {
  // An ID that does not parse or a failed read leaves m_openedStamp empty. The dialog still opens,
  // and the password work then has no stamp from here to hold the row to.
  if (const std::optional<long> id = suite::ParsePhysicianId(m_strPhysicianId)) try {
      m_openedStamp = suite::PhysicianStamp(m_db, *id);
    } catch (const std::exception&) {  // the store says why
    }
  m_promptCheck = new QCheckBox("&Always Prompt me for Password");
  m_promptCheck->setObjectName("promptCheck");
  m_idEdit = new QLineEdit;
  m_idEdit->setObjectName("idEdit");
  m_passwordEdit = PasswordEdit("passwordEdit");
  m_retypeEdit = PasswordEdit("retypeEdit");
  m_retypeLabel = new QLabel("Retype Password :");
  m_instruction = new QLabel;
  m_instruction->setObjectName("instruction");
  QFont bold("Arial");
  bold.setPixelSize(15);
  bold.setBold(true);
  m_instruction->setFont(bold);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Rescrict access to your patients :"), 0, 0, 1, 2);
  fields->addWidget(new QLabel("Physician ID :"), 1, 0);
  fields->addWidget(m_idEdit, 1, 1);
  fields->addWidget(new QLabel("Password :"), 2, 0);
  fields->addWidget(m_passwordEdit, 2, 1);
  fields->addWidget(m_retypeLabel, 3, 0);
  fields->addWidget(m_retypeEdit, 3, 1);

  auto* ok = new QPushButton("OK");
  ok->setObjectName("okButton");
  ok->setDefault(true);
  m_cancel = new QPushButton("Cancel");
  m_cancel->setObjectName("cancelButton");
  // OK goes to OnOK and not straight to accept, so the dialog closes as accepted only after the
  // check or the store went through.
  connect(ok, &QPushButton::clicked, this, &CPhysicianPasswordDlg::OnOK);
  connect(m_cancel, &QPushButton::clicked, this, &CPhysicianPasswordDlg::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(m_cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_instruction);
  layout->addLayout(fields);
  layout->addWidget(m_promptCheck);
  layout->addLayout(buttons);

  // A light background with dark red text.
  QPalette look = palette();
  look.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xE4));
  look.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
  setPalette(look);
  setAutoFillBackground(true);
  // Comes last because it fills, disables and hides the widgets created above.
  OnInitDialog();
}

void CPhysicianPasswordDlg::OnInitDialog() {
  // The profile names one default physician. The stored prompt setting is shown in the box just
  // for him; for others the box stays unchecked.
  if (m_settings.GetString("Physician Info", "IDDR", "", 11) == m_strPhysicianId) {
    m_bDefaultPhysician = true;
    std::string prompt = m_settings.GetString("Physician Info", "PROMPTPWD", "1");
    // atoi gives 0 for text that is not a number, so such a value unchecks the box, while the
    // fallback "1" checks it.
    m_promptCheck->setChecked(std::atoi(prompt.c_str()) != 0);
  }
  // The ID is shown but cannot be edited, because the work is done for m_strPhysicianId whatever
  // the field says.
  m_idEdit->setReadOnly(true);
  m_idEdit->setText(platform::ToQString(m_strPhysicianId));
  // Disabled until the set mode below finds a reason to offer it. StorePassword reads the enabled
  // state as the sign that the user had a choice.
  m_promptCheck->setEnabled(false);

  if (m_nMode == kSetPassword) {
    setWindowTitle("Set Physician Password");
    try {
      if (m_bDefaultPhysician) m_promptCheck->setEnabled(suite::CPhySetDao(m_db).Count(2) == 1);
    } catch (const std::exception&) {  // the physicians cannot be counted: the box stays as it is, disabled
    }
    m_instruction->setText(
        "\n      If you do not wish to give a password\n      simply click 'OK' leaving the fields\n      blank.");
    // The same condition as in reject(), so the button, Esc and the close box agree on whether the
    // dialog may be left without an answer.
    m_cancel->setEnabled(m_context.m_bShowActivePhysician == 1);
  } else {
    setWindowTitle("Enter Access Password");
    m_retypeLabel->hide();
    m_retypeEdit->hide();
    m_instruction->setText("\n      Please enter correct password and\n      then click 'OK'.");
  }
  m_passwordEdit->setFocus();
}

// Leaves the dialog open with the cursor in the field to correct. It returns nothing, so a caller
// can write "return Fail(...)" and stop there.
void CPhysicianPasswordDlg::Fail(const std::string& text, QLineEdit* focus) {
  platform::Prompt(text, platform::PromptButtons::Ok, platform::PromptIcon::Error);
  focus->setFocus();
}

void CPhysicianPasswordDlg::OnOK() {
  if (m_idEdit->text().isEmpty()) return Fail("Please enter a valid Physician ID.", m_idEdit);
  std::string typed = platform::FromQString(m_passwordEdit->text());
  try {
    if (m_nMode == kLogin) CheckPassword(typed);
    if (m_nMode == kSetPassword) StorePassword(typed);
  } catch (const std::exception& e) {  // a busy or damaged database: say so and let the user try again
    Fail(e.what(), m_passwordEdit);
  }
}

// The identity of the physician the dialog was opened for: the window's own for its active physician, else his
// row's as the dialog opened.
std::optional<std::int64_t> CPhysicianPasswordDlg::StampOpenedFor(long iddr) const {
  if (std::optional<std::int64_t> known = KnownPhysicianStamp(m_context, iddr)) return known;
  // The opened stamp belongs to m_strPhysicianId alone. Another number gets no stamp, not the
  // identity of a different row.
  if (std::to_string(iddr) == m_strPhysicianId) return m_openedStamp;
  return std::nullopt;
}

// The password is checked against the row the dialog was opened for, in the transaction that finds it.
void CPhysicianPasswordDlg::CheckPassword(const std::string& typed) {
  std::optional<long> id = suite::ParsePhysicianId(m_strPhysicianId);
  // Starts as NoPasswordRow so that an ID that does not parse, for which neither branch below
  // runs, ends in the "does not exist" message.
  suite::PasswordCheck check = suite::PasswordCheck::NoPasswordRow;
  const std::optional<std::int64_t> stamp = id ? StampOpenedFor(*id) : std::nullopt;
  try {
    if (stamp)
      suite::WriteForPhysician(m_db, {*id, stamp}, [&] { check = suite::CheckPhysicianPassword(m_db, *id, typed); });
    else if (id)
      check = suite::CheckPhysicianPassword(m_db, *id, typed);
  } catch (const suite::PhysicianGone&) {
    // Both branches that can throw had an ID, so *id holds a value here.
    return GiveWayToDeletedPhysician(suite::kPhysicianRowGone, *id);
  }
  if (check == suite::PasswordCheck::NoPasswordRow)
    return Fail("Physician ID : '" + m_strPhysicianId + "' does not exist.\nPlease enter a valid Physician ID.",
                m_idEdit);
  if (check == suite::PasswordCheck::Wrong) return Fail("Password incorrect.\nPlease try again", m_passwordEdit);
  accept();
}

// The physician was deleted by another window or program: said, the program lets go of him, the dialog closes.
void CPhysicianPasswordDlg::GiveWayToDeletedPhysician(const char* message, long id) {
  // Set before the dialog closes, so that the opener can tell a deletion from a plain Cancel once
  // the dialog has returned.
  m_bPhysicianGone = true;
  platform::Prompt(message, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
  LetGoOfDeletedPhysician(m_context, id);
  // Calls the base class directly: this class's own reject() would refuse to close in set mode
  // when m_bShowActivePhysician is not 1.
  QDialog::reject();
}

void CPhysicianPasswordDlg::StorePassword(const std::string& typed) {
  // Compared before any database work. Two blank fields are equal too, so an empty password goes
  // through, as the instruction text offers.
  if (m_retypeEdit->text() != m_passwordEdit->text())
    return Fail("Retyped Password incorrect.\nPlease try again", m_passwordEdit);
  std::optional<long> id = suite::ParsePhysicianId(m_strPhysicianId);
  if (!id) return Fail("Please enter a valid Physician ID.", m_idEdit);
  bool boxInUse = m_promptCheck->isEnabled();
  // A disabled box counts as "0" whatever it shows.
  const char* promptPwd = boxInUse && m_promptCheck->isChecked() ? "1" : "0";
  suite::PasswordStore stored = suite::PasswordStore::Added;
  try {
    suite::WriteForPhysician(m_db, {*id, StampOpenedFor(*id)},
                             [&] { stored = suite::SetPhysicianPassword(m_db, *id, typed); });
  } catch (const suite::PhysicianGone&) {
    return GiveWayToDeletedPhysician(suite::kPhysicianDeletedNothingKept, *id);
  }
  const bool added = stored == suite::PasswordStore::Added;
  const std::string done = added ? "Password Added Successfully." : "Password Applied Successfully.";
  // The password is stored: a setting that cannot be kept is said with it, and the dialog's work is done.
  try {
    // An added password writes the setting for the default physician, with "0" if the box was
    // disabled. A replaced one writes it only if the box could be used: with the box disabled, the
    // earlier setting stays as it was.
    if (added ? m_bDefaultPhysician : boxInUse) m_settings.WriteString("Physician Info", "PROMPTPWD", promptPwd);
  } catch (const std::exception& e) {
    platform::Prompt(done + "\n\nWhether to ask for the password at the start could not be kept:\n" + e.what(),
                     platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    accept();
    return;
  }
  platform::Prompt(done, platform::PromptButtons::Ok, platform::PromptIcon::Information);
  accept();
}

// May do nothing at all: in set mode with m_bShowActivePhysician other than 1, Esc and the close
// box leave the dialog open and OK is the way out.
void CPhysicianPasswordDlg::reject() {
  if (m_nMode == kLogin || m_context.m_bShowActivePhysician == 1) QDialog::reject();
}

}  // namespace carnelio
