/*
 * Builds the form for a new physician and carries its Save through in fixed order: read the
 * fields, check that the number is free, store the rows, write the physician into the context and
 * the settings file, then offer a password. OnOK drives these steps, and a failure in reading,
 * storing or writing the settings ends that Save. m_stored links one Save to the next: once it is
 * filled, reading and storing are skipped, so a repeated Save does not meet its own row as a
 * duplicate number.
 */
#include "carnelio/physicians/ui/CDefaultPhysicianDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/physicians/ui/PhysicianFields.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "carnelio/shell/CurrentPatient.h"
#include "suite/patients/PhysicianLogin.h"
#include "platform/base/Prompt.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace carnelio {

// The base class is built before the members, so it receives help while it is still whole; the
// move into m_help comes last and must stay there.
CDefaultPhysicianDlg::CDefaultPhysicianDlg(CarnelioContext& context, platform::db::Database& db,
                                           platform::ProfileFile& settings, ShowHelp help, QWidget* parent)
    : platform::HelpDialog(202, help, parent),
      m_context(context),
      m_db(db),
      m_settings(settings),
      m_help(std::move(help)) {
  setWindowTitle("Default Physician Info.");
  QLabel* title = MakeTitleStatic("Default Physician Info.");

  m_fields = new PhysicianFields;
  connect(m_fields, &PhysicianFields::modified, this, &CDefaultPhysicianDlg::OnModified);

  m_save = new QPushButton("Save");
  m_save->setObjectName("okButton");
  // Save wakes with the first change to the fields, through OnModified, and is not disabled again,
  // so it can be pressed a second time after a failure.
  m_save->setEnabled(false);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancelButton");
  connect(m_save, &QPushButton::clicked, this, &CDefaultPhysicianDlg::OnOK);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_save);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(m_fields);
  layout->addLayout(buttons);
}

void CDefaultPhysicianDlg::OnModified() {
  m_bModified = true;
  m_save->setEnabled(true);
}

// The physician row and the empty password row go in together: a failure stores neither.
bool CDefaultPhysicianDlg::StoreRecord(const suite::PhysicianRecord& record) {
  // The number is looked up before anything is inserted, so a duplicate gets its own message and
  // the focus returns to the IDDR field with the typed data intact.
  try {
    if (suite::CPhySetDao(m_db).SelectById(record.iddr)) {
      platform::Prompt(kIdExists, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
      m_fields->Edit("IDDR")->setFocus();
      return false;
    }
  } catch (const std::exception& e) {
    platform::Prompt(std::string(e.what()) + "\nUnable to add 'Default Physician' data to database",
                     platform::PromptButtons::Ok, platform::PromptIcon::Error);
    // A failed lookup ends the whole dialog as cancelled, while a failed insert below leaves it
    // open for another try. The false that follows makes OnOK return before it can reach accept().
    QDialog::reject();
    return false;
  }
  try {
    StoreNewPhysician(m_db, record);
    return true;
  } catch (const std::exception& e) {
    platform::PromptFailure(e);
    return false;
  }
}

// A settings line holds one line of text, so the address's line breaks are written as blanks there.
void CDefaultPhysicianDlg::MakeDefault(const suite::PhysicianRecord& r) {
  // The context is changed along with the settings, not after them, so if a write throws, some of
  // the new values are already in use. A repeat is harmless, because each value is derived from r
  // again.
  std::string id = std::to_string(r.iddr);
  m_context.m_strActivePhysicianId = id;
  StampActivePhysician(m_context, m_db);
  m_settings.WriteString("Physician Info", "IDDR", id);
  std::string name = DoctorName(r.fname, r.mname, r.lname);
  m_context.m_strActivePhysicianName = name;
  m_settings.WriteString("Physician Info", "Name", name);
  // The context keeps the address with its line breaks; only the copy for the settings is
  // flattened. CR and LF are replaced one by one, so "Flat 2\r\nHigh St" gets two blanks in the
  // middle.
  m_context.m_szPhysicianAddress = r.add1;
  std::string oneLine = r.add1;
  for (char& c : oneLine)
    if (c == '\r' || c == '\n') c = ' ';
  m_settings.WriteString("Physician Info", "ADDR", oneLine);
  // Reached only when all three settings have been written, since an exception from any of them
  // leaves the method earlier.
  m_context.SetPhysicianFormMode(true);
}

// The row and the settings are both needed. A row stored whose settings could not be written is kept: the message
// says so, the form shows what was stored, and the next Save writes the settings alone.
void CDefaultPhysicianDlg::OnOK() {
  if (!m_stored) {
    suite::PhysicianRecord record;
    // StoreRecord is not tried when ReadRecord fails, and m_stored is set only after both succeed,
    // so a filled m_stored means that the row is in the database.
    if (!m_fields->ReadRecord(record) || !StoreRecord(record)) return;
    m_stored = record;
  }
  const suite::PhysicianRecord& record = *m_stored;
  std::string id = std::to_string(record.iddr);
  try {
    MakeDefault(record);
  } catch (const std::exception& e) {  // the settings file cannot be written
    // The next Save takes its data from m_stored, so edits made now would go nowhere; the fields
    // are locked for that reason. The Save button lies outside m_fields and stays usable.
    m_fields->setEnabled(false);
    platform::Prompt("Physician with ID : '" + id + "' was added to the database, but could not be made the " +
                         "default physician:\n" + e.what() + "\n\nPlease Save again once the settings file can " +
                         "be written.",
                     platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    return;
  }
  platform::PromptAnswer answer =
      platform::Prompt("Default Physician with ID : '" + id + "' added successfully." +
                           "\n\nIt is recommended that you secure your data by setting a password." +
                           "\nWould you like to 'Set a Password' now?",
                       platform::PromptButtons::YesNo, platform::PromptIcon::Question);
  if (answer == platform::PromptAnswer::Yes) {
    CPhysicianPasswordDlg password(m_context, m_db, m_settings, id, CPhysicianPasswordDlg::kSetPassword, m_help, this);
    // The result is not looked at: the physician is stored and the default by now, so the form is
    // accepted whether or not a password was set.
    platform::RunModal(password);
  } else {
    try {
      m_settings.WriteString("Physician Info", "PROMPTPWD", "0");
    } catch (const std::exception& e) {  // he is the default physician; a password is asked for whatever it says
      platform::PromptFailure(e);
    }
  }
  accept();
}

}  // namespace carnelio
