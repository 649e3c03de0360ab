#include "carnelio/physicians/ui/CDefaultPhysicianDlg.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "carnelio/physicians/ui/CChoosePhysicianDlg.h"
#include "carnelio/physicians/ui/CPhysicianPasswordDlg.h"
#include "carnelio/physicians/ui/TitleStatic.h"
#include "lumetra/patients/CPwdDaoSet.h"
#include "lumetra/patients/PhysicianLogin.h"
#include "platform/base/Prompt.h"
#include "platform/db/Transaction.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtText.h"

namespace carnelio {
namespace {

constexpr int kAddressLimit = 255;

// The edits of the form: label, PHYSIDAT column, most characters.
struct Field {
  const char* label;
  const char* column;
  int limit;
};
constexpr Field kFields[] = {
    {"Title/Inst.", "TITLE", 100},
    {"*First Name", "FNAME", 50},
    {"Mid Name", "MNAME", 50},
    {"*Last Name", "LNAME", 50},
    {"*Dr.Id.", "IDDR", 10},
    {"Qualification", "QUALIFCT", 50},
    {"City", "CITY", 100},
    {"Postal Code", "ZIPCODE", 50},
    {"State", "STATE", 100},
    {"Country", "COUNTRY", 100},
    {"City", "CITY2", 100},
    {"Postal Code", "ZIPCODE2", 50},
    {"State", "STATE2", 100},
    {"Country", "COUNTRY2", 100},
    {"Telephone Res.", "TEL_RES", 50},
    {"Telephone Clinic", "TEL_OFF", 50},
    {"Fax", "FAX", 10},
    {"Mobile", "MOBILE", 50},
    {"E- Mail", "EMAIL", 100},
    {"Pager", "PAGER", 50},
};

void TrimBlanks(std::string& text) {
  std::size_t end = text.find_last_not_of(" \t");
  text.erase(end == std::string::npos ? 0 : end + 1);
}

}  // namespace

CDefaultPhysicianDlg::CDefaultPhysicianDlg(CarnelioContext& context, platform::db::Database& db,
                                           platform::ProfileFile& settings, ShowHelp help, QWidget* parent)
    : platform::HelpDialog(202, help, parent),
      m_context(context),
      m_db(db),
      m_settings(settings),
      m_help(std::move(help)) {
  setWindowTitle("Default Physician Info.");
  QLabel* title = MakeTitleStatic("Default Physician Info.");

  auto* form = new QFormLayout;
  for (const Field& field : kFields) {
    form->addRow(field.label, AddEdit(field.column, field.limit));
    if (std::string(field.column) == "IDDR") {
      m_birthDate = new QDateEdit(QDate::currentDate());
      m_birthDate->setObjectName("BIRTH_DATE");
      m_birthDate->setDisplayFormat("dd-MM-yyyy");
      m_birthDate->setCalendarPopup(true);
      m_birthDate->setMaximumDate(QDate::currentDate());  // a birth date later than today goes back to today
      form->addRow("Birth Date", m_birthDate);
    }
    if (std::string(field.column) == "QUALIFCT") form->addRow("Res. Add.", AddAddress("ADD1"));
    if (std::string(field.column) == "COUNTRY") form->addRow("Clinic Add.", AddAddress("ADD2"));
  }
  m_edits["TITLE"]->setText("Dr.");
  m_edits["IDDR"]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
  connect(m_edits["IDDR"], &QLineEdit::editingFinished, this, &CDefaultPhysicianDlg::OnIdKillFocus);

  m_save = new QPushButton("Save");
  m_save->setObjectName("okButton");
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
  layout->addLayout(form);
  layout->addLayout(buttons);
}

QLineEdit* CDefaultPhysicianDlg::AddEdit(const char* column, int limit) {
  auto* edit = new QLineEdit;
  edit->setObjectName(column);
  edit->setMaxLength(limit);
  connect(edit, &QLineEdit::textEdited, this, &CDefaultPhysicianDlg::OnModified);
  m_edits[column] = edit;
  return edit;
}

QPlainTextEdit* CDefaultPhysicianDlg::AddAddress(const char* column) {
  auto* edit = new QPlainTextEdit;
  edit->setObjectName(column);
  edit->setTabChangesFocus(true);
  connect(edit, &QPlainTextEdit::textChanged, this, &CDefaultPhysicianDlg::OnModified);
  m_addresses[column] = edit;
  return edit;
}

void CDefaultPhysicianDlg::OnModified() {
  m_bModified = true;
  m_save->setEnabled(true);
}

void CDefaultPhysicianDlg::OnIdKillFocus() {
  QString id = m_edits["IDDR"]->text();
  qsizetype zeros = 0;
  while (zeros < id.size() && id[zeros] == '0') ++zeros;
  if (zeros > 0) m_edits["IDDR"]->setText(id.mid(zeros));
}

std::string CDefaultPhysicianDlg::Text(const char* column) const {
  if (auto edit = m_edits.find(column); edit != m_edits.end()) return platform::FromQString(edit->second->text());
  return platform::FromQString(m_addresses.at(column)->toPlainText().left(kAddressLimit));
}

bool CDefaultPhysicianDlg::ReadRecord(lumetra::PhysicianRecord& r) {
  std::string id = Text("IDDR");
  r.fname = Text("FNAME");
  r.mname = Text("MNAME");
  r.lname = Text("LNAME");
  for (std::string* text : {&id, &r.fname, &r.mname, &r.lname}) TrimBlanks(*text);
  std::optional<long> number = lumetra::ParsePhysicianId(id);
  const char* missing = nullptr;
  const char* focus = nullptr;
  if (!number || *number <= 0 || *number > 0x7FFFFFFF) {
    missing = "Please enter a valid 'Dr. Id'.", focus = "IDDR";
  } else if (r.fname.empty()) {
    missing = "Please enter 'First Name' of Physician.", focus = "FNAME";
  } else if (r.lname.empty()) {
    missing = "Please enter 'Last Name' of Physician.", focus = "LNAME";
  }
  if (missing) {
    platform::Prompt(missing, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    m_edits[focus]->setFocus();
    return false;
  }
  r.iddr = *number;
  r.title = Text("TITLE");
  QDate birth = m_birthDate->date();
  r.birthDate = platform::db::DateTime::Date(birth.year(), birth.month(), birth.day());
  r.qualifct = Text("QUALIFCT");
  r.add1 = Text("ADD1"), r.city = Text("CITY"), r.zipcode = Text("ZIPCODE"), r.state = Text("STATE");
  r.country = Text("COUNTRY");
  r.add2 = Text("ADD2"), r.city2 = Text("CITY2"), r.zipcode2 = Text("ZIPCODE2"), r.state2 = Text("STATE2");
  r.country2 = Text("COUNTRY2");
  r.telRes = Text("TEL_RES"), r.telOff = Text("TEL_OFF"), r.fax = Text("FAX"), r.mobile = Text("MOBILE");
  r.email = Text("EMAIL"), r.pager = Text("PAGER");
  return true;
}

// The physician row and the empty password row go in together: a failure stores neither.
bool CDefaultPhysicianDlg::StoreRecord(const lumetra::PhysicianRecord& record) {
  try {
    if (lumetra::CPhySetDao(m_db).SelectById(record.iddr)) {
      platform::Prompt("Dr. ID already exists. Please try again", platform::PromptButtons::Ok,
                       platform::PromptIcon::Warning);
      m_edits["IDDR"]->setFocus();
      return false;
    }
  } catch (const std::exception& e) {
    platform::Prompt(std::string(e.what()) + "\nUnable to add 'Default Physician' data to database",
                     platform::PromptButtons::Ok, platform::PromptIcon::Error);
    QDialog::reject();
    return false;
  }
  try {
    platform::db::Transaction transaction(m_db);
    lumetra::CPhySetDao(m_db).AddNew(record);
    lumetra::CPwdDaoSet(m_db).AddNew(record.iddr, std::string());
    transaction.Commit();
    return true;
  } catch (const std::exception& e) {
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return false;
  }
}

// A settings line holds one line of text, so the address's line breaks are written as blanks there.
void CDefaultPhysicianDlg::MakeDefault(const lumetra::PhysicianRecord& r) {
  std::string id = std::to_string(r.iddr);
  m_context.m_strActivePhysicianId = id;
  m_settings.WriteString("Physician Info", "IDDR", id);
  std::string name = DoctorName(r.fname, r.mname, r.lname);
  m_context.m_strActivePhysicianName = name;
  m_settings.WriteString("Physician Info", "Name", name);
  m_context.m_szPhysicianAddress = r.add1;
  std::string oneLine = r.add1;
  for (char& c : oneLine)
    if (c == '\r' || c == '\n') c = ' ';
  m_settings.WriteString("Physician Info", "ADDR", oneLine);
  m_context.SetPhysicianFormMode(true);
}

void CDefaultPhysicianDlg::OnOK() {
  lumetra::PhysicianRecord record;
  if (!ReadRecord(record) || !StoreRecord(record)) return;
  try {
    MakeDefault(record);
  } catch (const std::exception& e) {  // the settings file cannot be written
    platform::Prompt(e.what(), platform::PromptButtons::Ok, platform::PromptIcon::Error);
    return;
  }
  std::string id = std::to_string(record.iddr);
  platform::PromptAnswer answer =
      platform::Prompt("Default Physician with ID : '" + id + "' added successfully." +
                           "\n\nIt is recommended that you secure your data by setting a password." +
                           "\nWould you like to 'Set a Password' now?",
                       platform::PromptButtons::YesNo, platform::PromptIcon::Question);
  if (answer == platform::PromptAnswer::Yes) {
    CPhysicianPasswordDlg password(m_context, m_db, m_settings, id, CPhysicianPasswordDlg::kSetPassword, m_help, this);
    platform::RunModal(password);
  } else {
    m_settings.WriteString("Physician Info", "PROMPTPWD", "0");
  }
  accept();
}

}  // namespace carnelio
