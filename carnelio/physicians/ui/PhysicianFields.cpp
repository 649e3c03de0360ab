/*
 * Builds the entry fields of a physician from a table and moves a PhysicianRecord in and out of
 * them. The column name is the key throughout: it names each widget, finds it in m_edits or
 * m_addresses, and pairs it with a record member in TextColumns. The id and the birth date are
 * outside that pairing and are handled separately in ReadRecord and ShowRecord. Edits by the user
 * are forwarded as modified, while ShowRecord and Clear block that signal. StoreNewPhysician
 * stands apart from the widget and writes a record to the database.
 */
#include "carnelio/physicians/ui/PhysicianFields.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <map>

#include "suite/patients/CPwdDaoSet.h"
#include "suite/patients/PhysicianLogin.h"
#include "platform/base/Prompt.h"
#include "platform/db/Transaction.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace carnelio {
namespace {

// QPlainTextEdit has no maximum length of its own, so the limit is applied when Text reads an
// address: characters after the first 255 are left out of the result.
constexpr int kAddressLimit = 255;

// The edits of the form: label, PHYSIDAT column, most characters.
struct Field {
  const char* label;
  const char* column;
  int limit;
};
// The order is the order on screen, and the constructor hangs the groups, the birth date and the
// addresses on certain columns. Moving or renaming TITLE, IDDR, QUALIFCT, CITY, COUNTRY, TEL_RES
// or FAX changes where those appear.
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
  // Only trailing spaces and tabs go: " Ann " becomes " Ann". Text of nothing but blanks finds no
  // last character and is erased whole, so ReadRecord sees it as missing.
  std::size_t end = text.find_last_not_of(" \t");
  text.erase(end == std::string::npos ? 0 : end + 1);
}

// The text columns of a record with their values, in the order of the fields.
std::vector<std::pair<const char*, std::string*>> TextColumns(suite::PhysicianRecord& r) {
  // The pointers lead into r, so the result must not outlive it. A column added here needs an edit
  // or an address of the same name, or Text and ShowRecord throw from at().
  return {{"TITLE", &r.title},       {"FNAME", &r.fname},     {"MNAME", &r.mname},       {"LNAME", &r.lname},
          {"QUALIFCT", &r.qualifct}, {"ADD1", &r.add1},       {"CITY", &r.city},         {"ZIPCODE", &r.zipcode},
          {"STATE", &r.state},       {"COUNTRY", &r.country}, {"ADD2", &r.add2},         {"CITY2", &r.city2},
          {"ZIPCODE2", &r.zipcode2}, {"STATE2", &r.state2},   {"COUNTRY2", &r.country2}, {"TEL_RES", &r.telRes},
          {"TEL_OFF", &r.telOff},    {"FAX", &r.fax},         {"MOBILE", &r.mobile},     {"EMAIL", &r.email},
          {"PAGER", &r.pager}};
}

}  // namespace

void StoreNewPhysician(platform::db::Database& db, const suite::PhysicianRecord& record) {
  platform::db::Transaction transaction(db);
  suite::CPhySetDao(db).AddNew(record);
  suite::CPwdDaoSet(db).RemoveAll(record.iddr);  // left by a physician of this number before: not his
  // Must follow RemoveAll, which would otherwise take the new row as well, since both go by the
  // same number.
  suite::CPwdDaoSet(db).AddNew(record.iddr, std::string());
  transaction.Commit();
}

PhysicianFields::PhysicianFields(Look look, QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* form = new QFormLayout;
  outer->addLayout(form);
  // The physician form gathers its fields in framed groups, each opened by its first column.
  const std::map<std::string, const char*> groups = {
      {"TITLE", "Personal"}, {"CITY", "Address"}, {"TEL_RES", "Telephone"}, {"FAX", "Other Contacts"}};
  for (const Field& field : kFields) {
    // In the Form look a group's first column opens a new box and points form at its layout, so
    // the rows that follow land there until the next group. TITLE comes first, so the layout made
    // above stays empty in that look. The residential address leads the CITY group here, but
    // follows QUALIFCT in the Dialog look.
    if (auto group = groups.find(field.column); look == Look::Form && group != groups.end()) {
      auto* box = new QGroupBox(group->second);
      outer->addWidget(box);
      form = new QFormLayout(box);
      if (group->first == "CITY") form->addRow("Res. Add.", AddAddress("ADD1"));
    }
    const bool titleOfForm = look == Look::Form && std::string(field.column) == "TITLE";
    form->addRow(titleOfForm ? "*Title/Inst. :" : field.label, AddEdit(field.column, field.limit));
    if (std::string(field.column) == "IDDR") {
      m_birthDate = new QDateEdit(QDate::currentDate());
      m_birthDate->setObjectName("BIRTH_DATE");
      m_birthDate->setDisplayFormat("dd-MM-yyyy");
      m_birthDate->setCalendarPopup(true);
      m_birthDate->setMaximumDate(QDate::currentDate());  // a birth date later than today goes back to today
      connect(m_birthDate, &QDateEdit::dateChanged, this, &PhysicianFields::modified);
      form->addRow("Birth Date", m_birthDate);
    }
    if (std::string(field.column) == "QUALIFCT" && look != Look::Form) form->addRow("Res. Add.", AddAddress("ADD1"));
    if (std::string(field.column) == "COUNTRY") form->addRow("Clinic Add.", AddAddress("ADD2"));
  }
  m_edits["TITLE"]->setText("Dr.");
  // The pattern also accepts an empty text. QLineEdit holds back editingFinished while its input
  // is not acceptable, so OnIdKillFocus runs for an emptied field too.
  m_edits["IDDR"]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this));
  connect(m_edits["IDDR"], &QLineEdit::editingFinished, this, &PhysicianFields::OnIdKillFocus);
}

QLineEdit* PhysicianFields::AddEdit(const char* column, int limit) {
  auto* edit = new QLineEdit;
  edit->setObjectName(column);
  edit->setMaxLength(limit);
  // textEdited is emitted for typing but not for setText, so filling an edit from code reports no
  // change.
  connect(edit, &QLineEdit::textEdited, this, &PhysicianFields::modified);
  m_edits[column] = edit;
  return edit;
}

QPlainTextEdit* PhysicianFields::AddAddress(const char* column) {
  auto* edit = new platform::PlainTextBox;
  edit->setObjectName(column);
  edit->setTabChangesFocus(true);
  // Unlike textEdited, this signal also fires when code sets the text, which is one reason
  // ShowRecord and Clear need their blockers.
  connect(edit, &QPlainTextEdit::textChanged, this, &PhysicianFields::modified);
  m_addresses[column] = edit;
  return edit;
}

void PhysicianFields::OnIdKillFocus() {
  QString id = m_edits["IDDR"]->text();
  qsizetype zeros = 0;
  while (zeros < id.size() && id[zeros] == '0') ++zeros;
  // "007" has two leading zeros and becomes "7". "000" becomes empty, which ReadRecord then
  // refuses as an id.
  if (zeros > 0) m_edits["IDDR"]->setText(id.mid(zeros));
}

std::string PhysicianFields::Text(const char* column) const {
  // An edit is looked up first, then an address. A column that is in neither map throws
  // std::out_of_range.
  if (auto edit = m_edits.find(column); edit != m_edits.end()) return platform::FromQString(edit->second->text());
  return platform::FromQString(m_addresses.at(column)->toPlainText().left(kAddressLimit));
}

bool PhysicianFields::ReadRecord(suite::PhysicianRecord& r) {
  // The text members of r are overwritten before anything is checked, so after a false result r
  // holds the entered texts but keeps its former iddr and birthDate.
  for (auto [column, value] : TextColumns(r)) *value = Text(column);
  std::string id = Text("IDDR");
  for (std::string* text : {&id, &r.fname, &r.mname, &r.lname}) TrimBlanks(*text);
  std::optional<long> number = suite::ParsePhysicianId(id);
  const char* missing = nullptr;
  const char* focus = nullptr;
  // The id must lie between 1 and 2147483647. The field takes ten digits, so 9999999999 can be
  // typed but is refused here. The checks stop at the first failure, so the user sees one message
  // at a time.
  if (!number || *number <= 0 || *number > 0x7FFFFFFF) {
    missing = kEnterValidId, focus = "IDDR";
  } else if (r.fname.empty()) {
    missing = kEnterFirstName, focus = "FNAME";
  } else if (r.lname.empty()) {
    missing = kEnterLastName, focus = "LNAME";
  }
  if (missing) {
    platform::Prompt(missing, platform::PromptButtons::Ok, platform::PromptIcon::Warning);
    m_edits[focus]->setFocus();
    return false;
  }
  r.iddr = *number;
  QDate birth = m_birthDate->date();
  r.birthDate = platform::db::DateTime::Date(birth.year(), birth.month(), birth.day());
  return true;
}

// Showing a row is no change of the user's.
void PhysicianFields::ShowRecord(const suite::PhysicianRecord& record) {
  // Setting an address or the date still makes the child widgets emit. Blocking this object stops
  // the modified signal they are forwarded to.
  const QSignalBlocker block(this);
  // TextColumns hands out pointers to non-const strings, so it needs a copy it could write to.
  suite::PhysicianRecord r = record;
  m_edits["IDDR"]->setText(QString::number(r.iddr));
  for (auto [column, value] : TextColumns(r)) {
    if (auto edit = m_edits.find(column); edit != m_edits.end())
      edit->second->setText(platform::ToQString(*value));
    else
      m_addresses.at(column)->setPlainText(platform::ToQString(*value));
  }
  const platform::db::DateTime& d = r.birthDate;
  // A stored date that is not a real calendar day, such as one with month 0, is shown as today.
  m_birthDate->setDate(QDate(d.year, d.month, d.day).isValid() ? QDate(d.year, d.month, d.day) : QDate::currentDate());
  m_edits["TITLE"]->setFocus();
}

void PhysicianFields::Clear() {
  const QSignalBlocker block(this);
  for (auto& [column, edit] : m_edits)
    if (column != "IDDR") edit->clear();
  for (auto& [column, edit] : m_addresses) edit->clear();
  m_edits["TITLE"]->setText("Dr.");
  m_birthDate->setDate(QDate::currentDate());
  m_edits["TITLE"]->setFocus();
}

}  // namespace carnelio
