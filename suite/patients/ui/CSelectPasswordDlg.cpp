/*
 * Asks for one physician's password and ends accepted only when the check of the typed text
 * against the database answers Accepted. The id arrives as text and is parsed at each press of OK,
 * and a row identity given through ForRow before the dialog runs makes the check go through
 * WriteForPhysician. A wrong password or a database failure keeps the dialog open for another try,
 * while a row that is gone closes it as rejected.
 */
#include "suite/patients/ui/CSelectPasswordDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "suite/patients/PhysicianLogin.h"
#include "suite/patients/PatientHold.h"
#include "suite/patients/PhysicianPassword.h"
#include "platform/base/Prompt.h"
#include "platform/gui/QtText.h"

namespace suite {

CSelectPasswordDlg::CSelectPasswordDlg(platform::db::Database& db, std::string physicianId, QWidget* parent)
    : QDialog(parent), db_(db), physicianId_(std::move(physicianId)) {
  setWindowTitle("Select Password");
  idEdit_ = new QLineEdit(platform::ToQString(physicianId_));
  idEdit_->setObjectName("idEdit");
  idEdit_->setReadOnly(true);
  passwordEdit_ = new QLineEdit;
  passwordEdit_->setObjectName("passwordEdit");
  passwordEdit_->setEchoMode(QLineEdit::Password);

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Dr. Id. :"), 0, 0);
  fields->addWidget(idEdit_, 0, 1);
  fields->addWidget(new QLabel("Password :"), 1, 0);
  fields->addWidget(passwordEdit_, 1, 1);

  auto* ok = new QPushButton("&OK");
  ok->setObjectName("okButton");
  ok->setDefault(true);
  auto* cancel = new QPushButton("&Cancel");
  cancel->setObjectName("cancelButton");
  connect(ok, &QPushButton::clicked, this, &CSelectPasswordDlg::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  setMinimumWidth(280);
  passwordEdit_->setFocus();
}

void CSelectPasswordDlg::OnOK() {
  std::optional<long> id = ParsePhysicianId(physicianId_);
  std::string typed = platform::FromQString(passwordEdit_->text());
  try {
    // Starts as Wrong so that an id that does not parse, for which neither branch runs, ends in
    // the same message as a wrong password.
    PasswordCheck check = PasswordCheck::Wrong;
    if (id && stamp_)
      WriteForPhysician(db_, {*id, stamp_}, [&] { check = CheckPhysicianPassword(db_, *id, typed); });
    else if (id)
      check = CheckPhysicianPassword(db_, *id, typed);
    if (check == PasswordCheck::Accepted) {
      // The dialog object outlives accept(), which only closes it, so the typed password is taken
      // out of the field first.
      passwordEdit_->clear();
      accept();
      return;
    }
  } catch (const PhysicianGone&) {
    platform::Prompt(kPhysicianRowGone, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    reject();
    return;
  } catch (const std::exception& e) {  // a busy or damaged database: say so, and let the user try again
    platform::PromptFailure(e);
    return;
  }
  platform::Prompt("Password Incorrect... Enter Valid Password", platform::PromptButtons::Ok,
                   platform::PromptIcon::Warning);
  // With the whole text selected, the next key typed replaces the rejected password.
  passwordEdit_->setFocus();
  passwordEdit_->selectAll();
}

}  // namespace suite
