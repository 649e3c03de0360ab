/*
 * Builds the patient entry fields as one widget, in a single grid for the dialog or in framed
 * groups for the form, and moves patient records in and out of them. The line edits are kept in
 * m_edits by name, and those names tie Build, ShowRow and Record together. Values set by the code
 * go through Quietly, so that mainly the user's own edits reach UserChanged and mark the fields
 * modified. Age and birth date are derived from each other, each being written back quietly to
 * avoid a loop. A caller runs CheckFields first and hands the gender it returns to Record.
 */
#include "suite/patients/ui/PatientFields.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "controls/MaskEdit.h"
#include "suite/patients/PatientDetailsRules.h"
#include "platform/base/Prompt.h"
#include "platform/base/Text.h"
#include "platform/gui/QtText.h"
#include "platform/gui/TextBox.h"

namespace suite {
namespace {

using platform::FromQString;
using platform::PromptButtons;
using platform::PromptIcon;
using platform::ToQString;

constexpr const char* kMismatch =
    "'Title' & 'Gender' mismatch.\nPlease enter correct 'Gender' or select the right 'Title'.\n\n'M' for Male\n'F' "
    "for Female";
constexpr const char* kCorrectGender = "Please enter correct 'Gender'.\n\n'M' for Male\n'F' for Female";
constexpr int kAddressLimit = 255;

// An edit of the fields: object name (without "Edit"), limit, and its caption in the dialog and in the form.
struct EditSpec {
  // Also the key of the edit in m_edits: "firstName" gives the key firstName and the object name
  // firstNameEdit. ShowRow and Record use the same spelling, so a rename has to be made there too.
  const char* name;
  int limit;
  const char* dialog;
  const char* form;
};
constexpr EditSpec kNameEdits[] = {{"firstName", 50, "First Name", "*First Name :"},
                                   {"middleName", 50, "Middle Name", "Mid Name :"},
                                   {"lastName", 50, "Last Name", "*Last Name :"},
                                   {"gender", 1, "Gender", "*Gender   (M/F)"}};
constexpr EditSpec kResidenceEdits[] = {{"city", 100, "City", "City :"},
                                        {"state", 100, "State", "State :"},
                                        {"country", 100, "Country", "Country :"},
                                        {"zip", 50, "Zip Code", "Postal Code"}};
// Build pairs these with kResidenceEdits by index, one pair to a row, so both tables need the same
// length and order.
constexpr EditSpec kOfficeEdits[] = {{"officeCity", 100, "City", "City :"},
                                     {"officeState", 100, "State", "State :"},
                                     {"officeCountry", 100, "Country", "Country :"},
                                     {"officeZip", 50, "Zip Code", "Postal Code"}};
constexpr EditSpec kContactEdits[] = {{"resPhone", 50, "Res. Phone", "Res. :"},
                                      {"offPhone", 50, "Off. Phone", "Office :"},
                                      {"mobile", 50, "Mobile", "Mobile : "},
                                      {"email", 100, "E-Mail", "E-Mail : "},
                                      {"fax", 50, "Fax", "Fax : "}};
// Counts the leading entries of kContactEdits: resPhone and offPhone are 0 and 1, and mobile at
// index 2 opens the next group. Reordering that table changes what falls into which group.
constexpr std::size_t kTelephoneEdits = 2;  // the contacts before the form's "Other Contacts" group
// The captions of the other fields: physician, id, number, visit date, title, marital status, date of birth,
// age, residence, office.
constexpr const char* kDialogCaptions[] = {
    "Physician",     "ID",          "Reg. No.",  "Visit Date", "Title", "Marital Status",
    "Date of Birth", "Age (yy/mm)", "Residence", "Office"};
constexpr const char* kFormCaptions[] = {"Physician :", "Dr. Id. :",      "Reg. No.  :",     "Visit Date :",
                                         "Title :",     "Marital Status", "Date Of Birth :", "   Age (yy/mm)",
                                         "Res. Add. :", "Off. Add. :"};

QDate ToQDate(const platform::db::DateTime& d) { return QDate(d.year, d.month, d.day); }
platform::db::DateTime FromQDate(const QDate& d) { return platform::db::DateTime::Date(d.year(), d.month(), d.day()); }
// CaseDate is filled day first, whereas QDate takes the year first.
CaseDate ToCaseDate(const QDate& d) { return CaseDate{d.day(), d.month(), d.year()}; }

// A date typed with its separators ("05-03-1980"): the edit moves on by itself once a section is full, so the
// separator typed after it is dropped rather than skipping the next section.
class TypedSeparators : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the key; any other key, and a "-" that is still needed, goes on to the
  // date edit.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->text() != "-") return false;
    auto* line = watched->findChild<QLineEdit*>();
    if (!line) return false;
    // With a section selected, the next character lands at the start of the selection and not at
    // the caret.
    const int at = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    // In "05-03-1980" with the month selected, `at` is 3 and the character at 2 is "-", so a typed
    // "-" is dropped. With the caret at 2, right after "05", the character before it is "5" and
    // the key passes. The test for above 0 keeps the index from becoming -1.
    return at > 0 && line->text().at(at - 1) == '-';
  }
};

// A click into a date selects the day, month or year under it, so that what is typed next replaces that part
// (the edit itself would only place the caret, and digits typed into a full day are refused).
class ClickSelectsSection : public QObject {
 public:
  // The picker is both parent and target, so the filter cannot outlive the date edit it points to.
  explicit ClickSelectsSection(QDateEdit* picker) : QObject(picker), m_picker(picker) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    // The cast holds because MakeDatePicker installs this filter on the picker's line edit only.
    auto* line = static_cast<QLineEdit*>(watched);
    // Acts on release, when the click has placed the caret. Text the user selected by dragging is
    // left alone.
    if (!line->hasSelectedText()) m_picker->setSelectedSection(m_picker->currentSection());
    return false;
  }

 private:
  QDateEdit* m_picker;
};

QDateEdit* MakeDatePicker(const char* name) {
  auto* picker = new QDateEdit;
  picker->setObjectName(name);
  picker->setDisplayFormat("dd-MM-yyyy");
  picker->setCalendarPopup(true);
  // Two filters on two objects: keys arrive at the date edit itself, mouse clicks at the line edit
  // inside it. The picker owns both filters.
  picker->installEventFilter(new TypedSeparators(picker));
  if (auto* line = picker->findChild<QLineEdit*>()) line->installEventFilter(new ClickSelectsSection(picker));
  // A date is checked once typed whole: a year half typed is no date in the future to put back to today.
  picker->setKeyboardTracking(false);
  return picker;
}

QLabel* BoldLabel(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  QFont font("Arial");
  font.setPixelSize(15);
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  return label;
}

}  // namespace

// Runs `change` while m_quiet tells the change handlers to ignore what they receive; the Qt
// signals are still sent. The former value is put back instead of false, so a nested call does not
// end the quiet of the outer one.
template <typename F>
void PatientFields::Quietly(F&& change) {
  const bool was = m_quiet;
  m_quiet = true;
  change();
  m_quiet = was;
}

// The order matters: Build makes the widgets that Clear fills, and the signals are connected last,
// so the starting values set off no handler. Clear already asks the today hook, which must
// therefore be callable when the widget is constructed.
PatientFields::PatientFields(Hooks hooks, Captions captions, QWidget* parent)
    : QWidget(parent), m_hooks(std::move(hooks)) {
  Build(captions);
  Clear();
  m_marital->setCurrentText("Single");
  ConnectChanges();
}

// Takes the day from the hook, not from the system clock, so the date limits and the age
// calculations share one "today".
QDate PatientFields::Today() const {
  const CaseDate today = m_hooks.today();
  return QDate(today.year, today.month, today.day);
}

// The edit has no parent yet; it gets one when Build places it in a grid.
QLineEdit* PatientFields::AddEdit(const char* name, int limit) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString(name) + "Edit");
  edit->setMaxLength(limit);
  m_edits[name] = edit;
  return edit;
}

// Creates and places all fields in one pass for both layouts. The lambdas hold `grid` and `row` by
// reference, so once `group` has switched to a new box, later addRow calls land in it.
void PatientFields::Build(Captions captions) {
  const bool form = captions == Captions::Form;
  const char* const* caption = form ? kFormCaptions : kDialogCaptions;
  auto specCaption = [form](const EditSpec& e) { return form ? e.form : e.dialog; };
  m_physician = BoldLabel("physicianLabel");
  m_iddr = BoldLabel("idLabel");
  m_regNo = BoldLabel("regLabel");
  m_visitDate = MakeDatePicker("visitDatePicker");
  m_birthDate = MakeDatePicker("birthDatePicker");
  m_title = new QComboBox;
  m_title->setObjectName("titleCombo");
  m_title->addItems({"Mr.", "Master", "Mrs.", "Miss", "Ms.", "Dr."});
  // addItems makes the first title current; -1 leaves the title blank until ShowRow or
  // StartNewPatient sets one.
  m_title->setCurrentIndex(-1);
  m_marital = new QComboBox;
  m_marital->setObjectName("maritalCombo");
  m_marital->addItems({"Single", "Married", "Divorced", "Widow", "Widower"});
  m_age = new controls::CMaskEdit;
  m_age->setObjectName("ageEdit");
  // Five characters, years, slash, months, as in "34/06". TypedAge depends on these positions.
  m_age->setMaxLength(5);
  m_age->SetMask("00/00", "__/__", "0123456789");
  m_address = new platform::PlainTextBox;
  m_address->setObjectName("addressEdit");
  m_officeAddress = new platform::PlainTextBox;
  m_officeAddress->setObjectName("officeAddressEdit");
  for (platform::PlainTextBox* e : {m_address, m_officeAddress}) {
    e->setMaximumHeight(48);
    // QPlainTextEdit has no length limit of its own, which is why the addresses use PlainTextBox.
    e->SetMaxLength(kAddressLimit);
  }

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  int row = 0;
  // A label goes into `column` and its field beside it, so two fields share a row at columns 0 and
  // 2.
  auto addRow = [&](const char* label, QWidget* w, int column = 0) {
    grid->addWidget(new QLabel(label), row, column);
    grid->addWidget(w, row, column + 1);
  };
  // The form gathers its fields in framed groups; the dialog keeps them in one grid.
  auto group = [&](const char* title) {
    if (!form) return;
    auto* box = new QGroupBox(title);
    outer->addWidget(box);
    grid = new QGridLayout(box);
    // Set to -1 because each group's first field is preceded by a ++row, which then gives row 0.
    row = -1;
  };
  addRow(caption[0], m_physician);
  addRow(caption[1], m_iddr, 2);
  ++row;
  addRow(caption[2], m_regNo);
  addRow(caption[3], m_visitDate, 2);
  ++row;
  group("Personal");
  // In the form the new group has set the row to -1, so this brings it to 0. In the dialog the
  // group call did nothing and the row already stands at 2, so a further step would leave an empty
  // line.
  if (form) ++row;
  addRow(caption[4], m_title);
  addRow(caption[5], m_marital, 2);
  int column = 0;
  for (const EditSpec& e : kNameEdits) {
    if (column == 0) ++row;
    addRow(specCaption(e), AddEdit(e.name, e.limit), column);
    // Switches between 0 and 2: first and middle name share a row, last name and gender the next
    // one.
    column = 2 - column;
  }
  ++row;
  addRow(caption[6], m_birthDate);
  addRow(caption[7], m_age, 2);
  group("Address");
  ++row;
  addRow(caption[8], m_address);
  addRow(caption[9], m_officeAddress, 2);
  for (std::size_t i = 0; i < std::size(kResidenceEdits); ++i) {
    ++row;
    addRow(specCaption(kResidenceEdits[i]), AddEdit(kResidenceEdits[i].name, kResidenceEdits[i].limit));
    addRow(specCaption(kOfficeEdits[i]), AddEdit(kOfficeEdits[i].name, kOfficeEdits[i].limit), 2);
  }
  column = 0;
  for (std::size_t i = 0; i < std::size(kContactEdits); ++i) {
    if (i == 0) group("Telephone");
    // The row advances only when the column is 0, and a new group starts at row -1. The group must
    // therefore begin on a left-hand field, which means kTelephoneEdits has to stay even: after
    // resPhone at 0 and offPhone at 2, the column is back at 0 for mobile.
    if (i == kTelephoneEdits) group("Other Contacts");
    if (column == 0) ++row;
    addRow(specCaption(kContactEdits[i]), AddEdit(kContactEdits[i].name, kContactEdits[i].limit), column);
    column = 2 - column;
  }
}

// The id label is more than display: Record reads the physician's number back from it.
void PatientFields::SetPhysician(const std::string& name, const std::string& id) {
  m_physician->setText(ToQString(name));
  m_iddr->setText(ToQString(id));
}

void PatientFields::SetRegNo(const std::string& regNo) { m_regNo->setText(ToQString(regNo)); }

std::string PatientFields::RegNo() const { return FromQString(m_regNo->text()); }

// Trims blanks from a copy for the checks; the edit keeps its text, and Record takes that text
// untrimmed.
std::string PatientFields::TrimmedText(const char* edit) const {
  return platform::Trim(FromQString(m_edits.at(edit)->text()), " ");
}

// Shows a stored row without marking the fields modified. The physician's name is not part of the
// row and stays as SetPhysician left it, and m_modified is not reset here.
void PatientFields::ShowRow(const PatientRecord& r) {
  Quietly([&] {
    m_regNo->setText(QString::number(r.regNo));
    m_iddr->setText(QString::number(r.iddr));
    // A stored title that is not in the list gives -1, which shows the combo blank.
    m_title->setCurrentIndex(m_title->findText(ToQString(r.title), Qt::MatchExactly));
    m_visitDate->setDate(ToQDate(r.fstVsDate));
    m_birthDate->setDate(ToQDate(r.birthDate));
    const std::pair<const char*, const std::string*> texts[] = {{"firstName", &r.fname},
                                                                {"middleName", &r.mname},
                                                                {"lastName", &r.lname},
                                                                {"gender", &r.sex},
                                                                {"city", &r.city},
                                                                {"state", &r.state},
                                                                {"country", &r.country},
                                                                {"zip", &r.zipcode},
                                                                {"officeCity", &r.city2},
                                                                {"officeState", &r.state2},
                                                                {"officeCountry", &r.country2},
                                                                {"officeZip", &r.zipcode2},
                                                                {"resPhone", &r.resPhone},
                                                                {"offPhone", &r.offPhone},
                                                                {"mobile", &r.mobile},
                                                                {"email", &r.email},
                                                                {"fax", &r.fax}};
    for (const auto& [name, text] : texts) m_edits[name]->setText(ToQString(*text));
    m_address->setPlainText(ToQString(r.add1));
    m_officeAddress->setPlainText(ToQString(r.add2));
    // Shows the stored age as it is. Because this runs quietly, the birth date set above does not
    // replace it with an age worked out for today.
    m_age->setText(ToQString(AgeDisplay(r.age)));
    // Finds the first entry beginning with the stored text, so "M" or "Married" both give Married.
    // An empty text has to be caught first, since every entry begins with it and Single would be
    // chosen.
    const int marital = r.marStatus.empty() ? -1 : m_marital->findText(ToQString(r.marStatus), Qt::MatchStartsWith);
    if (marital >= 0) m_marital->setCurrentIndex(marital);
  });
  // The age now shown was not typed, so leaving the field must not work out a birth date from it.
  m_ageModified = false;
  m_title->setFocus();
}

// Empties the texts and sets both dates to today, without marking anything modified. Title,
// marital status and the labels for physician, id and number keep their contents.
void PatientFields::Clear() {
  Quietly([this] {
    m_visitDate->setDate(Today());
    m_birthDate->setDate(Today());
    for (const auto& [name, edit] : m_edits) edit->clear();
    m_address->clear();
    m_officeAddress->clear();
    // Agrees with the birth date just set to today.
    m_age->setText("00/00");
  });
}

// Index 0 is "Mr.", so the gender is set to "M" to match. OnTitleChanged does not run for an index
// set by code, which is why both are set here.
void PatientFields::StartNewPatient() {
  Quietly([this] {
    m_title->setCurrentIndex(0);
    m_edits["gender"]->setText("M");
  });
  m_title->setFocus();
}

// Collects the fields into a record without checking them. The gender comes in as an argument, so
// that the one CheckFields decided on is stored.
PatientRecord PatientFields::Record(const std::string& gender) const {
  PatientRecord r;
  // toLong gives 0 when the label holds no number, so an unset registration number becomes 0; the
  // physician's id below behaves the same.
  r.regNo = m_regNo->text().toLong();
  r.iddr = m_iddr->text().toLong();
  r.fstVsDate = FromQDate(m_visitDate->date());
  r.lang = "English";
  r.title = FromQString(m_title->currentText());
  r.birthDate = FromQDate(m_birthDate->date());
  r.age = AgeFromDisplay(FromQString(m_age->text()));
  r.sex = gender;
  r.marStatus = FromQString(m_marital->currentText());
  r.add1 = FromQString(m_address->toPlainText());
  r.add2 = FromQString(m_officeAddress->toPlainText());
  const std::pair<std::string*, const char*> texts[] = {
      {&r.fname, "firstName"},    {&r.mname, "middleName"},       {&r.lname, "lastName"},     {&r.city, "city"},
      {&r.state, "state"},        {&r.country, "country"},        {&r.zipcode, "zip"},        {&r.city2, "officeCity"},
      {&r.state2, "officeState"}, {&r.country2, "officeCountry"}, {&r.zipcode2, "officeZip"}, {&r.resPhone, "resPhone"},
      {&r.offPhone, "offPhone"},  {&r.mobile, "mobile"},          {&r.email, "email"},        {&r.fax, "fax"}};
  // Uses at() because the method is const and the map's [] could insert.
  for (const auto& [field, name] : texts) *field = FromQString(m_edits.at(name)->text());
  return r;
}

// Checks the age, then the required fields, then title against gender, and stops at the first
// failure. Each failure shows its message, puts the focus on the field concerned and returns
// nullopt; success returns the gender to pass to Record.
std::optional<std::string> PatientFields::CheckFields(bool genderHint) {
  // An age the user has not touched is not questioned.
  if (m_ageModified && RefuseHalfMonths()) return std::nullopt;
  const std::string gender = TrimmedText("gender");
  const MissingField missing = FirstMissingField(TrimmedText("firstName"), TrimmedText("lastName"), gender, genderHint);
  if (missing.field != PatientField::None) {
    platform::Prompt(missing.message, PromptButtons::Ok, PromptIcon::Warning);
    const char* edit = missing.field == PatientField::FirstName  ? "firstName"
                       : missing.field == PatientField::LastName ? "lastName"
                                                                 : "gender";
    m_edits[edit]->setFocus();
    return std::nullopt;
  }
  QLineEdit* genderEdit = m_edits["gender"];
  const GenderDecision decision = DecideGender(FromQString(m_title->currentText()), gender);
  // Only a gender that cannot be used is wiped. On a mismatch the typed letter stays, since the
  // title may be the wrong one.
  if (decision.outcome == GenderDecision::Outcome::NeedsGender) genderEdit->clear();
  if (decision.outcome != GenderDecision::Outcome::Accepted) {
    platform::Prompt(decision.outcome == GenderDecision::Outcome::Mismatch ? kMismatch : kCorrectGender,
                     PromptButtons::Ok, PromptIcon::Warning);
    genderEdit->setFocus();
    return std::nullopt;
  }
  // Shows the gender as decided; done quietly, because this is not an edit by the user.
  Quietly([&] { genderEdit->setText(ToQString(decision.gender)); });
  return decision.gender;
}

// Signals real changes only, so repeated keystrokes do not repeat modifiedChanged.
void PatientFields::SetModified(bool modified) {
  if (m_modified == modified) return;
  m_modified = modified;
  emit modifiedChanged(modified);
}

void PatientFields::UserChanged() {
  // Edits made while no physician is active do not count as modifications.
  if (!m_quiet && m_hooks.physicianActive()) SetModified(true);
}

void PatientFields::ConnectChanges() {
  for (const auto& [name, edit] : m_edits) connect(edit, &QLineEdit::textChanged, this, [this] { UserChanged(); });
  for (QPlainTextEdit* e : {m_address, m_officeAddress})
    connect(e, &QPlainTextEdit::textChanged, this, [this] { UserChanged(); });
  // The age has its own handler because it must also set m_ageModified, which decides whether the
  // birth date is worked out from it. The early return keeps ages set by the code from raising
  // that flag.
  connect(m_age, &QLineEdit::textChanged, this, [this] {
    if (m_quiet) return;
    m_ageModified = true;
    UserChanged();
  });
  // `activated` comes only from a choice by the user, so ShowRow and StartNewPatient can set the
  // combos without starting OnTitleChanged.
  connect(m_title, &QComboBox::activated, this, [this] { OnTitleChanged(); });
  connect(m_marital, &QComboBox::activated, this, [this] { UserChanged(); });
  // Waits until the field is left or Enter is pressed; a half-typed age or address would fail its
  // check at every key.
  connect(m_age, &QLineEdit::editingFinished, this, &PatientFields::OnAgeFocusLost);
  connect(m_edits["email"], &QLineEdit::editingFinished, this, &PatientFields::OnEmailFocusLost);
  connect(m_visitDate, &QDateEdit::dateChanged, this, [this] {
    if (!m_quiet) OnVisitDateChanged();
  });
  connect(m_birthDate, &QDateEdit::dateChanged, this, [this] {
    if (!m_quiet) OnBirthDateChanged();
  });
}

void PatientFields::OnTitleChanged() {
  m_edits["gender"]->setText(ToQString(GenderForTitle(FromQString(m_title->currentText()))));
  // Called explicitly because a new title with the same gender leaves the gender text unchanged,
  // and then no textChanged arrives to mark the edit.
  UserChanged();
}

void PatientFields::OnVisitDateChanged() {
  UserChanged();
  // A visit cannot lie in the future: tomorrow's date falls back to today. Quietly keeps this
  // correction from entering the handler again.
  if (m_visitDate->date() > Today()) Quietly([this] { m_visitDate->setDate(Today()); });
}

void PatientFields::OnBirthDateChanged() {
  UserChanged();
  // The date is corrected before the age is worked out below, so a future birth date gives the age
  // for today.
  if (m_birthDate->date() > Today()) {
    Quietly([this] { m_birthDate->setDate(Today()); });
    m_birthDate->setFocus();
  }
  const std::string age = AgeFromBirthDate(ToCaseDate(m_birthDate->date()), m_hooks.today());
  // Written quietly so that m_ageModified is not raised. Otherwise leaving the age field would
  // turn years and months back into a date and could lose the exact day of birth.
  Quietly([&] { m_age->setText(ToQString(age)); });
}

// "200" typed over "00/00" shows 20/00, but only one digit of the months is the user's.
std::string PatientFields::TypedAge() const {
  std::string age = FromQString(m_age->text());
  // For "200" the field reads "20/00": positions 0, 1 and 3 were typed and 4 was not, so the
  // result is "20/0_", which shows the months as unfinished. If no year digit was typed the text
  // is returned unchanged. The size test protects the access to position 4.
  if (age.size() == 5 && (m_age->Typed(0) || m_age->Typed(1)) && m_age->Typed(3) && !m_age->Typed(4)) age[4] = '_';
  return age;
}

// Returns true when the age was refused, after telling the user and putting the focus back.
// CheckFields and OnAgeFocusLost both stop on it.
bool PatientFields::RefuseHalfMonths() {
  if (BirthDateForAge(TypedAge(), m_hooks.today()).outcome != BirthDateFromAge::Outcome::HalfMonths) return false;
  platform::Prompt(kHalfMonths, PromptButtons::Ok, PromptIcon::Warning);
  m_age->setFocus();
  return true;
}

void PatientFields::OnAgeFocusLost() {
  // Only an age the user typed may replace the birth date; just passing through the field changes
  // nothing.
  if (!m_ageModified || RefuseHalfMonths()) return;
  // The plain text is enough here, because unfinished months were turned away above.
  const BirthDateFromAge result = BirthDateForAge(FromQString(m_age->text()), m_hooks.today());
  switch (result.outcome) {
    case BirthDateFromAge::Outcome::None:
    case BirthDateFromAge::Outcome::HalfMonths: break;
    // Sends the user back to the age without a message and leaves the birth date as it was.
    case BirthDateFromAge::Outcome::BadMonths: m_age->setFocus(); break;
    case BirthDateFromAge::Outcome::Date:
      // Set quietly, so that OnBirthDateChanged does not write a newly calculated age over the one
      // just typed.
      Quietly([&] { m_birthDate->setDate(QDate(result.date.year, result.date.month, result.date.day)); });
      break;
  }
}

void PatientFields::OnEmailFocusLost() {
  QLineEdit* email = m_edits["email"];
  if (m_checkingEmail || EmailAccepted(FromQString(email->text()))) return;
  m_checkingEmail = true;  // the message box takes the focus: no second check while it shows
  platform::Prompt(kInvalidEmail, PromptButtons::Ok, PromptIcon::Error);
  email->setFocus();
  // Released only after the focus is back in the field, so the focus changes around the message
  // start no second check.
  m_checkingEmail = false;
}

}  // namespace suite
